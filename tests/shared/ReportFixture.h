#pragma once

#include <shared/ConnectionDataSource.h>
#include <shared/ReportLauncher.h>
#include <shared/frmReport.h>

#include <platform/print/Printer.h>
#include <platform/report/ReportView.h>
#include <platform/system/ProgramFolder.h>
#include <support/program/WindowFixture.h>
#include <support/report/OutputFiles.h>
#include <support/ui/Drive.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace shared::tests {

// A logged-in program whose folder holds Reports/ (and Reports/customised/) with the test
// template, the site's name and address, and a print-job printer that writes a PDF file the
// test reads, or refuses the job.
class ReportFixture : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(QStringLiteral("ADMIN"));
        m_folder = m_dir.path();
        QDir(m_folder).mkpath(QStringLiteral("Reports/customised"));
        platform::system::setProgramFolder(m_folder);
        hospNum = conn().query("SELECT MIN(HospNum) FROM PATIENT_DATA..tbmaster").text(0);
        lastName =
            conn()
                .query("SELECT LastName FROM PATIENT_DATA..tbmaster WHERE HospNum = ?", {hospNum})
                .text(0);
        ReportHooks& hooks = reportHooks();
        hooks.hospitalName = [] { return QStringLiteral("Riverside General Hospital"); };
        hooks.hospitalAddress = [] { return QStringLiteral("12 Harbour Road"); };
        hooks.exportsWomenCentreFees = [this] { return womenCentreFees; };
        hooks.logsPrintedWardForm = [this] { return wardFormLog; };
        hooks.resultTable = [] { return QStringLiteral("tbXRResult"); };
        hooks.revenueForm = [] { return QStringLiteral("XRAY"); };
        hooks.printer = [this] {
            auto printer =
                std::make_unique<platform::print::Printer>(platform::print::kMicrosoftPrintToPdf);
            // A folder that does not exist: the printer cannot start the job.
            printer->setOutputFileName(refusing ? m_folder + QStringLiteral("/none/x.pdf")
                                                : printed());
            ++printJobs;
            return printer;
        };
    }

    // Puts the test template into Reports/ (or Reports/customised/) as `name`, with `label` in
    // place of the footer's "Label" and its tables in `database`.
    void installTemplate(const QString& name, bool customised = false,
                         const QString& label = QStringLiteral("Label"),
                         const QString& database = QStringLiteral("DEDUVUROZ"))
    {
        QFile in(QStringLiteral(RIS_SHARED_TEST_DATA "/LauncherList.rpt"));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(in.readAll());
        text.replace(QStringLiteral("'Label '"), u'\'' + label + QStringLiteral(" '"));
        text.replace(QStringLiteral("DEDUVUROZ..tbmaster"),
                     database + QStringLiteral("..tbmaster"));
        QFile out(
            m_folder +
            (customised ? QStringLiteral("/Reports/customised/") : QStringLiteral("/Reports/")) +
            name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text.toUtf8());
    }

    // The path callers give: the program folder, "\Reports\" and the name.
    QString reportPath(const QString& name) const
    {
        return m_folder + QStringLiteral("\\Reports\\") + name;
    }

    // Where the file of a template in Reports/ is.
    QString templateFile(const QString& name) const
    {
        return m_folder + QStringLiteral("/Reports/") + name;
    }

    QString printed() const { return m_folder + QStringLiteral("/printed.pdf"); }
    QString printedText() const { return platform::report::tests::pdfText(printed()).simplified(); }

    QString hospNum;
    QString lastName;
    bool womenCentreFees = false; // the site's rules the hooks answer
    bool wardFormLog = false;
    bool refusing = false;
    int printJobs = 0;

private:
    QTemporaryDir m_dir;
    QString m_folder;
};

} // namespace shared::tests
