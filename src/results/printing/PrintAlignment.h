#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace db {
class Connection;
}

// Where the twelve areas of a printed result go on a page: the stored layout record (one per
// engine, department and request) and the page geometry the preview and the direct printing
// derive from it. Every length is twips.
namespace results::printing {

// The error number of a page layout that cannot place a result: no layout record, or an area
// that takes no character of the text it must carry on.
constexpr long errNoPageLayout = -2147221504 + 1004;

// The twelve areas, in the order the engines receive them.
enum Area {
    Body,
    Header,
    Footer1,
    Footer2,
    Footer3,
    Footer4,
    Footer5,
    Footer6,
    Header2,
    Header3,
    Logo1,
    Logo2,
    AreaCount
};

// The engines' modes of the layout record.
inline const QString kPreviewMode = QStringLiteral("0");
inline const QString kPrintMode = QStringLiteral("1");

// One row of spRadio_PrintResultAlignment: 31 lengths read by name.
struct AlignmentRecord {
    int DLeftMargin = 0, DTopMargin = 0, DRightMargin = 0, DBottomMargin = 0;
    int BodyLeftMargin = 0, BodyTopMargin = 0, BodyRightMargin = 0, BodyBottomMargin = 0;
    int HTop = 0;
    int HP1Top = 0, HP1Right = 0;
    int HP2Top = 0, HP2Left = 0, HP2Right = 0;
    int HPL1Top = 0, HPL1Bottom = 0, HPL1Left = 0, HPL1Right = 0;
    int HPL2Top = 0, HPL2Left = 0, HPL2Right = 0;
    int F1Top = 0, F1bottom = 0;
    int F2Top = 0, F2Right = 0;
    int F3Top = 0, F3Left = 0;
    int F4Top = 0, F4Bottom = 0;
    int F5Top = 0;
    int F6Top = 0;
    // Fields the row lacks or holds no number in; each stays 0.
    QStringList unreadable;
};

// The layout record of an engine (kPreviewMode or kPrintMode) for the request; nullopt when the
// procedure answers no row. Numbers are rounded to whole twips, halves to even.
std::optional<AlignmentRecord> readAlignment(db::Connection& conn, const QString& mode,
                                             const QString& revenueId, const QString& requestNum);

// The four base margins the callers give (left, top, right, bottom).
struct Margins {
    int left = 1400, top = 1400, right = 1400, bottom = 1400;
};

// An area's rectangle by its edges; `rect()` is empty when inverted.
struct Edges {
    int left = 0, top = 0, right = 0, bottom = 0;
    QRect rect() const { return QRect(left, top, right - left, bottom - top); }
    bool operator==(const Edges&) const = default;
};

struct PageGeometry {
    Edges pageBox;
    std::array<Edges, AreaCount> areas;
    // The page rectangle every area is laid out against: (0, 0, printable width and height).
    QRect page;
};

// The paper as the printer reports it.
struct Paper {
    int width = 0, height = 0;                   // the whole paper
    int printableWidth = 0, printableHeight = 0; // whole twips
    int offsetX = 0, offsetY = 0;                // where the printable area begins, twips
};

// The preview's geometry: positions on the paper, no allowance for the printer's margins.
PageGeometry previewGeometry(const AlignmentRecord& a, const Margins& m, const Paper& paper);
// The direct printing's geometry: positions relative to the printable area; at site GLOM the
// page box's left edge is DLeftMargin itself; the body's right edge adds BodyRightMargin.
PageGeometry printGeometry(const AlignmentRecord& a, const Margins& m, const Paper& paper,
                           const QString& siteCode);

} // namespace results::printing
