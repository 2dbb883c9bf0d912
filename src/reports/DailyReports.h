#pragma once

#include <hospital/names/Databases.h>

#include <QString>
#include <QVariantList>

#include <utility>
#include <vector>

namespace db {
class Connection;
}

namespace reports {

// Where a value of a daily report's statement, parameters or caption comes from.
enum class DailyValue {
    Text,            // the literal
    Date,            // the (first) date box's date written "mm/dd/yyyy"
    TypedDate,       // its text as typed
    EndDate,         // the end date box's date written "mm/dd/yyyy"
    TypedEndDate,    // its text as typed
    LongDate,        // "As of " and the date written "mmmm dd, yyyy"
    SiteCompany,     // the hospital's name
    SiteAddress,     // its address
    EmployeeCode,    // the logged-in user
    EmployeeName,    //
    RevenueID,       // the current department
    GroupType,       // the group type the census is prepared for
    PatientKind,     // "I" for the code "IN", else "O"
    SectionGrouping, // "2" when "Group by Exam Section" is ticked, else "1"
    AccountType,     // "A", "B" or "C", the account option chosen
    Answer,          // "1" or "0", the answer to the report's question
};

struct DailyParam {
    DailyValue source = DailyValue::Text;
    QString text;
};

// How a daily report is opened.
enum class DailyLaunch {
    Direct,            // the template opened here, its fields set by name, a modal viewer
    TestedViewer,      // tested, OpenReportWithParameters, then ShowReport
    TestedOpenAndShow, // tested, then OpenAndShowReport
    OpenAndShow,       // OpenAndShowReport alone (it tells of a missing template)
    Panel,             // no report yet: the account options show, a choice runs the report
};

// One daily report (or one site variant of the census): the statement that prepares its rows,
// its template, its parameters and its viewer.
struct DailyRow {
    QString code;          // compared exactly; empty: the census, which any other code runs
    bool atZumb = false;   // the census variant of site ZUMB (by period)
    bool question = false; // "Do you want to include patients exam requests?" first
    QString procedureDatabase = hospital::Database::Deduvuroz;
    QString procedure;                 // empty: nothing prepares the rows
    std::vector<DailyParam> arguments; // the statement's, in order
    QString file;                      // the template in Reports/
    QString groupedFile;               // the census's template when "By Station/Doctor" is ticked
    DailyLaunch launch = DailyLaunch::TestedViewer;
    QString database = hospital::Database::Deduvuroz;
    bool viewerFlag = false;
    std::vector<DailyParam> parameters;                // in the template's order
    std::vector<std::pair<QString, DailyParam>> named; // Direct: fields by name
    std::vector<DailyParam> caption;                   // the pieces joined
};

// The daily reports in the order the window compares their codes; the census rows last.
const std::vector<DailyRow>& dailyReports();
// The row the window runs for `code` at `zumb` or elsewhere; every code has one.
const DailyRow& dailyReport(const QString& code, bool zumb);

// Runs the procedure that prepares a report's rows, reading nothing back. Throws platform::Error.
void prepareReportRows(db::Connection& conn, const QString& database, const QString& procedure,
                       const QVariantList& arguments);

// Prepares the day's census of admitted patients ("yyyy/MM/dd"), by station or of every
// patient. Throws platform::Error.
void prepareCensus(db::Connection& conn, const QString& day, bool byStation);

} // namespace reports
