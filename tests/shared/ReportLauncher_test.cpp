#include "ReportFixture.h"

#include <components/VantorComponent.h>
#include <platform/report/Report.h>
#include <platform/runtime/Error.h>

#include <QFile>

using namespace shared;
using platform::report::NameMatch;
using platform::ui::MsgIcon;
using platform::ui::test::click;

namespace {

class ReportLauncherTest : public shared::testing::ReportFixture {
protected:
    ReportState& state() { return reportState(); }
};

TEST_F(ReportLauncherTest, CustomisedCopyWinsAndValuesGoByPositionUnchanged)
{
    installTemplate("PatientList.rpt");
    installTemplate("PatientList.rpt", true, "Customised");
    OpenReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA",
                             {hospNum, "03/01/2024", 2, "Morning", "beyond the last field"});
    ASSERT_TRUE(state().ReportOpenOK);
    platform::report::Report& report = *state().CurrentReport;
    EXPECT_TRUE(report.fileName().contains("/customised/")) << report.fileName().toStdString();
    // No date conversion here: the text reaches the date field as text.
    EXPECT_EQ(report.parameterValue(1).typeId(), QMetaType::QString);
    EXPECT_EQ(report.parameterValue(3), "Morning");

    const QString pdf = printed();
    report.exportPdf(pdf);
    const QString text = printedText();
    EXPECT_TRUE(text.contains("Patient " + hospNum + " " + lastName)) << text.toStdString();
    EXPECT_TRUE(text.contains("Customised Morning copies 2")) << text.toStdString();
    // Only the printing and showing operations put the hospital's name on the report.
    EXPECT_FALSE(text.contains("Riverside"));
}

// The template opened by its file finds the site's customised copy first, and a missing one is
// told with the launcher's text.
TEST_F(ReportLauncherTest, AFileOpenedByItsPathFindsTheCustomisedCopyFirst)
{
    installTemplate("PatientList.rpt");
    installTemplate("PatientList.rpt", true, "Customised");
    platform::report::Report& report =
        OpenReportFile(reportPath("PatientList.rpt"), "PATIENT_DATA");
    EXPECT_TRUE(state().ReportOpenOK);
    EXPECT_TRUE(report.fileName().contains("/customised/")) << report.fileName().toStdString();
    try {
        OpenReportFile(reportPath("NoSuchForm.rpt"), "PATIENT_DATA");
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(), "NoSuchForm.rpt not exists. Please contact IT Department.");
    }
    EXPECT_FALSE(state().ReportOpenOK);
}

TEST_F(ReportLauncherTest, AShortListLeavesTheLaterFieldsEmptyAndNamesFillThem)
{
    installTemplate("PatientList.rpt");
    OpenReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA", {hospNum});
    ASSERT_TRUE(state().ReportOpenOK);
    platform::report::Report& report = *state().CurrentReport;
    EXPECT_FALSE(report.parameterValue(1).isValid());
    EXPECT_FALSE(report.parameterValue(3).isValid());

    // Named parameters are the caller's work on the open report, as the callers spell them.
    EXPECT_TRUE(report.setParameter("LABEL", "Evening", NameMatch::UpperCase));
    EXPECT_TRUE(report.setParameter("@Copies", 3));
    EXPECT_FALSE(report.setParameter("@Nothing", 1));
    report.exportPdf(printed());
    EXPECT_TRUE(printedText().contains("Label Evening copies 3")) << printedText().toStdString();
}

TEST_F(ReportLauncherTest, AMissingTemplateIsToldAndShowReportThenDoesNothing)
{
    installTemplate("PatientList.rpt");
    OpenReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA", {hospNum});
    const auto before = state().CurrentReport;

    host.expectMsgBox("NoSuchReport.rpt not exists. Please contact IT Department.")
        .title("Raraderizi Vozevuv Uderav")
        .icon(MsgIcon::Critical);
    OpenReportWithParameters(reportPath("NoSuchReport.rpt"), "PATIENT_DATA", {hospNum});
    EXPECT_FALSE(state().ReportOpenOK);
    EXPECT_EQ(state().CurrentReport, before); // nothing opened, nothing released
    // No viewer, no print: the scripted host would fail on either.
    ShowReport({.caption = "Census Report"});
    ShowReport({.caption = "Census Report", .printAtOnce = true});
    EXPECT_EQ(printJobs, 0);

    for (const bool show : {false, true}) {
        SCOPED_TRACE(show);
        host.expectMsgBox("sub/Gone.RPT not exists. Please contact IT Department.")
            .icon(MsgIcon::Critical);
        if (show)
            OpenAndShowReport("PATIENT_DATA", reportPath("sub/Gone.RPT"), "Gone", false, {});
        else
            PrintReportWithParameters(reportPath("sub/Gone.RPT"), "PATIENT_DATA", {});
        EXPECT_FALSE(state().ReportOpenOK);
    }
}

