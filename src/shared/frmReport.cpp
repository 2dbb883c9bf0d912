/*
 * Runs the report viewer window. The opener sets the public fields, then calls viewReport, and the
 * window keeps the report in m_report for printing and export. Printing starts from cmdPrint or
 * from the viewer's own print button. Both go through printReportAsked and mark the ward request
 * printed only after a job is accepted; cmdPrint also releases the result for PRINTRESULT.
 * Form_Load reads the shared reportState().ReportExcelExport flag and Form_Unload clears it.
 * Failures while printing, releasing, marking or exporting are logged and shown in a message box
 * rather than thrown on.
 */
#include "frmReport.h"

#include "LoginSession.h"
#include "Program.h"
#include "ReportLauncher.h"
#include "ResultReleased.h"
#include "WardRequestPrinted.h"
#include "clsFunction.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <platform/report/Report.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>

#include <algorithm>

namespace shared {

namespace ui = platform::ui;

RIS_WINDOW_CLASS(frmReport);

frmReport::frmReport()
{
    // Escape closes the window as if cmdClose were pressed.
    setClosesOnEscape(true, &cmdClose);
    setCaption(QStringLiteral("Report Window"));
    setWindowState(ui::vbMaximized);
    // Export stays hidden until Form_Load finds the export flag set; this file never shows the
    // consignment button again.
    cmdExport.setVisible(false);
    cmdCathAddCon.setVisible(false);
    cmdClose.Click = [this] { cmdClose_Click(); };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    cmdExport.Click = [this] { cmdExport_Click(); };
    cmdCathAddCon.Click = [this] { cmdCathAddCon_Click(); };
    // The viewer's own print button is routed here so it prints through the same path as cmdPrint,
    // then closes the window.
    crvReport.PrintButtonClicked.bind(this, &frmReport::crvReport_PrintButtonClicked);
}

void frmReport::viewReport(std::shared_ptr<platform::report::Report> report, bool viewerOption)
{
    crvReport.setEnableExportButton(viewerOption);
    // The window's shared_ptr keeps the report alive while the viewer holds only the raw pointer.
    m_report = std::move(report);
    crvReport.setReportSource(m_report.get());
    crvReport.ViewReport();
}

void frmReport::Form_Load()
{
    if (reportState().ReportExcelExport) {
        cmdExport.setVisible(true);
        cmdExport.setEnabled(true);
    }
    if (TypeReport == u"VIEWRESULTONLY") {
        cmdPrint.setEnabled(false);
        cmdPrint.setToolTipText(
            QStringLiteral("Please notify IT department for result printing access."));
    }
}

void frmReport::Form_Resize()
{
    // With cmdClose at top 60 and height 495, top = 60 + 495 + 100 = 655, the viewer's starting
    // top; height is ScaleHeight minus 795.
    const int left = cmdClose.Left();
    const int top = cmdClose.Top() + cmdClose.Height() + 100;
    // A minimised or tiny window leaves no room; the viewer keeps its place until there is.
    const int width = ScaleWidth() - left;
    const int height = ScaleHeight() - cmdClose.Height() - 300;
    if (width > 0 && height > 0)
        crvReport.Move(left, top, width, height);
}

void frmReport::Form_Unload(int& /*Cancel*/)
{
    logActivity(QStringLiteral("Exit Verification of Result; "));
    // Clearing the shared flag keeps the next report window from offering export unless its opener
    // sets the flag again.
    reportState().ReportExcelExport = false;
}

void frmReport::cmdClose_Click()
{
    Unload();
}

void frmReport::cmdPrint_Click()
{
    if (!m_report)
        return;
    // What the print stands for is written only once the printer has taken the job: a refused
    // or failed print releases nothing and leaves the ward request pending.
    try {
        if (!printReportAsked(*m_report))
            return; // the print dialog or the PDF's file given up: nothing printed
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical | ui::vbOKOnly, Caption());
        return;
    }
    // Only PRINTRESULT releases the result; ward-request marking follows for every type and does
    // nothing when NurseRequest is empty.
    if (TypeReport == u"PRINTRESULT")
        releaseResult();
    markWardRequestPrinted();
}

void frmReport::releaseResult()
{
    const ReportHooks& hooks = reportHooks();
    // Without a markReleased hook, printing never releases a result.
    if (!hooks.markReleased)
        return;
    // The transaction has ended before the user is told of a failure: no other workstation's
    // save waits on the box.
    try {
        recordResultReleased(prog().db(), hooks,
                             {RequestNum, HospNum, IdNum, REsultTable, RevenueID, UserID, Form});
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(QStringLiteral("unable to update as isReleased.\n") + e.Description(),
                   ui::vbInformation | ui::vbOKOnly, QString::fromLatin1(ReportMessageTitle));
    }
}

void frmReport::markWardRequestPrinted()
{
    if (NurseRequest.isEmpty())
        return;
    // A copy, so the message and log still have the number after NurseRequest is cleared.
    const QString request = NurseRequest;
    db::Connection& conn = prog().db();
    try {
        // Zero rows changed: the user is told, and NurseRequest stays set so a later print tries
        // again.
        if (recordWardRequestPrinted(conn, request) == 0) {
            ui::MsgBox(QStringLiteral("Ward request ") + request +
                           QStringLiteral(" was not found; it is not marked printed."),
                       ui::vbExclamation | ui::vbOKOnly, Caption());
            return;
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical | ui::vbOKOnly, Caption());
        return;
    }
    // Cleared only on success, so a second print in the same window marks nothing twice.
    NurseRequest.clear();
    // The log entry is written only when the hook exists and answers true.
    if (!reportHooks().logsPrintedWardForm || !reportHooks().logsPrintedWardForm())
        return;
    const QString employee =
        prog().hasUserComponent() ? prog().UserComponent().employeecode : QString();
    functions().NewLog_Update_LogFile(employee, request, {}, {}, {}, {}, {});
}

void frmReport::cmdExport_Click()
{
    if (!m_report)
        return;
    // The workbook is written in the newer format, under the name chosen for it.
    dlgOpen.setFilter(QStringLiteral("Microsoft Excel Workbook (*.xlsx)|*.xlsx"));
    dlgOpen.setDefaultExt(QStringLiteral("xlsx"));
    // Emptied so the dialog proposes no earlier file name.
    dlgOpen.setFileName(QString());
    dlgOpen.ShowSave();
    const QString file = dlgOpen.FileName();
    if (file.isEmpty())
        return; // cancelled: nothing to say
    try {
        const QString written = m_report->exportExcel(file);
        // exportExcel returns the path it wrote; the user hears of it only when it differs from
        // the chosen name.
        if (written != file)
            ui::MsgBox(QStringLiteral("The workbook was saved as ") + written + QStringLiteral("."),
                       ui::vbInformation | ui::vbOKOnly, Caption());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical | ui::vbOKOnly, Caption());
    }
}

void frmReport::cmdCathAddCon_Click()
{
    if (reportHooks().addConsignment)
        reportHooks().addConsignment();
}

void frmReport::crvReport_PrintButtonClicked(bool& UseDefault)
{
    // Default printing is turned off so printReportAsked does the printing; unlike cmdPrint, no
    // result is released, and the window closes after printing.
    UseDefault = false;
    if (!m_report)
        return;
    try {
        if (!printReportAsked(*m_report))
            return;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical | ui::vbOKOnly, Caption());
        return;
    }
    markWardRequestPrinted();
    Unload();
}

} // namespace shared
