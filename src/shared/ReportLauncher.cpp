/*
 * Opens report templates, looking in the customised folder before Reports/, and then views them,
 * prints them or hands them back. Every open goes through openTemplate, which binds the log-in's
 * shared ConnectionDataSource, the database name and, when asked, the hospital texts from the
 * program-wide ReportHooks. OpenReportWithParameters, PrintReportWithParameters and
 * OpenAndShowReport catch platform::Error, log it and show it; the Open and Print ones return an
 * OpenedReport with a null report and the message text. openReportFile, viewPreparedReport and
 * OpenSubreportWithParameters let their errors reach the caller. Printing takes its printer from
 * the printer hook when one is set, and asks for a file name when that printer writes PDF and has
 * no output file yet.
 */
#include "ReportLauncher.h"

#include "ConnectionDataSource.h"
#include "Program.h"
#include "ReportFiles.h"
#include "frmReport.h"

#include <components/UserComponent.h>
#include <platform/print/Printer.h>
#include <platform/report/PrintDialog.h>
#include <platform/report/Report.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/Host.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace shared {
namespace {

namespace ui = platform::ui;
using platform::report::DateConversion;
using platform::report::Report;

// The title of every message box the launcher shows, through openFailed and printAtOnce.
const QString kTitle = QString::fromLatin1(ReportMessageTitle);

// An unset hook gives empty text, so a program that fills no ReportHooks still opens reports, with
// blank hospital texts.
QString hook(const std::function<QString()>& f)
{
    return f ? f() : QString();
}

// The templates whose viewer offers "Export to Excel" when OpenAndShowReport opens them from
// Reports/ itself.
const QStringList kExportTemplates = {QStringLiteral("InventoryReportWithPName.rpt"),
                                      QStringLiteral("Report_Procedure_All.rpt"),
                                      QStringLiteral("RadOncoReport.rpt"),
                                      QStringLiteral("ProcedureReportPet.rpt"),
                                      QStringLiteral("TurnAroundTIme.rpt"),
                                      QStringLiteral("RadOncoReportStatistical.rpt"),
                                      QStringLiteral("Report_Procedure_Detailed.rpt"),
                                      QStringLiteral("RISPatientsMonitoringList.rpt"),
                                      QStringLiteral("OutpatientList.rpt"),
                                      QStringLiteral("Deduvuroz_CensusReport.rpt"),
                                      QStringLiteral("LogbookReport.rpt"),
                                      QStringLiteral("RadioRadReport.rpt")};

// ShowReport shows the export button when the caption equals one of these exactly, with case
// counting.
const QStringList kExportCaptions = {
    QStringLiteral("Patients Monitoring Print List"), QStringLiteral("Census Report"),
    QStringLiteral("Logbook Report"), QStringLiteral("Professional Fee")};

// Built with forward slashes, unlike reportPath; callers compare it only after QDir::cleanPath.
QString reportsFolder()
{
    return platform::system::programFolder() + QStringLiteral("/Reports/");
}

// The template's name: what follows the program folder and "\Reports\" in the path.
QString templateName(const QString& reportPath)
{
    // The name is cut by the prefix's length alone. Example: folder "C:\P" (4 characters) plus
    // "\Reports\" (9) gives 13, so "C:\P\Reports\A.rpt" yields "A.rpt".
    const qsizetype prefix =
        platform::system::programFolder().size() + QStringLiteral("\\Reports\\").size();
    // A path no longer than the prefix names nothing; the openers that catch this show its
    // description to the user.
    if (reportPath.size() <= prefix)
        throw platform::Error(platform::errnum::FileNotFound,
                              QStringLiteral("The report path %1 names no template under the "
                                             "program's Reports folder")
                                  .arg(reportPath),
                              QStringLiteral("OpenReport"));
    return reportPath.mid(prefix);
}

// Both folders, customised first; empty when neither holds the template.
QString resolveTemplate(const QString& name)
{
    return Report::resolve(platform::system::programFolder(), name);
}

// Opens the file with the log-in's data source and the database; the caller gives it its
// parameters.
std::shared_ptr<Report> openTemplate(const QString& file, const QString& database,
                                     bool nameAndAddress)
{
    // The data source is made once per log-in on the current connection and reused by every later
    // report; it goes away with the log-in's ReportState.
    ReportState& state = reportState();
    // Taken from the unique_ptr that openFile returns, so that viewers and OpenedReport can share
    // the report.
    std::shared_ptr<Report> report(Report::openFile(file).release());
    if (!state.source)
        state.source = std::make_unique<ConnectionDataSource>(prog().db());
    report->setDataSource(state.source.get());
    // OpenReportWithParameters passes false and leaves these fields unset.
    if (nameAndAddress) {
        report->setText(QStringLiteral("HospitalName"), hook(reportHooks().hospitalName));
        report->setText(QStringLiteral("HospitalAddress"), hook(reportHooks().hospitalAddress));
    }
    SetTableLogon(*report, database);
    return report;
}

// A failure of an open: the user is told why, and the caller gets an empty report.
OpenedReport openFailed(const QString& text, int style = ui::vbCritical | ui::vbOKOnly)
{
    // The message is shown before returning, so the user has already been told by the time a
    // caller sees the null report.
    ui::MsgBox(text, style, kTitle);
    return {nullptr, text};
}

// A missing template, told with the launcher's text.
OpenedReport missingTemplate(const QString& name)
{
    return openFailed(name + QStringLiteral(" not exists. Please contact IT Department."));
}

// A new viewer window on the report with what `options` hands over; not yet shown. A report that
// cannot be laid out leaves no window behind; the platform::Error goes to the caller.
std::shared_ptr<frmReport> newViewer(const std::shared_ptr<Report>& report,
                                     const ShowReportOptions& options)
{
    // The window exists before the report is laid out; a layout error unloads it and rethrows, so
    // no window is left behind.
    auto window = ui::newForm<frmReport>();
    window->TypeReport = options.typeReport;
    window->setCaption(options.caption);
    try {
        window->viewReport(report, options.viewerOption);
    } catch (const platform::Error&) {
        window->Unload();
        throw;
    }
    window->RequestNum = options.requestNum;
    window->HospNum = options.hospNum;
    window->RevenueID = options.revenueId;
    const auto ofRequest = [&](const std::function<QString(const QString&)>& of) {
        return of ? of(options.revenueId) : QString();
    };
    // With no revenue id the program-wide hooks give the table and the form; with one, the
    // per-request hooks are asked for that id.
    window->REsultTable = options.revenueId.isEmpty() ? hook(reportHooks().resultTable)
                                                      : ofRequest(reportHooks().resultTableOf);
    // Left empty when no one is logged in, because UserComponent() throws without a user.
    window->UserID = prog().hasUserComponent() ? prog().UserComponent().employeecode : QString();
    window->Form = options.revenueId.isEmpty() ? hook(reportHooks().revenueForm)
                                               : ofRequest(reportHooks().revenueFormOf);
    window->IdNum = options.idNum;
    window->NurseRequest = options.nurseRequest;
    return window;
}

// The print at once that `options` asks for in place of a viewer: "VIEWRESULTONLY" refuses it.
// A refusal of the printer goes to the caller.
void printAtOnce(Report& report, const ShowReportOptions& options)
{
    // An exact, case-sensitive match; any other type, the empty one included, prints
    // options.copies copies.
    if (options.typeReport == u"VIEWRESULTONLY") {
        ui::MsgBox(QStringLiteral("Direct Printing Cancelled. (No Access)"),
                   ui::vbInformation | ui::vbOKOnly, kTitle);
        return;
    }
    printReport(report, options.copies);
}

void showModal(frmReport& window)
{
    window.Show(ui::vbModal);
}

} // namespace

