#pragma once

#include <QImage>
#include <QRect>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class QTextDocument;

// Rendering a range of a rich text into a rectangle of a page, a page at a time: the old
// control's "format range". Positions are those of TextPositions.
namespace platform::richtext {

class PageFormatter {
public:
    explicit PageFormatter(const QTextDocument& doc);
    ~PageFormatter();
    PageFormatter(const PageFormatter&) = delete;
    PageFormatter& operator=(const PageFormatter&) = delete;

    // Lays the characters from `first` up to `last` (exclusive; -1 the end of the text) out in
    // whole lines (a table row counts as one line) into `area`, in twips, and answers the
    // position after the last character that fitted. With a painter it also draws them; the
    // painter's coordinates must be twips (see useTwips). Measuring and drawing lay out alike.
    // The first line always goes on (cut at the bottom when taller than the area) unless the
    // area is empty, so that paging by repeated calls covers every character exactly once; a
    // paragraph that must begin a page ends the range before it. An empty or inverted area
    // places nothing and answers `first`.
    int formatRange(QPainter* painter, const QRect& area, int first, int last = -1);

    // Frees the layout kept between calls (the old control's format range with no range).
    void release();

private:
    struct Unit {
        double top = 0, bottom = 0;
        int docStart = 0, docEnd = 0;
        bool breakBefore = false;
    };
    void layout(int widthTwips);

    const QTextDocument& m_doc;
    std::unique_ptr<QTextDocument> m_copy;
    QImage m_device;
    int m_revision = -1;
    int m_width = -1;
    std::vector<Unit> m_units;
};

// Scales the painter so that one unit is one twip of its device.
void useTwips(QPainter& painter);

} // namespace platform::richtext
