/*
 * Reads RTF text into a list of items: paragraphs, and tables of rows and cells. Along the way it
 * collects the fonts, colours, images and list definitions that the accessors return once parse()
 * has run. parse() walks the input one character at a time. Each brace pushes or pops a copy of
 * the current Group on m_stack, each control word is sent to the reader for the current group's
 * destination, and plain characters go to text(). Body text builds up in m_para as runs.
 * endParagraph, endCell and endRow then move finished paragraphs into cells, rows and tables in
 * m_items. A picture gathers its hex and \bin data until its group closes, and is then rendered
 * and inserted as a run.
 */
#include "RtfParser.h"

#include "Codepage1252.h"

#include <algorithm>
#include <atomic>
#include <cctype>

namespace platform::richtext::reading {

namespace {

// Maps a \levelnfc number to a list kind: 0 to 4 give the numbered kinds, 255 gives None, and any
// other value, such as 23, falls through to Bullet.
ListKind kindOfNfc(int nfc)
{
    switch (nfc) {
    case 0:
        return ListKind::Decimal;
    case 1:
        return ListKind::UpperRoman;
    case 2:
        return ListKind::LowerRoman;
    case 3:
        return ListKind::UpperLetter;
    case 4:
        return ListKind::LowerLetter;
    case 255:
        return ListKind::None;
    default:
        return ListKind::Bullet;
    }
}

// Only paragraphWord calls this, and only with tqr, tqc or tqdec, so the LeftTab fallback is not
// reached from there.
QTextOption::TabType tabKind(const QString& word)
{
    if (word == QLatin1String("tqr"))
        return QTextOption::RightTab;
    if (word == QLatin1String("tqc"))
        return QTextOption::CenterTab;
    if (word == QLatin1String("tqdec"))
        return QTextOption::DelimiterTab;
    return QTextOption::LeftTab;
}

} // namespace

// Returns true and sets dest for a word that opens a destination this parser reads or drops on
// purpose; on false, dest is left untouched.
bool Parser::knownDestination(const QString& w, Dest& dest) const
{
    // Built once; groups opened by these words become Skip, so all of their contents, nested
    // groups included, are thrown away.
    static const QStringList skipped = {
        QStringLiteral("stylesheet"),
        QStringLiteral("info"),
        QStringLiteral("header"),
        QStringLiteral("headerl"),
        QStringLiteral("headerr"),
        QStringLiteral("headerf"),
        QStringLiteral("footer"),
        QStringLiteral("footerl"),
        QStringLiteral("footerr"),
        QStringLiteral("footerf"),
        QStringLiteral("footnote"),
        QStringLiteral("annotation"),
        QStringLiteral("pntext"),
        QStringLiteral("listtext"),
        QStringLiteral("revtbl"),
        QStringLiteral("rsidtbl"),
        QStringLiteral("nonshppict"),
        QStringLiteral("objdata"),
        QStringLiteral("fldinst"),
        QStringLiteral("pntxta"),
        QStringLiteral("pntxtb"),
        QStringLiteral("xmlnstbl"),
        QStringLiteral("themedata"),
        QStringLiteral("txe"),
        QStringLiteral("colorschememapping"),
        QStringLiteral("latentstyles"),
        QStringLiteral("datastore"),
        QStringLiteral("filetbl"),
        QStringLiteral("leveltext"),
        QStringLiteral("levelnumbers"),
        QStringLiteral("listname"),
        QStringLiteral("bkmkstart"),
        QStringLiteral("bkmkend"),
        QStringLiteral("xe"),
        QStringLiteral("tc"),
        QStringLiteral("objclass"),
        QStringLiteral("shpinst"),
        QStringLiteral("pgdsctbl"),
    };
    if (w == QLatin1String("fonttbl"))
        dest = Dest::FontTable;
    else if (w == QLatin1String("colortbl"))
        dest = Dest::ColorTable;
    else if (w == QLatin1String("pict"))
        dest = Dest::Pict;
    else if (w == QLatin1String("pn"))
        dest = Dest::Pn;
    else if (w == QLatin1String("listtable"))
        dest = Dest::ListTable;
    else if (w == QLatin1String("listoverridetable"))
        dest = Dest::ListOverride;
    else if (skipped.contains(w))
        dest = Dest::Skip;
    else
        return false;
    return true;
}

// The new group starts as a copy of the enclosing one, so formatting set inside a group applies
// only within it and reverts when the group closes.
void Parser::pushGroup()
{
    Group g = m_stack.empty() ? Group{} : top();
    m_ucSkip = 0;
    // A very deep nesting is a broken text; past a sane depth groups no longer nest.
    if (m_stack.size() < 4096)
        m_stack.push_back(std::move(g));
}

// The bottom group pushed by parse() is never removed, so an unmatched '}' does nothing.
void Parser::popGroup()
{
    if (m_stack.size() <= 1)
        return;
    m_ucSkip = 0;
    Group closing = std::move(m_stack.back());
    m_stack.pop_back();
    // Only the base remains, so the group just closed was the outermost document group; its state
    // later formats the final paragraph.
    if (m_stack.size() == 1)
        m_outer = closing; // the document group: its state ends the text
    const Dest parent = top().dest;
    // A picture or \pn ends only when its outermost group closes; nested groups inside \pict or
    // \pn have the same destination as their parent and do not finish it.
    if (closing.dest == Dest::Pict && parent != Dest::Pict) {
        finishPicture();
    } else if (closing.dest == Dest::Pn && parent != Dest::Pn) {
        // The numbering gathered in the \pn group goes into the paragraph state of the parent
        // group; listId -1 marks it as \pn numbering rather than an \ls list.
        top().para.list = m_pnKind;
        top().para.listStart = m_pnStart;
        top().para.listId = -1;
    } else if (closing.dest == Dest::FontTable && parent == Dest::FontTable) {
        // A font entry written as its own group, {\f0 ...}, ends here, so later text in the table
        // is not appended to its name.
        m_fontDefining = -1;
    } else if (closing.dest == Dest::ColorTable) {
        // a colour table closed without its last ';' keeps the colour it was defining
        if (m_red >= 0 || m_green >= 0 || m_blue >= 0) {
            // Components that were never given count as 0.
            m_colors.push_back(
                QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0)));
            m_red = m_green = m_blue = -1;
        }
    }
}