ReportState& reportState()
{
    return prog().loginState<ReportState>();
}

ReportHooks& reportHooks()
{
    return prog().state<ReportHooks>();
}

OpenedReport openReportFile(const QString& path, const QString& database)
{
    // A template of the program's Reports folder opens from the customised folder when the site
    // has its own copy there, as every other opener does.
    QString file = path;
    // Only a path directly inside Reports/ is resolved. Example: "P\Reports\A.rpt" becomes
    // "P/Reports/A.rpt", starts with the folder, has no slash after it, and "A.rpt" is resolved; a
    // subfolder's file opens as given.
    const QString folder = QDir::cleanPath(reportsFolder()) + QLatin1Char('/');
    // Backslashes become slashes so that reportPath's form compares with the slash-built folder;
    // the comparison ignores case.
    const QString clean = QDir::cleanPath(QString(path).replace(QLatin1Char('\\'), u'/'));
    if (clean.startsWith(folder, Qt::CaseInsensitive) &&
        !clean.mid(folder.size()).contains(QLatin1Char('/'))) {
        const QString name = clean.mid(folder.size());
        file = resolveTemplate(name);
        if (file.isEmpty())
            throw platform::Error(platform::errnum::FileNotFound,
                                  name +
                                      QStringLiteral(" not exists. Please contact IT Department."),
                                  QStringLiteral("OpenReportFile"));
    }
    // Hospital name and address are set; the empty text marks success.
    return {openTemplate(file, database, true), {}};
}

