#include "RtfReader.h"

#include "Codepage1252.h"
#include "Picture.h"
#include "RtfFormat.h"

#include <platform/fonts/FontMapping.h>

#include <QHash>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace platform::richtext {

namespace {

// ---------------------------------------------------------------------------------------------
// What the parser collects: paragraphs of runs, and tables of rows of cells of paragraphs. The
// document is built from it afterwards, because a table's columns are known only at its end.

struct CharState {
    int font = -1;
    int size = 24; // half-points
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false;
    QString underline; // empty, or the RTF kind ("ul", "uldb", ...)
    int vertical = 0;  // 1 superscript, -1 subscript
    int offset = 0;    // half-points, + raised
    int color = 0;     // colour table index, 0 automatic
    int highlight = 0;

    bool operator==(const CharState&) const = default;
};

struct TabStop {
    int position = 0;
    QTextOption::TabType type = QTextOption::LeftTab;
    QString leader;
};

struct ParaState {
    int align = 0; // 0 left, 1 right, 2 centre, 3 justify
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0, slmult = 0;
    std::vector<TabStop> tabs;
    QTextOption::TabType pendingTabType = QTextOption::LeftTab;
    QString pendingLeader;
    bool inTable = false;
    bool pageBreakBefore = false;
    ListKind list = ListKind::None;
    int listStart = 1;
    int listId = 0; // \ls number, or -1 for the old \pn numbering
};

struct Run {
    QString text;
    CharState state;
    std::optional<QTextImageFormat> image;
};

struct Para {
    ParaState props;
    CharState mark; // the paragraph mark's character format
    std::vector<Run> runs;
    bool pageBreak = false;
};

enum class BorderSide { None, Top, Left, Bottom, Right, Other };

struct Border {
    int width = -1; // twips; -1 no border
    int color = 0;
};

struct CellDef {
    int right = 0;
    Border border[4]; // top, left, bottom, right
    int shading = 0;  // colour index
    bool hMergeFirst = false, hMerged = false, vMergeFirst = false, vMerged = false;
    int vAlign = 0; // 0 top, 1 centre, 2 bottom
};

struct RowDef {
    std::vector<CellDef> cells;
    int gap = 0;
    int left = 0;
    int align = 0; // 0 left, 1 right, 2 centre
};

struct Cell {
    std::vector<Para> paras;
};

struct Row {
    RowDef def;
    std::vector<Cell> cells;
};

struct Table {
    std::vector<Row> rows;
};

using Item = std::variant<Para, Table>;

// The most cells one table's grid may have, and cells one row may have.
constexpr size_t kMaxTableCells = 5000;
constexpr size_t kMaxRowCells = 256;

enum class Dest {
    Body,
    Skip,
    FontTable,
    ColorTable,
    Pict,
    Pn,
    ListTable,
    ListOverride,
};

struct Group {
    CharState ch;
    ParaState para;
    int uc = 1;
    Dest dest = Dest::Body;
};

struct Font {
    QString name;
    int charset = 0;
};

struct ListDef {
    int id = 0;
    ListKind kind = ListKind::Bullet;
    int start = 1;
};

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

// ---------------------------------------------------------------------------------------------

class Parser {
public:
    Parser(const QString& text) : m_in(text) {}

    std::vector<Item> parse();

    const std::vector<Font>& fonts() const { return m_fonts; }
    const std::vector<QColor>& colors() const { return m_colors; }
    // The font table index of the default font (\deff), or -1.
    int defaultFont() const { return m_fontIndex.value(m_defaultFont, -1); }
    std::vector<std::pair<QString, QImage>>& images() { return m_images; }
    // The distance of the default tab stops (\deftab), twips.
    int defaultTab() const { return m_defaultTab; }

private:
    Group& top() { return m_stack.back(); }
    void pushGroup();
    void popGroup();
    void controlWord(const QString& word, bool hasParam, int param);
    // Each reader of control words takes those of one destination or one kind; the bool ones
    // answer whether the word was theirs.
    bool openDestination(const QString& word);
    void fontTableWord(const QString& word, int param);
    void colorTableWord(const QString& word, int param);
    void pictureWord(const QString& word, bool hasParam, int param);
    void numberingWord(const QString& word, int param);
    void listTableWord(const QString& word, int param);
    void listOverrideWord(const QString& word, int param);
    bool characterWord(const QString& word, bool hasParam, int param);
    bool paragraphWord(const QString& word, bool hasParam, int param);
    bool textWord(const QString& word, int param);
    bool tableWord(const QString& word, int param);
    void documentWord(const QString& word, int param);
    void controlSymbol(QChar c);
    void text(QChar c);
    void byteChar(int byte);
    void bodyText(const QString& s);
    void endParagraph();
    void endCell();
    void endRow();
    void closeTable();
    void pageBreak();
    void finishPicture();
    bool knownDestination(const QString& word, Dest& dest) const;

