/*
 * Serialises a QTextDocument as RTF text. Writer walks the root frame recursively, writing
 * paragraphs, tables and pictures into m_body. While it does so it collects fonts and colours into
 * lists the first time each is used. run() then prepends the header with the font and colour
 * tables, because their indexes are known only after the walk. Character formatting is written as
 * differences against m_cur, the last state written. m_delim tracks whether the last control word
 * still needs a space before literal text. The range overload copies the selection into a
 * temporary document but keeps the original as the source of image resources.
 */
#include "RtfWriter.h"

#include "Codepage1252.h"
#include "RtfFormat.h"

#include <QBuffer>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <cmath>

namespace platform::richtext {

namespace {

// The character formatting last written, compared field by field so that only changes are emitted.
// size is in half-points, so 24 means 12 pt, which is also RTF's default. font is -1 until the
// first run, so the first run always writes \f. color and highlight 0 mean the empty first
// colour-table entry. vertical is 1 for superscript and -1 for subscript. underline holds a
// control word without its backslash, and is empty for none.
struct CharState {
    int font = -1;
    int size = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    QString underline;
    int vertical = 0;
    int offset = 0;
    int color = 0;
    int highlight = 0;
};

int twips(double pixels)
{
    return pixelsToTwips(pixels);
}

class Writer {
public:
    Writer(const QTextDocument& doc, const QTextDocument& resources)
        : m_doc(doc), m_resources(resources)
    {
        m_body.reserve(doc.characterCount() * 2 + 256);
    }

    QString run();

private:
    void frame(QTextFrame* frame);
    void block(const QTextBlock& block, bool inTable);
    void table(QTextTable* table);
    void paragraphProperties(const QTextBlock& block, bool inTable);
    void charFormat(const QTextCharFormat& f);
    void picture(const QTextImageFormat& f);
    void text(const QString& s);
    void word(const char* w) { word(QLatin1String(w)); }
    // Writes "\name" and sets m_delim. The numeric overload appends the number directly, so
    // word("fs", 20) gives "\fs20".
    void word(QLatin1String w)
    {
        m_body += QLatin1Char('\\');
        m_body += w;
        m_delim = true;
    }
    void word(QLatin1String w, long long n)
    {
        word(w);
        m_body += QString::number(n);
    }
    int fontIndex(const QString& family);
    int colorIndex(const QColor& c);

