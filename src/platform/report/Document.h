#pragma once

#include "DataSource.h"
#include "Template.h"

#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QMap>
#include <QSize>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;

namespace platform::report {

class Report;

// One section printed once: which row it shows and which rows its aggregates fold.
struct Band {
    const Section* section = nullptr;
    int row = -1;       // position in the sorted rows; -1 for none
    int scopeBegin = 0; // rows [scopeBegin, scopeEnd) of the section's group or the report
    int scopeEnd = 0;
    int y = 0; // top on the page, twips
    int height = 0;
};

struct Page {
    std::vector<Band> bands;
};

// The rows of one run, sorted and grouped, with the values the expressions read.
struct RunData {
    DataTable table;
    std::vector<int> order; // sorted position -> row of the table
    // Per group level, per sorted position: the position where that row's group begins.
    std::vector<std::vector<int>> groupStarts;
    QList<DataTable> lookups; // named queries, first row read as Name.Column
    QStringList lookupNames;
    QVariantList parameters;
    QMap<QString, QString> texts;
    QDateTime printTime;
    QString folder; // of the template, for picture files
    QString database;
};

// A laid-out report: the pages, counted without drawing them. A page is drawn only when asked,
// so the first page of a long report shows at once.
class Document {
public:
    // Runs the report's data and lays it out; throws platform::Error.
    static std::shared_ptr<Document> build(Report& report);

    int pageCount() const { return int(m_laid->pages.size()); }
    // Page size in twips, orientation applied.
    QSize pageSize() const { return m_pageSize; }
    const Template& definition() const { return *m_template; }

    // Draws page `index` (from 0) with the painter in twips: (0,0) is the page's top-left corner.
    void paintPage(QPainter& painter, int index) const;
    // Draws page `index` filling the device at its resolution.
    void paintPage(QPaintDevice& device, int index) const;

    // The sections in printing order (no page headers and footers), for export.
    std::vector<Band> flowBands() const;
    // The first page's page header band, if any.
    std::vector<Band> firstPageHeader() const;
    // The value of a field or text object in a band (page-dependent fields read page 1).
    QVariant objectValue(const ReportObject& object, const Band& band) const;
    bool isVisible(const ReportObject& object, const Band& band) const;

    // Height of the report's flowing content (sub-reports are drawn this way).
    int flowHeight() const;
    void paintFlow(QPainter& painter) const;

    // A copy that draws the same pages with caches of its own (fonts, pictures), for drawing
    // pages on another thread.
    std::shared_ptr<Document> clone() const;

    ~Document();

private:
    Document() = default;
    friend class Layout;
    friend class Context;

    // What the run laid out: shared by the copies clone() makes, never changed once built.
    struct Laid {
        RunData data;
        std::vector<Page> pages;
        std::vector<Band> flow;              // every band in order, y relative to the flow
        QHash<const Section*, bool> growing; // sections with growing objects or sub-reports
    };

    std::shared_ptr<const Template> m_template;
    std::shared_ptr<Laid> m_laid = std::make_shared<Laid>();
    QSize m_pageSize;
    // Sub-reports, drawn in their own flow; keyed by their template.
    QHash<const Template*, std::shared_ptr<Document>> m_subreports;
    mutable QHash<QString, QImage> m_pictures;
    struct TextStyle;
    mutable QHash<const ReportObject*, std::shared_ptr<const TextStyle>> m_styles;
    const TextStyle& style(const ReportObject& object) const;
    void drawText(QPainter& painter, const ReportObject& object, const QRect& at,
                  const QString& text) const;

    void paintBand(QPainter& painter, const Band& band, int page) const;
    int objectHeight(const ReportObject& object, const Band& band, int page) const;
    // Each object's rectangle in its band once growing objects have grown and pushed the objects
    // below them down.
    std::vector<QRect> placeObjects(const Section& section, const Band& band, int page) const;
    QImage picture(const ReportObject& object, const Band& band, int page) const;
};

} // namespace platform::report
