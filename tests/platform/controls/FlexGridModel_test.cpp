/*
 * Tests the model behind the flex grid with no widget involved. It covers binding a table of
 * column names and rows, cell texts addressed through TextMatrix, reshaping with Rows, Cols,
 * AddItem and RemoveItem, Clear, the sort codes, the format-string parser and how the model
 * presents itself to Qt views. Each test builds its own FlexGridModel, often filled from a
 * MemoryTable. Row 0 holds the headings, and FixedCols starts at 1.
 */
#include <platform/controls/FlexGridModel.h>
#include "MemoryTable.h"

#include <platform/runtime/Error.h>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

// The texts of one column from row `from` down.
QStringList column(const FlexGridModel& m, int col, int from = 1)
{
    // The default start of 1 skips the heading row.
    QStringList texts;
    for (int r = from; r < m.Rows(); ++r)
        texts << m.TextMatrix(r, col);
    return texts;
}

TEST(FlexGridModel, BindingPutsResultColumnsBehindTheFixedColumnWithNamesAsHeadings)
{
    FlexGridModel m;
    auto table = std::make_shared<MemoryTable>(
        QStringList{"HospNum", "Name"},
        QList<QStringList>{{"H1", "ABAD, ANA"}, {"H2", "BAUTISTA, BEN"}});
    // The second argument is the first column the results fill. Starting after the one fixed
    // column gives 1 + 2 = 3 columns, and 1 heading + 2 rows = 3 rows.
    m.bind(table, m.FixedCols());

    EXPECT_EQ(m.Cols(), 3);
    EXPECT_EQ(m.Rows(), 3);
    EXPECT_EQ(m.TextMatrix(0, 0), "");
    EXPECT_EQ(m.TextMatrix(0, 1), "HospNum");
    EXPECT_EQ(m.TextMatrix(0, 2), "Name");
    EXPECT_EQ(m.TextMatrix(2, 1), "H2");
    EXPECT_EQ(m.TextMatrix(2, 0), "");

    // The rows outlive the result set the window released, and code may write over them.
    table.reset();
    // The table is already dropped, yet the bound texts are still readable and writable in the
    // model.
    m.setTextMatrix(1, 2, "CRUZ, CARLO");
    EXPECT_EQ(column(m, 2), (QStringList{"CRUZ, CARLO", "BAUTISTA, BEN"}));
    EXPECT_EQ(m.TextMatrix(1, 1), "H1");
}

TEST(FlexGridModel, BindingWithoutFixedColumnStartsAtColumnZeroAndRebindReplaces)
{
    FlexGridModel m;
    // With no fixed column, binding from column 0 puts the first result column there.
    m.setFixedCols(0);
    m.bind(std::make_shared<MemoryTable>(QStringList{"IdNum", "HospNum"},
                                         QList<QStringList>{{"CASH", "H9"}}),
           0);
    EXPECT_EQ(m.TextMatrix(1, 0), "CASH");
    EXPECT_EQ(m.TextMatrix(1, 1), "H9");

    m.setTextMatrix(1, 0, "edited");
    // Rebinding to a table with one name and no rows replaces everything. One heading row and one
    // column are left, and the "edited" text is gone.
    m.bind(std::make_shared<MemoryTable>(QStringList{"A"}, QList<QStringList>{}), 0);
    EXPECT_EQ(m.Rows(), 1); // the heading only
    EXPECT_EQ(m.Cols(), 1);
    EXPECT_EQ(m.TextMatrix(0, 0), "A");
}

TEST(FlexGridModel, NarrowingColsDropsTextsForGood)
{
    FlexGridModel m;
    m.bind(std::make_shared<MemoryTable>(QStringList{"a", "b", "c"},
                                         QList<QStringList>{{"1", "2", "3"}}),
           1);
    m.setTextMatrix(1, 1, "x");
    m.setCols(2);
    // Widening back restores columns 2 and 3 empty; their "2" and "3" were dropped when Cols went
    // to 2.
    m.setCols(4);
    EXPECT_EQ(m.TextMatrix(1, 1), "x");
    EXPECT_EQ(m.TextMatrix(1, 2), "");
    EXPECT_EQ(m.TextMatrix(1, 3), "");
}

