/*
 * Carries a table row through one run. runReportCode finds the first row matching the run's
 * upper-cased code and condition, and runRow runs its before steps. It then either shows the
 * panel, runs a named routine from ownRoutines (which calls runRow again for that routine's row),
 * or sets the window's ReportPath, tests the template and opens it through one of four launchers.
 * valueOf builds every parameter, caption and named field at that moment. It reads the window's
 * boxes, the site and department records, and the fields earlier steps wrote, so steps must run
 * before values are read.
 */
#include "ReportDispatcher.h"

#include "ReportCodes.h"
#include <shared/ReportFiles.h>
#include "frmDateRange.h"

#include <components/UserComponent.h>
#include <components/VantorComponent.h>
#include <department/DepartmentContext.h>
#include <department/SiteRecord.h>
#include <platform/report/Report.h>
#include <platform/runtime/DateTime.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/Format.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/Host.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>
#include <shared/ReportLauncher.h>
#include <shared/frmReport.h>

namespace reports {

namespace rt = platform::runtime;
namespace ui = platform::ui;
using shared::reportPath;
using shared::tellMissingTemplate;
using shared::templateExists;
using values::Source;

namespace {

// An empty format hands back the box text unchanged. Otherwise the text goes through CDate, which
// throws for a non-date, and is then formatted.
QVariant dateValue(const QString& typed, const QString& format)
{
    if (format.isEmpty())
        return typed;
    return rt::Format(rt::CDate(typed), format);
}

// When no user component is loaded, the code or name is empty text rather than an error.
QString employee(bool name)
{
    if (!shared::prog().hasUserComponent())
        return {};
    const components::UserComponent& user = shared::prog().UserComponent();
    return name ? user.employeename : user.employeecode;
}

// The template's file as it opens: the customised copy when there is one.
QString templateFile(const QString& name)
{
    return platform::report::Report::resolve(platform::system::programFolder(), name);
}

// Opens the template itself, sets its fields by name and shows it in a modeless viewer after
// the date-range window has closed. The window stays open when the report cannot be laid out.
void openDirect(const ReportRow& row, ReportRun& run)
{
    // If opening or preparing the report throws, the window is never unloaded and stays on screen.
    const shared::OpenedReport report =
        shared::openReportFile(templateFile(row.file), row.database);
    // A field found by its exact name takes the value as a field of its type takes it: a date
    // field the date the text is.
    for (const NamedValue& field : row.named)
        report->setParameter(field.name, textOf(field.value, run),
                             platform::report::NameMatch::Exact,
                             platform::report::DateConversion::Convert);
    const auto viewer = shared::viewPreparedReport(report);
    // The window is unloaded only after the viewer is prepared. The caption is built afterwards,
    // and the direct rows give literal captions.
    viewer->crvReport.setEnablePrintButton(true);
    run.window.Unload();
    viewer->setCaption(textOf(row.caption, run));
    viewer->Show();
}

void openWithUtility(const ReportRow& row, ReportRun& run)
{
    // No utility component ends the run with ObjectNotSet.
    components::VantorComponent* utility = shared::hospitalComponents().VantorComponent.get();
    if (!utility)
        throw platform::Error(platform::errnum::ObjectNotSet,
                              QStringLiteral("The utility component of the hospital system is "
                                             "not available."),
                              QStringLiteral("frmDateRange"));
    utility->UseDefaultDatabase = true;
    // An empty database name is passed as Boolean false, and any other name as text.
    const QVariant database = row.database.isEmpty() ? QVariant(false) : QVariant(row.database);
    // ReportPath was set by runRow just before this launcher was chosen.
    utility->OpenMainReport(run.window.ReportPath, textOf(row.caption, run), database,
                            valuesOf(row.parameters, run));
}

} // namespace

// The code is upper-cased once here, so findRow can compare it directly with the rows' upper-case
// codes. The section name is captured at the start, so SectionName values stay the same for the
// whole run.
ReportRun::ReportRun(frmDateRange& w, const QString& reportCode)
    : window(w), code(reportCode.toUpper()),
      sectionName(department::departmentContext().CurrentSectionName)
{
}

QVariant valueOf(const ReportValue& value, const ReportRun& run)
{
    const frmDateRange& w = run.window;
    const department::SiteRecord& site = department::siteRecord();
    const department::DepartmentContext& dept = department::departmentContext();
    QVariant out;
    // Number and Boolean return at once and are never upper-cased. Every other source falls
    // through to the upper-case test.
    switch (value.source) {
    case Source::Text:
        out = value.text;
        break;
    case Source::Number:
        return value.number;
    case Source::Boolean:
        return value.number != 0;
    case Source::FromDate:
        out = dateValue(w.mskRange1.Text(), value.text);
        break;
    case Source::ToDate:
        out = dateValue(w.mskRange2.Text(), value.text);
        break;
    case Source::SiteCompany:
        out = site.SiteCompany;
        break;
    case Source::SiteAddress:
        out = site.SiteAddress;
        break;
    case Source::SiteTitle:
        out = site.SiteTitle;
        break;
    case Source::RevenueID:
        out = dept.CurrentRevenueID;
        break;
    case Source::SectionName:
        out = run.sectionName;
        break;
    case Source::RevenueForm:
        out = dept.CurrentRevenueForm;
        break;
    // A caption like {DepartmentTitle, " Audit Report"} therefore joins to " Audit Report", with
    // its leading space.
    case Source::DepartmentTitle:
        // The department title that some titles begin with is never given a text.
        out = QString();
        break;
    case Source::RevID:
        out = w.RevID;
        break;
    case Source::PatientType:
        out = w.PatientType;
        break;
    case Source::ReportSubCode:
        out = w.ReportSubCode;
        break;
    case Source::ReportTitle:
        out = w.ReportTitle;
        break;
    case Source::ReportMonthName:
        out = w.ReportMonthName;
        break;
    case Source::SelectedCode:
        out = w.SelectedCode;
        break;
    case Source::EmployeeCode:
        out = employee(false);
        break;
    case Source::EmployeeName:
        out = employee(true);
        break;
    case Source::Box:
        // A value built with a null box pointer gives empty text.
        out = value.box ? (w.*value.box).Text() : QString();
        break;
    case Source::SectionFlag:
        out = w.chkSection.Value() == ui::vbChecked ? QStringLiteral("1") : QStringLiteral("0");
        break;
    case Source::Answer:
        out = run.answer;
        break;
    }
    // Conversion goes through text: upper(SectionName) with "Radiology" gives "RADIOLOGY".
    if (value.upperCase)
        out = out.toString().toUpper();
    return out;
}

QVariantList valuesOf(const std::vector<ReportValue>& values, const ReportRun& run)
{
    QVariantList out;
    out.reserve(qsizetype(values.size()));
    // Values keep the row's order, which is the template's parameter order.
    for (const ReportValue& v : values)
        out << valueOf(v, run);
    return out;
}

QString textOf(const Caption& caption, const ReportRun& run)
{
    QString out;
    // Each piece is converted with toString: a Number piece gives its digits and a Boolean piece
    // gives "true" or "false".
    for (const ReportValue& piece : caption.pieces)
        out += valueOf(piece, run).toString();
    return out;
}

const ReportRow* findRow(const std::vector<ReportRow>& rows, const ReportRun& run)
{
    for (const ReportRow& row : rows) {
        // An empty condition always holds. The first match wins, so a site variant must come
        // before the general row.
        if (row.code == run.code && (!row.when || row.when(run)))
            return &row;
    }
    return nullptr;
}

void runRow(const ReportRow& row, ReportRun& run)
{
    // A step answering false stops the run here, before ReportPath is touched or anything opens.
    for (const Step& step : row.before) {
        if (!step(run))
            return;
    }
    // Panel and Routine rows have no template of their own. A routine's row sets ReportPath itself
    // when it runs.
    switch (row.launch) {
    case Launch::Panel:
        run.window.pctPatientType.setVisible(true);
        return;
    case Launch::Routine:
        runRoutine(row.routine, run);
        return;
    default:
        break;
    }
    // ReportPath is set before the test because the missing-file message and the Utility launcher
    // both read it. It is also set for FileCheck::None.
    run.window.ReportPath = reportPath(row.file);
    // Told shows the message and stops, Silent just stops, and None skips the test.
    if (row.check != FileCheck::None && !templateExists(row.file)) {
        if (row.check == FileCheck::Told)
            tellMissingTemplate(run.window.ReportPath);
        return;
    }
    switch (row.launch) {
    case Launch::Viewer: {
        run.report = shared::OpenReportWithParameters(run.window.ReportPath, row.database,
                                                      valuesOf(row.parameters, run));
        // If no report was opened, the run ends without sub-reports, afterOpen steps or a viewer.
        if (!run.report)
            return;
        for (const Subreport& sub : row.subreports)
            shared::OpenSubreportWithParameters(run.report, sub.name, row.database,
                                                valuesOf(sub.parameters, run));
        // afterOpen steps see run.report, for example to export it. If one answers false, the
        // opened report is never shown.
        for (const Step& step : row.afterOpen) {
            if (!step(run))
                return;
        }
        shared::ShowReport(run.report,
                           {.caption = textOf(row.caption, run), .viewerOption = row.viewerFlag});
        return;
    }
    case Launch::OpenAndShow:
        shared::OpenAndShowReport(row.database, run.window.ReportPath, textOf(row.caption, run),
                                  row.viewerFlag, valuesOf(row.parameters, run));
        return;
    case Launch::Direct:
        openDirect(row, run);
        return;
    case Launch::Utility:
        openWithUtility(row, run);
        return;
    // Already handled by the first switch. These cases only complete the enumeration.
    case Launch::Routine:
    case Launch::Panel:
        return;
    }
}

void runRoutine(const QString& name, ReportRun& run)
{
    // The name is compared as given, with no upper-casing, and the first variant whose condition
    // holds runs.
    for (const ReportRow& row : ownRoutines()) {
        if (row.code == name && (!row.when || row.when(run))) {
            runRow(row, run);
            return;
        }
    }
    // Also thrown when the routine exists but none of its variants' conditions holds.
    throw platform::Error(platform::errnum::InvalidProcedureCall,
                          QStringLiteral("The report window has no routine %1.").arg(name),
                          QStringLiteral("frmDateRange"));
}

bool runReportCode(const std::vector<ReportRow>& rows, ReportRun& run)
{
    // The result is true whenever a row was found, even if a step then ended the run.
    const ReportRow* row = findRow(rows, run);
    if (!row)
        return false;
    runRow(*row, run);
    return true;
}

} // namespace reports
