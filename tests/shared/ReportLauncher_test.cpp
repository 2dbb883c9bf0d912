/*
 * Exercises the report launcher against the temporary program folder that ReportFixture sets up:
 * templates are copied into Reports/ or Reports/customised/, opened by path with positional
 * parameter values, then exported, printed through the fixture's PDF printer or shown in a
 * scripted frmReport window. An open that fails comes back as an OpenedReport that tests false and
 * carries the message, which the scripted host expects as a message box before the call, and
 * ShowReport given such a result does nothing. Tests read the printed file's text or page count
 * and the fixture's printJobs counter to tell what reached the printer. Site rules come from the
 * reportHooks the fixture installs, which some tests change before calling the launcher.
 */
#include "ReportFixture.h"

#include <components/VantorComponent.h>
#include <platform/report/Report.h>
#include <platform/runtime/Error.h>

#include <QCoreApplication>
#include <QFile>

using namespace shared;
using platform::report::NameMatch;
using platform::ui::MsgIcon;
using platform::ui::tests::click;

namespace {

// Adds nothing to ReportFixture; each test gets its own temporary program folder, login and hooks
// from the fixture's SetUp.
class ReportLauncherTest : public shared::tests::ReportFixture {};

TEST_F(ReportLauncherTest, CustomisedCopyWinsAndValuesGoByPositionUnchanged)
{
    installTemplate("PatientList.rpt");
    // The customised copy's footer reads "Customised" instead of "Label", so the exported text
    // shows which of the two files was loaded.
    installTemplate("PatientList.rpt", true, "Customised");
    // Values go by position: the date field is at index 1, the copies at 2 and the label at 3; the
    // fifth value has no field and is dropped without an error.
    const OpenedReport opened =
        OpenReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA",
                                 {hospNum, "03/01/2024", 2, "Morning", "beyond the last field"});
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened.failure, "");
    platform::report::Report& report = *opened;
    // The caller gave a backslash path to Reports, yet the file opened lies under
    // Reports/customised with forward slashes.
    EXPECT_TRUE(report.fileName().contains("/customised/")) << report.fileName().toStdString();
    // No date conversion here: the text reaches the date field as text.
    EXPECT_EQ(report.parameterValue(1).typeId(), QMetaType::QString);
    EXPECT_EQ(report.parameterValue(3), "Morning");

    // The export writes to the same file the fixture's printer uses, so printedText() can read it
    // back.
    const QString pdf = printed();
    report.exportPdf(pdf);
    const QString text = printedText();
    EXPECT_TRUE(text.contains("Patient " + hospNum + " " + lastName)) << text.toStdString();
    // "Customised" comes from the footer label, "Morning" from the fourth value and "copies 2"
    // from the third.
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
    // Unlike OpenReportWithParameters, openReportFile reports a missing file by throwing
    // platform::Error rather than returning a failed result.
    const OpenedReport opened = openReportFile(reportPath("PatientList.rpt"), "PATIENT_DATA");
    ASSERT_TRUE(opened);
    platform::report::Report& report = *opened;
    EXPECT_TRUE(report.fileName().contains("/customised/")) << report.fileName().toStdString();
    try {
        openReportFile(reportPath("NoSuchForm.rpt"), "PATIENT_DATA");
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(), "NoSuchForm.rpt not exists. Please contact IT Department.");
    }
}

TEST_F(ReportLauncherTest, AShortListLeavesTheLaterFieldsEmptyAndNamesFillThem)
{
    installTemplate("PatientList.rpt");
    const OpenedReport opened =
        OpenReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA", {hospNum});
    ASSERT_TRUE(opened);
    platform::report::Report& report = *opened;
    // Fields past the end of a one-value list stay invalid, not empty strings.
    EXPECT_FALSE(report.parameterValue(1).isValid());
    EXPECT_FALSE(report.parameterValue(3).isValid());

    // Named parameters are the caller's work on the open report, as the callers spell them.
    EXPECT_TRUE(report.setParameter("LABEL", "Evening", NameMatch::UpperCase));
    EXPECT_TRUE(report.setParameter("@Copies", 3));
    // An unknown name answers false instead of throwing.
    EXPECT_FALSE(report.setParameter("@Nothing", 1));
    report.exportPdf(printed());
    EXPECT_TRUE(printedText().contains("Label Evening copies 3")) << printedText().toStdString();
}