    const QString& m_in;
    qsizetype m_pos = 0;
    std::vector<Group> m_stack;
    int m_ucSkip = 0;

    std::vector<Item> m_items;
    Para m_para;
    std::vector<Cell> m_rowCells;
    Cell m_cell;
    RowDef m_rowDef;
    CellDef m_cellDef;
    BorderSide m_borderSide = BorderSide::None;
    std::optional<Table> m_table;
    std::set<int> m_tableEdges;

    std::vector<Font> m_fonts;
    QHash<int, int> m_fontIndex; // RTF font number -> m_fonts index
    int m_fontDefining = -1;
    int m_defaultFont = 0;
    int m_defaultTab = 720;
    std::vector<QColor> m_colors;
    int m_red = -1, m_green = -1, m_blue = -1;

    // Picture being read.
    PictureSource m_pict;
    QByteArray m_pictHex;
    QString m_pictWords;
    int m_goalW = 0, m_goalH = 0, m_scaleX = 100, m_scaleY = 100;
    std::vector<std::pair<QString, QImage>> m_images;

    // Numbering being read.
    ListKind m_pnKind = ListKind::None;
    int m_pnStart = 1;
    std::vector<ListDef> m_lists;
    int m_listLevel = 0;
    int m_overrideListId = 0;
    QHash<int, ListDef> m_overrides; // \ls number -> list
    bool m_star = false;
    std::optional<Group> m_outer;
};

bool Parser::knownDestination(const QString& w, Dest& dest) const
{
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

void Parser::pushGroup()
{
    Group g = m_stack.empty() ? Group{} : top();
    m_ucSkip = 0;
    // A very deep nesting is a broken text; past a sane depth groups no longer nest.
    if (m_stack.size() < 4096)
        m_stack.push_back(std::move(g));
}

void Parser::popGroup()
{
    if (m_stack.size() <= 1)
        return;
    m_ucSkip = 0;
    Group closing = std::move(m_stack.back());
    m_stack.pop_back();
    if (m_stack.size() == 1)
        m_outer = closing; // the document group: its state ends the text
    const Dest parent = top().dest;
    if (closing.dest == Dest::Pict && parent != Dest::Pict) {
        finishPicture();
    } else if (closing.dest == Dest::Pn && parent != Dest::Pn) {
        top().para.list = m_pnKind;
        top().para.listStart = m_pnStart;
        top().para.listId = -1;
    } else if (closing.dest == Dest::FontTable && parent == Dest::FontTable) {
        m_fontDefining = -1;
    } else if (closing.dest == Dest::ColorTable) {
        // a colour table closed without its last ';' keeps the colour it was defining
        if (m_red >= 0 || m_green >= 0 || m_blue >= 0) {
            m_colors.push_back(
                QColor(std::max(m_red, 0), std::max(m_green, 0), std::max(m_blue, 0)));
            m_red = m_green = m_blue = -1;
        }
    }
}

std::vector<Item> Parser::parse()
{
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
            if (d.unicode() < 128 && d.isLetter()) {
                const qsizetype start = m_pos;
                while (m_pos < n && m_in.at(m_pos).unicode() < 128 && m_in.at(m_pos).isLetter() &&
                       m_pos - start < 32)
                    ++m_pos;
                const QString word = m_in.mid(start, m_pos - start);
                bool hasParam = false;
                bool negative = false;
                long long value = 0;
                if (m_pos < n && m_in.at(m_pos) == u'-' && m_pos + 1 < n &&
                    m_in.at(m_pos + 1).isDigit()) {
                    negative = true;
                    ++m_pos;
                }
                int digits = 0;
                while (m_pos < n && m_in.at(m_pos).unicode() >= '0' &&
                       m_in.at(m_pos).unicode() <= '9') {
                    if (digits < 10)
                        value = value * 10 + (m_in.at(m_pos).unicode() - '0');
                    ++digits;
                    ++m_pos;
                    hasParam = true;
                }
                if (m_pos < n && m_in.at(m_pos) == u' ')
                    ++m_pos;
                value =
                    std::clamp<long long>(negative ? -value : value, -2147483647LL, 2147483647LL);
                controlWord(word, hasParam, static_cast<int>(value));
            } else {
                ++m_pos;
                controlSymbol(d);
            }
            continue;
        }
        ++m_pos;
        if (c == u'\r' || c == u'\n')
            continue;
        text(c);
    }
    // a cut-off text: keep what was read
    while (m_stack.size() > 1)
        popGroup();
    if (!m_cell.paras.empty() || !m_rowCells.empty()) {
        if (!m_para.runs.empty())
            endCell();
        endRow();
    }
    if (m_para.props.inTable && !m_para.runs.empty()) {
        endCell();
        endRow();
    }
    closeTable();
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
    case '\'': {
        // two hex digits (the stored form has had its grave accents turned back already)
        int byte = 0;
        int got = 0;
        while (got < 2 && m_pos < m_in.size()) {
            const int v = QChar(m_in.at(m_pos)).digitValue();
            const char16_t u = m_in.at(m_pos).unicode();
            int h = -1;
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
    case '\\':
    case '{':
    case '}':
        text(c);
        return;
    case '~':
        text(QChar(0x00A0));
        return;
    case '_':
        text(QChar(0x2011));
        return;
    case '\r':
    case '\n':
        if (top().dest == Dest::Body)
            endParagraph();
        return;
    case '\t':
        text(QChar(u'\t'));
        return;
    case '*':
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
        if (m_fontDefining < 0)
            return;
        if (c == u';')
            m_fontDefining = -1;
        else
            m_fonts[m_fontDefining].name.append(c);
        return;
    case Dest::ColorTable:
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
        if (c.unicode() < 128 && std::isxdigit(c.unicode()))
            m_pictHex.append(char(c.unicode()));
        return;
    default:
        return;
    }
}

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
    Para p = std::move(m_para);
    p.props = top().para;
    p.mark = top().ch;
    m_para = Para{};
    if (p.props.inTable) {
        m_cell.paras.push_back(std::move(p));
        return;
    }
    if (!m_rowCells.empty() || !m_cell.paras.empty())
        endRow();
    closeTable();
    m_items.push_back(std::move(p));
}