// Drives the whole read and returns the items; the last item is always the paragraph still open at
// the end, even if it is empty.
std::vector<Item> Parser::parse()
{
    // The base group holds the defaults and is never popped.
    m_stack.push_back(Group{});
    const qsizetype n = m_in.size();
    while (m_pos < n) {
        const QChar c = m_in.at(m_pos);
        if (c == u'{') {
            ++m_pos;
            pushGroup();
            continue;
        }
        if (c == u'}') {
            ++m_pos;
            popGroup();
            continue;
        }
        if (c == u'\\') {
            ++m_pos;
            if (m_pos >= n)
                break;
            const QChar d = m_in.at(m_pos);
            // A control word has at most 32 ASCII letters, and then an optional parameter. For
            // "\fs24 x" the word is fs, the parameter is 24, the single space is eaten as a
            // delimiter, and 'x' is read as text.
            if (d.unicode() < 128 && d.isLetter()) {
                const qsizetype start = m_pos;
                while (m_pos < n && m_in.at(m_pos).unicode() < 128 && m_in.at(m_pos).isLetter() &&
                       m_pos - start < 32)
                    ++m_pos;
                const QString word = m_in.mid(start, m_pos - start);
                bool hasParam = false;
                bool negative = false;
                long long value = 0;
                // A '-' counts as a sign only when a digit follows it, so "\li-360" gives -360
                // while "\b-" leaves the '-' to be read as text.
                if (m_pos < n && m_in.at(m_pos) == u'-' && m_pos + 1 < n &&
                    m_in.at(m_pos + 1).isDigit()) {
                    negative = true;
                    ++m_pos;
                }
                int digits = 0;
                while (m_pos < n && m_in.at(m_pos).unicode() >= '0' &&
                       m_in.at(m_pos).unicode() <= '9') {
                    // Digits after the tenth are still consumed but no longer added, which keeps
                    // value within long long.
                    if (digits < 10)
                        value = value * 10 + (m_in.at(m_pos).unicode() - '0');
                    ++digits;
                    ++m_pos;
                    hasParam = true;
                }
                if (m_pos < n && m_in.at(m_pos) == u' ')
                    ++m_pos;
                // Ten digits can reach 9999999999, so the value is clamped to the int range before
                // it is narrowed.
                value =
                    std::clamp<long long>(negative ? -value : value, -2147483647LL, 2147483647LL);
                controlWord(word, hasParam, static_cast<int>(value));
            } else {
                // Any non-letter after a backslash is a one-character control symbol.
                ++m_pos;
                controlSymbol(d);
            }
            continue;
        }
        ++m_pos;
        // Raw line breaks in the input carry no meaning; paragraphs end only with \par or with an
        // escaped line break.
        if (c == u'\r' || c == u'\n')
            continue;
        text(c);
    }
    // a cut-off text: keep what was read
    while (m_stack.size() > 1)
        popGroup();
    // Cell content left without a closing \row is still emitted as a row.
    if (!m_cell.paras.empty() || !m_rowCells.empty()) {
        if (!m_para.runs.empty())
            endCell();
        endRow();
    }
    // A paragraph marked \intbl that has text but no \cell becomes a one-cell row.
    if (m_para.props.inTable && !m_para.runs.empty()) {
        endCell();
        endRow();
    }
    // The table is flushed first so that it comes before the trailing paragraph in m_items.
    closeTable();
    // The outermost group's state is used if that group closed; otherwise the state still on the
    // stack is used.
    const Group& last = m_outer ? *m_outer : top();
    m_para.mark = last.ch;
    m_para.props = last.para;
    m_para.props.inTable = false;
    m_items.push_back(std::move(m_para));
    return std::move(m_items);
}

