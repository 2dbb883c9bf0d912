#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace platform::print {
class Printer;
}
namespace platform::report {
class Report;
}

namespace shared {

class ConnectionDataSource;
class frmReport;

// What the launcher and the viewer window need of the department layer above them (the site
// record, the current department, the release of a result, the consignment window). The
// start-up installs them (department::installReportHooks); an unset one reads as empty.
struct ReportHooks {
    std::function<QString()> hospitalName;    // SiteCompany
    std::function<QString()> hospitalAddress; // SiteAddress
    // The site's rules (unset: the rule does not hold): the women's centre fee report is
    // offered for export to Excel; the print of a ward request's form is written to its log.
    std::function<bool()> exportsWomenCentreFees;
    std::function<bool()> logsPrintedWardForm;
    std::function<QString()> resultTable; // CurrentResultTable
    std::function<QString()> revenueForm; // CurrentRevenueForm
    // The result object and the form of department `revenueId` (a request's own), whatever
    // department is current; empty for a department the list does not know.
    std::function<QString(const QString& revenueId)> resultTableOf;
    std::function<QString(const QString& revenueId)> revenueFormOf;
    // Marks the result of a request of department `revenueId` released; tells the user itself
    // of a failure (no result marked included) and answers false.
    std::function<bool(const QString& requestNum, const QString& hospNum,
                       const QString& resultTable, const QString& revenueId)>
        markReleased;
    // Shows the consignment item window; unset, "Add Consignment" is never offered.
    std::function<void()> addConsignment;
    // The printer a print job goes to; unset, the current (default) printer.
    std::function<std::unique_ptr<platform::print::Printer>()> printer;
};

// The report of the log-in: what the launcher opened for the viewer or the printer, and the
// data source on the log-in's connection that its reports read through.
struct ReportState {
    // The one open report. Shared, so that a viewer that still shows a replaced report keeps it.
    std::shared_ptr<platform::report::Report> CurrentReport;
    bool ReportOpenOK = false;
    bool ReportExcelExport = false;
    // A ward request whose request form is about to be shown for printing; the next viewer
    // window takes it as its own and marks the request printed once it has printed the form.
    QString NurseRequestToPrint;
    std::unique_ptr<ConnectionDataSource> source;
};

ReportState& reportState();
ReportHooks& reportHooks();

// The title of the launcher's own message boxes.
inline constexpr char ReportMessageTitle[] = "Raraderizi Vozevuv Uderav";

// Report paths are the program folder, "\Reports\" and the template's name ("X.rpt", a
// subfolder allowed); the name is what follows that prefix, and Reports/customised/NAME wins
// over Reports/NAME. The parameter list fills the template's parameter fields by position;
// values beyond its fields are ignored. Named parameters are set by the caller on
// CurrentReport. Every report gets its rows from the program's connection, every table read
// from `database` (empty: the template's own databases).

// Opens the template into CurrentReport, nothing shown; values go to the fields unchanged.
// ReportOpenOK tells whether it opened: a missing template and any other failure are told.
void OpenReportWithParameters(const QString& reportPath, const QString& database,
                              const QVariantList& parameters);
// Opens the named sub-report of CurrentReport with the hospital's name, its database and its
// parameters. A name the template lacks, or no open report, throws platform::Error.
void OpenSubreportWithParameters(const QString& subreportName, const QString& database,
                                 const QVariantList& parameters);
// Opens as OpenReportWithParameters with the hospital's name and address and dates converted,
// and prints one copy at once. A failure is told; ReportOpenOK is then off. CurrentReport stays.
void PrintReportWithParameters(const QString& reportPath, const QString& database,
                               const QVariantList& parameters);
// Opens with the hospital's name and address and dates converted, and shows it in a new modal
// viewer window; CurrentReport is released when the window closes.
void OpenAndShowReport(const QString& database, const QString& reportPath, const QString& caption,
                       bool viewerOption, const QVariantList& parameters);
// How ShowReport shows the open report; a caller names only the fields it sets:
//     shared::ShowReport({.caption = QStringLiteral("Patient Ledger")});
struct ShowReportOptions {
    QString caption;           // the viewer window's caption
    bool viewerOption = false; // the viewer offers its export button
    bool printAtOnce = false;  // printed at once, `copies` copies, instead of shown
    int copies = 1;
    // "PRINTRESULT": a verified result, released once printed from the viewer;
    // "VIEWRESULTONLY": shown only, its direct print refused.
    QString typeReport;
    // The request a result belongs to.
    QString requestNum;
    QString hospNum;
    QString idNum;
    // The request's department: the viewer releases a printed result into that department's
    // result object and audits under its form; empty, the current department's.
    QString revenueId;
};
// Shows CurrentReport in a new modal viewer window with the request context, or prints it at
// once; does nothing while ReportOpenOK is off. "VIEWRESULTONLY" refuses the direct print.
// CurrentReport is released afterwards, except after a refused direct print.
void ShowReport(const ShowReportOptions& options);
// Opens the template file at `path` as CurrentReport with the program's connection, every table
// read from `database`; nothing is set or shown, and ReportOpenOK is on. A template of the
// program's Reports folder opens from its customised copy when there is one. Throws
// platform::Error when the file is missing (for a template of the Reports folder, with the
// launcher's text "NAME not exists. Please contact IT Department.") or unreadable.
platform::report::Report& OpenReportFile(const QString& path, const QString& database);
// A new viewer window laid out on the report OpenReportFile opened and the caller prepared:
// the report is taken from the launcher (CurrentReport released, ReportOpenOK off) and the
// window is not yet shown. A report that cannot be laid out leaves no window behind; the
// platform::Error goes to the caller.
std::shared_ptr<frmReport> viewPreparedReport();
// Points every table of the report at `database` (the table log-on).
void SetTableLogon(platform::report::Report& report, const QString& database);
// Whether a file, hidden ones included, stands at the path.
bool FileExists(const QString& path);

// Prints `copies` copies of the report on the print-job printer (ReportHooks::printer, else the
// workstation's default printer). A PDF printer asks the user for its file first; false when he
// cancels, and nothing is printed. Throws platform::Error when the printer refuses the job;
// nothing is then printed.
bool printReport(platform::report::Report& report, int copies = 1);
// Asks in the print dialog for the printer (the workstation's printers, the print-job printer
// chosen), the copies and the pages, then prints as printReport does. False when the user
// cancels the dialog or the PDF printer's file: nothing is printed then. Throws platform::Error
// when the chosen printer is gone or refuses the job.
bool printReportAsked(platform::report::Report& report);

// The file that a print to a PDF printer writes, asked of the user ("Save Print Output As", PDF
// documents, `suggestedName` proposed); none when he cancels.
std::optional<QString> AskPrintOutputFile(const QString& suggestedName);

} // namespace shared