void Parser::endCell()
{
    Para p = std::move(m_para);
    p.props = top().para;
    p.props.inTable = true;
    p.mark = top().ch;
    m_para = Para{};
    m_cell.paras.push_back(std::move(p));
    if (m_rowCells.size() >= kMaxRowCells) {
        // past the most cells a row may have, the text joins the row's last cell
        for (Para& q : m_cell.paras)
            m_rowCells.back().paras.push_back(std::move(q));
    } else {
        m_rowCells.push_back(std::move(m_cell));
    }
    m_cell = Cell{};
}

void Parser::endRow()
{
    if (!m_cell.paras.empty()) { // text after the last \cell belongs to that cell
        if (m_rowCells.empty())
            m_rowCells.push_back(Cell{});
        for (Para& p : m_cell.paras)
            m_rowCells.back().paras.push_back(std::move(p));
        m_cell = Cell{};
    }
    if (m_rowCells.empty())
        return;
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
    if (top().dest != Dest::Body || top().para.inTable)
        return;
    if (m_para.runs.empty()) {
        m_para.pageBreak = true;
        return;
    }
    endParagraph();
    m_para.pageBreak = true;
}

void Parser::finishPicture()
{
    PictureSource src = m_pict;
    src.data = QByteArray::fromHex(m_pictHex) + src.data; // \bin data was kept in src.data
    m_pictHex.clear();
    // the printed size: the goal when given, else the picture's own extent
    double w = m_goalW, h = m_goalH;
    const bool metafile =
        src.kind == QLatin1String("wmetafile") || src.kind == QLatin1String("emfblip");
    if (w <= 0)
        w = metafile ? src.picw * 1440.0 / 2540.0 : src.picw * kTwipsPerPixel;
    if (h <= 0)
        h = metafile ? src.pich * 1440.0 / 2540.0 : src.pich * kTwipsPerPixel;
    w = w * m_scaleX / 100.0;
    h = h * m_scaleY / 100.0;
    w = std::clamp(w, 15.0, 1440.0 * 200);
    h = std::clamp(h, 15.0, 1440.0 * 200);
    const QSize px(std::max(1, int(twipsToPixels(w) + 0.5)),
                   std::max(1, int(twipsToPixels(h) + 0.5)));
    static std::atomic<quint64> counter{0};
    const QString name = QStringLiteral("rtfpict:%1").arg(++counter);
    m_images.emplace_back(name, renderPicture(src, px));
    QTextImageFormat f;
    f.setName(name);
    f.setWidth(twipsToPixels(w));
    f.setHeight(twipsToPixels(h));
    f.setProperty(prop::PictureData, src.data);
    f.setProperty(prop::PictureWords, m_pictWords);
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

bool Parser::openDestination(const QString& w)
{
    // destinations opened by a word; "\*\word" is skipped unless we know the word
    Group& g = top();
    const bool starred = m_star;
    m_star = false;
    Dest dest = Dest::Skip;
    if (starred && w == QLatin1String("shppict"))
        return true;
    if (!knownDestination(w, dest) && !starred)
        return false;
    if (g.dest == Dest::Skip)
        return true;
    if (dest == Dest::Pn) {
        m_pnKind = ListKind::Bullet;
        m_pnStart = 1;
    }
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
    if (w == QLatin1String("f")) {
        m_fontIndex[param] = int(m_fonts.size());
        m_fontDefining = int(m_fonts.size());
        m_fonts.push_back(Font{});
    } else if (w == QLatin1String("fcharset") && m_fontDefining >= 0) {
        m_fonts[m_fontDefining].charset = param;
    }
}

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
        const qsizetype len = std::clamp<qsizetype>(param, 0, m_in.size() - m_pos);
        QByteArray raw;
        raw.reserve(len);
        for (qsizetype i = 0; i < len; ++i)
            raw.append(char(m_in.at(m_pos + i).unicode()));
        m_pos += len;
        m_pict.data.append(raw);
        return;
    }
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
    if (w == QLatin1String("listid")) {
        m_overrideListId = param;
    } else if (w == QLatin1String("ls")) {
        ListDef def;
        def.id = m_overrideListId;
        for (const ListDef& l : m_lists)
            if (l.id == m_overrideListId)
                def = l;
        m_overrides.insert(param, def);
    }
}