TEST_F(ReportLauncherTest, AMissingTemplateIsToldAndShowReportThenDoesNothing)
{
    installTemplate("PatientList.rpt");
    const OpenedReport before =
        OpenReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA", {hospNum});

    // The host must see this message, with this title and a critical icon, during the next call or
    // the test fails.
    host.expectMsgBox("NoSuchReport.rpt not exists. Please contact IT Department.")
        .title("Raraderizi Vozevuv Uderav")
        .icon(MsgIcon::Critical);
    const OpenedReport missing =
        OpenReportWithParameters(reportPath("NoSuchReport.rpt"), "PATIENT_DATA", {hospNum});
    // The failure text is kept on the result as well as shown, so callers can pass it on.
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.failure, "NoSuchReport.rpt not exists. Please contact IT Department.");
    // No viewer, no print: the scripted host would fail on either.
    ShowReport(missing, {.caption = "Census Report"});
    // Even with printAtOnce, a failed result asks the fixture for no printer.
    ShowReport(missing, {.caption = "Census Report", .printAtOnce = true});
    EXPECT_EQ(printJobs, 0);
    // The report opened before is untouched.
    ASSERT_TRUE(before);
    // Opening a second report does not disturb the first result's values.
    EXPECT_EQ(before->parameterValue(0), hospNum);

    for (const bool show : {false, true}) {
        SCOPED_TRACE(show);
        // The message names the path below Reports as given, keeping its subfolder and upper-case
        // extension.
        host.expectMsgBox("sub/Gone.RPT not exists. Please contact IT Department.")
            .icon(MsgIcon::Critical);
        // OpenAndShowReport and PrintReportWithParameters each tell the missing file the same way
        // and print nothing.
        if (show)
            OpenAndShowReport("PATIENT_DATA", reportPath("sub/Gone.RPT"), "Gone", false, {});
        else
            EXPECT_FALSE(PrintReportWithParameters(reportPath("sub/Gone.RPT"), "PATIENT_DATA", {}));
        EXPECT_EQ(printJobs, 0);
    }
}

