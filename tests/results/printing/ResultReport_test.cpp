/*
 * Tests printing through report templates and the rule that decides whether the result viewer may
 * print. Each fixture test first calls logIn, which writes a verified buffer row for the employee
 * who logs in, points the printer hook at a PDF in a temporary folder, turns on direct result
 * printing, and copies the two report templates into a temporary program folder that it registers.
 * TearDown clears the hook and the program folder. The tests cover signatures on the printout, a
 * user without print rights, finding a customised template or reporting a missing one, and a
 * copies setting that is not a number.
 */
#include <results/printing/PrintBuffer.h>
#include <results/printing/ResultReport.h>

#include <department/FeatureSwitches.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <platform/print/Printer.h>
#include <platform/report/Report.h>
#include <platform/settings/Settings.h>
#include <platform/system/ProgramFolder.h>
#include <shared/ReportLauncher.h>
#include <support/program/WindowFixture.h>
#include <support/report/OutputFiles.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace results::printing;
namespace ui = platform::ui;

namespace {

class ResultReportTest : public shared::tests::WindowFixture {
protected:
    // Must run at the start of each fixture test; the buffer row is written with the logged-in
    // employee as user, so the print finds that employee's row.
    void logIn(const QString& employee)
    {
        logInAs(employee);
        department::LoadHospitalInfo(conn());
        PrintBufferEntry e;
        e.patientName = QStringLiteral("Castro, Miguel Ong");
        e.hospNum = QStringLiteral("H000005");
        e.exam = QStringLiteral("CT SCAN BRAIN PLAIN");
        e.sex = QStringLiteral("MALE");
        e.idNum = QStringLiteral("OP000203B");
        e.requestNum = QStringLiteral("0000004");
        e.resultRtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 The "
                                     "patient's brain is normal.\\par}");
        e.userCode = employee;
        e.verifierCode = QStringLiteral("D001");
        e.revenueId = QStringLiteral("CT");
        writePrintBuffer(conn(), e, BufferWriter::VerifySequence);
        // Captures this, so the factory reads pdf at print time, and every print overwrites the
        // same file.
        shared::reportHooks().printer = [this] {
            auto p =
                std::make_unique<platform::print::Printer>(platform::print::kMicrosoftPrintToPdf);
            p->setOutputFileName(pdf);
            return p;
        };
        // The value "1" turns on direct result printing for these tests.
        platform::settings::SaveSetting("VANTORDEDUVUROZ", "RESULTENTRY", "DIRECTRESULTPRINTING",
                                        "1");
        // The customised subfolder starts empty; one test moves a template into it.
        QDir(folder.path()).mkpath("Reports/customised");
        for (const char* name : {"RadioResult.rpt", "RadioResult_Formatted.rpt"})
            QFile::copy(QStringLiteral(RIS_SOURCE_DIR "/resources/Reports/") + name,
                        folder.filePath(QStringLiteral("Reports/") + name));
        // The folder is registered only after the templates have been copied in.
        platform::system::setProgramFolder(folder.path());
    }
    void TearDown() override
    {
        shared::reportHooks().printer = {};
        // Reset so that later tests do not look for templates in a temporary folder that has been
        // removed.
        platform::system::setProgramFolder({});
        WindowFixture::TearDown();
    }

    // The values are positional and must follow ResultReportRequest's field order.
    ResultReportRequest request() const
    {
        return {"0000004",
                "H000005",
                "OP000203B",
                "1",
                "CT",
                "D001",
                hospital::demo::TechnologistCode,
                "01/30/2001",
                ""};
    }

    QTemporaryDir dir;
    QTemporaryDir folder; // the program's folder
    // Initialised from dir, so dir must stay declared before pdf; member order decides which one
    // is constructed first.
    QString pdf = dir.filePath("report.pdf");
};