bool Parser::characterWord(const QString& w, bool hasParam, int param)
{
    CharState& ch = top().ch;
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
        ch.font = m_fontIndex.value(param, -1);
    } else if (w == QLatin1String("fs")) {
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
        pa.pendingTabType = tabKind(w);
    } else if (w == QLatin1String("tldot") || w == QLatin1String("tlhyph") ||
               w == QLatin1String("tlul") || w == QLatin1String("tlth") ||
               w == QLatin1String("tleq") || w == QLatin1String("tlmdot")) {
        pa.pendingLeader = w.mid(2);
    } else if (w == QLatin1String("tx") || w == QLatin1String("tb")) {
        if (pa.tabs.size() < 256)
            pa.tabs.push_back(TabStop{param, pa.pendingTabType, pa.pendingLeader});
        pa.pendingTabType = QTextOption::LeftTab;
        pa.pendingLeader.clear();
    } else if (w == QLatin1String("intbl")) {
        pa.inTable = p != 0;
    } else if (w == QLatin1String("pagebb")) {
        pa.pageBreakBefore = p != 0;
    } else if (w == QLatin1String("ls")) {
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
        m_defaultFont = param;
    } else if (w == QLatin1String("deftab")) {
        if (param > 0)
            m_defaultTab = std::min(param, 14400);
    }
}