TEST(FlexGridModel, CellsOutsideTheGridRaise381)
{
    FlexGridModel m;
    const struct {
        int row, col;
    } kOutside[] = {{-1, 0}, {0, -1}, {2, 0}, {0, 2}};
    for (const auto& c : kOutside) {
        SCOPED_TRACE(QString("%1,%2").arg(c.row).arg(c.col).toStdString());
        try {
            m.setTextMatrix(c.row, c.col, "x");
            FAIL() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), flexerr::SubscriptOutOfRange);
        }
    }
}

TEST(FlexGridModel, AddItemSplitsTabsFromColumnZeroAtTheEndOrAnIndex)
{
    FlexGridModel m;
    m.setCols(3);
    m.setRows(1);
    // Tab-separated parts fill columns from 0. Missing parts stay empty, and the index 1 inserts
    // ahead of the first data row, giving 1 + 3 = 4 rows.
    m.AddItem("1\tA\tfirst");
    m.AddItem("2\tB");
    m.AddItem("0\tZ\tinserted", 1);
    EXPECT_EQ(m.Rows(), 4);
    EXPECT_EQ(column(m, 1), (QStringList{"Z", "A", "B"}));
    EXPECT_EQ(m.TextMatrix(3, 2), "");
}

TEST(FlexGridModel, RemoveItemKeepsTheLastDataRow)
{
    FlexGridModel m;
    m.setRows(3);
    m.setTextMatrix(1, 1, "one");
    m.setTextMatrix(2, 1, "two");
    // Removing row 1 moves "two" up. Removing it too would leave only the heading, which is
    // refused.
    m.RemoveItem(1);
    EXPECT_EQ(column(m, 1), QStringList{"two"});
    try {
        m.RemoveItem(1);
        FAIL() << "the only data row was removed";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), flexerr::CannotRemoveLastRow);
    }
}

TEST(FlexGridModel, ClearEmptiesTextsHeadingsAndStylesButKeepsTheShape)
{
    FlexGridModel m;
    m.bind(std::make_shared<MemoryTable>(QStringList{"a"}, QList<QStringList>{{"1"}, {"2"}}), 1);
    // The callback edits one cell's style in place, and the set mask records which fields are in
    // use.
    m.changeCellStyle(1, 1, [](CellStyle& s) {
        s.backColor = 255;
        s.set |= CellStyle::BackColor;
    });
    // Texts, including the heading, and styles go, while Rows stays 3 and Cols stays 2.
    m.Clear();
    EXPECT_EQ(m.Rows(), 3);
    EXPECT_EQ(m.Cols(), 2);
    EXPECT_EQ(m.TextMatrix(0, 1), "");
    EXPECT_EQ(m.TextMatrix(2, 1), "");
    EXPECT_EQ(m.cellStyle(1, 1), nullptr);
}

TEST(FlexGridModel, SortCodesOrderTheDataRowsAndKeepTheHeading)
{
    // Every code sorts the same eight texts. "1,200.50" reads as 1200.50 in the generic sort, but
    // as its leading 1 in the numeric one, which places it after the zeros and before 9.
    const QStringList input{"10", "9", "b", "B", "a", "", "1,200.50", "-3"};
    const struct {
        int code;
        QStringList expected;
    } kCases[] = {
        // Numbers as numbers, then texts without regard to case; equal keys keep their order.
        {flexSortGenericAscending, {"", "-3", "9", "10", "1,200.50", "a", "b", "B"}},
        {flexSortGenericDescending, {"b", "B", "a", "1,200.50", "10", "9", "-3", ""}},
        // Leading numbers; texts read 0.
        {flexSortNumericAscending, {"-3", "b", "B", "a", "", "1,200.50", "9", "10"}},
        {flexSortStringNoCaseAscending, {"", "-3", "1,200.50", "10", "9", "a", "b", "B"}},
        {flexSortStringAscending, {"", "-3", "1,200.50", "10", "9", "B", "a", "b"}},
        {flexSortStringDescending, {"b", "a", "B", "9", "10", "1,200.50", "-3", ""}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.code);
        FlexGridModel m;
        m.setTextMatrix(0, 1, "Amount");
        // Rows of 1 leaves only the heading, so each AddItem appends a data row whose text lands
        // in column 1 after the leading tab.
        m.setRows(1);
        for (const QString& text : input)
            m.AddItem("\t" + text);
        // The arguments are the code, the row range, then the key columns. A row range of 0 to 0
        // sorts every data row and leaves the heading in place.
        m.Sort(c.code, 0, 0, 1, 1);
        EXPECT_EQ(m.TextMatrix(0, 1), "Amount");
        EXPECT_EQ(column(m, 1), c.expected);
    }
}