void Parser::controlSymbol(QChar c)
{
    switch (c.unicode()) {
    // \'hh gives one byte. For example, \'e9 reads 14*16+9 = 233. With fewer than two hex digits,
    // the digits already read are consumed and nothing is emitted.
    case '\'': {
        // two hex digits (the stored form has had its grave accents turned back already)
        int byte = 0;
        int got = 0;
        while (got < 2 && m_pos < m_in.size()) {
            const int v = QChar(m_in.at(m_pos)).digitValue();
            const char16_t u = m_in.at(m_pos).unicode();
            int h = -1;
            // digitValue also accepts non-ASCII digits, so the u < 128 test keeps only 0 to 9.
            if (v >= 0 && u < 128)
                h = v;
            else if (u >= 'a' && u <= 'f')
                h = u - 'a' + 10;
            else if (u >= 'A' && u <= 'F')
                h = u - 'A' + 10;
            if (h < 0)
                break;
            byte = byte * 16 + h;
            ++got;
            ++m_pos;
        }
        if (got == 2)
            byteChar(byte);
        return;
    }
    // Escaped braces and backslashes are literal characters.
    case '\\':
    case '{':
    case '}':
        text(c);
        return;
    // \~ is a non-breaking space and \_ is a non-breaking hyphen.
    case '~':
        text(QChar(0x00A0));
        return;
    case '_':
        text(QChar(0x2011));
        return;
    case '\r':
    case '\n':
        // A backslash followed by a line break ends a paragraph, but only in body text.
        if (top().dest == Dest::Body)
            endParagraph();
        return;
    case '\t':
        text(QChar(u'\t'));
        return;
    case '*':
        // The flag is read and cleared by openDestination for the next control word that reaches
        // it.
        m_star = true;
        return;
    default:
        return; // \- optional hyphen, \: index entry, \| formula, and anything unknown
    }
}

void Parser::byteChar(int byte)
{
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    const Dest d = top().dest;
    if (d == Dest::Pict) {
        // Inside a picture the byte is written back as two lowercase hex digits, so finishPicture
        // decodes it together with the picture's hex text.
        const char digits[] = "0123456789abcdef";
        m_pictHex.append(digits[(byte >> 4) & 15]);
        m_pictHex.append(digits[byte & 15]);
        return;
    }
    const QChar ch = fromCp1252(static_cast<unsigned char>(byte));
    if (d == Dest::FontTable) {
        if (m_fontDefining >= 0)
            m_fonts[m_fontDefining].name.append(ch);
        return;
    }
    // Bytes in every other destination are dropped.
    if (d == Dest::Body)
        bodyText(QString(ch));
}

void Parser::text(QChar c)
{
    if (m_ucSkip > 0) {
        --m_ucSkip;
        return;
    }
    switch (top().dest) {
    case Dest::Body:
        bodyText(QString(c));
        return;
    case Dest::FontTable:
        // Characters before the first \f of an entry, or after its ';', belong to no font and are
        // dropped.
        if (m_fontDefining < 0)
            return;
        if (c == u';')
            m_fontDefining = -1;
        else
            m_fonts[m_fontDefining].name.append(c);
        return;
    case Dest::ColorTable:
        // Each ';' closes one colour entry. An entry with no component becomes a
        // default-constructed QColor; otherwise each component is clamped to 0 to 255, and a
        // missing one counts as 0.
        if (c == u';') {
            if (m_red < 0 && m_green < 0 && m_blue < 0)
                m_colors.push_back(QColor());
            else
                m_colors.push_back(QColor(std::clamp(m_red, 0, 255), std::clamp(m_green, 0, 255),
                                          std::clamp(m_blue, 0, 255)));
            m_red = m_green = m_blue = -1;
        }
        return;
    case Dest::Pict:
        // Only hex digits are kept; whitespace and anything else between them is ignored.
        if (c.unicode() < 128 && std::isxdigit(c.unicode()))
            m_pictHex.append(char(c.unicode()));
        return;
    default:
        return;
    }
}

// Runs are maximal stretches of equal CharState: a character that has the same state as the last
// text run is appended to it, and an image run always ends the merging.
void Parser::bodyText(const QString& s)
{
    const CharState& st = top().ch;
    if (st.hidden)
        return;
    if (!m_para.runs.empty() && !m_para.runs.back().image && m_para.runs.back().state == st)
        m_para.runs.back().text.append(s);
    else
        m_para.runs.push_back(Run{s, st, std::nullopt});
}

void Parser::endParagraph()
{
    // The paragraph takes the paragraph and character state that hold at the \par, not the state
    // in force when its text began.
    Para p = std::move(m_para);
    p.props = top().para;
    p.mark = top().ch;
    m_para = Para{};
    // A table paragraph joins the current cell and leaves the row open.
    if (p.props.inTable) {
        m_cell.paras.push_back(std::move(p));
        return;
    }
    // A paragraph outside a table first closes any open row and table, so m_items keeps the order
    // of the text.
    if (!m_rowCells.empty() || !m_cell.paras.empty())
        endRow();
    closeTable();
    m_items.push_back(std::move(p));
}