// ---------------------------------------------------------------------------------------------
// Building the document from what was parsed.

class Builder {
public:
    // Inserting into a text (not building a whole document): the first paragraph joins the
    // cursor's paragraph and keeps its format unless that paragraph is empty.
    Builder(QTextCursor& cursor, Parser& parser, bool inserting = false)
        : m_cursor(cursor), m_parser(parser), m_inserting(inserting)
    {
    }

    void build(std::vector<Item>& items);

private:
    QTextCharFormat charFormat(const CharState& s);
    QTextBlockFormat blockFormat(const Para& p) const;
    void paragraph(const Para& p);
    void runs(const Para& p);
    void table(Table& t);
    QColor color(int index) const
    {
        const auto& c = m_parser.colors();
        return index > 0 && index < int(c.size()) ? c[index] : QColor();
    }

    QTextCursor& m_cursor;
    Parser& m_parser;
    bool m_needBlock = false;
    bool m_inserting = false;
    QTextList* m_list = nullptr;
    int m_listId = 0;
    ListKind m_listKind = ListKind::None;
};

QTextCharFormat Builder::charFormat(const CharState& s)
{
    QTextCharFormat f;
    const auto& fonts = m_parser.fonts();
    const int font = s.font >= 0 ? s.font : m_parser.defaultFont();
    if (font >= 0 && font < int(fonts.size()) && !fonts[font].name.trimmed().isEmpty())
        f.setFontFamilies(QStringList{fonts[font].name.trimmed()});
    f.setFontPointSize(s.size / 2.0);
    if (s.bold)
        f.setFontWeight(QFont::Bold);
    if (s.italic)
        f.setFontItalic(true);
    if (s.strike)
        f.setFontStrikeOut(true);
    if (!s.underline.isEmpty()) {
        QTextCharFormat::UnderlineStyle style = QTextCharFormat::SingleUnderline;
        if (s.underline == QLatin1String("uld"))
            style = QTextCharFormat::DotLine;
        else if (s.underline == QLatin1String("uldash") ||
                 s.underline == QLatin1String("ulldash") ||
                 s.underline == QLatin1String("ulthdash"))
            style = QTextCharFormat::DashUnderline;
        else if (s.underline == QLatin1String("uldashd"))
            style = QTextCharFormat::DashDotLine;
        else if (s.underline == QLatin1String("uldashdd"))
            style = QTextCharFormat::DashDotDotLine;
        else if (s.underline.contains(QLatin1String("wave")))
            style = QTextCharFormat::WaveUnderline;
        f.setUnderlineStyle(style);
        if (s.underline != QLatin1String("ul"))
            f.setProperty(prop::UnderlineKind, s.underline);
    }
    if (s.vertical > 0)
        f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (s.vertical < 0)
        f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (s.offset != 0) {
        f.setProperty(prop::CharOffset, s.offset);
        f.setBaselineOffset(100.0 * s.offset / std::max(s.size, 1));
    }
    const QColor fg = color(s.color);
    if (fg.isValid())
        f.setForeground(fg);
    const QColor bg = color(s.highlight);
    if (bg.isValid())
        f.setBackground(bg);
    return f;
}

