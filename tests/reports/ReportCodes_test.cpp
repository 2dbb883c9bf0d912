// Every report code, routine and daily report opens the template its sites know it by: the file
// names the tables hold, row by row and site by site, against the names written out here. A
// site's own copy of a template in Reports/customised/ carries that name, so a table that names
// the file otherwise never finds the site's copy.

#include "ReportsFixture.h"

#include <reports/DailyReports.h>
#include <reports/ReportCodes.h>
#include <reports/ReportDispatcher.h>
#include <reports/frmDateRange.h>

#include <set>

using namespace reports;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// Tests that each report code, routine and daily report opens the template file its sites expect,
// comparing the tables' file names against the lists in this file. Every entry of kReportCodes and
// kRoutines is a (code, site, file) triple: the test sets the site, starts a ReportRun on a
// freshly loaded date-range window, picks the row the tables would pick and compares its file.
// Each test collects the addresses of the rows it reached in a set, so it can then check that no
// row of the tables was left out. The last test writes a site's own template under customised/ and
// drives the modal window through OK until the viewer opens.
struct NamedTemplate {
    const char* code; // a report code, a routine's name or a daily report's code
    const char* site;
    const char* file;
};

// The date-range window's codes of both series, with every site that has a template of its own.
const NamedTemplate kReportCodes[] = {
    {"RESULTSCLASSIFICATION", "DEMO", "ResultType.rpt"},
    {"STATISCALREPORTS", "DEMO", "Deduvuroz_StatiscalReports.rpt"},
    {"STATISTICALMODALITY", "DEMO", "Deduvuroz_StatisticalReportPerModality.rpt"},
    {"PENDINGRESULTS", "DEMO", "PendingReaderReport.rpt"},
    {"PATIENTCENSUS", "DEMO", "PatientCensus.rpt"},
    {"MONTH", "DEMO", "XRMonth.rpt"},
    {"AUDIT", "DEMO", "RadioAudit.rpt"},
    {"PROCEDURE", "DEMO", "RadioProcedure.rpt"},
    {"ADJUSTMENT", "DEMO", "CancellationReport.rpt"},
    {"LOGBOOK", "DEMO", "LogbookReport.rpt"},
    {"TURN AROUND TIME - SUMMARY", "DEMO", "Report_TurnAroundTime_Summary.rpt"},
    {"TURN AROUND TIME - DETAILED", "DEMO", "Report_TurnAroundTime_detailed.rpt"},
    {"PAIDASSESSMENT", "DEMO", "ReportAssessmentPaid.rpt"},
    {"UNPAIDASSESSMENT", "DEMO", "ReportAssessmentUnPaid.rpt"},
    {"STAT", "DEMO", "Report_inventory.rpt"},
    {"STATREPORTPERCLASS", "LOMBIX", "RadioStatisticalNew.rpt"},
    {"STATREPORTPERCLASS", "DEMO", "StatisticalReport_perRoomClass.rpt"},
    {"WOMEN_COMMISSION", "DEMO", "UltrasoundProfessionalFeeReportWomenCentre.rpt"},
    {"US_PAIDCOMMISSION", "DEMO", "UltrasoundProfessionalFeeReportPaid.rpt"},
    {"US_UNPAIDCOMMISSION", "DEMO", "UltrasoundProfessionalFeeReportUnpaid.rpt"},
    {"US_COMMISSION", "DEMO", "UltrasoundProfessionalFeeReport.rpt"},
    {"COMMISSION_TD", "DEMO", "DoctorsCommisionReport.rpt"},
    {"COMMISSION_PD", "DEMO", "DoctorsCommisionPaid.rpt"},
    {"STATDOC", "DEMO", "RadioStatDoc.rpt"},
    {"FILMINVENT", "DEMO", "FilmInventory.rpt"},
    {"DOCCONTRIBUTION", "DEMO", "Report_DoctorsContribution.rpt"},
    {"DOCCONTRIBUTIONBYPROC", "DEMO", "Report_DoctorsContribution_ByProcedure.rpt"},
    {"DOCCONTRIBUTIONBYGENDER", "DEMO", "Report_DoctorsContribution_ByGender.rpt"},
    {"DOCCONTRIBUTIONBYDATE", "DEMO", "Report_DoctorsContribution_ByDate.rpt"},
    {"BYSPECIALTY", "DEMO", "Report_DoctorsContribution_Specialty.rpt"},
    {"SUMMARY", "DEMO", "Report_DoctorsContribution_SUMMARY.rpt"},
    {"FILMWASTE", "DEMO", "RadioSpoilageReport.rpt"},
    {"XRAY-FILM", "DEMO", "RadioDailyFilm.rpt"},
    {"CENSUSPERITEM", "ZOR", "Rad-CardioRefferal.rpt"},
    {"CENSUSPERITEM", "VUD", "MonthlyReportQuorvanel.rpt"},
    {"CENSUSPERITEM", "DEMO", "CensusReportPerItem.rpt"},
    {"REBATE", "DEMO", "RebateReport.rpt"},
    {"CENSUS", "DEMO", "Deduvuroz_CensusReport.rpt"},
    {"CENSUSPERSECTION", "DEMO", "RadioCensusV2.rpt"},
    {"CENSUSV2", "DEMO", "RadioCensusV2Count.rpt"},
    {"TOPDOCHMO", "DEMO", "Report_DoctorsContribution_HMOType.rpt"},
    {"XRAY-WASTE", "DEMO", "RadioDaily.rpt"},
    {"WEEKLYRADS", "DEMO", "RadioWeeklyRadiologists.rpt"},
    {"REQNORES", "DEMO", "RadioCanceledRequests.rpt"},
    {"RADIOLOGISTPATIENTLIST", "DEMO", "RadiologistPatientList.rpt"},
    {"DAILY CENSUS REPORT", "DEMO", "DailyCensus_BRIX.rpt"},
    {"RAD-TECH ON CALL REPORT", "DEMO", "OnCallReports.rpt"},
    {"RADLOGBOOK", "LOMBIX", "LogbookReport.rpt"},
    {"RADLOGBOOK", "TOQ", "LogbookReport.rpt"},
    {"RADLOGBOOK", "ZEL", "LogbookReportZEL.rpt"},
    {"RADLOGBOOK", "DEMO", "LogbookReport.rpt"},
    {"INCOME_MAMMO", "DEMO", "ReportIncome_Mammo.rpt"},
    {"MONTHLY_MAMMO", "DEMO", "ReportStatistical_Mammo.rpt"},
    {"PF_REPORT_MAMMO", "DEMO", "ReportRadioPF_Mammo.rpt"},
    {"INCOME_NEW", "DEMO", "ReportIncome.rpt"},
    {"PF_REPORT", "DEMO", "ReportRadioPF.rpt"},
    {"MONTHLY", "DEMO", "ReportStatistical.rpt"},
    {"STATGROUPED", "DEMO", "RadioStatisticalGrouped.rpt"},
    {"STATGROUPEDEXAMS", "DEMO", "RadioStatisticalGroupedExams.rpt"},
    {"STATVELQORA", "DEMO", "RadioStatVelqora.rpt"},
    {"PROFESSIONAL", "DEMO", "RadioProfessionalServicesQIRO.rpt"},
    {"GROSSINCOME", "DEMO", "RadioGrossIncomeQIRO.rpt"},
    {"DAILYSUMMARY_OPD", "DEMO", "RadioDailyChargesOPD.rpt"},
    {"STATQIRO", "DEMO", "RadioStatQIRO.rpt"},
    {"STATDOCQIRO", "DEMO", "RadioStatDocQIRO.rpt"},
    {"DOCTORCONTRIBUTION", "DEMO", "DoctorsContribution_NoHeadingQIRO.rpt"},
    {"OTHERSTATISCALREPORTS", "DEMO", "Deduvuroz_OtherStatiscalReports.rpt"},
    {"EFFICIENCY", "ZOR", "Rad-CardioAccountsRecivable.rpt"},
    {"EFFICIENCY", "DEMO", "Deduvuroz_efficiencyReport.rpt"},
    {"RESULTRELEASING", "DEMO", "PrintReleasedResultLogsByUser.rpt"},
    {"REFERRAL SUMMARY", "DEMO", "ReferralSummary.rpt"},
    {"PORTABLE_EXAMS", "ZOR", "RadRefFee.rpt"},
    {"PORTABLE_EXAMS", "DEMO", "PortableRequests.rpt"},
    {"OUTPATIENTLIST", "FELDOR", "RadioRadReport.rpt"},
    {"OUTPATIENTLIST", "DEMO", "OutpatientList.rpt"},
    {"ALLPROCEDUREREPORT", "DEMO", "Report_Procedure_All.rpt"},
    {"INVENTORYSUMMARY", "DEMO", "InventoryReport.rpt"},
    {"INVENTORYDETAILED", "DEMO", "InventoryReportWithPName.rpt"},
    {"PERCONSULTANT", "DEMO", "PerConsultant.rpt"},
    {"PETCTSCANREPORT", "DEMO", "ProcedureReportPet.rpt"},
    {"PROCEDUREREPORTDETAILED", "DEMO", "Report_Procedure_Detailed.rpt"},
    {"TURNAROUNDTIME", "DEMO", "TurnAroundTIme.rpt"},
    {"INVENTORYDETAILEDCONSIGN", "DEMO", "InventoryReportNonConsignment.rpt"},
    {"CATHCONSIGN", "DEMO", "CathlabInventoryReportConsignment.rpt"},
    {"CATHNONCONS", "DEMO", "CathlabInventoryReportNonConsignment.rpt"},
    {"INCOMESUMMARYYEARLY", "DEMO", "IncomeReport_Summary_Yearly.rpt"},
    {"REQUESTINGPHYSICIAN", "DEMO", "CensusReport_ByRequestingPhysician.rpt"},
    {"CARDIOLOGBOOK", "DEMO", "RadCardioLogbook.rpt"},
    {"CARDIOINCOME", "DEMO", "RadCardio_IncomeReport.rpt"},
    {"ACCOUNTSRECIVABLEREPORTCARDIO", "DEMO", "Rad-CardioAccountsRecivable.rpt"},
    {"MONTHLYCARDIOREFFFEE", "DEMO", "RadRefFee.rpt"},
    {"CARDIOREFFFEEE", "DEMO", "Rad-CardioRefferal.rpt"},
};