// Only a verified result gets a mode: the viewer prints for users who may print and only views for
// the rest, and an unverified result gets an empty mode and title either way.
TEST(ResultReportMode, TheViewerPrintsOnlyAVerifiedResultForThoseWhoMay)
{
    const struct {
        bool verified, mayPrint;
        const char *mode, *title;
    } cases[] = {
        {true, true, "PRINTRESULT", "Patient's Examination Result Viewing and Printing"},
        {true, false, "VIEWRESULTONLY", "--[Patient's Examination Result Viewing Only]--"},
        {false, true, "", ""},
        {false, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const ReportMode m = resultReportMode(c.verified, c.mayPrint);
        EXPECT_EQ(m.mode, c.mode);
        EXPECT_EQ(m.title, c.title);
    }
}

TEST_F(ResultReportTest, ADoctorPrintsTheResultWithBothSignatures)
{
    logIn(hospital::demo::RadiologistCode);
    // With both signature switches on, the radiologist's and the technologist's names both appear.
    department::featureSwitches().FeatureRadiologistSignature = true;
    department::featureSwitches().FeatureTechSignature = true;
    PrintResultCrystal(request());
    const QString text = platform::report::tests::pdfText(pdf);
    EXPECT_TRUE(text.contains("Castro, Miguel Ong")) << text.toStdString();
    EXPECT_TRUE(text.contains("The patient's brain is normal."));
    EXPECT_TRUE(text.contains("Maria Santos Reyes, M.D., FPCR"));
    EXPECT_TRUE(text.contains("Ana Dela Garcia"));
    EXPECT_TRUE(text.contains("**REPORT ELECTRONICALLY SIGNED OUT**"));
    // a print without the viewer releases nothing
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests",
                    "RequestNum = '0000004' AND RevenueID = 'CT' AND isReleased = '1'"),
              0);
}

TEST_F(ResultReportTest, AUserWhoMayNotPrintGetsNoPrintout)
{
    logIn(hospital::demo::TechnologistCode);
    // The technologist lacks print rights, so a notice is shown and no file is written.
    host.expectMsgBox("Direct Printing Cancelled. (No Access)");
    PrintResultCrystal(request());
    EXPECT_FALSE(QFile::exists(pdf));
    // The first expectation is checked before the second is queued, so each print call must raise
    // its own notice.
    host.verify();
    // neither does the narrative report print on its own before the rights decide
    host.expectMsgBox("Direct Printing Cancelled. (No Access)");
    PrintResultFormatted(request());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(ResultReportTest, ACustomisedTemplateIsFoundAndAMissingOneTold)
{
    logIn(hospital::demo::RadiologistCode);
    const QString normal = folder.filePath("Reports/RadioResult.rpt");
    const QString customised = folder.filePath("Reports/customised/RadioResult.rpt");
    ASSERT_TRUE(QFile::rename(normal, customised));
    // With the main template moved away, the one in the customised subfolder is used.
    PrintResultCrystal(request());
    EXPECT_TRUE(platform::report::tests::pdfText(pdf).contains("Castro, Miguel Ong"));

    QFile::remove(customised);
    QFile::remove(pdf);
    // With neither template present, the critical message names the expected path, built from the
    // folder path with backslashes.
    host.expectMsgBox("The file " + folder.path() +
                      "\\Reports\\RadioResult.rpt does not exists. Please contact IT department.")
        .title("Raraderizi Vozevuv Uderav")
        .icon(ui::MsgIcon::Critical);
    PrintResultCrystal(request());
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(ResultReportTest, CopiesThatAreNoNumberPrintNothing)
{
    logIn(hospital::demo::RadiologistCode);
    // A copies setting that is not a number makes printing stop with a type-mismatch message and
    // write no file.
    platform::settings::SaveSetting("VANTORDEDUVUROZ", "RESULTENTRY", "RESULTPRINTCOPIES", "two");
    host.expectMsgBox("Type mismatch").title("Raraderizi Vozevuv Uderav");
    PrintResultCrystal(request());
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