QTextBlockFormat Builder::blockFormat(const Para& p) const
{
    const ParaState& s = p.props;
    QTextBlockFormat b;
    static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                           Qt::AlignJustify};
    b.setAlignment(aligns[std::clamp(s.align, 0, 3)]);
    if (s.li)
        b.setLeftMargin(twipsToPixels(s.li));
    if (s.ri)
        b.setRightMargin(twipsToPixels(s.ri));
    if (s.fi)
        b.setTextIndent(twipsToPixels(s.fi));
    if (s.sb)
        b.setTopMargin(twipsToPixels(s.sb));
    if (s.sa)
        b.setBottomMargin(twipsToPixels(s.sa));
    if (s.sl != 0) {
        b.setProperty(prop::LineSpacing, s.sl);
        b.setProperty(prop::LineSpacingMultiple, s.slmult);
        if (s.slmult != 0 && s.sl > 0)
            b.setLineHeight(s.sl * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (s.sl < 0)
            b.setLineHeight(twipsToPixels(-s.sl), QTextBlockFormat::FixedHeight);
        else
            b.setLineHeight(twipsToPixels(s.sl), QTextBlockFormat::MinimumHeight);
    }
    if (!s.tabs.empty()) {
        QList<QTextOption::Tab> tabs;
        QStringList leaders;
        bool anyLeader = false;
        for (const TabStop& t : s.tabs) {
            tabs.append(
                QTextOption::Tab(twipsToPixels(t.position), t.type,
                                 t.type == QTextOption::DelimiterTab ? QChar(u'.') : QChar()));
            leaders.append(t.leader);
            anyLeader = anyLeader || !t.leader.isEmpty();
        }
        b.setTabPositions(tabs);
        if (anyLeader)
            b.setProperty(prop::TabLeaders, leaders);
    }
    if (p.pageBreak || s.pageBreakBefore)
        b.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (s.list != ListKind::None) {
        if (s.fi) {
            b.setTextIndent(0);
            b.setProperty(prop::ListFirstIndent, s.fi);
        }
        b.setProperty(prop::ListKind, int(s.list));
        b.setProperty(prop::ListStart, s.listStart);
    }
    return b;
}

void Builder::runs(const Para& p)
{
    for (const Run& r : p.runs) {
        if (r.image) {
            QTextImageFormat f = *r.image;
            f.merge(charFormat(r.state));
            f.setName(r.image->name());
            m_cursor.insertImage(f);
        } else {
            m_cursor.insertText(r.text, charFormat(r.state));
        }
    }
}

void Builder::paragraph(const Para& p)
{
    const QTextBlockFormat bf = blockFormat(p);
    const QTextCharFormat mark = charFormat(p.mark);
    if (m_needBlock) {
        m_cursor.insertBlock(bf, mark);
    } else if (!m_inserting || m_cursor.block().length() == 1) {
        m_cursor.setBlockFormat(bf);
        QTextCharFormat current = m_cursor.blockCharFormat();
        if (current.isTableCellFormat()) {
            // a cell's first paragraph: its mark is the cell's own format (spans, borders)
            current.merge(mark);
            m_cursor.setBlockCharFormat(current);
        } else {
            m_cursor.setBlockCharFormat(mark);
        }
    }
    m_needBlock = true;
    m_inserting = false;

    // consecutive paragraphs of the same numbering make one list
    const ListKind kind = p.props.list;
    if (kind == ListKind::None) {
        m_list = nullptr;
    } else if (m_list && kind == m_listKind && p.props.listId == m_listId) {
        m_list->add(m_cursor.block());
    } else {
        QTextListFormat lf;
        static const QTextListFormat::Style styles[] = {
            QTextListFormat::ListDisc,       QTextListFormat::ListDisc,
            QTextListFormat::ListDecimal,    QTextListFormat::ListLowerAlpha,
            QTextListFormat::ListUpperAlpha, QTextListFormat::ListLowerRoman,
            QTextListFormat::ListUpperRoman};
        lf.setStyle(styles[int(kind)]);
        lf.setIndent(0); // the paragraph's own indents place it
        if (kind != ListKind::Bullet)
            lf.setNumberSuffix(QStringLiteral("."));
        lf.setProperty(prop::ListStart, p.props.listStart);
        m_list = m_cursor.createList(lf);
        m_listKind = kind;
        m_listId = p.props.listId;
    }
    runs(p);
}