std::shared_ptr<frmReport> viewPreparedReport(const OpenedReport& report)
{
    auto viewer = ui::newForm<frmReport>();
    try {
        viewer->viewReport(report.report, false);
    } catch (const platform::Error&) {
        viewer->Unload();
        throw;
    }
    return viewer;
}

void SetTableLogon(Report& report, const QString& database)
{
    report.setDatabase(database);
}

bool FileExists(const QString& path)
{
    // QFileInfo sees hidden files as any other.
    const QFileInfo info(path);
    // A folder of that name is not a file and answers false.
    return info.exists() && info.isFile();
}

std::optional<QString> askPrintOutputFile(const QString& suggestedName)
{
    ui::FileDialogRequest ask;
    ask.save = true;
    ask.dialogTitle = QStringLiteral("Save Print Output As");
    ask.filter = QStringLiteral("PDF Document (*.pdf)|*.pdf");
    ask.defaultExt = QStringLiteral("pdf");
    // The user's documents (or home) folder, never the working folder, which may hold the
    // database.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ask.initDir = QDir(documents).exists() ? documents : QDir::homePath();
    ask.fileName = suggestedName;
    const std::optional<QString> path = ui::showFileDialog(ask);
    // A cancelled dialog and a blank name both answer nullopt, which printOn turns into false
    // without printing.
    if (!path || path->trimmed().isEmpty())
        return std::nullopt;
    return path;
}

namespace {

std::unique_ptr<platform::print::Printer> jobPrinter()
{
    const auto& make = reportHooks().printer;
    // Unset, a default Printer is made, and it lives only for this job.
    return make ? make() : std::make_unique<platform::print::Printer>();
}

bool printOn(platform::print::Printer& printer, Report& report, int copies, int fromPage,
             int toPage)
{
    // A PDF printer (the workstation's printer when it has no queue) writes a file the user
    // names, as a result's print does.
    if (printer.isPdf() && printer.outputFileName().isEmpty()) {
        const std::optional<QString> path = askPrintOutputFile(
            QFileInfo(report.fileName()).completeBaseName() + QStringLiteral(".pdf"));
        if (!path)
            return false;
        printer.setOutputFileName(*path);
    }
    report.print(printer, copies, fromPage, toPage);
    return true;
}

} // namespace

bool printReport(Report& report, int copies)
{
    return printOn(*jobPrinter(), report, copies, 0, 0);
}

bool printReportAsked(Report& report)
{
    std::unique_ptr<platform::print::Printer> printer = jobPrinter();
    // The dialog starts on the job printer's device and shows the report's page count; a cancel
    // answers false.
    const std::optional<platform::report::PrintChoice> choice =
        platform::report::askPrinter(printer->DeviceName(), report.pageCount());
    if (!choice)
        return false;
    // A printer that cannot be selected throws PrinterError to the caller.
    if (!printer->selectDevice(choice->printer))
        throw platform::Error(platform::errnum::PrinterError,
                              QStringLiteral("The printer %1 is not found.").arg(choice->printer),
                              QStringLiteral("Print"));
    return printOn(*printer, report, choice->copies, choice->fromPage, choice->toPage);
}

OpenedReport OpenReportWithParameters(const QString& reportPath, const QString& database,
                                      const QVariantList& parameters)
{
    ReportState& state = reportState();
    static const QStringList kExcelTemplates = {QStringLiteral("IncomeReport_Newer.rpt"),
                                                QStringLiteral("MonthlyCensusReport.rpt"),
                                                QStringLiteral("MonthlyCensusUngroup.rpt")};
    // The flag is raised before the open, so it is set even when the template then turns out to be
    // missing.
    for (const QString& name : kExcelTemplates)
        if (reportPath == shared::reportPath(name))
            state.ReportExcelExport = true;
    // The Women Centre fee template raises it only when the hook is set and answers true.
    if (reportPath ==
            shared::reportPath(QStringLiteral("UltrasoundProfessionalFeeReportWomenCentre.rpt")) &&
        reportHooks().exportsWomenCentreFees && reportHooks().exportsWomenCentreFees())
        state.ReportExcelExport = true;

    try {
        // Every failure from here on, from a bad path to setParameters, is logged, shown, and
        // returned as text with a null report.
        const QString name = templateName(reportPath);
        const QString file = resolveTemplate(name);
        if (file.isEmpty())
            return missingTemplate(name);
        std::shared_ptr<Report> report = openTemplate(file, database, false);
        // Unlike the other openers, this one passes no DateConversion::Convert.
        report->setParameters(parameters);
        return {report, {}};
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        return openFailed(e.Description());
    }
}

