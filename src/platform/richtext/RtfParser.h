#pragma once

#include "RtfParsed.h"

#include <QHash>
#include <QImage>

#include <set>
#include <utility>

// The RTF parser: control words, groups and destinations read into paragraphs and tables, with
// the font and colour tables, pictures and numbering the document builder needs.
namespace platform::richtext::reading {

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

} // namespace platform::richtext::reading