void Builder::table(Table& t)
{
    m_list = nullptr;
    // The columns: every cell edge of every row.
    std::vector<int> edges;
    for (Row& r : t.rows) {
        edges.push_back(r.def.left);
        int prev = r.def.left;
        for (CellDef& c : r.def.cells) {
            if (c.right <= prev)
                c.right = prev + 1; // a right edge left of the previous one
            prev = c.right;
            edges.push_back(c.right);
        }
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    const int columns = std::max<int>(1, int(edges.size()) - 1);
    const int rows = int(t.rows.size());
    auto column = [&](int edge) {
        return int(std::lower_bound(edges.begin(), edges.end(), edge) - edges.begin());
    };

    QTextTableFormat tf;
    tf.setBorderCollapse(true);
    tf.setBorder(0);
    tf.setCellSpacing(0);
    const RowDef& first = t.rows.front().def;
    tf.setCellPadding(twipsToPixels(first.gap));
    tf.setProperty(prop::RowGap, first.gap);
    tf.setProperty(prop::RowLeft, first.left);
    if (first.align == 2)
        tf.setAlignment(Qt::AlignHCenter);
    else if (first.align == 1)
        tf.setAlignment(Qt::AlignRight);
    else
        tf.setLeftMargin(twipsToPixels(std::max(edges.front(), 0)));
    QList<QTextLength> widths;
    for (int c = 0; c < columns; ++c)
        widths.append(
            QTextLength(QTextLength::FixedLength,
                        twipsToPixels(edges.size() > 1 ? edges[c + 1] - edges[c] : 1440)));
    tf.setColumnWidthConstraints(widths);

    if (!m_needBlock && !m_inserting) {
        // the document needs a paragraph before the table; the RTF had none
        QTextBlockFormat b;
        b.setProperty(prop::Implicit, true);
        m_cursor.setBlockFormat(b);
    }
    QTextTable* table = m_cursor.insertTable(rows, columns, tf);

    // Place each cell: its columns, merges, and which table cell holds its text.
    struct Placed {
        int row, col, colSpan, rowSpan;
        const Cell* cell;
        const CellDef* def;
    };
    std::vector<Placed> placed;
    std::vector<std::vector<int>> owner(rows, std::vector<int>(columns, -1));
    for (int r = 0; r < rows; ++r) {
        const Row& row = t.rows[r];
        int prev = row.def.left;
        for (size_t i = 0; i < row.cells.size(); ++i) {
            const CellDef& d = row.def.cells[i];
            const int c0 = std::min(column(prev), columns - 1);
            const int c1 = std::max(c0 + 1, std::min(column(d.right), columns));
            prev = d.right;
            if (d.hMerged && !placed.empty() && placed.back().row == r) {
                placed.back().colSpan = c1 - placed.back().col;
                for (int c = c0; c < c1; ++c)
                    owner[r][c] = int(placed.size()) - 1;
                continue;
            }
            if (d.vMerged && r > 0 && owner[r - 1][c0] >= 0) {
                Placed& above = placed[owner[r - 1][c0]];
                if (above.row + above.rowSpan == r && above.col == c0) {
                    above.rowSpan += 1;
                    for (int c = c0; c < c1; ++c)
                        owner[r][c] = owner[r - 1][c0];
                    continue;
                }
            }
            if (owner[r][c0] >= 0)
                continue;
            placed.push_back(Placed{r, c0, c1 - c0, 1, &row.cells[i], &d});
            for (int c = c0; c < c1; ++c)
                owner[r][c] = int(placed.size()) - 1;
        }
    }
    for (const Placed& pl : placed)
        if (pl.rowSpan > 1 || pl.colSpan > 1)
            table->mergeCells(pl.row, pl.col, pl.rowSpan, pl.colSpan);
    // cells that no RTF cell covers (a short row) are marked, so that they are not written
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (owner[r][c] < 0) {
                QTextTableCell cell = table->cellAt(r, c);
                QTextCharFormat f = cell.format();
                f.setProperty(prop::Implicit, true);
                cell.setFormat(f);
            }

    for (const Placed& pl : placed) {
        // the text first: a cell's format is that of its first paragraph's mark, so it is set
        // after the paragraphs
        {
            QTextCursor inCell = table->cellAt(pl.row, pl.col).firstCursorPosition();
            Builder inner(inCell, m_parser);
            std::vector<Item> paras;
            for (const Para& p : pl.cell->paras)
                paras.emplace_back(p);
            inner.build(paras);
        }
        QTextTableCell cell = table->cellAt(pl.row, pl.col);
        QTextTableCellFormat cf = cell.format().toTableCellFormat();
        const Border* b = pl.def->border;
        auto side = [&](const Border& br, auto setWidth, auto setBrush, auto setStyle) {
            if (br.width < 0)
                return;
            (cf.*setWidth)(twipsToPixels(br.width));
            const QColor col = color(br.color);
            (cf.*setBrush)(QBrush(col.isValid() ? col : QColor(Qt::black)));
            (cf.*setStyle)(QTextFrameFormat::BorderStyle_Solid);
        };
        side(b[0], &QTextTableCellFormat::setTopBorder, &QTextTableCellFormat::setTopBorderBrush,
             &QTextTableCellFormat::setTopBorderStyle);
        side(b[1], &QTextTableCellFormat::setLeftBorder, &QTextTableCellFormat::setLeftBorderBrush,
             &QTextTableCellFormat::setLeftBorderStyle);
        side(b[2], &QTextTableCellFormat::setBottomBorder,
             &QTextTableCellFormat::setBottomBorderBrush,
             &QTextTableCellFormat::setBottomBorderStyle);
        side(b[3], &QTextTableCellFormat::setRightBorder,
             &QTextTableCellFormat::setRightBorderBrush,
             &QTextTableCellFormat::setRightBorderStyle);
        const QColor shade = color(pl.def->shading);
        if (shade.isValid())
            cf.setBackground(shade);
        if (pl.def->vAlign == 1)
            cf.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        else if (pl.def->vAlign == 2)
            cf.setVerticalAlignment(QTextCharFormat::AlignBottom);
        cell.setFormat(cf);
    }
    m_cursor.setPosition(table->lastPosition() + 1);
    m_needBlock = false;
    m_inserting = false;
}

void Builder::build(std::vector<Item>& items)
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (auto* p = std::get_if<Para>(&items[i])) {
            paragraph(*p);
        } else {
            table(std::get<Table>(items[i]));
        }
    }
}