void OpenSubreportWithParameters(const OpenedReport& report, const QString& subreportName,
                                 const QString& database, const QVariantList& parameters)
{
    // A failed open leaves a null report, which is refused here with a throw rather than a
    // message.
    if (!report)
        throw platform::Error(
            platform::errnum::InvalidProcedureCall,
            QStringLiteral("No report is open for the sub-report %1").arg(subreportName),
            QStringLiteral("OpenSubreportWithParameters"));
    Report& sub = report->openSubreport(subreportName);
    // A sub-report gets only the hospital name, not the address.
    sub.setText(QStringLiteral("HospitalName"), hook(reportHooks().hospitalName));
    SetTableLogon(sub, database);
    // With no parameters, the sub-report's own parameters are not touched.
    if (!parameters.isEmpty())
        sub.setParameters(parameters);
}

OpenedReport PrintReportWithParameters(const QString& reportPath, const QString& database,
                                       const QVariantList& parameters)
{
    QString name;
    try {
        name = templateName(reportPath);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        return openFailed(e.Description());
    }
    const QString file = resolveTemplate(name);
    if (file.isEmpty())
        return missingTemplate(name);
    // The message names the value being applied when the step failed: the first before the
    // parameters, none once the printer has the job.
    QString applying = parameters.isEmpty() ? QString() : parameters.first().toString();
    try {
        std::shared_ptr<Report> report = openTemplate(file, database, true);
        // Only as many values as both lists hold are applied: three values for a two-parameter
        // template set the first two and drop the third.
        for (int i = 0; i < parameters.size() && i < report->parameterCount(); ++i) {
            applying = parameters.at(i).toString();
            report->setParameter(i, parameters.at(i), DateConversion::Convert);
        }
        applying.clear();
        printReport(*report);
        // A cancelled PDF file dialog makes printReport answer false, but the open is still
        // returned as a success.
        return {report, {}};
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The box has only OK and no critical icon; the value being applied follows after a blank.
        return openFailed(e.Description() + u' ' + applying, ui::vbOKOnly);
    }
}

void OpenAndShowReport(const QString& database, const QString& reportPath,
                       const ShowReportOptions& options, const QVariantList& parameters)
{
    std::shared_ptr<Report> report;
    std::shared_ptr<frmReport> window;
    QString file;
    try {
        const QString name = templateName(reportPath);
        file = resolveTemplate(name);
        if (file.isEmpty()) {
            // The message is shown, but this void function gives its caller no sign of the
            // failure.
            missingTemplate(name);
            return;
        }
        report = openTemplate(file, database, true);
        report->setParameters(parameters, DateConversion::Convert);
        // With a print at once no window is made; the printing happens after the try, so a printer
        // error is not caught here.
        if (!options.printAtOnce)
            window = newViewer(report, options);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        openFailed(e.Description());
        return;
    }
    if (options.printAtOnce) {
        printAtOnce(*report, options);
        return;
    }
    // Only the copy in Reports/ itself offers these; a customised copy does not.
    const QString resolved = QDir::cleanPath(file);
    for (const QString& name : kExportTemplates)
        if (resolved == QDir::cleanPath(reportsFolder() + name))
            window->cmdExport.setVisible(true);
    // The consignment button also needs the addConsignment hook to be set.
    if (reportHooks().addConsignment &&
        resolved == QDir::cleanPath(reportsFolder() +
                                    QStringLiteral("CathlabInventoryReportNonConsignment.rpt")))
        window->cmdCathAddCon.setVisible(true);
    showModal(*window);
}

void ShowReport(const OpenedReport& report, const ShowReportOptions& options)
{
    // A null report comes from a failed open, which has already shown its message; it is skipped
    // without a word.
    if (!report)
        return;
    if (options.printAtOnce) {
        printAtOnce(*report, options);
        return;
    }
    const std::shared_ptr<frmReport> window = newViewer(report.report, options);
    // Unlike OpenAndShowReport, the export button here follows the caption, not the template file.
    if (kExportCaptions.contains(options.caption))
        window->cmdExport.setVisible(true);
    showModal(*window);
}

} // namespace shared
