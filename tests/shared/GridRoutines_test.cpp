/*
 * Checks the shared grid helpers. SortGridColumn and SortGridColumnH sort a FlexGrid by the
 * clicked column and mark its heading "> " for ascending or "< " for descending. They keep the
 * last column and order in a sort state that the grids share, and resetGridSort clears it. Also
 * covers UpperKeyAscii and the helpers that select and tint a text box. Each test starts with a
 * new frmSortList and a cleared sort state.
 */
#include <shared/GridRoutines.h>

#include <platform/controls/FlexGrid.h>
#include <platform/ui/Colors.h>
#include <platform/ui/Constants.h>
#include <platform/ui/Form.h>
#include <platform/ui/TextBox.h>
#include <support/program/ProgramFixture.h>

#include <gtest/gtest.h>

namespace ui = platform::ui;
using namespace shared;

namespace {

class frmSortList : public ui::Form {
public:
    frmSortList() { Move(0, 0, 7000, 4000); }
    ui::FlexGrid grdList{this, {120, 120, 6600, 3000}};
    ui::TextBox txtName{this, {120, 3240, 3000, 315}};
};

class GridRoutinesTest : public shared::tests::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        // The sort state is shared across grids, so it is cleared before each test fills its grid.
        resetGridSort();
        Fill();
    }
    // A list of three rows under the headings "Name" and "Age".
    void Fill()
    {
        ui::FlexGrid& g = w.grdList;
        // Clear comes first so that a refill writes the headings again without any mark.
        g.Clear();
        g.setRows(4);
        g.setCols(3);
        g.setFixedRows(1);
        g.setFixedCols(1);
        const char* rows[][2] = {
            {"Name", "Age"}, {"CRUZ", "9"}, {"ABAD", "40"}, {"BAUTISTA", "12"}};
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 2; ++c)
                g.setTextMatrix(r, c + 1, QString::fromLatin1(rows[r][c]));
    }
    QStringList column(int col)
    {
        QStringList out;
        // Starts at row 1 to skip the fixed heading row.
        for (int r = 1; r < w.grdList.Rows(); ++r)
            out << w.grdList.TextMatrix(r, col);
        return out;
    }
    QStringList headers() { return {w.grdList.TextMatrix(0, 1), w.grdList.TextMatrix(0, 2)}; }

    frmSortList w;
};

TEST_F(GridRoutinesTest, TheSameHeaderTogglesAscendingAndDescending)
{
    const struct {
        QStringList names;
        QString header;
    } clicks[] = {
        {{"ABAD", "BAUTISTA", "CRUZ"}, "> Name"},
        {{"CRUZ", "BAUTISTA", "ABAD"}, "< Name"},
        {{"ABAD", "BAUTISTA", "CRUZ"}, "> Name"},
    };
    for (const auto& c : clicks) {
        SCOPED_TRACE(c.header.toStdString());
        // Each click on the same column flips the order, starting from ascending.
        SortGridColumn(1, w.grdList);
        EXPECT_EQ(column(1), c.names);
        EXPECT_EQ(headers(), QStringList({c.header, "Age"}));
        EXPECT_TRUE(w.grdList.Visible());
    }
    EXPECT_EQ(gridSortState().GridSortColumn, 1);
}

TEST_F(GridRoutinesTest, AnotherHeaderMovesTheMarkAndStartsAscending)
{
    SortGridColumn(1, w.grdList);
    SortGridColumn(1, w.grdList); // descending by name
    // After a descending sort by Name, a click on another column moves the mark and starts again
    // at ascending (GridSortOrder 1).
    SortGridColumnH(2, w.grdList);
    EXPECT_EQ(headers(), QStringList({"Name", "> Age"}));
    // The ages sort as numbers (9, 12, 40), not as text, which would give 12, 40, 9.
    EXPECT_EQ(column(2), QStringList({"9", "12", "40"})); // numbers as numbers
    EXPECT_EQ(gridSortState().GridSortOrder, 1);
}

TEST_F(GridRoutinesTest, AReloadedListKeepsItsNewHeadersWhole)
{
    SortGridColumn(1, w.grdList);
    Fill(); // the list is read again: its headings are written anew, without the mark
    // The sort state still names column 1, yet "Name", which was written again without a mark,
    // stays whole.
    SortGridColumn(2, w.grdList);
    EXPECT_EQ(headers(), QStringList({"Name", "> Age"}));
}

TEST_F(GridRoutinesTest, ALoadingWindowStartsAfresh)
{
    SortGridColumn(1, w.grdList);
    Fill();
    // Without this reset, the click on column 1 would toggle to descending.
    resetGridSort();
    SortGridColumn(1, w.grdList);
    EXPECT_EQ(headers(), QStringList({"> Name", "Age"}));
    EXPECT_EQ(column(1), QStringList({"ABAD", "BAUTISTA", "CRUZ"}));
}

TEST_F(GridRoutinesTest, AFailedSortIsToldAndTheGridShowsAgain)
{
    // Column 7 does not exist in a 3-column grid, so the sort fails. The test expects a message
    // box with this text and title, a visible grid, and the headings left unmarked.
    host.expectMsgBox("There was a problem sorting the list. Invalid Col value (7)")
        .title("Raraderizi Vozevuv Uderav");
    SortGridColumn(7, w.grdList);
    EXPECT_TRUE(w.grdList.Visible());
    EXPECT_EQ(headers(), QStringList({"Name", "Age"}));
}

TEST(UpperKeyAscii, LettersBecomeCapitalsAndNothingElseChanges)
{
    const struct {
        int in;
        int out;
    } keys[] = {{'a', 'A'}, {'z', 'Z'}, {'Q', 'Q'}, {'5', '5'},  {',', ','},
                {13, 13},   {8, 8},     {0, 0},     {0xF1, 0xD1}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.in);
        EXPECT_EQ(UpperKeyAscii(k.in), k.out);
    }
}

TEST_F(GridRoutinesTest, EnteredBoxesAreSelectedAndTinted)
{
    // Selecting in an empty box leaves a selection length of 0.
    SelectAllText(w.txtName); // empty: nothing to select
    EXPECT_EQ(w.txtName.SelLength(), 0);
    w.txtName.setText("DELA CRUZ");
    SelectAllText(w.txtName);
    EXPECT_EQ(w.txtName.SelStart(), 0);
    EXPECT_EQ(w.txtName.SelLength(), 9);
    HighlightBox(w.txtName);
    // HighlightBox tints the box RGB(255, 255, 192), and UnhighlightBox sets it back to white.
    EXPECT_EQ(w.txtName.BackColor(), ui::RGB(255, 255, 192));
    UnhighlightBox(w.txtName);
    EXPECT_EQ(w.txtName.BackColor(), ui::RGB(255, 255, 255));
}

} // namespace