// The window's own report routines.
const NamedTemplate kRoutines[] = {
    {"PrintBMDAudit", "DEMO", "BMDAudit.rpt"},
    {"PrintMammographyAudit", "DEMO", "MammographyReport.rpt"},
    {"PrintIncomeReport", "ZEL", "IncomeReport_ZEL.rpt"},
    {"PrintIncomeReport", "DEMO", "IncomeReport_Newer.rpt"},
    {"PrintAuditMammo", "DEMO", "RadioAudit_MM.rpt"},
    {"PrintStatisticalPerUser", "DEMO", "StatisticalSummaryPerUser.rpt"},
    {"PrintAuditQIRO", "DEMO", "RadioAuditQIRO.rpt"},
    {"PrintIncomeQIRO", "DEMO", "RadioIncomeReportQIRO.rpt"},
    {"PrintDailyProfFees", "DEMO", "DailyProfessionalFeesRevenuePatient.rpt"},
    {"PrintUnsettledProfFees", "DEMO", "DailyUnsettledProfFees.rpt"},
    {"PrintDiagnosticLog", "DEMO", "DiagnosticLog.rpt"},
};

class ReportCodesTest : public reports::tests::ReportsFixture {
protected:
    // Loads the window before handing it over, so each run reads its controls and fields as they
    // are after Load.
    frmDateRange& window()
    {
        frmDateRange& w = form<frmDateRange>();
        w.Load();
        return w;
    }
};