// Ends the current paragraph as the last paragraph of the current cell, then moves that cell into
// the row.
void Parser::endCell()
{
    Para p = std::move(m_para);
    p.props = top().para;
    p.props.inTable = true;
    p.mark = top().ch;
    m_para = Para{};
    m_cell.paras.push_back(std::move(p));
    // Cells past kMaxRowCells do not widen the row.
    if (m_rowCells.size() >= kMaxRowCells) {
        // past the most cells a row may have, the text joins the row's last cell
        for (Para& q : m_cell.paras)
            m_rowCells.back().paras.push_back(std::move(q));
    } else {
        m_rowCells.push_back(std::move(m_cell));
    }
    m_cell = Cell{};
}

// Turns the collected cells into a Row and appends it to the current table, starting a table if
// none is open.
void Parser::endRow()
{
    // Text after the last \cell has not been wrapped in a cell of its own yet.
    if (!m_cell.paras.empty()) { // text after the last \cell belongs to that cell
        if (m_rowCells.empty())
            m_rowCells.push_back(Cell{});
        for (Para& p : m_cell.paras)
            m_rowCells.back().paras.push_back(std::move(p));
        m_cell = Cell{};
    }
    if (m_rowCells.empty())
        return;
    // The row copies the current row definition, which stays in force for later rows until the
    // next \trowd.
    Row row{m_rowDef, std::move(m_rowCells)};
    m_rowCells.clear();
    // cells without a \cellx of their own get a default width after the last one given
    int right = row.def.cells.empty() ? row.def.left : row.def.cells.back().right;
    while (row.def.cells.size() < row.cells.size()) {
        right += 1440;
        CellDef d;
        d.right = right;
        row.def.cells.push_back(d);
    }
    row.def.cells.resize(row.cells.size());
    // A table's grid has a column for every cell edge of every row. A text whose rows would
    // make that grid huge (only a broken or hostile text does) goes on in a new table.
    std::set<int> edges = m_tableEdges;
    edges.insert(row.def.left);
    for (const CellDef& d : row.def.cells)
        edges.insert(d.right);
    // The grid size is estimated as rows times columns, where there is one column fewer than there
    // are distinct edges; the new table starts with this row's edges only.
    if (m_table && (m_table->rows.size() + 1) * (edges.size() - 1) > kMaxTableCells) {
        closeTable();
        edges.clear();
        edges.insert(row.def.left);
        for (const CellDef& d : row.def.cells)
            edges.insert(d.right);
    }
    m_tableEdges = std::move(edges);
    if (!m_table)
        m_table = Table{};
    m_table->rows.push_back(std::move(row));
}

// Appends the open table, if there is one, to the items and forgets its column edges.
void Parser::closeTable()
{
    if (!m_table)
        return;
    m_items.push_back(std::move(*m_table));
    m_table.reset();
    m_tableEdges.clear();
}

void Parser::pageBreak()
{
    // Page breaks are ignored outside body text and inside tables.
    if (top().dest != Dest::Body || top().para.inTable)
        return;
    if (m_para.runs.empty()) {
        // The flag means a break before its paragraph: an empty paragraph takes it directly, and
        // otherwise the current paragraph ends and the next one carries it.
        m_para.pageBreak = true;
        return;
    }
    endParagraph();
    m_para.pageBreak = true;
}

void Parser::finishPicture()
{
    PictureSource src = m_pict;
    // The decoded hex text comes first, and the raw \bin bytes follow it.
    src.data = QByteArray::fromHex(m_pictHex) + src.data; // \bin data was kept in src.data
    m_pictHex.clear();
    // the printed size: the goal when given, else the picture's own extent
    double w = m_goalW, h = m_goalH;
    const bool metafile =
        src.kind == QLatin1String("wmetafile") || src.kind == QLatin1String("emfblip");
    // The goal sizes are in twips. Without them, a metafile's extent is converted at 1440/2540, so
    // picw 2540 gives 1440 twips; any other picture uses kTwipsPerPixel per unit.
    if (w <= 0)
        w = metafile ? src.picw * 1440.0 / 2540.0 : src.picw * kTwipsPerPixel;
    if (h <= 0)
        h = metafile ? src.pich * 1440.0 / 2540.0 : src.pich * kTwipsPerPixel;
    // The scales are percentages, so \picscalex50 halves the width.
    w = w * m_scaleX / 100.0;
    h = h * m_scaleY / 100.0;
    // Sizes are kept between 15 twips and 200 inches.
    w = std::clamp(w, 15.0, 1440.0 * 200);
    h = std::clamp(h, 15.0, 1440.0 * 200);
    const QSize px(std::max(1, int(twipsToPixels(w) + 0.5)),
                   std::max(1, int(twipsToPixels(h) + 0.5)));
    // The counter is shared by all parsers and is atomic, so the names rtfpict:1, rtfpict:2 and so
    // on stay distinct across instances and threads.
    static std::atomic<quint64> counter{0};
    const QString name = QStringLiteral("rtfpict:%1").arg(++counter);
    // The image is rendered and stored even when no run is added for it below; the image format
    // refers to it by name.
    m_images.emplace_back(name, renderPicture(src, px));
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(twipsToPixels(w));
    f.setHeight(twipsToPixels(h));
    f.setProperty(prop::PictureData, src.data);
    f.setProperty(prop::PictureWords, m_pictWords);
    // The picture becomes a run only in visible body text.
    if (top().dest == Dest::Body && !top().ch.hidden)
        m_para.runs.push_back(Run{QString(QChar::ObjectReplacementCharacter), top().ch, f});
    m_pict = PictureSource{};
    m_pictWords.clear();
}

