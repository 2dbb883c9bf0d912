/*
 * Reads a result page layout record and turns it into page geometry. readAlignment calls the
 * layout procedure for mode, department and request, then fills each AlignmentRecord member named
 * in kFields through its member pointer and notes each field it cannot read. previewGeometry and
 * printGeometry build the page box from the margins, the paper and the D adjustments. areasOf then
 * places twelve areas against that box and against a top and a bottom line. The print geometry
 * also subtracts the printer's physical offsets and has a GLOM-specific left edge.
 */
#include "PrintAlignment.h"

#include <db/Connection.h>
#include <department/Site.h>
#include <hospital/names/Databases.h>

#include <cmath>

namespace results::printing {

namespace {

// Pairs a result column name with the int member it fills, so one loop reads every field.
struct Field {
    const char* name;
    int AlignmentRecord::*member;
};

// Each name is looked up exactly as written; a name the result does not carry lands in unreadable.
const Field kFields[] = {
    {"DLeftMargin", &AlignmentRecord::DLeftMargin},
    {"DTopMargin", &AlignmentRecord::DTopMargin},
    {"DRightMargin", &AlignmentRecord::DRightMargin},
    {"DBottomMargin", &AlignmentRecord::DBottomMargin},
    {"BodyLeftMargin", &AlignmentRecord::BodyLeftMargin},
    {"BodyTopMargin", &AlignmentRecord::BodyTopMargin},
    {"BodyRightMargin", &AlignmentRecord::BodyRightMargin},
    {"BodyBottomMargin", &AlignmentRecord::BodyBottomMargin},
    {"HTop", &AlignmentRecord::HTop},
    {"HP1Top", &AlignmentRecord::HP1Top},
    {"HP1Right", &AlignmentRecord::HP1Right},
    {"HP2Top", &AlignmentRecord::HP2Top},
    {"HP2Left", &AlignmentRecord::HP2Left},
    {"HP2Right", &AlignmentRecord::HP2Right},
    {"HPL1Top", &AlignmentRecord::HPL1Top},
    {"HPL1Bottom", &AlignmentRecord::HPL1Bottom},
    {"HPL1Left", &AlignmentRecord::HPL1Left},
    {"HPL1Right", &AlignmentRecord::HPL1Right},
    {"HPL2Top", &AlignmentRecord::HPL2Top},
    {"HPL2Left", &AlignmentRecord::HPL2Left},
    {"HPL2Right", &AlignmentRecord::HPL2Right},
    {"F1Top", &AlignmentRecord::F1Top},
    {"F1bottom", &AlignmentRecord::F1bottom},
    {"F2Top", &AlignmentRecord::F2Top},
    {"F2Right", &AlignmentRecord::F2Right},
    {"F3Top", &AlignmentRecord::F3Top},
    {"F3Left", &AlignmentRecord::F3Left},
    {"F4Top", &AlignmentRecord::F4Top},
    {"F4Bottom", &AlignmentRecord::F4Bottom},
    {"F5Top", &AlignmentRecord::F5Top},
    {"F6Top", &AlignmentRecord::F6Top},
};

// The areas hang from the page box's sides and from the top and bottom lines, which the page
// box's top and bottom adjustments do not move.
std::array<Edges, AreaCount> areasOf(const AlignmentRecord& a, const Edges& box, int topLine,
                                     int bottomLine, int bodyRight)
{
    std::array<Edges, AreaCount> r;
    // The body's right edge is passed in because the preview subtracts BodyRightMargin from the
    // box's right and printing adds it.
    r[Body] = {box.left - a.BodyLeftMargin, box.top - a.BodyTopMargin, bodyRight,
               box.bottom - a.BodyBottomMargin};
    r[Header] = {box.left, topLine - a.HTop, box.right, bottomLine};
    // Areas hang from the lines, not the box's top and bottom: with topLine 1440 and HP1Top 300,
    // Header2's top is 1740 whatever DTopMargin is.
    r[Header2] = {box.left, topLine + a.HP1Top, box.right - a.HP1Right, bottomLine};
    r[Header3] = {box.left + a.HP2Left, topLine + a.HP2Top, box.right - a.HP2Right, bottomLine};
    r[Logo1] = {box.left + a.HPL1Left, topLine - a.HPL1Top, box.right - a.HPL1Right,
                bottomLine - a.HPL1Bottom};
    r[Logo2] = {box.left + a.HPL2Left, topLine - a.HPL2Top, box.right - a.HPL2Right, bottomLine};
    r[Footer1] = {box.left, topLine + a.F1Top, box.right, bottomLine - a.F1bottom};
    r[Footer2] = {box.left, topLine + a.F2Top, box.right - a.F2Right, bottomLine};
    r[Footer3] = {box.left + a.F3Left, topLine + a.F3Top, box.right, bottomLine};
    r[Footer4] = {box.left, topLine + a.F4Top, box.right, bottomLine + a.F4Bottom};
    r[Footer5] = {box.left, topLine + a.F5Top, box.right, bottomLine};
    r[Footer6] = {box.left, topLine + a.F6Top, box.right, bottomLine};
    return r;
}

} // namespace

std::optional<AlignmentRecord> readAlignment(db::Connection& conn, const QString& mode,
                                             const QString& revenueId, const QString& requestNum)
{
    db::Recordset rs =
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_PrintResultAlignment"),
                  {mode, revenueId, requestNum});
    // With no row the caller has no layout and throws noLayout.
    if (rs.Eof())
        return std::nullopt;
    AlignmentRecord out;
    for (const Field& f : kFields) {
        const QString name = QString::fromLatin1(f.name);
        bool ok = false;
        double value = 0;
        // A missing column or a NULL leaves ok false, so the field is recorded as unreadable.
        if (rs.columnIndex(name) >= 0 && !rs.isNull(name))
            value = rs.value(name).toDouble(&ok);
        // Rejects NaN, infinity and magnitudes of 1e9 or more, which keeps the value within int
        // range; nearbyint rounds to the nearest value, so 12.6 gives 13, with ties going to even
        // under the default rounding mode.
        if (ok && std::isfinite(value) && std::abs(value) < 1e9)
            out.*f.member = static_cast<int>(std::nearbyint(value));
        else
            out.unreadable << name;
    }
    return out;
}

