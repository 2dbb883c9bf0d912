/*
 * Prints the coded interpretation list from the template builder and checks the report viewer it
 * opens. SetUp copies the shipped report file into a temporary program folder and sets the site
 * name and address. It then points the program folder there, and TearDown restores the previous
 * folder. The print helper checks the report's four parameters and its page count, exports a PDF
 * and an Excel sheet, and closes the viewer.
 */
#include "TemplateWindowFixture.h"

#include <platform/report/Report.h>
#include <platform/system/ProgramFolder.h>
#include <results/templates/frmInterpretBuild.h>
#include <shared/ReportLauncher.h>
#include <shared/frmReport.h>
#include <support/ui/Drive.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace results::templates;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The program folder holds the shipped template.
class CodedInterpretationReportTest : public TemplateWindowFixture {
protected:
    void SetUp() override
    {
        TemplateWindowFixture::SetUp();
        // These two values come back as the report's parameters 0 and 1.
        department::siteRecord().SiteCompany = "Demo General Hospital";
        department::siteRecord().SiteAddress = "1 Health Avenue";
        QDir(m_folder.path()).mkpath("Reports");
        // Copied from the source tree, so the report is loaded from the program folder as it would
        // be after install.
        QFile::copy(QStringLiteral(RIS_SOURCE_DIR "/resources/Reports/CodedInterpretation.rpt"),
                    m_folder.path() + "/Reports/CodedInterpretation.rpt");
        m_previousFolder = platform::system::setProgramFolder(m_folder.path());
    }
    void TearDown() override
    {
        platform::system::setProgramFolder(m_previousFolder);
        TemplateWindowFixture::TearDown();
    }
    // Prints from the builder with `code` in the code box; answers the report's Excel rows.
    QString print(frmInterpretBuild& w, const QString& code)
    {
        w.txtCode.setText(code);
        QString sheet;
        host.expectModal<shared::frmReport>([&](shared::frmReport& viewer) {
            // The caption is compared exactly as the window sets it.
            EXPECT_EQ(viewer.Caption(), "List of Coded Interpratation");
            platform::report::Report& report = *viewer.report();
            // Parameters in order: company, address, department "XR", and the code box's text.
            const QStringList expected{"Demo General Hospital", "1 Health Avenue", "XR", code};
            for (int i = 0; i < expected.size(); ++i)
                EXPECT_EQ(report.parameterValue(i).toString(), expected.at(i)) << i;
            EXPECT_GE(report.pageCount(), 1);
            const QString pdf = m_folder.path() + "/list.pdf";
            report.exportPdf(pdf);
            EXPECT_GT(QFileInfo(pdf).size(), 0);
            // The sheet's text is returned so that the test can check that rows were produced.
            sheet = report.exportExcel(m_folder.path() + "/list.xlsx");
            click(viewer.cmdClose);
        });
        click(w.cmdPrint);
        return sheet;
    }

    QTemporaryDir m_folder;
    QString m_previousFolder;
};

TEST_F(CodedInterpretationReportTest, PrintsTheDepartmentsListOrOneCode)
{
    frmInterpretBuild& w = form<frmInterpretBuild>();
    w.Show();
    // Prints from tab 1 of the builder.
    w.tabBuild.setTab(1);
    // An empty code prints the department's whole list; "X2" prints that one code.
    EXPECT_FALSE(print(w, "").isEmpty());
    EXPECT_FALSE(print(w, "X2").isEmpty());
}

} // namespace