TEST_F(ReportLauncherTest, OtherOpenFailuresAreToldNotSwallowed)
{
    installTemplate("PatientList.rpt");
    QFile broken(reportPath("Broken.rpt").replace("\\", "/"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("parameter @A\nfeild at=0,0,10,10 = A\n");
    broken.close();

    const struct {
        const char* name;
        QString path;
        QVariantList values;
        QString message;
    } cases[] = {
        {"a value of the wrong type",
         reportPath("PatientList.rpt"),
         {hospNum, "", "abc"},
         "Parameter @Copies of report " + templateFile("PatientList.rpt") +
             " takes a number value, not \"abc\""},
        {"a template that does not parse",
         reportPath("Broken.rpt"),
         {},
         "Report template " + templateFile("Broken.rpt") + ", line 2: unknown keyword \"feild\""},
        {"a path outside the Reports folder",
         "x.rpt",
         {},
         "The report path x.rpt names no template under the program's Reports folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.expectMsgBox(c.message).icon(MsgIcon::Critical).title("Raraderizi Vozevuv Uderav");
        OpenReportWithParameters(c.path, "PATIENT_DATA", c.values);
        EXPECT_FALSE(state().ReportOpenOK);
        EXPECT_EQ(state().CurrentReport, nullptr);
        ShowReport({.caption = "Census Report"}); // does nothing
    }
}

TEST_F(ReportLauncherTest, PrintingAtOnceConvertsDatesAndNamesTheHospital)
{
    installTemplate("PatientList.rpt");
    PrintReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA",
                              {hospNum, "03/01/2024", 1, "Direct"});
    ASSERT_TRUE(state().ReportOpenOK);
    ASSERT_NE(state().CurrentReport, nullptr); // stays open for the caller
    EXPECT_EQ(state().CurrentReport->parameterValue(1), QDate(2024, 3, 1));
    EXPECT_EQ(printJobs, 1);
    EXPECT_EQ(reporttest::pdfPageCount(printed()), 1);
    const QString text = printedText();
    EXPECT_TRUE(text.contains("Riverside General Hospital 12 Harbour Road")) << text.toStdString();
    EXPECT_TRUE(text.contains("Listed from 03/01/2024")) << text.toStdString();
}

TEST_F(ReportLauncherTest, APrintFailureIsToldWithTheValueBeingApplied)
{
    installTemplate("PatientList.rpt");
    host.expectMsgBox("Parameter @Copies of report " + templateFile("PatientList.rpt") +
                      " takes a number value, not \"abc\" abc")
        .title("Raraderizi Vozevuv Uderav");
    PrintReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA",
                              {hospNum, "03/01/2024", "abc"});
    EXPECT_FALSE(state().ReportOpenOK);
    EXPECT_EQ(printJobs, 0);

    // A printer that refuses: no value is being applied any more.
    refusing = true;
    host.expectMsgBox("The printer Microsoft Print to PDF could not start the document ");
    PrintReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA", {hospNum});
    EXPECT_FALSE(state().ReportOpenOK);
    EXPECT_FALSE(QFile::exists(printed()));
}

TEST_F(ReportLauncherTest, SubreportGetsItsDatabaseValuesAndTheHospitalName)
{
    installTemplate("PatientList.rpt");
    OpenReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA", {hospNum});
    OpenSubreportWithParameters("Names", "Patient_data", {hospNum});
    state().CurrentReport->exportPdf(printed());
    const QString first =
        conn()
            .query("SELECT FirstName FROM PATIENT_DATA..tbmaster WHERE HospNum = ?", {hospNum})
            .text(0);
    EXPECT_TRUE(printedText().contains("Riverside General Hospital First name " + first))
        << printedText().toStdString();

    try {
        OpenSubreportWithParameters("Photo", "Patient_data", {hospNum});
        ADD_FAILURE() << "opened";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(), "Invalid subreport name.");
    }
}

