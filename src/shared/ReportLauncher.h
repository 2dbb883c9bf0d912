#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

namespace db {
class Connection;
}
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
    // Marks the result of a request of department `revenueId` released, as a step of the
    // caller's transaction on `connection`. Throws platform::Error when the database refuses or
    // no result is marked; it shows nothing.
    std::function<void(db::Connection& connection, const QString& requestNum,
                       const QString& hospNum, const QString& resultTable,
                       const QString& revenueId)>
        markReleased;
    // Shows the consignment item window; unset, "Add Consignment" is never offered.
    std::function<void()> addConsignment;
    // The printer a print job goes to; unset, the current (default) printer.
    std::function<std::unique_ptr<platform::print::Printer>()> printer;
};

// What the launcher keeps for the log-in, which only the launcher and its viewer window touch:
// the data source on the log-in's connection that its reports read through, and the viewer's
// Excel export, which opening one of the listed templates switches on for every viewer window
// that loads from then on, until one of them closes.
struct ReportState {
    bool ReportExcelExport = false;
    std::unique_ptr<ConnectionDataSource> source;
};

ReportState& reportState();
ReportHooks& reportHooks();

// The title of the launcher's own message boxes.
inline constexpr char ReportMessageTitle[] = "Raraderizi Vozevuv Uderav";

// A report the launcher opened, for the caller to prepare, show, print or export; empty when it
// did not open, and then `failure` says why (the launcher has told the user). The report lives
// as long as a copy of this value or a viewer window that shows it.
struct OpenedReport {
    std::shared_ptr<platform::report::Report> report;
    QString failure;

    explicit operator bool() const { return report != nullptr; }
    platform::report::Report* operator->() const { return report.get(); }
    platform::report::Report& operator*() const { return *report; }
};

// Report paths are the program folder, "\Reports\" and the template's name ("X.rpt", a
// subfolder allowed); the name is what follows that prefix, and Reports/customised/NAME wins
// over Reports/NAME. The parameter list fills the template's parameter fields by position;
// values beyond its fields are ignored. Named parameters are set by the caller on the opened
// report. Every report gets its rows from the program's connection, every table read from
// `database` (empty: the template's own databases).

// Opens the template, nothing shown; values go to the fields unchanged. A missing template and
// any other failure are told, and the answer is empty.
OpenedReport OpenReportWithParameters(const QString& reportPath, const QString& database,
                                      const QVariantList& parameters);
// Opens the named sub-report of `report` with the hospital's name, its database and its
// parameters. A name the template lacks, or an empty `report`, throws platform::Error.
void OpenSubreportWithParameters(const OpenedReport& report, const QString& subreportName,
                                 const QString& database, const QVariantList& parameters);
// Opens as OpenReportWithParameters with the hospital's name and address and dates converted,
// and prints one copy at once. Answers the report printed; a failure is told, and the answer is
// empty.
OpenedReport PrintReportWithParameters(const QString& reportPath, const QString& database,
                                       const QVariantList& parameters);
// How a report is shown; a caller names only the fields it sets:
//     shared::ShowReport(report, {.caption = QStringLiteral("Patient Ledger")});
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
    // A ward request whose request form this is: the viewer marks it printed once it has
    // printed the form; a viewer closed unprinted leaves it pending.
    QString nurseRequest;
};
// Opens with the hospital's name and address and dates converted, and shows it in a new modal
// viewer window as ShowReport does with `options` (printed at once where they say so). A
// template listed for it offers "Export to Excel" when opened from Reports/ itself.
void OpenAndShowReport(const QString& database, const QString& reportPath,
                       const ShowReportOptions& options, const QVariantList& parameters);
inline void OpenAndShowReport(const QString& database, const QString& reportPath,
                              const QString& caption, bool viewerOption,
                              const QVariantList& parameters)
{
    OpenAndShowReport(database, reportPath, {.caption = caption, .viewerOption = viewerOption},
                      parameters);
}
// Shows the report in a new modal viewer window with the request context, or prints it at
// once; does nothing for an empty `report`. "VIEWRESULTONLY" refuses the direct print. A
// report that cannot be laid out, or a printer that refuses the job, throws platform::Error.
void ShowReport(const OpenedReport& report, const ShowReportOptions& options);
// Opens the template file at `path` with the program's connection, every table read from
// `database`; nothing is set or shown. A template of the program's Reports folder opens from
// its customised copy when there is one. Throws platform::Error when the file is missing (for a
// template of the Reports folder, with the launcher's text "NAME not exists. Please contact IT
// Department.") or unreadable; the answer is never empty.
OpenedReport openReportFile(const QString& path, const QString& database);
// A new viewer window laid out on the report openReportFile opened and the caller prepared, not
// yet shown. A report that cannot be laid out leaves no window behind; the platform::Error goes
// to the caller.
std::shared_ptr<frmReport> viewPreparedReport(const OpenedReport& report);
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
std::optional<QString> askPrintOutputFile(const QString& suggestedName);

} // namespace shared
