#pragma once

#include "RtfParser.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

class QTextList;

// Building the document from what the RTF parser read.
namespace platform::richtext::reading {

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

} // namespace platform::richtext::reading
