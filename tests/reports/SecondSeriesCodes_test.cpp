// The second series of the date-range window's report codes as a table: in their order after
// the first series, each code (and site variant) gives its template, launcher, database, viewer
// flag, template test, parameters and caption from the window's values, or hands the run to the
// window's routine.

#include "ReportsFixture.h"

#include <reports/ReportCodes.h>
#include <reports/ReportDispatcher.h>
#include <reports/frmDateRange.h>

using namespace reports;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// Adds nothing of its own to DateRangeFixture, so every test here runs with that fixture's setup
// unchanged.
class SecondSeriesCodesTest : public reports::tests::DateRangeFixture {};

TEST_F(SecondSeriesCodesTest, TheCodesAreComparedInTheirOrderAfterTheFirstSeries)
{
    // QStringList equality compares element by element, so any change of order or spelling fails,
    // including the space inside "REFERRAL SUMMARY" and the letters of "CARDIOREFFFEEE". Each code
    // stands here once, although EFFICIENCY, PORTABLE_EXAMS and OUTPATIENTLIST have two site
    // variants in the next test.
    const QStringList expected = {"STATGROUPED",
                                  "STATGROUPEDEXAMS",
                                  "STATVELQORA",
                                  "AUDITQIRO",
                                  "INCOMEQIRO",
                                  "PROFESSIONAL",
                                  "GROSSINCOME",
                                  "DAILYSUMMARY_OPD",
                                  "STATQIRO",
                                  "STATDOCQIRO",
                                  "PROFFEES",
                                  "UNPROFFEES",
                                  "DOCTORCONTRIBUTION",
                                  "DIAGNOSTICLOG",
                                  "OTHERSTATISCALREPORTS",
                                  "EFFICIENCY",
                                  "RESULTRELEASING",
                                  "REFERRAL SUMMARY",
                                  "PORTABLE_EXAMS",
                                  "OUTPATIENTLIST",
                                  "ALLPROCEDUREREPORT",
                                  "INVENTORYSUMMARY",
                                  "INVENTORYDETAILED",
                                  "PERCONSULTANT",
                                  "PETCTSCANREPORT",
                                  "PROCEDUREREPORTDETAILED",
                                  "TURNAROUNDTIME",
                                  "INVENTORYDETAILEDCONSIGN",
                                  "CATHCONSIGN",
                                  "CATHNONCONS",
                                  "INCOMESUMMARYYEARLY",
                                  "REQUESTINGPHYSICIAN",
                                  "CARDIOLOGBOOK",
                                  "CARDIOINCOME",
                                  "ACCOUNTSRECIVABLEREPORTCARDIO",
                                  "MONTHLYCARDIOREFFFEE",
                                  "CARDIOREFFFEEE"};
    // codeOrder turns the series' rows into their codes in table order, and that list is matched
    // against the one above.
    const QStringList codes = reports::tests::codeOrder(secondSeriesCodes());
    EXPECT_EQ(codes, expected);
    // The whole table ends with the second series, and no code stands in both.
    const std::vector<ReportRow>& all = reportCodes();
    const std::vector<ReportRow> second = secondSeriesCodes();
    // Asserted rather than expected because the subtraction below is on size_t. A series longer
    // than the table would wrap to a huge index instead of going negative.
    ASSERT_GE(all.size(), second.size());
    // This is the index of the series' first row in the whole table. With 90 rows in all and 40 in
    // the series, first is 50, and rows 50 to 89 are compared with series rows 0 to 39.
    const size_t first = all.size() - second.size();
    // The index is streamed into the failure message, so a mismatch names its position.
    for (size_t i = 0; i < second.size(); ++i)
        EXPECT_EQ(all[first + i].code, second[i].code) << i;
    // QStringList::contains is case-sensitive by default, so this checks exact spellings.
    // toStdString is only for the failure message.
    for (const ReportRow& row : firstSeriesCodes())
        EXPECT_FALSE(codes.contains(row.code)) << row.code.toStdString();
}