TEST_F(ReportCodesTest, EveryCodeOpensTheTemplateItsSitesKnowByName)
{
    // Rows are counted by address, so entries that land on one row count it once. For example,
    // RADLOGBOOK at LOMBIX, TOQ and DEMO all expect LogbookReport.rpt and may reach a single
    // shared row or separate ones.
    std::set<const ReportRow*> named;
    for (const NamedTemplate& c : kReportCodes) {
        SCOPED_TRACE(std::string(c.code) + " at " + c.site);
        // The site is set before the run is built, because site conditions such as whenAtSite are
        // tested against the run.
        setSite(QString::fromLatin1(c.site));
        ReportRun run(window(), QString::fromLatin1(c.code));
        // findRow picks the row whose code matches the run's and whose condition holds.
        // ASSERT_TRUE leaves the whole test on a miss, so row is never dereferenced when null.
        const ReportRow* row = findRow(reportCodes(), run);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->file, c.file);
        named.insert(row);
    }
    // No row of the tables names a template that the list above leaves out.
    for (const ReportRow& row : reportCodes()) {
        // Rows that launch a routine or a panel are kept out of this coverage check. The routines'
        // own templates are checked through ownRoutines in the next test.
        if (row.launch != Launch::Routine && row.launch != Launch::Panel) {
            // A row that no (code, site) pair above reached fails here, and the message names its
            // code and file.
            EXPECT_TRUE(named.count(&row))
                << row.code.toStdString() << " " << row.file.toStdString();
        }
    }
    // The site is set explicitly, so this check does not depend on the site the loop happened to
    // end on.
    setSite("DEMO");
    ReportRun summary(window(), QStringLiteral("TURN AROUND TIME - SUMMARY"));
    const ReportRow* row = findRow(reportCodes(), summary);
    ASSERT_TRUE(row);
    QStringList subreports;
    // Sub-report names are collected in table order, and QStringList equality is order-sensitive,
    // so Late must come before OnTime.
    for (const Subreport& sub : row->subreports)
        subreports << sub.name;
    EXPECT_EQ(subreports,
              (QStringList{"Report_TurnAroundTime_Late.rpt", "Report_TurnAroundTime_OnTime.rpt"}));
}