PageGeometry previewGeometry(const AlignmentRecord& a, const Margins& m, const Paper& paper)
{
    const int topLine = m.top;
    // With paper height 16838 and a bottom margin of 1440, bottomLine is 15398.
    const int bottomLine = paper.height - m.bottom;
    // With left margin 1440 and DLeftMargin 100 the box starts at 1340; DTopMargin and
    // DRightMargin push the top down and the right outward, while DBottomMargin pulls the bottom
    // up.
    const Edges box{m.left - a.DLeftMargin, m.top + a.DTopMargin,
                    paper.width - m.right + a.DRightMargin,
                    paper.height - m.bottom - a.DBottomMargin};
    PageGeometry g;
    g.pageBox = box;
    g.areas = areasOf(a, box, topLine, bottomLine, box.right - a.BodyRightMargin);
    // The page rectangle is the printable area, not the full paper.
    g.page = QRect(0, 0, paper.printableWidth, paper.printableHeight);
    return g;
}

PageGeometry printGeometry(const AlignmentRecord& a, const Margins& m, const Paper& paper,
                           const QString& siteCode)
{
    // Subtracting the physical offset turns the paper-edge margins into coordinates from the
    // printable area's origin: with top margin 1440 and offsetY 300, topLine is 1140.
    const int topLine = m.top - paper.offsetY;
    const int bottomLine = paper.height - m.bottom - paper.offsetY;
    // At site GLOM the box's left edge is DLeftMargin itself, ignoring the margin and the offset.
    const int left = department::atSite(siteCode, department::Site::GLOM)
                         ? a.DLeftMargin
                         : m.left - paper.offsetX - a.DLeftMargin;
    const Edges box{left, m.top - paper.offsetY + a.DTopMargin,
                    paper.width - m.right - paper.offsetX + a.DRightMargin,
                    paper.height - m.bottom - paper.offsetY - a.DBottomMargin};
    PageGeometry g;
    g.pageBox = box;
    // Printing adds BodyRightMargin to the box's right, where the preview subtracts it.
    g.areas = areasOf(a, box, topLine, bottomLine, box.right + a.BodyRightMargin);
    g.page = QRect(0, 0, paper.printableWidth, paper.printableHeight);
    return g;
}

} // namespace results::printing