TEST_F(ReportLauncherTest, OtherOpenFailuresAreToldNotSwallowed)
{
    installTemplate("PatientList.rpt");
    // reportPath uses backslashes, so they are turned into forward slashes before QFile writes the
    // template.
    QFile broken(reportPath("Broken.rpt").replace("\\", "/"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The second line's keyword is one the template parser does not know, which makes the open
    // fail with its line number.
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
        const OpenedReport opened = OpenReportWithParameters(c.path, "PATIENT_DATA", c.values);
        EXPECT_FALSE(opened);
        EXPECT_EQ(opened.failure, c.message);
        // After any of these failures ShowReport opens no window; the scripted host would fail if
        // one appeared.
        ShowReport(opened, {.caption = "Census Report"}); // does nothing
    }
}

TEST_F(ReportLauncherTest, PrintingAtOnceConvertsDatesAndNamesTheHospital)
{
    installTemplate("PatientList.rpt");
    const OpenedReport report = PrintReportWithParameters(
        reportPath("PatientList.rpt"), "PATIENT_DATA", {hospNum, "03/01/2024", 1, "Direct"});
    ASSERT_TRUE(report); // the caller may show what was printed
    EXPECT_EQ(report->parameterValue(1), QDate(2024, 3, 1));
    EXPECT_EQ(printJobs, 1);
    EXPECT_EQ(platform::report::tests::pdfPageCount(printed()), 1);
    const QString text = printedText();
    // The hospital's name and address come from the fixture's hooks and are added only when
    // printing or showing.
    EXPECT_TRUE(text.contains("Riverside General Hospital 12 Harbour Road")) << text.toStdString();
    EXPECT_TRUE(text.contains("Listed from 03/01/2024")) << text.toStdString();
}

TEST_F(ReportLauncherTest, APrintFailureIsToldWithTheValueBeingApplied)
{
    installTemplate("PatientList.rpt");
    // While a value is being applied, the message is the conversion error followed by a space and
    // the value "abc"; the failure comes before any printer is asked for.
    host.expectMsgBox("Parameter @Copies of report " + templateFile("PatientList.rpt") +
                      " takes a number value, not \"abc\" abc")
        .title("Raraderizi Vozevuv Uderav");
    EXPECT_FALSE(PrintReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA",
                                           {hospNum, "03/01/2024", "abc"}));
    EXPECT_EQ(printJobs, 0);

    // A printer that refuses: no value is being applied any more.
    refusing = true;
    // With the refusing printer no value is being applied, so the message ends in a space with
    // nothing after it.
    host.expectMsgBox("The printer Microsoft Print to PDF could not start the document ");
    EXPECT_FALSE(
        PrintReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA", {hospNum}));
    // The refusing printer was pointed at a folder that does not exist, so printed.pdf must not
    // appear.
    EXPECT_FALSE(QFile::exists(printed()));
}

TEST_F(ReportLauncherTest, SubreportGetsItsDatabaseValuesAndTheHospitalName)
{
    installTemplate("PatientList.rpt");
    const OpenedReport report =
        OpenReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA", {hospNum});
    // The subreport "Names" gets "Patient_data" spelled in different case and the same positional
    // values.
    OpenSubreportWithParameters(report, "Names", "Patient_data", {hospNum});
    report->exportPdf(printed());
    const QString first =
        conn()
            .query("SELECT FirstName FROM PATIENT_DATA..tbmaster WHERE HospNum = ?", {hospNum})
            .text(0);
    // Unlike the plain export in the first test, the text now holds the hospital's name, which the
    // subreport open supplies.
    EXPECT_TRUE(printedText().contains("Riverside General Hospital First name " + first))
        << printedText().toStdString();

    try {
        OpenSubreportWithParameters(report, "Photo", "Patient_data", {hospNum});
        ADD_FAILURE() << "opened";
    } catch (const platform::Error& e) {
        // A subreport name the template does not hold throws with this text.
        EXPECT_EQ(e.Description(), "Invalid subreport name.");
    }
    // A report that did not open has no sub-reports to open.
    EXPECT_THROW(OpenSubreportWithParameters(OpenedReport(), "Names", "Patient_data", {hospNum}),
                 platform::Error);
}

TEST_F(ReportLauncherTest, OpenAndShowReportOffersExportOnlyForTheListedTemplatesInReports)
{
    // LogbookReport.rpt is listed for export, PatientList.rpt is not, and the Cathlab template
    // brings the consignment button.
    installTemplate("LogbookReport.rpt");
    installTemplate("PatientList.rpt");
    installTemplate("CathlabInventoryReportNonConsignment.rpt");
    int consignments = 0;
    // The hook counts clicks on the consignment button; only the Cathlab case clicks it, so the
    // count must end at 1.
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
        // A weak pointer watches the report without keeping it alive, so its expiry shows the
        // window was its only owner.
        std::weak_ptr<platform::report::Report> shown;
        host.expectModal<frmReport>([&](frmReport& w) {
            shown = w.report();
            EXPECT_EQ(w.Caption(), "Logbook");
            // The export button depends only on which template file was opened, not on the
            // caption, which is "Logbook" in each case.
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
        // The window is deleted from the event loop after the modal code returns, so events must
        // run before the weak pointer can expire.
        QCoreApplication::processEvents(); // the closed window goes once its code has returned
        EXPECT_TRUE(shown.expired());      // and with it the report: nothing else keeps it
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
        const OpenedReport report =
            OpenReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA", {hospNum});
        host.expectModal<frmReport>([&](frmReport& w) {
            // ShowReport hands the already opened report to the window rather than opening the
            // template again.
            EXPECT_EQ(w.report(), report.report);
            EXPECT_EQ(w.Caption(), c.caption);
            EXPECT_EQ(w.TypeReport, "PRINTRESULT");
            EXPECT_EQ(w.RequestNum, "R77");
            EXPECT_EQ(w.HospNum, hospNum);
            EXPECT_EQ(w.IdNum, "ID9");
            // The result table and form come from the fixture's hooks and the user from the login,
            // not from the request.
            EXPECT_EQ(w.REsultTable, "tbXRResult");
            EXPECT_EQ(w.UserID, "ADMIN");
            EXPECT_EQ(w.Form, "XRAY");
            // For PatientList.rpt the caption decides the export button: "Census Report" shows it,
            // "Audit Report" does not.
            EXPECT_EQ(w.cmdExport.Visible(), c.exportButton);
            EXPECT_EQ(w.crvReport.PageCount(), 1);
            click(w.cmdClose);
        });
        ShowReport(report, {.caption = c.caption,
                            .typeReport = "PRINTRESULT",
                            .requestNum = "R77",
                            .hospNum = hospNum,
                            .idNum = "ID9"});
    }
}

TEST_F(ReportLauncherTest, ShowReportPrintsAtOnceUnlessTheResultIsViewOnly)
{
    installTemplate("PatientList.rpt");
    const OpenedReport report =
        OpenReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA", {hospNum});
    // A VIEWRESULTONLY request with printAtOnce is refused with an information box and never
    // reaches the printer.
    host.expectMsgBox("Direct Printing Cancelled. (No Access)")
        .title("Raraderizi Vozevuv Uderav")
        .icon(MsgIcon::Information);
    ShowReport(report, {.caption = "Result",
                        .printAtOnce = true,
                        .copies = 2,
                        .typeReport = "VIEWRESULTONLY",
                        .requestNum = "R1",
                        .hospNum = hospNum});
    EXPECT_EQ(printJobs, 0);

    ShowReport(report, {.caption = "Result",
                        .printAtOnce = true,
                        .copies = 2,
                        .requestNum = "R1",
                        .hospNum = hospNum});
    // The one-page report printed with two copies gives a two-page file.
    EXPECT_EQ(platform::report::tests::pdfPageCount(printed()),
              2); // two copies, one after the other

    // A printer that refuses: the failure goes to the caller; nothing was printed.
    refusing = true;
    QFile::remove(printed());
    // Unlike PrintReportWithParameters, which shows a printer failure in a message box, ShowReport
    // lets the error reach the caller.
    EXPECT_THROW(
        ShowReport(
            report,
            {.caption = "Result", .printAtOnce = true, .requestNum = "R1", .hospNum = hospNum}),
        platform::Error);
    EXPECT_FALSE(QFile::exists(printed()));
}

TEST_F(ReportLauncherTest, ListedTemplatesSwitchExcelExportOnUntilAViewerCloses)
{
    installTemplate("IncomeReport_Newer.rpt");
    installTemplate("PatientList.rpt");
    // Whether the next viewer window offers "Export to Excel"; closing it switches the offer off.
    const auto nextViewerOffersExport = [&] {
        bool offered = false;
        host.expectModal<frmReport>([&](frmReport& w) {
            offered = w.cmdExport.Visible() && w.cmdExport.Enabled();
            click(w.cmdClose);
        });
        ShowReport(
            OpenReportWithParameters(reportPath("PatientList.rpt"), "PATIENT_DATA", {hospNum}),
            {.caption = "Audit Report"});
        return offered;
    };
    // Printing a listed template at once switches export on for the next viewer even though no
    // window was shown for it.
    ShowReport(
        OpenReportWithParameters(reportPath("IncomeReport_Newer.rpt"), "PATIENT_DATA", {hospNum}),
        {.caption = "Income Report", .printAtOnce = true});
    EXPECT_EQ(printJobs, 1);
    EXPECT_TRUE(nextViewerOffersExport());
    // The first viewer's close switched the offer off again.
    EXPECT_FALSE(nextViewerOffersExport());

    // The site's own template counts only where the site's rule says so, and before the file is
    // looked for.
    for (const bool atItsSites : {true, false}) {
        SCOPED_TRACE(atItsSites);
        // The hook answers whether the women's centre fee template counts among the listed ones at
        // this site.
        womenCentreFees = atItsSites;
        host.expectMsgBox("UltrasoundProfessionalFeeReportWomenCentre.rpt not exists. Please "
                          "contact IT Department.");
        // The template is not installed, so the open fails, yet the switch is already set by then
        // when the hook says yes.
        OpenReportWithParameters(reportPath("UltrasoundProfessionalFeeReportWomenCentre.rpt"),
                                 "DEDUVUROZ", {});
        EXPECT_EQ(nextViewerOffersExport(), atItsSites);
    }
}

TEST_F(ReportLauncherTest, FileExistsSeesHiddenFilesButNotFolders)
{
    installTemplate(".Hidden.rpt");
    // reportPath("") gives the Reports folder with a trailing backslash, made into forward slashes
    // here.
    const QString folder = reportPath("").replace("\\", "/");
    EXPECT_TRUE(FileExists(folder + ".Hidden.rpt"));
    // A folder of that name exists but FileExists answers false for folders.
    EXPECT_FALSE(FileExists(folder + "customised"));
    EXPECT_FALSE(FileExists(folder + "Nothing.rpt"));
}

TEST_F(ReportLauncherTest, TheUtilityComponentOpensReportsThroughTheLauncher)
{
    installTemplate("PatientList.rpt");
    components::VantorComponent utility;
    utility.UseDefaultDatabase = true;
    // Without a reportOpener the component cannot open anything and throws.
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
    // The third argument is a database name here; the opener gets it unchanged and the report runs
    // against it.
    utility.OpenMainReport(reportPath("PatientList.rpt"), "Inventory Report", "PATIENT_DATA",
                           {hospNum, "03/01/2024"});
    // A Boolean in place of the database: the template's own databases.
    installTemplate("OwnDatabase.rpt", false, "Label", "PATIENT_DATA");
    host.expectModal<frmReport>([&](frmReport& w) {
        EXPECT_EQ(w.report()->database(), "");
        click(w.cmdClose);
    });
    // Passing false instead of a name hands the opener an empty database, and the report keeps the
    // databases its template names.
    utility.OpenMainReport(reportPath("OwnDatabase.rpt"), "", false, {hospNum});
    EXPECT_EQ(databases, QStringList({"PATIENT_DATA", ""}));
}

} // namespace
