/*
 * Implements the report viewer widget: a tool row drives a scroll area that holds one PageWidget,
 * and that widget draws only the current page of the laid-out Document at the current scale.
 * viewReport() gets the Document from the Report and goes to page 0. The page buttons, showPage()
 * and zoom() change m_page or m_zoom and then call refresh(), which updates the buttons and the
 * page label and passes document, page and pixelsPerTwip() to the PageWidget. m_page counts from
 * 0, with -1 for nothing shown, while public page numbers count from 1.
 */
#include "ReportView.h"

#include "Document.h"
#include "Report.h"

#include <platform/runtime/Error.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace platform::report {

// Draws one page of a laid-out report at a scale.
class PageWidget : public QWidget {
public:
    explicit PageWidget(QWidget* parent) : QWidget(parent) { setAutoFillBackground(false); }

    // Sizes the widget to the page at this scale, never below 1 by 1 pixel, and schedules a
    // repaint. Example: a 12240 by 15840 twip page at 96 logical dpi and 100% (96/1440 pixels per
    // twip) gives 816 by 1056 pixels.
    void display(std::shared_ptr<const Document> doc, int page, double pixelsPerTwip)
    {
        m_doc = std::move(doc);
        m_page = page;
        m_scale = pixelsPerTwip;
        const QSize size = m_doc ? m_doc->pageSize() : QSize();
        setFixedSize(qMax(1, qRound(size.width() * m_scale)),
                     qMax(1, qRound(size.height() * m_scale)));
        QWidget::update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        // With no document or with page -1, only the white fill shows.
        if (!m_doc || m_page < 0)
            return;
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(m_scale, m_scale);
        try {
            m_doc->paintPage(p, m_page);
        } catch (const Error& e) {
            // A field that fails while drawing cannot throw out of a paint event: the page shows
            // the error instead.
            p.resetTransform();
            // The transform has just been reset, so this draws in pixels: the message wraps inside
            // an 8 pixel inset.
            p.setPen(Qt::red);
            p.drawText(rect().adjusted(8, 8, -8, -8), Qt::TextWordWrap, e.Description());
        }
    }

private:
    std::shared_ptr<const Document> m_doc;
    int m_page = -1;
    double m_scale = 1;
};