void Parser::controlWord(const QString& w, bool hasParam, int param)
{
    Group& g = top();
    if (m_ucSkip > 0 && g.dest == Dest::Body) {
        --m_ucSkip;
        return;
    }
    // Destination words are checked first, so they take effect in every destination except Skip.
    if (openDestination(w))
        return;
    switch (g.dest) {
    case Dest::Skip:
        return;
    case Dest::FontTable:
        fontTableWord(w, param);
        return;
    case Dest::ColorTable:
        colorTableWord(w, param);
        return;
    case Dest::Pict:
        pictureWord(w, hasParam, param);
        return;
    case Dest::Pn:
        numberingWord(w, param);
        return;
    case Dest::ListTable:
        listTableWord(w, param);
        return;
    case Dest::ListOverride:
        listOverrideWord(w, param);
        return;
    case Dest::Body:
        break;
    }
    // Everything no reader takes (\rtf, \ansi, \viewkind, \lang, ..., and the malformed \B,
    // \Tab) is ignored.
    if (!characterWord(w, hasParam, param) && !paragraphWord(w, hasParam, param) &&
        !textWord(w, param) && !tableWord(w, param))
        documentWord(w, param);
}

// Returns true when the word was taken as a destination opener; the destination goes on the group
// opened by the brace just before the word.
bool Parser::openDestination(const QString& w)
{
    // destinations opened by a word; "\*\word" is skipped unless we know the word
    Group& g = top();
    const bool starred = m_star;
    m_star = false;
    Dest dest = Dest::Skip;
    // The \*\shppict group keeps the current destination, so the \pict inside it is read, while
    // the nonshppict alternative is in the skip list.
    if (starred && w == QLatin1String("shppict"))
        return true;
    // An unknown starred word keeps Skip and so drops its whole group.
    if (!knownDestination(w, dest) && !starred)
        return false;
    // Inside a dropped group, nested destinations stay dropped.
    if (g.dest == Dest::Skip)
        return true;
    if (dest == Dest::Pn) {
        m_pnKind = ListKind::Bullet;
        m_pnStart = 1;
    }
    // Each picture starts from empty data, no goal size and 100% scale.
    if (dest == Dest::Pict) {
        m_pict = PictureSource{};
        m_pictHex.clear();
        m_pictWords.clear();
        m_goalW = m_goalH = 0;
        m_scaleX = m_scaleY = 100;
    }
    if (dest == Dest::ListTable)
        m_lists.clear();
    g.dest = dest;
    return true;
}

void Parser::fontTableWord(const QString& w, int param)
{
    // Each \f opens a new font entry. A repeated RTF number is remapped to the newest entry, so
    // later \f words in the text use that one.
    if (w == QLatin1String("f")) {
        m_fontIndex[param] = int(m_fonts.size());
        m_fontDefining = int(m_fonts.size());
        m_fonts.push_back(Font{});
    } else if (w == QLatin1String("fcharset") && m_fontDefining >= 0) {
        m_fonts[m_fontDefining].charset = param;
    }
}

// The components collect here until text() sees the ';' that closes the entry; -1 marks a
// component that was not given.
void Parser::colorTableWord(const QString& w, int param)
{
    if (w == QLatin1String("red"))
        m_red = param;
    else if (w == QLatin1String("green"))
        m_green = param;
    else if (w == QLatin1String("blue"))
        m_blue = param;
}