    const QTextDocument& m_doc;
    const QTextDocument& m_resources;
    QString m_body;
    // True right after a control word, so that text() puts one space before the next literal
    // character. Control symbols such as "\{" and "\~", and line ends, clear it because they need
    // no delimiter.
    bool m_delim = false;
    CharState m_cur;
    QStringList m_fonts;
    // Colour-table entries without the leading empty one. colorIndex returns position + 1 because
    // index 0 is the auto colour, written as the lone ";" after \colortbl.
    QList<QColor> m_colors;
    // Index of "Symbol" in the font table. It is added only when the first bullet list is written.
    int m_symbolFont = -1;
};

// Family names are compared exactly. A new name is appended, and its list position is its \fN
// number in the font table.
int Writer::fontIndex(const QString& family)
{
    const int i = int(m_fonts.indexOf(family));
    if (i >= 0)
        return i;
    m_fonts.append(family);
    return int(m_fonts.size()) - 1;
}

// Colours are matched by rgb(), so alpha is ignored and equal RGB values share one entry. The
// first distinct colour gets 1, the next 2, and so on.
int Writer::colorIndex(const QColor& c)
{
    const QRgb rgb = c.rgb();
    for (int i = 0; i < m_colors.size(); ++i)
        if (m_colors[i].rgb() == rgb)
            return i + 1;
    m_colors.append(c);
    return int(m_colors.size());
}

void Writer::text(const QString& s)
{
    for (const QChar ch : s) {
        const char16_t u = ch.unicode();
        // Backslash and braces become control symbols ("\{"), which end themselves, so no space is
        // owed afterwards.
        if (u == '\\' || u == '{' || u == '}') {
            m_body += QLatin1Char('\\');
            m_body += ch;
            m_delim = false;
            continue;
        }
        if (u == '\t') {
            word("tab");
            continue;
        }
        if (u == QChar::LineSeparator) {
            word("line");
            continue;
        }
        if (u == 0x00A0) {
            m_body += QLatin1String("\\~");
            m_delim = false;
            continue;
        }
        // Object replacement characters are skipped because pictures are written by picture().
        // Other control characters and paragraph separators are skipped as well; paragraph marks
        // come from block() and frame().
        if (u == QChar::ObjectReplacementCharacter || u < 0x20 || u == QChar::ParagraphSeparator)
            continue;
        // The space goes only between a control word and a literal character. An RTF reader takes
        // one such space as the word's delimiter and drops it.
        if (m_delim) {
            m_body += QLatin1Char(' ');
            m_delim = false;
        }
        if (u < 0x80) {
            m_body += ch;
            continue;
        }
        const int b = toCp1252(ch);
        if (b >= 0) {
            static const char hex[] = "0123456789abcdef";
            m_body += QLatin1String("\\'");
            m_body += QLatin1Char(hex[b >> 4]);
            m_body += QLatin1Char(hex[b & 15]);
        } else {
            m_body += QLatin1String("\\u");
            m_body += QString::number(u > 32767 ? int(u) - 65536 : int(u));
            m_body += QLatin1Char('?');
        }
    }
}

// Fills everything but font, color and highlight, which charFormat sets. The size falls back to
// the document font and is doubled and rounded, so 10.5 pt becomes 21. Bold means DemiBold weight
// or heavier. A stored prop::UnderlineKind word takes precedence over the Qt underline style.
// fontUnderline alone, with no style, gives plain "ul".
CharState stateOf(const QTextCharFormat& f, const QTextDocument& doc)
{
    CharState s;
    const double size = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                                  : doc.defaultFont().pointSizeF();
    s.size = int(std::lround(size * 2));
    s.bold = f.fontWeight() >= QFont::DemiBold;
    s.italic = f.fontItalic();
    s.strike = f.fontStrikeOut();
    const auto ul = f.underlineStyle();
    if (ul != QTextCharFormat::NoUnderline || f.fontUnderline()) {
        s.underline = f.property(prop::UnderlineKind).toString();
        if (s.underline.isEmpty()) {
            switch (ul) {
            case QTextCharFormat::DotLine:
                s.underline = QStringLiteral("uld");
                break;
            case QTextCharFormat::DashUnderline:
                s.underline = QStringLiteral("uldash");
                break;
            case QTextCharFormat::DashDotLine:
                s.underline = QStringLiteral("uldashd");
                break;
            case QTextCharFormat::DashDotDotLine:
                s.underline = QStringLiteral("uldashdd");
                break;
            case QTextCharFormat::WaveUnderline:
                s.underline = QStringLiteral("ulwave");
                break;
            default:
                s.underline = QStringLiteral("ul");
                break;
            }
        }
    }
    if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        s.vertical = 1;
    else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
        s.vertical = -1;
    s.offset = f.property(prop::CharOffset).toInt();
    return s;
}

// Only fields that differ from m_cur are written, so runs with equal formats add no control words.
// A run with no foreground brush keeps color 0, so going back from a coloured run writes "\cf0".
// The font is the first listed family, or the document's default family.
void Writer::charFormat(const QTextCharFormat& f)
{
    CharState s = stateOf(f, m_doc);
    const QStringList families = f.fontFamilies().toStringList();
    s.font = fontIndex(families.isEmpty() ? m_doc.defaultFont().family() : families.first());
    if (f.foreground().style() != Qt::NoBrush)
        s.color = colorIndex(f.foreground().color());
    if (f.background().style() != Qt::NoBrush)
        s.highlight = colorIndex(f.background().color());

    if (s.font != m_cur.font)
        word(QLatin1String("f"), s.font);
    if (s.size != m_cur.size)
        word(QLatin1String("fs"), s.size);
    if (s.bold != m_cur.bold)
        word(s.bold ? "b" : "b0");
    if (s.italic != m_cur.italic)
        word(s.italic ? "i" : "i0");
    if (s.strike != m_cur.strike)
        word(s.strike ? "strike" : "strike0");
    if (s.underline != m_cur.underline) {
        if (s.underline.isEmpty())
            word("ulnone");
        else
            word(QLatin1String(s.underline.toLatin1()));
    }
    if (s.vertical != m_cur.vertical)
        word(s.vertical > 0 ? "super" : s.vertical < 0 ? "sub" : "nosupersub");
    if (s.offset != m_cur.offset) {
        if (s.offset >= 0)
            word(QLatin1String("up"), s.offset);
        else
            word(QLatin1String("dn"), -s.offset);
    }
    if (s.color != m_cur.color)
        word(QLatin1String("cf"), s.color);
    if (s.highlight != m_cur.highlight)
        word(QLatin1String("highlight"), s.highlight);
    m_cur = s;
}

// Picture bytes and header words stored on the format (from reading) are written back unchanged
// when both are present. Otherwise the image is fetched by name from m_resources and re-encoded as
// PNG, using a 1×1 image when none is found. The goal size always comes from the format's width
// and height in twips, and the data is written as hex.
void Writer::picture(const QTextImageFormat& f)
{
    const QByteArray data = f.property(prop::PictureData).toByteArray();
    QString words = f.property(prop::PictureWords).toString();
    QByteArray bytes = data;
    if (bytes.isEmpty() || words.isEmpty()) {
        const QVariant res = m_resources.resource(QTextDocument::ImageResource, QUrl(f.name()));
        QImage img = res.value<QImage>();
        if (img.isNull())
            img = QImage(QSize(1, 1), QImage::Format_RGB32);
        bytes.clear();
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "PNG");
        words = QStringLiteral("\\pngblip\\picw%1\\pich%2").arg(img.width()).arg(img.height());
    }
    if (m_delim)
        m_body += QLatin1Char(' ');
    m_body += QLatin1String("{\\pict");
    m_body += words;
    m_body +=
        QStringLiteral("\\picwgoal%1\\pichgoal%2 ").arg(twips(f.width())).arg(twips(f.height()));
    m_body += QLatin1String(bytes.toHex());
    m_body += QLatin1Char('}');
    m_delim = false;
}

// \pard resets the paragraph first, so nothing carries over from the previous paragraph; after it
// only non-default values follow. Lists use \pn paragraph numbering with a \pntext group holding
// the visible number or bullet. All three bullet styles write the same Symbol-font character.
void Writer::paragraphProperties(const QTextBlock& b, bool inTable)
{
    const QTextBlockFormat f = b.blockFormat();
    word("pard");
    if (inTable)
        word("intbl");
    if (QTextList* list = b.textList()) {
        const auto style = list->format().style();
        if (style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
            style == QTextListFormat::ListSquare) {
            if (m_symbolFont < 0)
                m_symbolFont = fontIndex(QStringLiteral("Symbol"));
            m_body += QStringLiteral("{\\pntext\\f%1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf%1\\pnindent0"
                                     "{\\pntxtb\\'b7}}")
                          .arg(m_symbolFont);
        } else {
            const char* kind = "pndec";
            switch (style) {
            case QTextListFormat::ListLowerAlpha:
                kind = "pnlcltr";
                break;
            case QTextListFormat::ListUpperAlpha:
                kind = "pnucltr";
                break;
            case QTextListFormat::ListLowerRoman:
                kind = "pnlcrm";
                break;
            case QTextListFormat::ListUpperRoman:
                kind = "pnucrm";
                break;
            default:
                break;
            }
            // The visible text is Qt's own item text for this block. The start number is
            // prop::ListStart when the list has it, else 1.
            m_body +=
                QStringLiteral("{\\pntext %1\\tab}{\\*\\pn\\pnlvlbody\\pnindent0\\pnstart%2\\%3"
                               "{\\pntxta.}}")
                    .arg(list->itemText(b),
                         QString::number(list->format().hasProperty(prop::ListStart)
                                             ? list->format().intProperty(prop::ListStart)
                                             : 1),
                         QLatin1String(kind));
        }
        m_delim = false;
    }
    // Right is tested before centre and justify. Left alignment writes nothing because it is the
    // RTF default.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    if (a & Qt::AlignRight)
        word("qr");
    else if (a & Qt::AlignHCenter)
        word("qc");
    else if (a & Qt::AlignJustify)
        word("qj");
    // Margins are converted to twips and written only when they are non-zero after rounding.
    if (twips(f.leftMargin()))
        word(QLatin1String("li"), twips(f.leftMargin()));
    if (twips(f.rightMargin()))
        word(QLatin1String("ri"), twips(f.rightMargin()));
    // A stored prop::ListFirstIndent is written as it is, in place of the block's text indent.
    const int fi = f.hasProperty(prop::ListFirstIndent) ? f.intProperty(prop::ListFirstIndent)
                                                        : twips(f.textIndent());
    if (fi)
        word(QLatin1String("fi"), fi);
    if (twips(f.topMargin()))
        word(QLatin1String("sb"), twips(f.topMargin()));
    if (twips(f.bottomMargin()))
        word(QLatin1String("sa"), twips(f.bottomMargin()));
    // Stored \sl and \slmult values are written back as read. Otherwise a proportional height of
    // p% becomes sl = p × 240 / 100 with \slmult1, e.g. 150% gives "\sl360\slmult1", and 100%
    // writes nothing. A fixed height is a negative \sl and a minimum height a positive one, both
    // with \slmult0.
    if (f.hasProperty(prop::LineSpacing)) {
        word(QLatin1String("sl"), f.intProperty(prop::LineSpacing));
        word(QLatin1String("slmult"), f.intProperty(prop::LineSpacingMultiple));
    } else if (f.lineHeightType() == QTextBlockFormat::ProportionalHeight &&
               std::lround(f.lineHeight()) != 100) {
        word(QLatin1String("sl"), std::lround(f.lineHeight() * 240 / 100));
        word("slmult1");
    } else if (f.lineHeightType() == QTextBlockFormat::FixedHeight) {
        word(QLatin1String("sl"), -twips(f.lineHeight()));
        word("slmult0");
    } else if (f.lineHeightType() == QTextBlockFormat::MinimumHeight) {
        word(QLatin1String("sl"), twips(f.lineHeight()));
        word("slmult0");
    }
    const QList<QTextOption::Tab> tabs = f.tabPositions();
    const QStringList leaders = f.property(prop::TabLeaders).toStringList();
    // For each stop the kind comes first, then the leader at the same index in prop::TabLeaders,
    // then \tx, because \tx ends the stop's definition. Left stops write no kind word.
    for (int i = 0; i < tabs.size(); ++i) {
        switch (tabs[i].type) {
        case QTextOption::RightTab:
            word("tqr");
            break;
        case QTextOption::CenterTab:
            word("tqc");
            break;
        case QTextOption::DelimiterTab:
            word("tqdec");
            break;
        default:
            break;
        }
        if (i < leaders.size() && !leaders[i].isEmpty())
            word(QLatin1String(("tl" + leaders[i]).toLatin1()));
        word(QLatin1String("tx"), twips(tabs[i].position));
    }
    if (f.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        word("page");
}

// Writes paragraph properties, then each fragment under its own character format. An image
// fragment holds one object replacement character per picture, so one picture is written per
// character.
void Writer::block(const QTextBlock& b, bool inTable)
{
    paragraphProperties(b, inTable);
    bool any = false;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (!frag.isValid())
            continue;
        const QTextCharFormat f = frag.charFormat();
        charFormat(f);
        any = true;
        if (f.isImageFormat()) {
            const QString t = frag.text();
            for (int i = 0; i < t.size(); ++i)
                picture(f.toImageFormat());
        } else {
            text(frag.text());
        }
    }
    // the paragraph mark's format (the height of an empty paragraph), when it has one of its own
    QTextCharFormat mark = b.charFormat();
    // In a table cell the mark's format carries the cell's shading as its background. That shading
    // would otherwise come out as \highlight.
    if (inTable && mark.isTableCellFormat())
        mark.clearBackground(); // the cell's shading
    // The mark's format is written when the paragraph has no fragments, so an empty line keeps its
    // height. It is also written when the mark has its own size or family.
    if (!any || mark.hasProperty(QTextFormat::FontPointSize) ||
        mark.hasProperty(QTextFormat::FontFamilies))
        charFormat(mark);
}

// RTF has no table object, so every row repeats a full \trowd definition followed by its cell
// contents. Column edges are computed once, in twips from left. Fixed widths are converted from
// pixels, and any other column gets 1440 twips. Stored prop::RowGap and prop::RowLeft values take
// precedence over the padding and margin.
void Writer::table(QTextTable* t)
{
    const QTextTableFormat tf = t->format();
    const int rows = t->rows();
    const int cols = t->columns();
    const int gap =
        tf.hasProperty(prop::RowGap) ? tf.intProperty(prop::RowGap) : twips(tf.cellPadding());
    const int left =
        tf.hasProperty(prop::RowLeft) ? tf.intProperty(prop::RowLeft) : twips(tf.leftMargin());
    const QList<QTextLength> widths = tf.columnWidthConstraints();
    std::vector<int> edges(cols + 1, left);
    double x = 0;
    for (int c = 0; c < cols; ++c) {
        const bool fixed = c < widths.size() && widths[c].type() == QTextLength::FixedLength;
        x += fixed ? widths[c].rawValue() * kTwipsPerPixel : 1440;
        edges[c + 1] = left + int(std::lround(x));
    }
    for (int r = 0; r < rows; ++r) {
        word("trowd");
        word(QLatin1String("trgaph"), gap);
        word(QLatin1String("trleft"), left);
        const Qt::Alignment a = tf.alignment() & Qt::AlignHorizontal_Mask;
        if (a & Qt::AlignHCenter)
            word("trqc");
        else if (a & Qt::AlignRight)
            word("trqr");
        // cell definitions
        for (int c = 0; c < cols;) {
            // cellAt returns the spanning cell for each covered column, and stepping by its span
            // writes one \cellx for a horizontally merged group. A cell whose top row is above r
            // is a vertical continuation (\clvmrg). The top cell of a vertical span gets \clvmgf.
            // Cells marked prop::Implicit are left out.
            const QTextTableCell cell = t->cellAt(r, c);
            const int span = std::max(1, cell.columnSpan());
            if (cell.format().hasProperty(prop::Implicit)) {
                c += span;
                continue;
            }
            const QTextTableCellFormat cf = cell.format().toTableCellFormat();
            if (cell.row() != r)
                word("clvmrg");
            else if (cell.rowSpan() > 1)
                word("clvmgf");
            if (cf.verticalAlignment() == QTextCharFormat::AlignMiddle)
                word("clvertalc");
            else if (cf.verticalAlignment() == QTextCharFormat::AlignBottom)
                word("clvertalb");
            // A side with zero or negative width writes nothing. Black, and a border without a
            // brush, write no \brdrcf.
            auto border = [&](const char* side, double w, const QBrush& brush) {
                if (w <= 0)
                    return;
                word(QLatin1String(side));
                word("brdrs");
                word(QLatin1String("brdrw"), twips(w));
                if (brush.style() != Qt::NoBrush && brush.color() != QColor(Qt::black))
                    word(QLatin1String("brdrcf"), colorIndex(brush.color()));
            };
            border("clbrdrt", cf.topBorder(), cf.topBorderBrush());
            border("clbrdrl", cf.leftBorder(), cf.leftBorderBrush());
            border("clbrdrb", cf.bottomBorder(), cf.bottomBorderBrush());
            border("clbrdrr", cf.rightBorder(), cf.rightBorderBrush());
            if (cf.background().style() != Qt::NoBrush)
                word(QLatin1String("clcbpat"), colorIndex(cf.background().color()));
            // std::min keeps a span that runs past the last column at the table's right edge.
            word(QLatin1String("cellx"), edges[std::min(c + span, cols)]);
            c += span;
        }
        // cell contents
        for (int c = 0; c < cols;) {
            const QTextTableCell cell = t->cellAt(r, c);
            const int span = std::max(1, cell.columnSpan());
            if (cell.format().hasProperty(prop::Implicit)) {
                c += span;
                continue;
            }
            // A vertical continuation cell gets an empty in-table paragraph, so that the number of
            // \cell words still matches the number of \cellx.
            if (cell.row() != r) {
                word("pard");
                word("intbl");
            } else {
                bool first = true;
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    const QTextBlock b = it.currentBlock();
                    if (!b.isValid())
                        continue;
                    // \par separates the paragraphs of a cell. The last one is closed by \cell
                    // instead.
                    if (!first)
                        word("par");
                    block(b, true);
                    first = false;
                }
            }
            word("cell");
            c += span;
        }
        word("row");
        // The line break only makes the text easier to read. It also delimits \row, so m_delim is
        // cleared.
        m_body += QLatin1String("\r\n");
        m_delim = false;
    }
}