namespace {

QToolButton* toolButton(QWidget* parent, const QString& text, const QString& tip)
{
    auto* b = new QToolButton(parent);
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

} // namespace

ReportView::ReportView(QWidget* parent) : QWidget(parent)
{
    m_first = toolButton(this, QStringLiteral("|<"), tr("First page"));
    m_previous = toolButton(this, QStringLiteral("<"), tr("Previous page"));
    m_next = toolButton(this, QStringLiteral(">"), tr("Next page"));
    m_last = toolButton(this, QStringLiteral(">|"), tr("Last page"));
    m_pageLabel = new QLabel(this);
    m_zoomBox = new QComboBox(this);
    // Each item's data is its zoom level (1 and 2 for the fits, otherwise the percentage), so
    // zoom() can find the item by level.
    m_zoomBox->addItem(tr("Page width"), int(ZoomPageWidth));
    m_zoomBox->addItem(tr("Whole page"), int(ZoomWholePage));
    for (int percent : {25, 50, 75, 100, 150, 200, 400})
        m_zoomBox->addItem(QStringLiteral("%1%").arg(percent), percent);
    m_zoomBox->setCurrentIndex(m_zoomBox->findData(100));
    m_print = toolButton(this, tr("Print"), tr("Print the report"));
    m_export = toolButton(this, tr("Export"), tr("Export the report to a file"));

    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(2, 2, 2, 2);
    for (QWidget* w : std::initializer_list<QWidget*>{m_first, m_previous, m_pageLabel, m_next,
                                                      m_last, m_zoomBox, m_print, m_export})
        tools->addWidget(w);
    tools->addStretch();

    m_scroll = new QScrollArea(this);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_pageWidget = new PageWidget(m_scroll);
    m_scroll->setWidget(m_pageWidget);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(tools);
    layout->addWidget(m_scroll, 1);

    connect(m_first, &QToolButton::clicked, this, &ReportView::showFirstPage);
    connect(m_previous, &QToolButton::clicked, this, &ReportView::showPreviousPage);
    connect(m_next, &QToolButton::clicked, this, &ReportView::showNextPage);
    connect(m_last, &QToolButton::clicked, this, &ReportView::showLastPage);
    connect(m_print, &QToolButton::clicked, this, &ReportView::printClicked);
    connect(m_export, &QToolButton::clicked, this, &ReportView::exportClicked);
    // activated fires only when the user picks an item, so the setCurrentIndex() call inside
    // zoom() does not loop back here.
    connect(m_zoomBox, &QComboBox::activated, this,
            [this](int index) { zoom(m_zoomBox->itemData(index).toInt()); });
    // There is no document yet, so this disables every page, print and export button.
    refresh();
}

ReportView::~ReportView() = default;

QWidget* ReportView::pageWidget() const
{
    return m_pageWidget;
}

void ReportView::setReportSource(Report* report)
{
    m_report = report;
    m_document.reset();
    m_page = -1;
    refresh();
}

// The page is 0 if the new document has pages, else -1; pageChanged is sent even when the number
// did not change.
void ReportView::viewReport()
{
    m_document.reset();
    m_page = -1;
    if (m_report) {
        m_document = m_report->document();
        m_page = m_document->pageCount() > 0 ? 0 : -1;
    }
    refresh();
    emit pageChanged(currentPage());
}

int ReportView::pageCount() const
{
    return m_document ? m_document->pageCount() : 0;
}

// With 5 pages, showPage(0) goes to page 1 and showPage(9) to page 5. It does nothing and sends no
// signal when there is no document, there are no pages, or the target page is already shown; a
// newly shown page starts scrolled to the top.
void ReportView::showPage(int number)
{
    if (!m_document || pageCount() == 0)
        return;
    const int page = qBound(0, number - 1, pageCount() - 1);
    if (page == m_page)
        return;
    m_page = page;
    refresh();
    m_scroll->verticalScrollBar()->setValue(0);
    emit pageChanged(currentPage());
}

void ReportView::showFirstPage()
{
    showPage(1);
}

void ReportView::showLastPage()
{
    showPage(pageCount());
}

void ReportView::showNextPage()
{
    showPage(currentPage() + 1);
}

void ReportView::showPreviousPage()
{
    showPage(currentPage() - 1);
}

QString ReportView::pageText() const
{
    return pageCount() ? tr("Page %1 of %2").arg(currentPage()).arg(pageCount()) : QString();
}

void ReportView::zoom(int level)
{
    // Levels 1 and 2 pass unchanged; any other level is a percentage clamped to 25..400, so 10
    // becomes 25 and 500 becomes 400.
    if (level != ZoomPageWidth && level != ZoomWholePage)
        level = qBound(25, level, 400);
    m_zoom = level;
    const int index = m_zoomBox->findData(level);
    if (index >= 0)
        m_zoomBox->setCurrentIndex(index);
    else
        m_zoomBox->setEditText(QStringLiteral("%1%").arg(level));
    refresh();
}

double ReportView::pixelsPerTwip() const
{
    // logicalDpiX()/1440 is the 100% scale, and percentages scale it. A fit mode with no document
    // falls back to 100%, since there is no page to fit.
    const double actual = logicalDpiX() / 1440.0;
    if (!m_document || (m_zoom != ZoomPageWidth && m_zoom != ZoomWholePage))
        return actual * (m_zoom == ZoomPageWidth || m_zoom == ZoomWholePage ? 100 : m_zoom) / 100.0;
    const QSize page = m_document->pageSize();
    // Example: an 820 pixel wide viewport leaves 816, so a 12240 twip page fits its width at about
    // 0.0667; whole page takes the smaller of the width and height ratios. The 0.001 floor keeps
    // the scale positive on a tiny viewport.
    const QSize room = m_scroll->viewport()->size() - QSize(4, 4);
    const double byWidth = double(room.width()) / page.width();
    if (m_zoom == ZoomPageWidth)
        return qMax(0.001, byWidth);
    return qMax(0.001, qMin(byWidth, double(room.height()) / page.height()));
}

void ReportView::setPrintButtonVisible(bool visible)
{
    m_print->setVisible(visible);
}

bool ReportView::printButtonVisible() const
{
    // isHidden() follows setPrintButtonVisible() even while the view itself is not shown.
    return !m_print->isHidden();
}

void ReportView::setExportButtonVisible(bool visible)
{
    m_export->setVisible(visible);
}

bool ReportView::exportButtonVisible() const
{
    return !m_export->isHidden();
}

void ReportView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Only the fit modes depend on the viewport size, so only they need a new scale after a
    // resize.
    if (m_zoom == ZoomPageWidth || m_zoom == ZoomWholePage)
        refresh();
}

void ReportView::refresh()
{
    const int pages = pageCount();
    // First and Previous need a page before the current one; Next and Last need one after it,
    // which also rules out page -1.
    m_first->setEnabled(m_page > 0);
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page >= 0 && m_page < pages - 1);
    m_last->setEnabled(m_page >= 0 && m_page < pages - 1);
    m_print->setEnabled(m_document != nullptr);
    m_export->setEnabled(m_document != nullptr);
    m_pageLabel->setText(pageText());
    m_pageWidget->display(m_document, m_page, pixelsPerTwip());
}

} // namespace platform::report