void Parser::pictureWord(const QString& w, bool hasParam, int param)
{
    // The picture-kind, extent and bitmap words are recorded and then also copied into m_pictWords
    // below; the goal, scale and \bin words return early and are not copied.
    if (w == QLatin1String("pngblip") || w == QLatin1String("jpegblip") ||
        w == QLatin1String("emfblip") || w == QLatin1String("wmetafile") ||
        w == QLatin1String("dibitmap") || w == QLatin1String("wbitmap") ||
        w == QLatin1String("macpict") || w == QLatin1String("pmmetafile")) {
        m_pict.kind = w;
    } else if (w == QLatin1String("picw")) {
        m_pict.picw = param;
    } else if (w == QLatin1String("pich")) {
        m_pict.pich = param;
    } else if (w == QLatin1String("wbmbitspixel")) {
        m_pict.wbmBitsPixel = param;
    } else if (w == QLatin1String("wbmwidthbytes")) {
        m_pict.wbmWidthBytes = param;
    } else if (w == QLatin1String("picwgoal")) {
        m_goalW = param;
        return;
    } else if (w == QLatin1String("pichgoal")) {
        m_goalH = param;
        return;
    } else if (w == QLatin1String("picscalex")) {
        m_scaleX = param > 0 ? param : 100;
        return;
    } else if (w == QLatin1String("picscaley")) {
        m_scaleY = param > 0 ? param : 100;
        return;
    } else if (w == QLatin1String("bin")) {
        // \binN takes the next N input characters as raw bytes (the low 8 bits of each) and steps
        // m_pos past them so they are not parsed; N is clamped to the input that remains.
        const qsizetype len = std::clamp<qsizetype>(param, 0, m_in.size() - m_pos);
        QByteArray raw;
        raw.reserve(len);
        for (qsizetype i = 0; i < len; ++i)
            raw.append(char(m_in.at(m_pos + i).unicode()));
        m_pos += len;
        m_pict.data.append(raw);
        return;
    }
    // For example, \picw100 appends "\picw100".
    m_pictWords += QLatin1Char('\\') + w + (hasParam ? QString::number(param) : QString());
}

void Parser::numberingWord(const QString& w, int param)
{
    if (w == QLatin1String("pnlvlblt"))
        m_pnKind = ListKind::Bullet;
    else if (w == QLatin1String("pnlvlbody") && m_pnKind == ListKind::Bullet)
        m_pnKind = ListKind::Decimal;
    else if (w == QLatin1String("pndec"))
        m_pnKind = ListKind::Decimal;
    else if (w == QLatin1String("pnucltr"))
        m_pnKind = ListKind::UpperLetter;
    else if (w == QLatin1String("pnlcltr"))
        m_pnKind = ListKind::LowerLetter;
    else if (w == QLatin1String("pnucrm"))
        m_pnKind = ListKind::UpperRoman;
    else if (w == QLatin1String("pnlcrm"))
        m_pnKind = ListKind::LowerRoman;
    else if (w == QLatin1String("pnstart"))
        m_pnStart = param;
}

void Parser::listTableWord(const QString& w, int param)
{
    // \list starts a new definition, and each \listlevel raises the level count; only the first
    // level sets the kind and start number.
    if (w == QLatin1String("list")) {
        m_lists.push_back(ListDef{});
        m_listLevel = 0;
    } else if (w == QLatin1String("listlevel")) {
        ++m_listLevel;
    } else if (!m_lists.empty() && m_listLevel == 1 &&
               (w == QLatin1String("levelnfc") || w == QLatin1String("levelnfcn"))) {
        m_lists.back().kind = kindOfNfc(param);
    } else if (!m_lists.empty() && m_listLevel == 1 && w == QLatin1String("levelstartat")) {
        m_lists.back().start = param;
    } else if (!m_lists.empty() && w == QLatin1String("listid")) {
        m_lists.back().id = param;
    }
}

void Parser::listOverrideWord(const QString& w, int param)
{
    // \listid and \ls come in pairs: the id read first is bound to the \ls number that follows it.
    if (w == QLatin1String("listid")) {
        m_overrideListId = param;
    } else if (w == QLatin1String("ls")) {
        ListDef def;
        def.id = m_overrideListId;
        // The last list in the table with a matching id wins; with no match the entry keeps the
        // default kind and start and only carries the id. A repeated \ls number replaces the
        // earlier entry.
        for (const ListDef& l : m_lists)
            if (l.id == m_overrideListId)
                def = l;
        m_overrides.insert(param, def);
    }
}

bool Parser::characterWord(const QString& w, bool hasParam, int param)
{
    CharState& ch = top().ch;
    // A toggle word with no parameter turns its property on, so \b sets bold and \b0 clears it.
    const int p = hasParam ? param : 1;
    if (w == QLatin1String("plain")) {
        ch = CharState{};
    } else if (w == QLatin1String("b")) {
        ch.bold = p != 0;
    } else if (w == QLatin1String("i")) {
        ch.italic = p != 0;
    } else if (w == QLatin1String("strike") || w == QLatin1String("striked")) {
        ch.strike = p != 0;
    } else if (w == QLatin1String("v")) {
        ch.hidden = p != 0;
    } else if (w == QLatin1String("ulnone")) {
        ch.underline.clear();
    } else if (w == QLatin1String("ul") || w == QLatin1String("uld") ||
               w == QLatin1String("uldash") || w == QLatin1String("uldashd") ||
               w == QLatin1String("uldashdd") || w == QLatin1String("uldb") ||
               w == QLatin1String("ulw") || w == QLatin1String("ulwave") ||
               w == QLatin1String("ulth") || w == QLatin1String("ulhwave") ||
               w == QLatin1String("ululdbwave") || w == QLatin1String("ulthd") ||
               w == QLatin1String("ulthdash") || w == QLatin1String("ulldash")) {
        if (p == 0)
            ch.underline.clear();
        else
            ch.underline = w;
    } else if (w == QLatin1String("super")) {
        ch.vertical = 1;
    } else if (w == QLatin1String("sub")) {
        ch.vertical = -1;
    } else if (w == QLatin1String("nosupersub")) {
        ch.vertical = 0;
    } else if (w == QLatin1String("up")) {
        ch.offset = hasParam ? param : 6;
    } else if (w == QLatin1String("dn")) {
        ch.offset = -(hasParam ? param : 6);
    } else if (w == QLatin1String("f")) {
        // An RTF font number missing from the font table gives -1.
        ch.font = m_fontIndex.value(param, -1);
    } else if (w == QLatin1String("fs")) {
        // Sizes of zero or below are ignored, and larger ones are capped at 3276.
        if (param > 0)
            ch.size = std::min(param, 3276);
    } else if (w == QLatin1String("cf")) {
        ch.color = std::max(param, 0);
    } else if (w == QLatin1String("highlight") || w == QLatin1String("cb") ||
               w == QLatin1String("chcbpat")) {
        ch.highlight = std::max(param, 0);
    } else {
        return false;
    }
    return true;
}

