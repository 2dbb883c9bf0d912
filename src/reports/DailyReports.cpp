// The reports of the daily report window, as data: what prepares each report's rows, which
// template it opens with which parameters, and the viewer's caption.

#include "DailyReports.h"

#include <db/Connection.h>
#include <hospital/names/Databases.h>

namespace reports {

// The values of the rows (a named namespace: the table files share one translation unit).
namespace daily {

// Wraps a Latin-1 literal as a Text parameter; the window fills every other source itself when it
// runs a report.
DailyParam text(const char* literal)
{
    return {DailyValue::Text, QString::fromLatin1(literal)};
}

// Each shared constant names only a source and leaves its text empty; the window supplies the
// value at run time, so one constant serves every row.
const DailyParam Date{DailyValue::Date};
const DailyParam TypedDate{DailyValue::TypedDate};
const DailyParam EndDate{DailyValue::EndDate};
const DailyParam TypedEndDate{DailyValue::TypedEndDate};
const DailyParam LongDate{DailyValue::LongDate};
const DailyParam SiteCompany{DailyValue::SiteCompany};
const DailyParam SiteAddress{DailyValue::SiteAddress};
const DailyParam EmployeeCode{DailyValue::EmployeeCode};
const DailyParam EmployeeName{DailyValue::EmployeeName};
const DailyParam RevenueID{DailyValue::RevenueID};
const DailyParam GroupType{DailyValue::GroupType};
const DailyParam PatientKind{DailyValue::PatientKind};
const DailyParam SectionGrouping{DailyValue::SectionGrouping};
const DailyParam AccountType{DailyValue::AccountType};
const DailyParam Answer{DailyValue::Answer};

// Fields a row leaves unset keep the defaults: a TestedViewer launch, the Deduvuroz database, no
// preparing procedure and no question. The two census rows with an empty code come last, and the
// ZUMB census is the very last row.
std::vector<DailyRow> rows()
{
    // Designated initializers must follow DailyRow's member order, so a new field has to be placed
    // in declaration order within its row.
    return {
        {.code = "XRAY-FILM",
         .procedure = "spRadio_InOutDailyRep",
         .arguments = {Date, EmployeeCode},
         .file = "RadioDaily.rpt",
         .launch = DailyLaunch::Direct,
         .named = {{"STRCENSUS", text("XRAY-FILM CONSUMPTION REPORTS")},
                   {"STRASOF", LongDate},
                   {"HOSPITAL", SiteCompany},
                   {"ADDRESS", SiteAddress},
                   {"USERID", EmployeeCode},
                   {"ENCODER", EmployeeName}},
         .caption = {text("DAILY CENSUS REPORT ( "), TypedDate, text(")")}},
        {.code = "XRAY-WASTE",
         .procedure = "spRadio_InOutDailyRep_Waste",
         .arguments = {Date, EmployeeCode},
         .file = "RadioDaily.rpt",
         .parameters = {text("XRAY-FILM WASTAGE REPORT"), LongDate, SiteCompany, SiteAddress,
                        EmployeeCode, EmployeeName},
         .caption = {text("Daily Report")}},
        {.code = "DIPS-REPORT",
         .file = "RadioDailyDIPSReport.rpt",
         .launch = DailyLaunch::Direct,
         .named = {{"@STARTDATE", TypedDate},
                   {"@ENDDATE", TypedDate},
                   {"@REVENUEID", RevenueID},
                   {"HOSPITALNAME", SiteCompany},
                   {"HOSPITALADDRESS", SiteAddress},
                   {"PREPAREDBY", EmployeeName}},
         .caption = {text("DIPS REPORT")}},
        {.code = "24HOURS",
         .file = "RadioFilm.rpt",
         .launch = DailyLaunch::OpenAndShow,
         .parameters = {SiteCompany, SiteAddress, EmployeeName, Date, Date},
         .caption = {text("24 Hours Report")}},
        {.code = "DailySummaryPatientType",
         .file = "DailySummaryPerPatientType.rpt",
         .launch = DailyLaunch::Panel,
         .parameters = {SiteCompany, SiteAddress, text("DAILY SUMMARY OF PATIENTS"), Date,
                        AccountType, RevenueID},
         .caption = {text("DAILY SUMMARY OF PATIENTS")}},
        {.code = "DAILYPROFFEES",
         .question = true,
         .file = "DailyCensusProfFee.rpt",
         .launch = DailyLaunch::TestedOpenAndShow,
         .parameters = {SiteCompany, SiteAddress, EmployeeCode, Date, Answer},
         .caption = {text("Daily Summary of Professional Fees")}},
        {.code = "DAILYDISCHARGEPF",
         .question = true,
         .file = "DailyDischargePFMonitor.rpt",
         .launch = DailyLaunch::TestedOpenAndShow,
         .parameters = {SiteCompany, SiteAddress, EmployeeCode, Date, Answer},
         .caption = {text("Daily Summary of Professional Fees")}},
        {.code = "DAILYDISCHARGE",
         .procedureDatabase = hospital::Database::PatientData,
         .procedure = "sp_Adm_DailyDischarges",
         .arguments = {Date},
         .file = "DailyDischargeList.rpt",
         .launch = DailyLaunch::TestedOpenAndShow,
         .database = hospital::Database::PatientData,
         .parameters = {Date, EmployeeName},
         .caption = {text("Daily Discharge List")}},
        {.code = "DISCHARGENOTICE",
         .file = "DischargeNoticeMonitoring.rpt",
         .launch = DailyLaunch::TestedOpenAndShow,
         .database = hospital::Database::Billing,
         .parameters = {Date},
         .caption = {text("List of Discharge Notices")}},
        // The census: the procedure's name ends in "In" or "Out" by the patient kind.
        {.procedure = "spRadio_Daily",
         .arguments = {GroupType, Date, EmployeeCode},
         .file = "DailyReportUngroup.rpt",
         .groupedFile = "DailyReport.rpt",
         .viewerFlag = true,
         .parameters = {GroupType, TypedDate, EmployeeCode, PatientKind, SiteCompany, SiteAddress,
                        SectionGrouping},
         .caption = {text("Audit Report")}},
        {.atZumb = true,
         .procedure = "spRadio_Monthly",
         .arguments = {GroupType, Date, EndDate, EmployeeCode},
         .file = "MonthlyCensusUngroup.rpt",
         .groupedFile = "MonthlyCensusReport.rpt",
         .viewerFlag = true,
         .parameters = {GroupType, TypedDate, TypedEndDate, EmployeeCode, PatientKind, SiteCompany,
                        SiteAddress, SectionGrouping},
         .caption = {text("Audit Report")}},
    };
}

} // namespace daily

const std::vector<DailyRow>& dailyReports()
{
    // The table is built once, on the first call, as a function-local static. Later calls return
    // that same vector, so a reference handed out by dailyReport stays valid for the rest of the
    // run.
    static const std::vector<DailyRow> all = daily::rows();
    return all;
}

const DailyRow& dailyReport(const QString& code, bool zumb)
{
    const std::vector<DailyRow>& all = dailyReports();
    for (const DailyRow& row : all) {
        // The first pass finds an exact, case-sensitive match on a non-empty code. Empty codes are
        // skipped, so an empty `code` never matches here, and "xray-film" falls through to the
        // census.
        if (!row.code.isEmpty() && row.code == code)
            return row;
    }
    for (const DailyRow& row : all) {
        // Any code left unmatched gets the census row whose atZumb equals `zumb`: true picks the
        // spRadio_Monthly row and false picks spRadio_Daily.
        if (row.code.isEmpty() && row.atZumb == zumb)
            return row;
    }
    // The rows above hold a census row for both values of `zumb`, so this return is not reached
    // with them; it would hand back the ZUMB census row.
    return all.back();
}

void prepareReportRows(db::Connection& conn, const QString& database, const QString& procedure,
                       const QVariantList& arguments)
{
    // A plain pass-through: the arguments go to the procedure in their list order, and nothing is
    // read back.
    conn.call(database, procedure, arguments);
}

void prepareCensus(db::Connection& conn, const QString& day, bool byStation)
{
    // Both census procedures run in the patient database, with an empty string as the second
    // argument after the day.
    conn.call(hospital::Database::PatientData,
              byStation ? QStringLiteral("sp_adm_censusbystation")
                        : QStringLiteral("sp_adm_censusallpatient"),
              {day, QString()});
}

} // namespace reports