// Visits a frame's children in order: tables through table(), nested frames recursively, and
// blocks through block(). Every block except the document's last block is followed by \par. Empty
// blocks carrying prop::Implicit are skipped unless they are the last block.
void Writer::frame(QTextFrame* f)
{
    const QTextBlock last = m_doc.lastBlock();
    for (auto it = f->begin(); !it.atEnd(); ++it) {
        if (QTextFrame* child = it.currentFrame()) {
            if (auto* t = qobject_cast<QTextTable*>(child))
                table(t);
            else
                frame(child);
            continue;
        }
        const QTextBlock b = it.currentBlock();
        if (!b.isValid())
            continue;
        const bool isLast = b == last;
        if (!isLast && b.length() == 1 && b.blockFormat().hasProperty(prop::Implicit))
            continue;
        block(b, false);
        if (!isLast) {
            word("par");
            m_body += QLatin1String("\r\n");
            m_delim = false;
        }
    }
}

// The body is written first because font and colour indexes are assigned during the walk. An empty
// font list gets the default family so that \deff0 names a real entry. \deftab is written only
// when it is positive and not 720.
QString Writer::run()
{
    frame(m_doc.rootFrame());
    if (m_fonts.isEmpty())
        m_fonts.append(m_doc.defaultFont().family());

    QString head = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033");
    const int tab = twips(m_doc.defaultTextOption().tabStopDistance());
    if (tab != 720 && tab > 0)
        head += QStringLiteral("\\deftab%1").arg(tab);
    head += QLatin1String("{\\fonttbl");
    for (int i = 0; i < m_fonts.size(); ++i) {
        const bool symbol = m_fonts[i] == QLatin1String("Symbol");
        head += QStringLiteral("{\\f%1\\fnil\\fcharset%2 ").arg(i).arg(symbol ? 2 : 0);
        // A fresh Writer escapes each name through text(), so braces or backslashes in a family
        // name cannot break the table. Symbol is marked with fcharset2 and every other font with
        // 0.
        Writer escape(m_doc, m_resources);
        escape.text(m_fonts[i]);
        head += escape.m_body;
        head += QLatin1String(";}");
    }
    head += QLatin1String("}\r\n");
    if (!m_colors.isEmpty()) {
        // The lone ";" is the empty entry 0 that colorIndex skips.
        head += QLatin1String("{\\colortbl ;");
        for (const QColor& c : m_colors)
            head += QStringLiteral("\\red%1\\green%2\\blue%3;")
                        .arg(c.red())
                        .arg(c.green())
                        .arg(c.blue());
        head += QLatin1String("}\r\n");
    }
    head += QLatin1String("\\viewkind4\\uc1");
    return head + m_body + QLatin1String("\r\n}");
}

} // namespace

QString writeRtf(const QTextDocument& doc)
{
    // The document is also the source of its own image resources.
    return Writer(doc, doc).run();
}

QString writeRtf(const QTextDocument& doc, int from, int to)
{
    // The cursor is only used to read the selection.
    QTextCursor c(const_cast<QTextDocument*>(&doc));
    // Both ends are clamped to [0, characterCount − 1]. A reversed range selects the same text.
    c.setPosition(std::clamp(from, 0, doc.characterCount() - 1));
    c.setPosition(std::clamp(to, 0, doc.characterCount() - 1), QTextCursor::KeepAnchor);
    QTextDocument part;
    // The default font is copied because stateOf and the font table fall back to it. Image
    // resources are still looked up in the original doc.
    part.setDefaultFont(doc.defaultFont());
    QTextCursor(&part).insertFragment(c.selection());
    return Writer(part, doc).run();
}

} // namespace platform::richtext