bool Parser::paragraphWord(const QString& w, bool hasParam, int param)
{
    ParaState& pa = top().para;
    const int p = hasParam ? param : 1;
    if (w == QLatin1String("pard")) {
        // \pard also clears inTable, so every paragraph in a table needs its own \intbl.
        pa = ParaState{};
    } else if (w == QLatin1String("ql")) {
        pa.align = 0;
    } else if (w == QLatin1String("qr")) {
        pa.align = 1;
    } else if (w == QLatin1String("qc")) {
        pa.align = 2;
    } else if (w == QLatin1String("qj")) {
        pa.align = 3;
    } else if (w == QLatin1String("li")) {
        pa.li = param;
    } else if (w == QLatin1String("ri")) {
        pa.ri = param;
    } else if (w == QLatin1String("fi")) {
        pa.fi = param;
    } else if (w == QLatin1String("sb")) {
        pa.sb = param;
    } else if (w == QLatin1String("sa")) {
        pa.sa = param;
    } else if (w == QLatin1String("sl")) {
        pa.sl = param;
    } else if (w == QLatin1String("slmult")) {
        pa.slmult = param;
    } else if (w == QLatin1String("tqr") || w == QLatin1String("tqc") ||
               w == QLatin1String("tqdec")) {
        // \tq* and \tl* words only set the type and leader for the next \tx or \tb, which then
        // resets them to a plain left tab. For example, tldot keeps "dot".
        pa.pendingTabType = tabKind(w);
    } else if (w == QLatin1String("tldot") || w == QLatin1String("tlhyph") ||
               w == QLatin1String("tlul") || w == QLatin1String("tlth") ||
               w == QLatin1String("tleq") || w == QLatin1String("tlmdot")) {
        pa.pendingLeader = w.mid(2);
    } else if (w == QLatin1String("tx") || w == QLatin1String("tb")) {
        // At most 256 tab stops are kept, but the pending type and leader are cleared even when
        // the stop is dropped.
        if (pa.tabs.size() < 256)
            pa.tabs.push_back(TabStop{param, pa.pendingTabType, pa.pendingLeader});
        pa.pendingTabType = QTextOption::LeftTab;
        pa.pendingLeader.clear();
    } else if (w == QLatin1String("intbl")) {
        pa.inTable = p != 0;
    } else if (w == QLatin1String("pagebb")) {
        pa.pageBreakBefore = p != 0;
    } else if (w == QLatin1String("ls")) {
        // An \ls number missing from the override table gives a bullet list starting at 1, with
        // listId equal to that number.
        const ListDef def = m_overrides.value(param, ListDef{param, ListKind::Bullet, 1});
        pa.list = def.kind;
        pa.listStart = def.start;
        pa.listId = param;
    } else {
        return false;
    }
    return true;
}