TEST(FlexGridModel, SortMovesWholeRowsWithTheirStylesAndOnlyTheSelectedRange)
{
    FlexGridModel m;
    m.setCols(3);
    m.setRows(1);
    m.AddItem("\tC\t3");
    m.AddItem("\tA\t1");
    m.AddItem("\tB\t2");
    m.AddItem("\tA\t0");
    m.changeCellStyle(1, 2, [](CellStyle& s) {
        s.foreColor = 255;
        s.set |= CellStyle::ForeColor;
    });

    // Rows 1 to 3 by column 1 become A1, B2, C3, so "3" and its red style move to row 3 while row
    // 4's "0" stays last.
    m.Sort(flexSortGenericAscending, 1, 3, 1, 1); // rows 1..3 only; row 4 stays
    EXPECT_EQ(column(m, 2), (QStringList{"1", "2", "3", "0"}));
    ASSERT_NE(m.cellStyle(3, 2), nullptr); // the red cell moved with its row
    EXPECT_EQ(m.cellStyle(3, 2)->foreColor, 255u);

    // With columns 1 and 2 as keys over all rows, the two A rows are ordered by their second
    // column, 0 before 1.
    m.Sort(flexSortGenericAscending, 0, 0, 1, 2); // two key columns over all rows
    EXPECT_EQ(column(m, 2), (QStringList{"0", "1", "2", "3"}));
}

TEST(FlexGridModel, FormatStringSplitsHeadingsAlignmentsAndRowHeadings)
{
    // '|' separates columns, and a leading '<', '>' or '^' sets left, right or centre alignment,
    // with -1 when there is no mark. After ';' come the row headings.
    const auto spec = FlexGridModel::parseFormatString("<Name|>Amount|^Flag|Plain;|r1|r2");
    EXPECT_EQ(spec.colHeadings, (QStringList{"Name", "Amount", "Flag", "Plain"}));
    EXPECT_EQ(spec.colAlignments,
              (QList<int>{flexAlignLeftCenter, flexAlignRightCenter, flexAlignCenterCenter, -1}));
    EXPECT_EQ(spec.rowHeadings, (QStringList{"r1", "r2"}));
}

TEST(FlexGridModel, ViewShowsRowZeroAsHeadingWithCellColours)
{
    FlexGridModel m;
    m.setTextMatrix(0, 1, "Code");
    m.setTextMatrix(1, 1, "XR01");
    m.changeCellStyle(1, 1, [](CellStyle& s) {
        // Stored blue-green-red, 0x8080FF reaches the view as red 255, green 128, blue 128.
        s.backColor = 0x8080FF; // light red, written blue-green-red
        s.set |= CellStyle::BackColor;
    });
    // The view takes row 0 as its header, so rowCount is Rows minus 1 and view row 0 is grid row
    // 1.
    EXPECT_EQ(m.rowCount(), 1);
    EXPECT_EQ(m.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Code");
    EXPECT_EQ(m.data(m.index(0, 1), Qt::DisplayRole).toString(), "XR01");
    EXPECT_EQ(m.data(m.index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(255, 128, 128));
}

} // namespace
} // namespace platform::ui
