/*
 * Checks the cell text that RecordsetTable gives for an in-memory recordset. Also checks
 * PagedQueryTable, which counts a query's rows once, reads them a page at a time and keeps only
 * PagesKept pages, run on each backend through RIS_DB_INSTANTIATE_BACKENDS. A page that cannot be
 * read gives empty text and sets lastError until clearError.
 */
#include <shared/RecordsetTable.h>

#include <db/Connection.h>
#include <platform/controls/FlexGrid.h>
#include <platform/ui/Form.h>
#include <support/db/DbTest.h>
#include <support/ui/Drive.h>

#include <QDateTime>
#include <gtest/gtest.h>

namespace ui = platform::ui;
using shared::PagedQueryTable;
using shared::RecordsetTable;

namespace {

class GridWindow : public ui::Form {
public:
    GridWindow() { Move(0, 0, 7000, 4000); }
    ui::FlexGrid grdList{this, {120, 120, 6600, 3000}};
};

TEST(RecordsetTable, CellsReadAsTheOldRunTimeWritesThem)
{
    db::Recordset rs(QStringList{"Value"});
    const struct {
        QVariant value;
        const char* text;
    } cases[] = {
        {QVariant(), ""},
        {QVariant(qlonglong(42)), "42"},
        {QVariant(2.50), "2.5"},
        {QVariant(0.1 + 0.2), "0.3"},
        {QVariant(QDateTime(QDate(2024, 3, 1), QTime())), "03/01/2024"},
        {QVariant(QDateTime(QDate(2024, 3, 1), QTime(14, 5))), "03/01/2024 2:05:00 PM"},
        {QVariant(QString("O`BRIEN")), "O`BRIEN"}, // shown as stored
    };
    for (const auto& c : cases)
        rs.addRow(QVariantList{c.value});
    const RecordsetTable table(rs);
    ASSERT_EQ(table.rowCount(), int(std::size(cases)));
    for (int row = 0; row < table.rowCount(); ++row) {
        SCOPED_TRACE(cases[row].text);
        EXPECT_EQ(table.text(row, 0), QString::fromUtf8(cases[row].text));
    }
}

// The paged table on both backends: a list of 1000 requests, newest first.
class PagedQuery : public db::tests::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        conn.executeScript("CREATE TABLE DEDUVUROZ..tbList (RequestNum INTEGER, "
                           "Name TEXT NOCASE, Ward TEXT NOCASE)");
        auto& insert = conn.cached(DB_HERE, "INSERT INTO DEDUVUROZ..tbList VALUES (?, ?, ?)");
        // Odd numbers go to EAST and even ones to WEST, with names zero-padded to four digits.
        // WEST therefore holds the 500 even numbers, newest first: row 0 is 1000, row 49 is 1000 −
        // 98 = 902, and row 499 is 2.
        for (int i = 1; i <= 1000; ++i)
            insert
                .bindAll({i, QString("PATIENT %1").arg(i, 4, 10, QLatin1Char('0')),
                          i % 2 ? "EAST" : "WEST"})
                .execute();
    }
    static constexpr const char* kWest = "SELECT RequestNum, Name FROM DEDUVUROZ..tbList "
                                         "WHERE Ward = :Ward ORDER BY RequestNum DESC;";
};

TEST_P(PagedQuery, CountsOnceAndReadsOnlyThePagesAsked)
{
    // "WEST" binds to :Ward. With pages of 50, row 0 is on page 0 (already read after construction
    // and the counts), row 50 on page 1 and row 499 on page 9, so 3 pages in all.
    PagedQueryTable table(conn, kWest, {"WEST"}, 50);
    EXPECT_EQ(table.rowCount(), 500);
    EXPECT_EQ(table.columnCount(), 2);
    EXPECT_EQ(table.columnName(1), "Name");
    EXPECT_EQ(table.pagesRead(), 1);
    EXPECT_EQ(table.text(0, 0), "1000");
    EXPECT_EQ(table.text(49, 1), "PATIENT 0902");
    EXPECT_EQ(table.pagesRead(), 1);
    EXPECT_EQ(table.text(50, 0), "900");
    EXPECT_EQ(table.text(499, 1), "PATIENT 0002");
    EXPECT_EQ(table.pagesRead(), 3);
    EXPECT_FALSE(table.lastError());
}

TEST_P(PagedQuery, KeepsOnlyTheLastPagesRead)
{
    PagedQueryTable table(conn, kWest, {"WEST"}, 10);
    // Reads row 0 of each of PagesKept + 1 pages of 10 rows.
    for (int page = 0; page <= PagedQueryTable::PagesKept; ++page)
        table.text(page * 10, 0);
    const int read = table.pagesRead();
    EXPECT_EQ(read, PagedQueryTable::PagesKept + 1);
    table.text(PagedQueryTable::PagesKept * 10 + 5, 1); // still kept
    EXPECT_EQ(table.pagesRead(), read);
    // Row 3 is 1000 − 2 × 3 = 994, on page 0, which was dropped as the oldest page, so it is read
    // once more.
    EXPECT_EQ(table.text(3, 0), "994"); // the first page was dropped and is read again
    EXPECT_EQ(table.pagesRead(), read + 1);
}

TEST_P(PagedQuery, AGridShowingTheListReadsTheVisiblePagesOnly)
{
    auto table = std::make_shared<PagedQueryTable>(
        conn, "SELECT Name, Ward FROM DEDUVUROZ..tbList ORDER BY RequestNum", QVariantList{}, 100);
    auto w = ui::newForm<GridWindow>();
    w->Show();
    w->grdList.setDataSource(table);
    ui::tests::grab(*w);
    // One heading row plus 1000 data rows.
    EXPECT_EQ(w->grdList.Rows(), 1001);
    EXPECT_EQ(w->grdList.TextMatrix(0, 1), "Name");
    EXPECT_EQ(w->grdList.TextMatrix(1, 1), "PATIENT 0001");
    // Row 750 holds number 750, which is even, so WEST. It is on page 7, and with the visible rows
    // the grid reads no more than 3 pages.
    EXPECT_EQ(w->grdList.TextMatrix(750, 2), "WEST");
    EXPECT_LE(table->pagesRead(), 3);
    w->Unload();
    // Clears the form registry so that the next test starts with no forms.
    ui::Forms::reset();
}

TEST_P(PagedQuery, APageThatCannotBeReadShowsEmptyCellsAndKeepsTheFailure)
{
    // An unknown column fails at construction, not at the first cell read.
    EXPECT_THROW(PagedQueryTable(conn, "SELECT Nothing FROM DEDUVUROZ..tbList ORDER BY 1"),
                 platform::Error);

    PagedQueryTable table(conn, kWest, {"WEST"}, 100);
    conn.execute("DROP TABLE DEDUVUROZ..tbList");
    // Row 250 is on page 2, which can no longer be read once the table is dropped. Page 0 was read
    // at construction and stays.
    EXPECT_EQ(table.text(250, 1), "");
    ASSERT_TRUE(table.lastError());
    EXPECT_EQ(table.text(0, 1), "PATIENT 1000") << "pages read before stay";
    // value() throws for a page it cannot read, whereas text() gives "".
    EXPECT_THROW(table.value(300, 0), platform::Error);
    table.clearError();
    EXPECT_FALSE(table.lastError());
}

RIS_DB_INSTANTIATE_BACKENDS(PagedQuery);

} // namespace
