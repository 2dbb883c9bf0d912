#pragma once

#include <QTextFormat>

// Units and format properties shared by the RTF reader, the writer and the page formatter.
// A document's lengths (indents, spacing, tab stops, column widths, picture sizes) are pixels
// at 96 per inch, so one pixel is exactly 15 twips; fonts keep their point sizes.
namespace platform::richtext {

constexpr double kTwipsPerPixel = 15.0;

inline double twipsToPixels(double twips)
{
    return twips / kTwipsPerPixel;
}
inline int pixelsToTwips(double pixels)
{
    const double t = pixels * kTwipsPerPixel;
    return static_cast<int>(t < 0 ? t - 0.5 : t + 0.5);
}

// Properties that keep what QTextFormat cannot say exactly, so that a text read and written
// again keeps its RTF.
namespace prop {
enum : int {
    // Character: the RTF underline kind ("ul", "uldb", "ulw", ...), when underlined.
    UnderlineKind = QTextFormat::UserProperty + 1,
    // Character: raised (+) or lowered (-) baseline in half-points (\up, \dn).
    CharOffset,
    // Paragraph: \sl and \slmult as read, so line spacing writes back as it came.
    LineSpacing,
    LineSpacingMultiple,
    // Paragraph: an empty paragraph the document needs before a table but the RTF did not have.
    Implicit,
    // Paragraph: list kind and numbering start (see ListKind).
    ListKind,
    ListStart,
    // Table: \trgaph, \trleft in twips.
    RowGap,
    RowLeft,
    // Image: the picture as read (bytes, the RTF words naming its kind and its own extent).
    PictureData,
    PictureWords,
    // Paragraph of a list: its first-line indent (\fi, twips). The list's number or bullet
    // stands in that hanging indent, so the text itself starts at the left indent.
    ListFirstIndent,
    // Paragraph: tab leaders per stop, in the order of the stops ("" none, "dot", "hyph", ...).
    TabLeaders,
    // Paragraph of a list made in the editor: its left and first-line indents (pixels) before it
    // joined the list, which it takes back when it leaves the list. Never written.
    IndentOutsideList,
};
} // namespace prop

// The list kinds of a paragraph, as RTF numbering names them.
enum class ListKind { None = 0, Bullet, Decimal, LowerLetter, UpperLetter, LowerRoman, UpperRoman };

} // namespace platform::richtext