TEST_F(ReportLauncherTest, OpenAndShowReportOffersExportOnlyForTheListedTemplatesInReports)
{
    installTemplate("LogbookReport.rpt");
    installTemplate("PatientList.rpt");
    installTemplate("CathlabInventoryReportNonConsignment.rpt");
    int consignments = 0;
    reportHooks().addConsignment = [&] { ++consignments; };
    const struct {
        const char* name;
        bool exportButton;
        bool consignment;
    } cases[] = {
        {"LogbookReport.rpt", true, false},
        {"PatientList.rpt", false, false},
        {"CathlabInventoryReportNonConsignment.rpt", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host.expectModal<frmReport>([&](frmReport& w) {
            EXPECT_EQ(w.Caption(), "Logbook");
            EXPECT_EQ(w.cmdExport.Visible(), c.exportButton);
            EXPECT_EQ(w.cmdCathAddCon.Visible(), c.consignment);
            EXPECT_TRUE(w.crvReport.EnableExportButton());
            EXPECT_EQ(w.TypeReport, "");
            if (c.consignment)
                click(w.cmdCathAddCon);
            click(w.cmdClose);
        });
        OpenAndShowReport("PATIENT_DATA", reportPath(c.name), "Logbook", true,
                          {hospNum, "03/01/2024"});
        EXPECT_EQ(state().CurrentReport, nullptr); // released when the window closed
    }
    EXPECT_EQ(consignments, 1);

    // A customised copy is not the listed file.
    installTemplate("LogbookReport.rpt", true);
    host.expectModal<frmReport>([](frmReport& w) {
        EXPECT_FALSE(w.cmdExport.Visible());
        click(w.cmdClose);
    });
    OpenAndShowReport("PATIENT_DATA", reportPath("LogbookReport.rpt"), "Logbook", false, {});
}

TEST_F(ReportLauncherTest, ShowReportHandsTheRequestToTheViewer)
{
    installTemplate("PatientList.rpt");
    const struct {
        const char* caption;
        bool exportButton;
    } cases[] = {{"Census Report", true}, {"Audit Report", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        OpenReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA", {hospNum});
        host.expectModal<frmReport>([&](frmReport& w) {
            EXPECT_EQ(w.Caption(), c.caption);
            EXPECT_EQ(w.TypeReport, "PRINTRESULT");
            EXPECT_EQ(w.RequestNum, "R77");
            EXPECT_EQ(w.HospNum, hospNum);
            EXPECT_EQ(w.IdNum, "ID9");
            EXPECT_EQ(w.REsultTable, "tbXRResult");
            EXPECT_EQ(w.UserID, "ADMIN");
            EXPECT_EQ(w.Form, "XRAY");
            EXPECT_EQ(w.cmdExport.Visible(), c.exportButton);
            EXPECT_EQ(w.crvReport.PageCount(), 1);
            click(w.cmdClose);
        });
        ShowReport({.caption = c.caption,
                    .typeReport = "PRINTRESULT",
                    .requestNum = "R77",
                    .hospNum = hospNum,
                    .idNum = "ID9"});
        EXPECT_EQ(state().CurrentReport, nullptr);
    }
}

TEST_F(ReportLauncherTest, ShowReportPrintsAtOnceUnlessTheResultIsViewOnly)
{
    installTemplate("PatientList.rpt");
    OpenReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA", {hospNum});
    host.expectMsgBox("Direct Printing Cancelled. (No Access)")
        .title("Raraderizi Vozevuv Uderav")
        .icon(MsgIcon::Information);
    ShowReport({.caption = "Result",
                .printAtOnce = true,
                .copies = 2,
                .typeReport = "VIEWRESULTONLY",
                .requestNum = "R1",
                .hospNum = hospNum});
    EXPECT_EQ(printJobs, 0);
    ASSERT_NE(state().CurrentReport, nullptr); // the refusal keeps the report open

    ShowReport({.caption = "Result",
                .printAtOnce = true,
                .copies = 2,
                .requestNum = "R1",
                .hospNum = hospNum});
    EXPECT_EQ(reporttest::pdfPageCount(printed()), 2); // two copies, one after the other
    EXPECT_EQ(state().CurrentReport, nullptr);

    // A printer that refuses: the failure goes to the caller; nothing was printed.
    refusing = true;
    QFile::remove(printed());
    OpenReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA", {hospNum});
    EXPECT_THROW(
        ShowReport(
            {.caption = "Result", .printAtOnce = true, .requestNum = "R1", .hospNum = hospNum}),
        platform::Error);
    EXPECT_FALSE(QFile::exists(printed()));
}

TEST_F(ReportLauncherTest, ListedTemplatesSwitchExcelExportOnUntilAViewerCloses)
{
    installTemplate("IncomeReport_Newer.rpt");
    installTemplate("PatientList.rpt");
    OpenReportWithParameters(reportPath("IncomeReport_Newer.rpt"), "PATIENT_DATA", {hospNum});
    ShowReport({.caption = "Income Report", .printAtOnce = true});
    EXPECT_EQ(printJobs, 1);
    EXPECT_TRUE(state().ReportExcelExport);

    OpenReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA", {hospNum});
    host.expectModal<frmReport>([](frmReport& w) {
        EXPECT_TRUE(w.cmdExport.Visible());
        EXPECT_TRUE(w.cmdExport.Enabled());
        click(w.cmdClose);
    });
    ShowReport({.caption = "Audit Report"});
    EXPECT_FALSE(state().ReportExcelExport);

    // The site's own template counts only where the site's rule says so, and before the file is
    // looked for.
    for (const bool atItsSites : {true, false}) {
        SCOPED_TRACE(atItsSites);
        womenCentreFees = atItsSites;
        state().ReportExcelExport = false;
        host.expectMsgBox("UltrasoundProfessionalFeeReportWomenCentre.rpt not exists. Please "
                          "contact IT Department.");
        OpenReportWithParameters(reportPath("UltrasoundProfessionalFeeReportWomenCentre.rpt"),
                                 "DEDUVUROZ", {});
        EXPECT_EQ(state().ReportExcelExport, atItsSites);
    }
}

TEST_F(ReportLauncherTest, FileExistsSeesHiddenFilesButNotFolders)
{
    installTemplate(".Hidden.rpt");
    const QString folder = reportPath("").replace("\\", "/");
    EXPECT_TRUE(FileExists(folder + ".Hidden.rpt"));
    EXPECT_FALSE(FileExists(folder + "customised"));
    EXPECT_FALSE(FileExists(folder + "Nothing.rpt"));
}

TEST_F(ReportLauncherTest, TheUtilityComponentOpensReportsThroughTheLauncher)
{
    installTemplate("PatientList.rpt");
    components::VantorComponent utility;
    utility.UseDefaultDatabase = true;
    EXPECT_THROW(utility.OpenMainReport(reportPath("PatientList.rpt"), "List", false, {}),
                 platform::Error);

    QStringList databases;
    utility.reportOpener = [&](const QString& path, const QString& caption, const QString& database,
                               const QVariantList& parameters) {
        databases << database;
        OpenAndShowReport(database, path, caption, false, parameters);
    };
    host.expectModal<frmReport>([&](frmReport& w) {
        EXPECT_EQ(w.Caption(), "Inventory Report");
        EXPECT_EQ(w.report()->parameterValue(0), hospNum);
        EXPECT_EQ(w.report()->database(), "PATIENT_DATA");
        click(w.cmdClose);
    });
    utility.OpenMainReport(reportPath("PatientList.rpt"), "Inventory Report", "PATIENT_DATA",
                           {hospNum, "03/01/2024"});
    // A Boolean in place of the database: the template's own databases.
    installTemplate("OwnDatabase.rpt", false, "Label", "PATIENT_DATA");
    host.expectModal<frmReport>([&](frmReport& w) {
        EXPECT_EQ(w.report()->database(), "");
        click(w.cmdClose);
    });
    utility.OpenMainReport(reportPath("OwnDatabase.rpt"), "", false, {hospNum});
    EXPECT_EQ(databases, QStringList({"PATIENT_DATA", ""}));
}

} // namespace
