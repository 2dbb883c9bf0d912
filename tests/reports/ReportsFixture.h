#pragma once

#include <components/LookupHost.h>
#include <components/UserComponent.h>
#include <department/CommandMap.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/ReportHooks.h>
#include <department/SiteRecord.h>
#include <platform/print/Printer.h>
#include <platform/report/Report.h>
#include <platform/runtime/DateTime.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/Form.h>
#include <reports/ReportCodes.h>
#include <reports/frmDateRange.h>
#include <security/UserRights.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/ReportLauncher.h>
#include <shared/frmReport.h>
#include <support/program/ProgramBackendTest.h>
#include <support/program/WindowFixture.h>
#include <support/report/OutputFiles.h>
#include <support/ui/Drive.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace reports::tests {

// Compares the text with the checked-in reference data/<name>; with RIS_UPDATE_REFERENCES set in
// the environment it writes the reference instead (review the difference before committing).
// Blanks at the ends of lines are not compared.
inline void expectMatchesReference(const QString& name, const QString& text)
{
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        while (!line.isEmpty() && line.back().isSpace() && line.back() != u'\f')
            line.chop(1);
    }
    const QString normal = lines.join(u'\n');
    const QString path = QStringLiteral(RIS_REPORTS_TEST_DATA "/") + name;
    if (qEnvironmentVariableIsSet("RIS_UPDATE_REFERENCES")) {
        QDir().mkpath(QStringLiteral(RIS_REPORTS_TEST_DATA));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(normal.toUtf8());
        return;
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing reference " << name.toStdString()
                                             << " (run with RIS_UPDATE_REFERENCES=1 to write it)";
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), normal.toStdString())
        << name.toStdString();
}

// Answers the code picker's pick list as the test says.
class PickerHost : public components::LookupHost {
public:
    std::optional<QString> showPickList(const components::PickListRequest&) override
    {
        ++lists;
        return answer;
    }
    std::optional<QString> showPatientList(const components::PatientListRequest&) override
    {
        return std::nullopt;
    }
    QString currentRevenueID() const override { return QStringLiteral("XR"); }

    std::optional<QString> answer;
    int lists = 0;
};

// What the report windows' tests share: a program folder holding a copy of the program's report
// templates, the workstation clock at 12/12/2026 09:30 (the server clock of the tests' demo
// database), the user set up as the main window's log-in does (site, features, departments with
// the X-ray one current, rights, report hooks), and printing into a PDF file.
class ReportEnvironment {
public:
    void setUp()
    {
        m_previousClock = platform::runtime::setClock(
            [] { return QDateTime(QDate(2026, 12, 12), QTime(9, 30)); });
        m_folder = m_dir.path();
        QDir(m_folder).mkpath(QStringLiteral("Reports/customised"));
        const QDir templates(QStringLiteral(RIS_RESOURCES_DIR "/Reports"));
        for (const QString& name : templates.entryList(QDir::Files))
            QFile::copy(templates.filePath(name), m_folder + QStringLiteral("/Reports/") + name);
    }
    void tearDown() { platform::runtime::setClock(m_previousClock); }

    // The user component already logged in as `employee`.
    void logIn(const QString& employee, const QString& revenueId)
    {
        db::Connection& conn = shared::prog().db();
        platform::system::setProgramFolder(m_folder);
        shared::prog().UserComponent().employeename = employee + QStringLiteral(" NAME");
        shared::loginSession().CurrentEmployeeCode = employee;
        department::LoadHospitalInfo(conn);
        department::LoadFeatureSettings();
        department::LoadRevenueList(true);
        department::SelectRevenue(revenueId);
        security::LoadUserRights();
        department::installReportHooks();
        shared::reportHooks().printer = [this] {
            auto printer =
                std::make_unique<platform::print::Printer>(platform::print::kMicrosoftPrintToPdf);
            printer->setOutputFileName(printed());
            ++printJobs;
            return printer;
        };
    }

    void setSite(const QString& site) { department::siteRecord().SiteCode = site; }