TEST_F(SecondSeriesCodesTest, EachCodeGivesItsTemplateLauncherParametersAndCaption)
{
    const QString h = "Demo General Hospital";
    const QString a = "1 Hospital Road, Demo City";
    // f and t give the whole month of December 2026, the period the cases expect the window to
    // hand on.
    const QString f = "12/01/2026";
    const QString t = "12/31/2026";
    const QString r = "XR";
    const QString sec = "X-RAY SECTION";
    const QString name = "ADMIN NAME";
    const QString ddv = "DEDUVUROZ";
    // These parameter lists are shared by several rows. siteDepartmentPeriod puts r on both sides
    // of the period, subCoded carries the "4" written into ReportSubCode below, and cardio ends
    // with the fixed "HS".
    const QVariantList siteDepartmentPeriod = {h, a, r, f, t, r};
    const QVariantList subCoded = {h, a, "4", sec, r, f, t};
    const QVariantList cardio = {f, t, "HS"};
    // One row of the table as the test expects it. site is set before the window is fetched,
    // launch and check are the table's enums, and parameters are compared as texts after
    // evaluation against the run.
    const struct {
        const char* code;
        const char* site;
        const char* file;
        Launch launch;
        QString database;
        bool viewerFlag;
        FileCheck check;
        QVariantList parameters;
        QString caption;
    } cases[] = {
        {"STATGROUPED",
         "DEMO",
         "RadioStatisticalGrouped.rpt",
         Launch::OpenAndShow,
         ddv,
         false,
         FileCheck::Told,
         {r, f, t, h, a, name},
         "Statistical Report"},
        {"STATGROUPEDEXAMS",
         "DEMO",
         "RadioStatisticalGroupedExams.rpt",
         Launch::OpenAndShow,
         ddv,
         false,
         FileCheck::Told,
         {r, f, t, h, a, name},
         "Statistical Report"},
        {"STATVELQORA",
         "DEMO",
         "RadioStatVelqora.rpt",
         Launch::OpenAndShow,
         ddv,
         false,
         FileCheck::Told,
         {f, t, r, name},
         "Statistical Report (VELQORA)"},
        {"PROFESSIONAL",
         "DEMO",
         "RadioProfessionalServicesQIRO.rpt",
         Launch::OpenAndShow,
         ddv,
         false,
         FileCheck::Told,
         {f, t},
         "Professional Services"},
        // The launcher itself tells of a missing template.
        {"GROSSINCOME",
         "DEMO",
         "RadioGrossIncomeQIRO.rpt",
         Launch::OpenAndShow,
         ddv,
         false,
         FileCheck::None,
         {f, t, name},
         "Gross Income Report"},
        // The charges of the period: its ending date, not the beginning twice.
        {"DAILYSUMMARY_OPD",
         "DEMO",
         "RadioDailyChargesOPD.rpt",
         Launch::OpenAndShow,
         ddv,
         false,
         FileCheck::Told,
         {f, t, r, h, a, sec, name},
         "List of Discharge Notices"},
        {"STATQIRO",
         "DEMO",
         "RadioStatQIRO.rpt",
         Launch::OpenAndShow,
         ddv,
         false,
         FileCheck::Told,
         {r, f, t, h, a, sec},
         "Statistical Report"},
        {"STATDOCQIRO",
         "DEMO",
         "RadioStatDocQIRO.rpt",
         Launch::OpenAndShow,
         ddv,
         false,
         FileCheck::Told,
         {r, f, t, h, a, sec},
         "Statistical Report by Referring Doctor"},
        {"DOCTORCONTRIBUTION",
         "DEMO",
         "DoctorsContribution_NoHeadingQIRO.rpt",
         Launch::OpenAndShow,
         ddv,
         false,
         FileCheck::Told,
         {f, t, r, h, a, sec},
         "Doctor's Contribution Report"},
        {"OTHERSTATISCALREPORTS", "DEMO", "Deduvuroz_OtherStatiscalReports.rpt",
         Launch::OpenAndShow, ddv, false, FileCheck::Told, subCoded, "STATISCAL REPORT"},
        {"EFFICIENCY",
         "ZOR",
         "Rad-CardioAccountsRecivable.rpt",
         Launch::Viewer,
         ddv,
         true,
         FileCheck::Told,
         {f, t, r},
         "Logbook Report"},
        {"EFFICIENCY", "zor", "Deduvuroz_efficiencyReport.rpt", Launch::OpenAndShow, ddv, false,
         FileCheck::Told, subCoded, "STATISCAL REPORT"},
        {"RESULTRELEASING",
         "DEMO",
         "PrintReleasedResultLogsByUser.rpt",
         Launch::OpenAndShow,
         ddv,
         true,
         FileCheck::Told,
         {h, a, "XRAY", f, t},
         "STATISCAL REPORT"},
        {"REFERRAL SUMMARY",
         "DEMO",
         "ReferralSummary.rpt",
         Launch::OpenAndShow,
         ddv,
         true,
         FileCheck::Told,
         {h, a, f, t},
         "Referral Summary Report"},
        {"PORTABLE_EXAMS",
         "ZOR",
         "RadRefFee.rpt",
         Launch::Viewer,
         ddv,
         true,
         FileCheck::Told,
         {f, t, r},
         "Logbook Report"},
        {"PORTABLE_EXAMS",
         "DEMO",
         "PortableRequests.rpt",
         Launch::OpenAndShow,
         ddv,
         true,
         FileCheck::Told,
         {h, a, r, f, t},
         "PORTABLE REQUESTS"},
        {"OUTPATIENTLIST",
         "FELDOR",
         "RadioRadReport.rpt",
         Launch::Viewer,
         ddv,
         false,
         FileCheck::Told,
         {"D005", f, t, r},
         "Professional Fee"},
        {"OUTPATIENTLIST",
         "feldor",
         "OutpatientList.rpt",
         Launch::OpenAndShow,
         ddv,
         false,
         FileCheck::Told,
         {f, t, r, h, a, sec},
         "OutpatientList"},
        {"ALLPROCEDUREREPORT", "DEMO", "Report_Procedure_All.rpt", Launch::OpenAndShow, ddv, false,
         FileCheck::Told, siteDepartmentPeriod, "Procedure Report"},
        {"INVENTORYSUMMARY", "DEMO", "InventoryReport.rpt", Launch::OpenAndShow, ddv, false,
         FileCheck::Told, siteDepartmentPeriod, "Procedure Report"},
        // The utility component's OpenMainReport: an empty database stands for False.
        {"INVENTORYDETAILED", "DEMO", "InventoryReportWithPName.rpt", Launch::Utility, "", false,
         FileCheck::Told, siteDepartmentPeriod, "Inventory Report"},
        {"PERCONSULTANT", "DEMO", "PerConsultant.rpt", Launch::OpenAndShow, ddv, false,
         FileCheck::Told, siteDepartmentPeriod, "STATISCAL REPORT"},
        {"PETCTSCANREPORT",
         "DEMO",
         "ProcedureReportPet.rpt",
         Launch::Utility,
         ddv,
         false,
         FileCheck::None,
         {f, t, r},
         ""},
        {"PROCEDUREREPORTDETAILED", "DEMO", "Report_Procedure_Detailed.rpt", Launch::OpenAndShow,
         ddv, false, FileCheck::Told, siteDepartmentPeriod, "Procedure Report"},
        {"TURNAROUNDTIME",
         "DEMO",
         "TurnAroundTIme.rpt",
         Launch::OpenAndShow,
         ddv,
         false,
         FileCheck::Told,
         {r, f, t, r, 0},
         "TurnAroundTime"},
        {"INVENTORYDETAILEDCONSIGN", "DEMO", "InventoryReportNonConsignment.rpt",
         Launch::OpenAndShow, ddv, false, FileCheck::Told, siteDepartmentPeriod,
         "Inventory Report"},
        {"CATHCONSIGN",
         "DEMO",
         "CathlabInventoryReportConsignment.rpt",
         Launch::OpenAndShow,
         ddv,
         true,
         FileCheck::Told,
         {"", "", "", f, t, "1"},
         "CathLabReport"},
        {"CATHNONCONS",
         "DEMO",
         "CathlabInventoryReportNonConsignment.rpt",
         Launch::OpenAndShow,
         ddv,
         true,
         FileCheck::Told,
         {"", "", "", f, t, "2"},
         "CathLabReport"},
        {"INCOMESUMMARYYEARLY",
         "DEMO",
         "IncomeReport_Summary_Yearly.rpt",
         Launch::Viewer,
         ddv,
         true,
         FileCheck::Told,
         {h, a, r, f, t, "0"},
         "Income  Report"},
        {"REQUESTINGPHYSICIAN",
         "DEMO",
         "CensusReport_ByRequestingPhysician.rpt",
         Launch::Viewer,
         ddv,
         true,
         FileCheck::Told,
         {h, a, f, t, r},
         "Income  Report"},
        {"CARDIOLOGBOOK",
         "DEMO",
         "RadCardioLogbook.rpt",
         Launch::Viewer,
         ddv,
         true,
         FileCheck::Told,
         {f, t, r},
         "Logbook Report"},
        {"CARDIOINCOME",
         "DEMO",
         "RadCardio_IncomeReport.rpt",
         Launch::Viewer,
         ddv,
         true,
         FileCheck::Told,
         {h, a, "Cardio Report", f, t, "HS"},
         "Income  Report"},
        {"ACCOUNTSRECIVABLEREPORTCARDIO", "DEMO", "Rad-CardioAccountsRecivable.rpt", Launch::Viewer,
         ddv, true, FileCheck::Told, cardio, "Logbook Report"},
        {"MONTHLYCARDIOREFFFEE", "DEMO", "RadRefFee.rpt", Launch::Viewer, ddv, true,
         FileCheck::Told, cardio, "Logbook Report"},
        {"CARDIOREFFFEEE", "DEMO", "Rad-CardioRefferal.rpt", Launch::Viewer, ddv, true,
         FileCheck::Told, cardio, "Logbook Report"},
    };
    // Fetched once; each case looks up its own row in this copy through findRow.
    const std::vector<ReportRow> rows = secondSeriesCodes();
    for (const auto& c : cases) {
        // Names both code and site in any failure, since the same code can stand under two sites.
        SCOPED_TRACE(std::string(c.code) + " at " + c.site);
        // The site is set before window() is fetched, and its case matters. "ZOR" and "zor" pick
        // different EFFICIENCY rows (a viewer with Rad-CardioAccountsRecivable.rpt against
        // open-and-show with the efficiency template), and "FELDOR" and "feldor" do the same for
        // OUTPATIENTLIST.
        setSite(QString::fromLatin1(c.site));
        frmDateRange& w = window();
        // These two window values flow into the expected parameters. ReportSubCode gives the "4"
        // in subCoded, and SelectedCode gives the leading "D005" of OUTPATIENTLIST at FELDOR.
        w.ReportSubCode = "4";
        w.SelectedCode = "D005";
        ReportRun run(w, QString::fromLatin1(c.code));
        // findRow yields null when no row fits the run. ASSERT_TRUE then returns from the whole
        // test body, so the remaining cases go unchecked.
        const ReportRow* row = findRow(rows, run);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->file, c.file);
        EXPECT_EQ(row->launch, c.launch);
        EXPECT_EQ(row->database, c.database);
        EXPECT_EQ(row->viewerFlag, c.viewerFlag);
        EXPECT_EQ(row->check, c.check);
        // Both sides pass through the same valueTexts conversion with true. Produced and expected
        // parameters are therefore compared in one text form, whatever QVariant type each element
        // holds.
        EXPECT_EQ(reports::tests::valueTexts(valuesOf(row->parameters, run), true),
                  reports::tests::valueTexts(c.parameters, true));
        // textOf evaluates the caption against the run. PETCTSCANREPORT, launched through the
        // utility component, expects an empty caption.
        EXPECT_EQ(textOf(row->caption, run), c.caption);
        // No row of this series carries subreports or after-open steps, so a row that gains one
        // fails here.
        EXPECT_TRUE(row->subreports.empty());
        EXPECT_TRUE(row->afterOpen.empty());
        // Unloading ends each case, so the next case starts from an unloaded window rather than
        // this one's values.
        w.Unload();
    }
}

