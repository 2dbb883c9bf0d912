// The date-range window's own report routines, which the report codes of both series call: the
// audits opened directly in a viewer of their own, the income, per-user, professional-fee and
// diagnostic-log reports through the launcher.

#include "ReportCodes.h"
#include "frmDateRange.h"

namespace reports {

using namespace values;

namespace {

// The fields of the audit reports opened directly, by name.
std::vector<NamedValue> auditFields(Caption revenue, Caption title)
{
    // Every audit row opened directly gets the same six named fields: the site's name and address,
    // both date boxes as typed, a revenue and a title. A plain literal such as "BM" becomes a
    // one-piece Caption holding that text. `{RevenueID}` instead reads the current department when
    // the run happens.
    return {{"Hospital", {SiteCompany}}, {"Address", {SiteAddress}}, {"@FirstDay", {FromDate}},
            {"@LastDay", {ToDate}},      {"@RevenueID", revenue},    {"Title", title}};
}

// The rows are built once and cached by ownRoutines. runRoutine takes the first row whose code
// matches and whose condition holds. So the ZEL income row has to come before the unconditioned
// income row, which then serves every other site.
std::vector<ReportRow> routines()
{
    // `box` stores a pointer to the window's text box rather than its text. valueOf reads the box
    // when each run builds its parameters, so the box's current contents are used every time.
    const ReportValue radiologistCode = box(&frmDateRange::txtRadioID);
    const ReportValue examCode = box(&frmDateRange::txtExamID);
    // runRoutine compares these codes exactly, without upper-casing, against a calling row's
    // `routine` field, so the case must match. The two income rows differ in count: the ZEL
    // template takes eight parameters, with the exam code before the section flag, and the other
    // takes seven. In the daily professional-fee row, the `ask` step sets the run's answer before
    // the parameters are built, so the final Answer parameter is "1" or "0". A date box that does
    // not hold a date makes the mm/dd/yyyy formatting throw.
    return {
        {.code = "PrintBMDAudit",
         .file = "BMDAudit.rpt",
         .launch = Launch::Direct,
         .named = auditFields("BM", "OSTEOPOROSIS Audit Report"),
         .caption = "Audit Report"},
        {.code = "PrintMammographyAudit",
         .file = "MammographyReport.rpt",
         .launch = Launch::Direct,
         .named = {{"Hospital", {SiteCompany}},
                   {"Address", {SiteAddress}},
                   {"@FirstDay", {FromDate}},
                   {"@LastDay", {ToDate}}},
         .caption = "Audit Report"},
        {.code = "PrintIncomeReport",
         .when = whenAtSite(department::Site::ZEL),
         .file = "IncomeReport_ZEL.rpt",
         .viewerFlag = true,
         .parameters = {SiteCompany, SiteAddress, upper(SectionName), RevenueID, FromDate, ToDate,
                        examCode, SectionFlag},
         .caption = "Income  Report"},
        {.code = "PrintIncomeReport",
         .file = "IncomeReport_Newer.rpt",
         .viewerFlag = true,
         .parameters = {SiteCompany, SiteAddress, upper(SectionName), RevenueID, FromDate, ToDate,
                        SectionFlag},
         .caption = "Income  Report"},
        {.code = "PrintAuditMammo",
         .file = "RadioAudit_MM.rpt",
         .launch = Launch::Direct,
         .named = auditFields({RevenueID}, {DepartmentTitle, text(" Audit Report")}),
         .caption = "Audit Report"},
        {.code = "PrintStatisticalPerUser",
         .file = "StatisticalSummaryPerUser.rpt",
         .parameters = {SiteCompany, SiteAddress, text("RESULTS"), FromDate, ToDate, SelectedCode},
         .caption = "RESULTS"},
        {.code = "PrintAuditQIRO",
         .file = "RadioAuditQIRO.rpt",
         .launch = Launch::Direct,
         .named = auditFields({RevenueID}, {DepartmentTitle, text(" Audit Report")}),
         .caption = "Audit Report"},
        {.code = "PrintIncomeQIRO",
         .file = "RadioIncomeReportQIRO.rpt",
         .launch = Launch::Direct,
         .named = {{"Hospital", {SiteCompany}},
                   {"Address", {SiteAddress}},
                   {"@StartDate", {FromDate}},
                   {"@EndDate", {ToDate}},
                   {"@RevenueID", {RevenueID}},
                   {"Department", {SectionName}}},
         .caption = "Income Report"},
        {.code = "PrintDailyProfFees",
         .before = {ask("Do you want to include patients exam requests?")},
         .file = "DailyProfessionalFeesRevenuePatient.rpt",
         .launch = Launch::OpenAndShow,
         .parameters = {SiteCompany, SiteAddress, EmployeeCode, radiologistCode, text("0"),
                        fromDate("mm/dd/yyyy"), toDate("mm/dd/yyyy"), Answer},
         .caption = "Daily Summary of Professional Fees"},
        {.code = "PrintUnsettledProfFees",
         .file = "DailyUnsettledProfFees.rpt",
         .launch = Launch::OpenAndShow,
         .parameters = {SiteCompany, SiteAddress, EmployeeCode, text("0"), fromDate("mm/dd/yyyy"),
                        toDate("mm/dd/yyyy"), RevenueID},
         .caption = "Daily Summary of Unsettled Professional Fees"},
        {.code = "PrintDiagnosticLog",
         .file = "DiagnosticLog.rpt",
         .launch = Launch::OpenAndShow,
         .parameters = {SiteCompany, SiteAddress, EmployeeCode, text("0"), fromDate("mm/dd/yyyy"),
                        toDate("mm/dd/yyyy"), RevenueID},
         .caption = "Daily Summary of Professional Fees"},
    };
}

} // namespace

// The table is built on the first call and kept for the rest of the program. The reference
// returned stays valid, and later calls rebuild nothing.
const std::vector<ReportRow>& ownRoutines()
{
    static const std::vector<ReportRow> rows = routines();
    return rows;
}

} // namespace reports