bool Parser::textWord(const QString& w, int param)
{
    Group& g = top();
    // Section breaks end the paragraph and do nothing more.
    if (w == QLatin1String("par") || w == QLatin1String("sect")) {
        endParagraph();
    } else if (w == QLatin1String("page")) {
        pageBreak();
    } else if (w == QLatin1String("line")) {
        bodyText(QString(QChar::LineSeparator));
    } else if (w == QLatin1String("tab")) {
        bodyText(QStringLiteral("\t"));
    } else if (w == QLatin1String("cell")) {
        endCell();
    } else if (w == QLatin1String("nestcell")) {
        bodyText(QStringLiteral("\t"));
    } else if (w == QLatin1String("row")) {
        endRow();
    } else if (w == QLatin1String("nestrow")) {
        bodyText(QString(QChar::LineSeparator));
    } else if (w == QLatin1String("u")) {
        bodyText(QString(QChar(static_cast<char16_t>(param < 0 ? param + 65536 : param))));
        m_ucSkip = g.uc;
    } else if (w == QLatin1String("uc")) {
        g.uc = std::clamp(param, 0, 16);
    } else if (w == QLatin1String("emdash")) {
        bodyText(QString(QChar(0x2014)));
    } else if (w == QLatin1String("endash")) {
        bodyText(QString(QChar(0x2013)));
    } else if (w == QLatin1String("bullet")) {
        bodyText(QString(QChar(0x2022)));
    } else if (w == QLatin1String("lquote")) {
        bodyText(QString(QChar(0x2018)));
    } else if (w == QLatin1String("rquote")) {
        bodyText(QString(QChar(0x2019)));
    } else if (w == QLatin1String("ldblquote")) {
        bodyText(QString(QChar(0x201C)));
    } else if (w == QLatin1String("rdblquote")) {
        bodyText(QString(QChar(0x201D)));
    } else if (w == QLatin1String("emspace")) {
        bodyText(QString(QChar(0x2003)));
    } else if (w == QLatin1String("enspace")) {
        bodyText(QString(QChar(0x2002)));
    } else {
        return false;
    }
    return true;
}

bool Parser::tableWord(const QString& w, int param)
{
    // \trowd starts a new row definition and drops any half-built cell definition and border side.
    if (w == QLatin1String("trowd")) {
        m_rowDef = RowDef{};
        m_cellDef = CellDef{};
        m_borderSide = BorderSide::None;
    } else if (w == QLatin1String("trgaph")) {
        m_rowDef.gap = param;
    } else if (w == QLatin1String("trleft")) {
        m_rowDef.left = param;
    } else if (w == QLatin1String("trqc")) {
        m_rowDef.align = 2;
    } else if (w == QLatin1String("trqr")) {
        m_rowDef.align = 1;
    } else if (w == QLatin1String("trql")) {
        m_rowDef.align = 0;
    } else if (w == QLatin1String("cellx")) {
        // \cellx closes the cell being defined with its right edge; definitions past 1000 are
        // dropped, but the state is still reset for the next cell.
        m_cellDef.right = param;
        if (m_rowDef.cells.size() < 1000)
            m_rowDef.cells.push_back(m_cellDef);
        m_cellDef = CellDef{};
        m_borderSide = BorderSide::None;
    } else if (w == QLatin1String("clbrdrt")) {
        m_borderSide = BorderSide::Top;
    } else if (w == QLatin1String("clbrdrl")) {
        m_borderSide = BorderSide::Left;
    } else if (w == QLatin1String("clbrdrb")) {
        m_borderSide = BorderSide::Bottom;
    } else if (w == QLatin1String("clbrdrr")) {
        m_borderSide = BorderSide::Right;
    } else if (w.startsWith(QLatin1String("trbrdr")) || w == QLatin1String("brdrt") ||
               w == QLatin1String("brdrb") || w == QLatin1String("brdrl") ||
               w == QLatin1String("brdrr") || w == QLatin1String("box")) {
        m_borderSide = BorderSide::Other;
    } else if (w.startsWith(QLatin1String("brdr"))) {
        if (m_borderSide == BorderSide::None || m_borderSide == BorderSide::Other)
            return true;
        // The \brdr* words apply to the side most recently chosen by a \clbrdr* word on the cell
        // being defined.
        Border& b = m_cellDef.border[int(m_borderSide) - 1];
        if (w == QLatin1String("brdrw"))
            b.width = std::max(param, 0);
        else if (w == QLatin1String("brdrcf"))
            b.color = std::max(param, 0);
        else if (w == QLatin1String("brdrnone") || w == QLatin1String("brdrnil"))
            b.width = -1;
        else if (b.width < 0)
            b.width = 15; // a style word: a border of the default width
    } else if (w == QLatin1String("clcbpat")) {
        m_cellDef.shading = std::max(param, 0);
    } else if (w == QLatin1String("clmgf")) {
        m_cellDef.hMergeFirst = true;
    } else if (w == QLatin1String("clmrg")) {
        m_cellDef.hMerged = true;
    } else if (w == QLatin1String("clvmgf")) {
        m_cellDef.vMergeFirst = true;
    } else if (w == QLatin1String("clvmrg")) {
        m_cellDef.vMerged = true;
    } else if (w == QLatin1String("clvertalc")) {
        m_cellDef.vAlign = 1;
    } else if (w == QLatin1String("clvertalb")) {
        m_cellDef.vAlign = 2;
    } else {
        return false;
    }
    return true;
}

void Parser::documentWord(const QString& w, int param)
{
    if (w == QLatin1String("deff")) {
        // The RTF font number is kept as written, and defaultFont() maps it to a table index only
        // when asked.
        m_defaultFont = param;
    } else if (w == QLatin1String("deftab")) {
        // Values of zero or below keep the 720-twip default, and larger values are capped at 14400
        // twips.
        if (param > 0)
            m_defaultTab = std::min(param, 14400);
    }
}

} // namespace platform::richtext::reading
