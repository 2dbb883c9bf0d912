#pragma once

#include <department/Site.h>
#include <hospital/names/Databases.h>
#include <platform/ui/TextBox.h>

#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <vector>

namespace reports {

class frmDateRange;
struct ReportRun;

// The report codes of the date-range window are rows of one table (ReportCodes.h): a row says
// which template a code opens, with which parameters, after which preparing steps, at which
// site, through which launcher. Adding a report is adding a row; docs/report-codes.md tells
// how. A row reads like this:
//
//     {.code = "PENDINGRESULTS",
//      .before = {pickDoctor()},
//      .file = "PendingReaderReport.rpt",
//      .parameters = {SiteCompany, SiteAddress, text("PATIENT CENSUS"), FromDate, ToDate,
//                     RevenueID, SelectedCode},
//      .caption = "RESULTS"},

// Where one value of a parameter list (or a piece of a caption or title) comes from when a run
// builds it.
struct ReportValue {
    enum class Source {
        Text,            // the literal `text`
        Number,          // the whole number `number`
        Boolean,         // `number` != 0
        FromDate,        // the beginning date box as typed; formatted with `text` when set
        ToDate,          // the ending date box likewise
        SiteCompany,     // the hospital's name
        SiteAddress,     // the hospital's address
        SiteTitle,       // always empty: the site record gives no title
        RevenueID,       // the current department
        SectionName,     // its section heading, as at the start of the run
        RevenueForm,     // its form code (XRAY, CTSCAN ...)
        DepartmentTitle, // the department title put before some titles: always empty
        RevID,           // the window's RevID
        PatientType,     // the window's PatientType
        ReportSubCode,   // the window's ReportSubCode
        ReportTitle,     // the title a step of the run set
        ReportMonthName, // the month name a step of the run set
        SelectedCode,    // the doctor or user type chosen for the run
        EmployeeCode,    // the logged-in user
        EmployeeName,
        Box,         // the text of the window's text box `box`
        SectionFlag, // "1" when "Group by Exam Section" is ticked, else "0"
        Answer,      // "1" when the run's question was answered Yes, else "0"
    };
    Source source = Source::Text;
    QString text;
    int number = 0;
    platform::ui::TextBox frmDateRange::*box = nullptr;
    bool upperCase = false;
};

// The values the rows name (the table files use this namespace).
namespace values {

using Source = ReportValue::Source;

inline const ReportValue FromDate{Source::FromDate};
inline const ReportValue ToDate{Source::ToDate};
inline const ReportValue SiteCompany{Source::SiteCompany};
inline const ReportValue SiteAddress{Source::SiteAddress};
inline const ReportValue SiteTitle{Source::SiteTitle};
inline const ReportValue RevenueID{Source::RevenueID};
inline const ReportValue SectionName{Source::SectionName};
inline const ReportValue RevenueForm{Source::RevenueForm};
inline const ReportValue DepartmentTitle{Source::DepartmentTitle};
inline const ReportValue RevID{Source::RevID};
inline const ReportValue PatientType{Source::PatientType};
inline const ReportValue ReportSubCode{Source::ReportSubCode};
inline const ReportValue ReportTitle{Source::ReportTitle};
inline const ReportValue ReportMonthName{Source::ReportMonthName};
inline const ReportValue SelectedCode{Source::SelectedCode};
inline const ReportValue EmployeeCode{Source::EmployeeCode};
inline const ReportValue EmployeeName{Source::EmployeeName};
inline const ReportValue SectionFlag{Source::SectionFlag};
inline const ReportValue Answer{Source::Answer};

inline ReportValue text(const QString& literal)
{
    return {Source::Text, literal};
}
inline ReportValue number(int value)
{
    return {Source::Number, {}, value};
}
inline ReportValue boolean(bool value)
{
    return {Source::Boolean, {}, value ? 1 : 0};
}
// A date box's date written with a format text ("mm/dd/yyyy", "mmmm").
inline ReportValue fromDate(const QString& format)
{
    return {Source::FromDate, format};
}
inline ReportValue toDate(const QString& format)
{
    return {Source::ToDate, format};
}
inline ReportValue box(platform::ui::TextBox frmDateRange::*control)
{
    return {Source::Box, {}, 0, control};
}
inline ReportValue upper(ReportValue value)
{
    value.upperCase = true;
    return value;
}

} // namespace values

// A caption or title: its pieces joined. A plain text is one piece.
struct Caption {
    Caption() = default;
    Caption(const char* literal) : pieces{values::text(QString::fromUtf8(literal))} {}
    Caption(std::initializer_list<ReportValue> values) : pieces(values) {}
    std::vector<ReportValue> pieces;
};

// A parameter field set by its name (the direct routines), given the pieces joined as text.
struct NamedValue {
    QString name;
    Caption value;
};

// A sub-report opened between opening and showing, with its own parameters.
struct Subreport {
    QString name;
    std::vector<ReportValue> parameters;
};

// A step of a run before the template is tested (or between opening and showing): it reads and
// sets the run's values, may talk to the user and the database, and answers false to end the
// run there (nothing is opened).
using Step = std::function<bool(ReportRun&)>;
// When a row applies (a site, an input); an empty condition always holds.
using Condition = std::function<bool(const ReportRun&)>;

// How the template is opened and shown.
enum class Launch {
    Viewer,      // OpenReportWithParameters, sub-reports, the afterOpen steps, ShowReport (modal)
    OpenAndShow, // OpenAndShowReport: parameters with dates converted, modal viewer
    Direct,      // the template opened here, fields set by name, a modeless viewer after the
                 // date-range window closed
    Utility,     // the utility component's OpenMainReport (title = caption, database = database)
    Routine,     // the window's routine named `routine` (ownRoutine) does the whole work
    Panel,       // no report: the window shows its user-type panel
};

// Whether the template is tested before it is opened, and what a missing one gives.
enum class FileCheck {
    Told,   // the window's missing-file message, nothing opened
    Silent, // nothing opened, nothing said
    None,   // not tested: the launcher tells of a missing template itself
};

// One report code, or one site variant of it, or one of the window's routines.
struct ReportRow {
    QString code;   // compared with the code upper-cased; a routine's name for routines
    Condition when; // the row applies only when this holds
    std::vector<Step> before;
    QString file; // the template's name in Reports/
    Launch launch = Launch::Viewer;
    QString database = hospital::Database::Deduvuroz; // the table log-on; Utility: empty = False
    bool viewerFlag = false;
    FileCheck check = FileCheck::Told;
    std::vector<ReportValue> parameters; // in the template's order
    std::vector<NamedValue> named;       // Direct: fields by name
    std::vector<Subreport> subreports;   // Viewer: opened in this order
    std::vector<Step> afterOpen;         // Viewer: after opening, before showing
    Caption caption;
    QString routine; // Routine: the ownRoutine to run
};

// Conditions.
Condition whenAtSite(department::Site site);
Condition whenAtSite(department::Site first, department::Site second);
Condition whenNotAtSite(department::Site site);

// Steps.
// ReportTitle = the pieces joined.
Step setTitle(Caption pieces);
// ReportMonthName = the ending date's month name.
Step setMonthName();
// The doctor picker (master-file picker, doctors): SelectedCode = the doctor chosen; "Invalid
// Doctor Code." and the end of the run when none is.
Step pickDoctor();
// The radiologist look-up over every radiologist: SelectedCode = the one chosen, empty when none.
Step pickRadiologist();
// Ends the run with "Provide criteria for Radiologist field." (focus in the radiologist box)
// when no radiologist code is given.
Step requireRadiologist();
// Asks a Yes/No question (exclamation, No the default); Answer is "1" for Yes, "0" for No.
Step ask(const QString& question);
// Runs a procedure of the hospital databases with the values as its arguments, reading nothing
// back (the procedures that prepare a report's rows).
Step runProcedure(const QString& database, const QString& procedure,
                  std::vector<ReportValue> arguments);
// After opening: when the workstation's setting VANTORDEDUVUROZ/REPORTING/EXPORTENABLE is on,
// offers to export the open report to an Excel file in the program folder named `prefix`, the
// time and ".xls" (written as .xlsx), and tells where it went.
Step exportToExcel(const QString& prefix);

} // namespace reports
