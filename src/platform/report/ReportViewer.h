#pragma once

#include <platform/ui/Control.h>
#include <platform/ui/Event.h>

#include <QString>

namespace platform::report {

class Report;
class ReportView;

// The report viewer control a window hosts (the old viewer's members): it shows the report
// given as ReportSource from ViewReport on, pages through it and zooms, and prints and exports
// it from its own tool row or on the window's request.
//
//     crvReport.setEnableExportButton(viewerOption);
//     crvReport.setReportSource(&report);
//     crvReport.ViewReport();
class ReportViewer : public ui::Control {
public:
    ReportViewer(ui::Place place, ui::TwipsRect rect);

    // The report shown (not owned: it must outlive the control or be replaced first).
    Report* ReportSource() const;
    void setReportSource(Report* report);
    // Runs and lays the report out and shows its first page; throws platform::Error.
    void ViewReport();
    // Prints one copy on the current printer without a dialog; throws platform::Error.
    void PrintReport();
    // Writes the report to `path`: a PDF file for ".pdf", a workbook otherwise (a ".xls" name
    // becomes ".xlsx"). Returns the file name used; throws platform::Error.
    QString ExportReport(const QString& path);

    void ShowFirstPage();
    void ShowLastPage();
    void ShowNextPage();
    void ShowPreviousPage();
    void ShowNthPage(int page);
    int GetCurrentPageNumber() const;
    int PageCount() const;
    // 1 = page width, 2 = whole page, otherwise a percentage (25 to 400).
    void Zoom(int level);

    // Whether the tool row offers Print and Export (the display option a window hands over).
    bool EnablePrintButton() const;
    void setEnablePrintButton(bool enable);
    bool EnableExportButton() const;
    void setEnableExportButton(bool enable);

    // The tool row's Print and Export. UseDefault starts True; left True, the control prints
    // (PrintReport) or asks for a file and exports (ExportReport), and shows a failure in a
    // message box; a handler that sets it False has done the work itself.
    ui::Event<bool&> PrintButtonClicked;
    ui::Event<bool&> ExportButtonClicked;

    ReportView& view() const;

private:
    void printClicked();
    void exportClicked();
};

} // namespace platform::report