bool looksLikeRtf(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return text.mid(i, 5) == QLatin1String("{\\rtf");
}

void insertParsed(QTextCursor& cursor, const QString& rtf, ReadOptions options, bool wholeDocument)
{
    // The document keeps the font names it was written with; the stand-ins draw them.
    fonts::installSubstitutions();
    const QString source = options.storedForm ? fromStoredForm(rtf) : rtf;
    QTextDocument* doc = cursor.document();
    if (!looksLikeRtf(source)) {
        // not RTF: the text itself, each line break a paragraph
        if (wholeDocument) {
            QTextOption option = doc->defaultTextOption();
            option.setTabStopDistance(twipsToPixels(720));
            doc->setDefaultTextOption(option);
        }
        QString plain = source;
        plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        cursor.insertText(plain);
        return;
    }
    Parser parser(source);
    std::vector<Item> items = parser.parse();
    for (auto& [name, image] : parser.images())
        doc->addResource(QTextDocument::ImageResource, QUrl(name), image);
    if (wholeDocument) {
        // default tab stops every \deftab (half an inch unless the text says otherwise), as
        // word processors place them
        QTextOption option = doc->defaultTextOption();
        option.setTabStopDistance(twipsToPixels(parser.defaultTab()));
        doc->setDefaultTextOption(option);
    }
    Builder builder(cursor, parser, !wholeDocument);
    builder.build(items);
}

} // namespace

QString fromStoredForm(const QString& stored)
{
    QString s = stored;
    s.replace(QLatin1Char('`'), QLatin1Char('\''));
    return s;
}

void readRtf(QTextDocument& doc, const QString& rtf, ReadOptions options)
{
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    QTextCursor cursor(&doc);
    insertParsed(cursor, rtf, options, true);
    doc.setUndoRedoEnabled(undo);
}

void insertRtf(QTextCursor& cursor, const QString& rtf, ReadOptions options)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertParsed(cursor, rtf, options, false);
    cursor.endEditBlock();
}

} // namespace platform::richtext
