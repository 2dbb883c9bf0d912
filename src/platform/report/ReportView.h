#pragma once

#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QScrollArea;
class QToolButton;

namespace platform::report {

class Document;
class Report;
class PageWidget;

// The widget of the report viewer control: a row of tools (first, previous, next and last page,
// "Page n of m", zoom, print, export) above the current page, drawn at the zoom. Only the page
// on show is drawn, so a long report opens at its first page at once.
class ReportView : public QWidget {
    Q_OBJECT

public:
    // Zoom levels besides percentages (25 to 400).
    enum { ZoomPageWidth = 1, ZoomWholePage = 2 };

    explicit ReportView(QWidget* parent = nullptr);
    ~ReportView() override;

    // The report shown (not owned; it must outlive the view or be replaced first).
    void setReportSource(Report* report);
    Report* reportSource() const { return m_report; }
    // Runs and lays out the report and shows its first page; throws platform::Error.
    void viewReport();

    int currentPage() const { return m_page + 1; } // from 1; 0 with nothing shown
    int pageCount() const;
    void showFirstPage();
    void showLastPage();
    void showNextPage();
    void showPreviousPage();
    void showPage(int number); // from 1; out of range goes to the nearest page
    // "Page n of m" as the tool row shows it.
    QString pageText() const;

    void zoom(int level); // ZoomPageWidth, ZoomWholePage or a percentage
    int zoomLevel() const { return m_zoom; }
    // Scale of the page on screen: screen pixels per twip.
    double pixelsPerTwip() const;

    void setPrintButtonVisible(bool visible);
    bool printButtonVisible() const;
    void setExportButtonVisible(bool visible);
    bool exportButtonVisible() const;

    // The tool row's buttons, for the control that hosts the view and for tests.
    QToolButton* firstButton() const { return m_first; }
    QToolButton* previousButton() const { return m_previous; }
    QToolButton* nextButton() const { return m_next; }
    QToolButton* lastButton() const { return m_last; }
    QToolButton* printButton() const { return m_print; }
    QToolButton* exportButton() const { return m_export; }
    QComboBox* zoomBox() const { return m_zoomBox; }
    QLabel* pageLabel() const { return m_pageLabel; }
    QWidget* pageWidget() const;

signals:
    void printClicked();
    void exportClicked();
    void pageChanged(int number);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Report* m_report = nullptr;
    std::shared_ptr<const Document> m_document;
    int m_page = -1;
    int m_zoom = 100;
    QToolButton* m_first;
    QToolButton* m_previous;
    QToolButton* m_next;
    QToolButton* m_last;
    QLabel* m_pageLabel;
    QComboBox* m_zoomBox;
    QToolButton* m_print;
    QToolButton* m_export;
    QScrollArea* m_scroll;
    PageWidget* m_pageWidget;

    void refresh();
};

} // namespace platform::report