TEST_F(ReportCodesTest, EveryRoutineOpensTheTemplateItsSitesKnowByName)
{
    std::set<const ReportRow*> named;
    for (const NamedTemplate& c : kRoutines) {
        SCOPED_TRACE(std::string(c.code) + " at " + c.site);
        setSite(QString::fromLatin1(c.site));
        // The run gets no code because routine rows are matched by name below; the run only feeds
        // the rows' conditions.
        ReportRun run(window(), QString());
        const auto row =
            std::find_if(ownRoutines().begin(), ownRoutines().end(), [&](const ReportRow& r) {
                // A row with no condition matches at every site, and find_if takes the first match
                // in table order. At ZEL to reach IncomeReport_ZEL.rpt, the ZEL row must come
                // before any PrintIncomeReport row whose condition also holds at ZEL, such as the
                // DEMO one.
                return r.code == QLatin1String(c.code) && (!r.when || r.when(run));
            });
        ASSERT_NE(row, ownRoutines().end());
        EXPECT_EQ(row->file, c.file);
        // &*row turns the iterator into the row's address, so it can be counted against the table
        // below.
        named.insert(&*row);
    }
    // Equal sizes mean every routine row was reached by at least one entry of kRoutines.
    EXPECT_EQ(named.size(), ownRoutines().size());
}

TEST_F(ReportCodesTest, EveryDailyReportOpensTheTemplateItsSitesKnowByName)
{
    const struct {
        const char* code;
        bool zumb;
        const char* file;
        const char* groupedFile; // the census by station or doctor
    } cases[] = {
        {"XRAY-FILM", false, "RadioDaily.rpt", ""},
        {"XRAY-WASTE", false, "RadioDaily.rpt", ""},
        {"DIPS-REPORT", false, "RadioDailyDIPSReport.rpt", ""},
        {"24HOURS", false, "RadioFilm.rpt", ""},
        {"DailySummaryPatientType", false, "DailySummaryPerPatientType.rpt", ""},
        {"DAILYPROFFEES", false, "DailyCensusProfFee.rpt", ""},
        {"DAILYDISCHARGEPF", false, "DailyDischargePFMonitor.rpt", ""},
        {"DAILYDISCHARGE", false, "DailyDischargeList.rpt", ""},
        {"DISCHARGENOTICE", false, "DischargeNoticeMonitoring.rpt", ""},
        {"IN", false, "DailyReportUngroup.rpt", "DailyReport.rpt"},
        {"OUT", true, "MonthlyCensusUngroup.rpt", "MonthlyCensusReport.rpt"},
    };
    std::set<const DailyRow*> named;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The address of the returned reference is what goes into the set counted against
        // dailyReports().
        const DailyRow& row = dailyReport(QString::fromLatin1(c.code), c.zumb);
        EXPECT_EQ(row.file, c.file);
        EXPECT_EQ(row.groupedFile, c.groupedFile);
        named.insert(&row);
    }
    // XRAY-FILM and XRAY-WASTE both expect RadioDaily.rpt. If they reached one shared row, the set
    // would hold one fewer row, and this equality shows whether the table has that many rows.
    EXPECT_EQ(named.size(), dailyReports().size());
}

// A site's own copy of a template, under the name its sites know, is the one that opens.
TEST_F(ReportCodesTest, TheSitesOwnCopyOfATemplateOpensInPlaceOfTheProgramsOwn)
{
    // The file goes into customised/ under exactly the name the BYSPECIALTY row holds; the test
    // relies on that name match for the site's copy to be chosen.
    writeTemplate("customised/Report_DoctorsContribution_Specialty.rpt",
                  "report title=\"Site's own\"\n"
                  "parameter @Hospital\nparameter @Address\nparameter @From\nparameter @To\n"
                  "parameter @RevenueID\n"
                  "section details height=300\n"
                  "field at=0,0,9000,300 = 'By specialty, as the site prints it'\n");
    frmDateRange& w = form<frmDateRange>();
    // ReportCode is set before Show, because clicking OK dispatches by this code.
    w.ReportCode = "BYSPECIALTY";
    // Both handlers are registered before Show(vbModal) blocks. The outer one drives the
    // date-range window, and the inner one checks the viewer that OK opens and unloads it so the
    // click can return. Cancel then closes the window so Show returns.
    host.expectModal<frmDateRange>([&](frmDateRange& d) {
        host.expectModal<shared::frmReport>([](shared::frmReport& v) {
            // The caption comes from the row, not from the template's own title line, which says
            // "Site's own".
            EXPECT_EQ(v.Caption(), "Doctors Contribution By Specialty");
            EXPECT_TRUE(v.report()->fileName().endsWith(
                "/customised/Report_DoctorsContribution_Specialty.rpt"))
                << v.report()->fileName().toStdString();
            v.Unload();
        });
        click(d.cmdOk);
        click(d.cmdCancel);
    });
    w.Show(vbModal);
}

} // namespace