    // The template taken out of Reports/ (and kept in Reports/customised/ when asked).
    void removeTemplate(const QString& name, bool keepCustomised = false)
    {
        const QString from = m_folder + QStringLiteral("/Reports/") + name;
        if (keepCustomised)
            QFile::copy(from, m_folder + QStringLiteral("/Reports/customised/") + name);
        QFile::remove(from);
    }
    // A template of the test's own in Reports/.
    void writeTemplate(const QString& name, const QString& text)
    {
        QFile out(m_folder + QStringLiteral("/Reports/") + name);
        if (!out.open(QIODevice::WriteOnly))
            ADD_FAILURE() << "cannot write " << name.toStdString();
        out.write(text.toUtf8());
    }
    const QString& folder() const { return m_folder; }
    // The path the windows name a template by.
    QString reportPath(const QString& name) const
    {
        return m_folder + QStringLiteral("\\Reports\\") + name;
    }
    QString printed() const { return m_folder + QStringLiteral("/printed.pdf"); }

    // The text of the report as a PDF of it reads (pdftotext -layout), printed at 12/12/2026
    // 09:45.
    QString pdfTextOf(platform::report::Report& report)
    {
        report.setPrintTime(QDateTime(QDate(2026, 12, 12), QTime(9, 45)));
        const QString pdf = m_folder + QStringLiteral("/shown.pdf");
        report.exportPdf(pdf);
        return platform::report::tests::pdfText(pdf);
    }
    // The report's rows as its Excel workbook holds them.
    QString excelRowsOf(platform::report::Report& report)
    {
        return platform::report::tests::xlsxRows(
            report.exportExcel(m_folder + QStringLiteral("/shown.xlsx")));
    }

    int printJobs = 0;

private:
    QTemporaryDir m_dir;
    QString m_folder;
    platform::runtime::Clock m_previousClock;
};

// The report windows' tests on the demo database copy of the window tests, as the administrator.
class ReportsFixture : public shared::tests::WindowFixture, public ReportEnvironment {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        ReportEnvironment::setUp();
        logInAs(QStringLiteral("ADMIN"));
    }
    void TearDown() override
    {
        WindowFixture::TearDown();
        ReportEnvironment::tearDown();
    }
    void logInAs(const QString& employee, const QString& revenueId = QStringLiteral("XR"))
    {
        WindowFixture::logInAs(employee);
        logIn(employee, revenueId);
    }
};

// Report values as texts for readable comparisons: a Boolean marked as one, and with
// `markNumbers` a whole number too.
inline QStringList valueTexts(const QVariantList& values, bool markNumbers = false)
{
    QStringList out;
    for (const QVariant& v : values) {
        if (v.typeId() == QMetaType::Bool)
            out << "bool:" + v.toString();
        else if (markNumbers && v.typeId() == QMetaType::Int)
            out << "int:" + v.toString();
        else
            out << v.toString();
    }
    return out;
}

// The codes of a table of report rows in their order, each once (a code's site variants are
// rows of their own, one after the other).
inline QStringList codeOrder(const std::vector<reports::ReportRow>& rows)
{
    QStringList codes;
    for (const reports::ReportRow& row : rows) {
        if (codes.isEmpty() || codes.back() != row.code)
            codes << row.code;
    }
    return codes;
}

// The date-range window's tests: the window loaded over the demo month.
class DateRangeFixture : public ReportsFixture {
protected:
    reports::frmDateRange& window()
    {
        reports::frmDateRange& w = platform::ui::form<reports::frmDateRange>();
        w.Load();
        w.mskRange1.setText("12/01/2026");
        w.mskRange2.setText("12/31/2026");
        return w;
    }
};

// The same on a demo database of each backend.
class ReportsBackendTest : public shared::tests::ProgramBackendTest, public ReportEnvironment {
protected:
    void SetUp() override
    {
        platform::ui::Forms::reset();
        ProgramBackendTest::SetUp();
        ReportEnvironment::setUp();
        logIn(QStringLiteral("ADMIN"), QStringLiteral("XR"));
    }
    void TearDown() override
    {
        ProgramBackendTest::TearDown();
        platform::ui::Forms::reset();
        platform::system::setProgramFolder(QString());
        ReportEnvironment::tearDown();
    }
};

} // namespace reports::tests
