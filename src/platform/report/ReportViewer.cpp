/*
 * Wraps a ReportView as a window control. Each public member calls touch() and then forwards to
 * the view, while printing and exporting go straight to the Report set as source. The view's own
 * Print and Export buttons reach printClicked() and exportClicked() only when ui::eventAdmitted()
 * accepts the parent window, and then they run through ui::runHandler(). Each one raises its event
 * with UseDefault true and does the default work only if no handler set it false.
 */
#include "ReportViewer.h"

#include "Report.h"
#include "ReportView.h"

#include <platform/runtime/Error.h>
#include <platform/ui/Constants.h>
#include <platform/ui/ErrorBarrier.h>
#include <platform/ui/Host.h>

#include <QFileInfo>

namespace platform::report {

ReportViewer::ReportViewer(ui::Place place, ui::TwipsRect rect)
    : Control(place, new ReportView(place.widget()), rect)
{
    ownEvents(PrintButtonClicked, ExportButtonClicked);
    // The viewer's own buttons are a person's actions on the window, run as its handlers are.
    const auto asHandler = [this](void (ReportViewer::*action)()) {
        // Each button gets a lambda that captures the member to run; the window check happens at
        // click time, not when the connection is made.
        return [this, action] {
            if (ui::eventAdmitted(Parent()))
                ui::runHandler([this, action] { (this->*action)(); });
        };
    };
    QObject::connect(&view(), &ReportView::printClicked, asHandler(&ReportViewer::printClicked));
    QObject::connect(&view(), &ReportView::exportClicked, asHandler(&ReportViewer::exportClicked));
}

ReportView& ReportViewer::view() const
{
    return *static_cast<ReportView*>(widget());
}

Report* ReportViewer::ReportSource() const
{
    touch();
    return view().reportSource();
}

void ReportViewer::setReportSource(Report* report)
{
    touch();
    view().setReportSource(report);
}

void ReportViewer::ViewReport()
{
    touch();
    view().viewReport();
}

void ReportViewer::PrintReport()
{
    touch();
    // With no report set, printing does nothing and raises no error.
    if (Report* report = view().reportSource())
        report->print(1);
}

QString ReportViewer::ExportReport(const QString& path)
{
    touch();
    Report* report = view().reportSource();
    if (!report)
        throw Error(errnum::InvalidProcedureCall, QStringLiteral("The viewer shows no report"));
    // The extension picks the format, ignoring case: "out.PDF" writes a PDF and returns the path
    // as given. Any other name, "out.xls" included, goes to exportExcel(), and the name it returns
    // is passed back.
    if (QFileInfo(path).suffix().compare(u"pdf", Qt::CaseInsensitive) == 0) {
        report->exportPdf(path);
        return path;
    }
    return report->exportExcel(path);
}

void ReportViewer::ShowFirstPage()
{
    touch();
    view().showFirstPage();
}

void ReportViewer::ShowLastPage()
{
    touch();
    view().showLastPage();
}

void ReportViewer::ShowNextPage()
{
    touch();
    view().showNextPage();
}

void ReportViewer::ShowPreviousPage()
{
    touch();
    view().showPreviousPage();
}

void ReportViewer::ShowNthPage(int page)
{
    touch();
    view().showPage(page);
}

int ReportViewer::GetCurrentPageNumber() const
{
    touch();
    return view().currentPage();
}

int ReportViewer::PageCount() const
{
    touch();
    return view().pageCount();
}

void ReportViewer::Zoom(int level)
{
    touch();
    view().zoom(level);
}

bool ReportViewer::EnablePrintButton() const
{
    touch();
    return view().printButtonVisible();
}

void ReportViewer::setEnablePrintButton(bool enable)
{
    touch();
    view().setPrintButtonVisible(enable);
}

bool ReportViewer::EnableExportButton() const
{
    touch();
    return view().exportButtonVisible();
}

void ReportViewer::setEnableExportButton(bool enable)
{
    touch();
    view().setExportButtonVisible(enable);
}

void ReportViewer::printClicked()
{
    bool useDefault = true;
    PrintButtonClicked(useDefault);
    if (!useDefault)
        return;
    try {
        // A failure shows as a critical message box instead of escaping the click handler.
        PrintReport();
    } catch (const Error& e) {
        ui::MsgBox(e.Description(), ui::vbCritical);
    }
}

void ReportViewer::exportClicked()
{
    bool useDefault = true;
    ExportButtonClicked(useDefault);
    if (!useDefault)
        return;
    ui::FileDialogRequest request;
    request.save = true;
    request.filter = QStringLiteral("PDF (*.pdf)|*.pdf|Microsoft Excel (*.xlsx)|*.xlsx");
    request.defaultExt = QStringLiteral("pdf");
    const std::optional<QString> path = ui::showFileDialog(request);
    // A cancelled dialog or an empty name ends quietly without exporting.
    if (!path || path->isEmpty())
        return;
    try {
        ExportReport(*path);
    } catch (const Error& e) {
        ui::MsgBox(e.Description(), ui::vbCritical);
    }
}

} // namespace platform::report