// The codes that hand the run to the window's routines; the professional fees ask for a
// radiologist first.
TEST_F(SecondSeriesCodesTest, TheRoutineCodesRunTheWindowsRoutines)
{
    // These codes are given in mixed case ("auditqiro", "ProfFees"), yet they find rows listed in
    // upper case in the first test. The code lookup therefore ignores case, unlike the site lookup
    // above.
    const struct {
        const char* code;
        const char* routine;
        // steps counts the row's before-steps. Only the daily professional fees have one: the
        // question for a radiologist.
        size_t steps;
    } cases[] = {{"auditqiro", "PrintAuditQIRO", 0},
                 {"INCOMEQIRO", "PrintIncomeQIRO", 0},
                 {"ProfFees", "PrintDailyProfFees", 1},
                 {"UNPROFFEES", "PrintUnsettledProfFees", 0},
                 {"DIAGNOSTICLOG", "PrintDiagnosticLog", 0}};
    const std::vector<ReportRow> rows = secondSeriesCodes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // No site is set here, so the rows are found under the fixture's own site.
        ReportRun run(window(), QString::fromLatin1(c.code));
        const ReportRow* row = findRow(rows, run);
        ASSERT_TRUE(row);
        // Routine rows hand the run to the named window routine, so their file, parameters and
        // caption are not checked.
        EXPECT_EQ(row->launch, Launch::Routine);
        EXPECT_EQ(row->routine, c.routine);
        EXPECT_EQ(row->before.size(), c.steps);
    }
}

} // namespace
