/*
 * Tests CellEditor, which floats an entry control over a FlexGrid's current cell. place opens the
 * control over that cell, and advance moves to the next open cell. keyDown and filterKey handle
 * keys, and hide takes the control away. The fixture shows a window with a grid of six columns and
 * two rows, uses the text box as the default editor, and locks columns 3 and 5. The text box's
 * Change handler is routed to editorChanged, so typed text can reach the grid. TearDown drops the
 * editor before the window whose grid and text box it was built on.
 */
#include <platform/controls/CellEditor.h>
#include <platform/ui/Form.h>

#include <platform/ui/ComboBox.h>
#include <platform/ui/TextBox.h>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class EntryWindow : public Form {
public:
    FlexGrid grdTable{this, {120, 600, 8000, 3000}};
    TextBox txtEntry{this, {0, 0, 1000, 300}};
    ComboBox cmbType{this, {0, 0, 1000, 300}};
};

class CellEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = Forms::create<EntryWindow>();
        w->Move(0, 0, 9000, 5000);
        w->Show();
        grid().setCols(6);
        grid().setRows(2);
        editor = std::make_unique<CellEditor>(grid(), w->txtEntry);
        editor->setColumnLocked(3, true);
        editor->setColumnLocked(5, true);
        w->txtEntry.Change = [this] { editor->editorChanged(); };
        w->txtEntry.setVisible(false);
    }
    void TearDown() override
    {
        editor.reset();
        w.reset();
        Forms::reset();
    }
    FlexGrid& grid() { return w->grdTable; }
    // Appends through setText, so each call fires Change once, and editorChanged runs once per
    // call.
    void type(const QString& text) { w->txtEntry.setText(w->txtEntry.Text() + text); }

    std::shared_ptr<EntryWindow> w;
    std::unique_ptr<CellEditor> editor;
};

TEST_F(CellEditorTest, PlaceCoversTheCurrentCellWithItsText)
{
    grid().setTextMatrix(1, 2, "XR01");
    grid().setRow(1);
    grid().setCol(2);
    ASSERT_TRUE(editor->place());
    EXPECT_TRUE(w->txtEntry.Visible());
    EXPECT_EQ(w->txtEntry.Text(), "XR01");
    // The editor's position is the grid's own offset plus the cell's offset within the grid.
    EXPECT_EQ(w->txtEntry.Left(), grid().Left() + grid().CellLeft());
    EXPECT_EQ(w->txtEntry.Top(), grid().Top() + grid().CellTop());
    EXPECT_EQ(w->txtEntry.Width(), grid().CellWidth());
    EXPECT_EQ(w->txtEntry.Height(), grid().CellHeight());

    // A hidden (zero-wide) column still takes the editor, at the editor's own width.
    grid().setColWidth(4, 0);
    grid().setCol(4);
    w->txtEntry.setWidth(700);
    ASSERT_TRUE(editor->place());
    EXPECT_EQ(w->txtEntry.Width(), 700);

    editor->hide();
    grid().setCol(3); // locked: nothing opens
    EXPECT_FALSE(editor->place());
    EXPECT_FALSE(w->txtEntry.Visible());
}

TEST_F(CellEditorTest, AdvancePassesLockedColumnsAndAddsARowPastTheLastOpenCell)
{
    const struct {
        int row, col;
        int toRow, toCol, rows;
        // addsRows defaults to true, so only the cases marked false forbid new rows.
        bool addsRows = true;
    } kWalks[] = {
        {1, 1, 1, 2, 2},
        {1, 2, 1, 4, 2}, // 3 is locked
        {1, 4, 2, 1, 3}, // 5 locked: wraps to column 1 of a new row
        {1, 2, 1, 4, 2, false},
        {1, 4, 1, 4, 2, false}, // a table of its size: the keyboard goes on, the cell stays
    };
    for (const auto& c : kWalks) {
        SCOPED_TRACE(QString("%1,%2 %3").arg(c.row).arg(c.col).arg(c.addsRows).toStdString());
        editor->setAddsRows(c.addsRows);
        // Each walk starts again from two rows, so rows added by an earlier case don't change the
        // expected counts.
        grid().setRows(2);
        grid().setRow(c.row);
        grid().setCol(c.col);
        editor->place();
        ASSERT_EQ(w->ActiveControl(), &w->txtEntry);
        editor->advance();
        EXPECT_EQ(grid().Row(), c.toRow);
        EXPECT_EQ(grid().Col(), c.toCol);
        EXPECT_EQ(grid().Rows(), c.rows);
        EXPECT_TRUE(w->txtEntry.Visible());
        // When the cell does not move, focus is expected to leave the text box for the window's
        // next control.
        const bool movedOn = c.toRow == c.row && c.toCol == c.col;
        EXPECT_EQ(w->ActiveControl() != &w->txtEntry, movedOn);
    }
}

TEST_F(CellEditorTest, CommitOnChangeWritesEveryKeystrokeOnAcceptOnlyEnter)
{
    grid().setRow(1);
    grid().setCol(1);
    editor->place();
    type("AB");
    // The default commit writes each change straight into the cell.
    EXPECT_EQ(grid().TextMatrix(1, 1), "AB");

    editor->setCommit(CellEditor::Commit::OnAccept);
    // Key code 40 is the down arrow, now mapped to moving one row down.
    editor->setKeyAction(40, CellEditor::KeyAction::RowDown);
    grid().setRows(3);
    editor->place();
    type("C");
    EXPECT_EQ(grid().TextMatrix(1, 1), "AB");
    editor->keyDown(40); // leaving drops what was typed
    EXPECT_EQ(grid().Row(), 2);
    EXPECT_EQ(grid().TextMatrix(1, 1), "AB");
    // Leaving under OnAccept drops "C", so the cell keeps "AB" and the editor opens empty on row
    // 2.
    EXPECT_EQ(w->txtEntry.Text(), "");
    type("7");
    editor->keyDown(13); // Enter writes, then passes on
    EXPECT_EQ(grid().TextMatrix(2, 1), "7");
    // Key code 13, Enter, writes "7" and then advances to column 2.
    EXPECT_EQ(grid().Col(), 2);
}

TEST_F(CellEditorTest, EnterOnALookupColumnHandsTheTextOverAndRefusalsStay)
{
    editor->column(2).lookup = true;
    QString looked;
    editor->Lookup = [&](const QString& code) { looked = code; };
    grid().setRow(1);
    grid().setCol(2);
    editor->place();
    type("US01");
    editor->keyDown(13);
    EXPECT_EQ(looked, "US01");
    // On a lookup column, Enter hands the text to Lookup instead of advancing, so the column stays
    // 2.
    EXPECT_EQ(grid().Col(), 2);

    editor->ValidateText = [](const QString& text, bool& refuse) { refuse = text != "ok"; };
    grid().setCol(1);
    editor->place();
    // Cell 1,1 is empty, so the editor opens with "", which ValidateText refuses. The refusal
    // keeps the column at 1.
    editor->keyDown(13);
    EXPECT_EQ(grid().Col(), 1);
}

TEST_F(CellEditorTest, KeyFilterPerColumn)
{
    editor->column(1).upperCase = true;
    editor->column(4).allowed = "1234567890.+";
    const struct {
        int col;
        int key;
        int result;
    } kKeys[] = {
        {1, 'a', 'A'}, {1, '5', '5'}, {4, 'a', 0}, {4, '+', '+'}, {4, 8, 8}, {2, 'a', 'a'},
    };
    for (const auto& c : kKeys) {
        SCOPED_TRACE(c.key);
        grid().setCol(c.col);
        int key = c.key;
        editor->filterKey(key);
        EXPECT_EQ(key, c.result);
    }
}

TEST_F(CellEditorTest, PassingOnRunsTheWindowsHandlersOnceOrAgainForEveryGridMove)
{
    QStringList log;
    // Both the editor's and the grid's cell handlers write to one log, so the test can see which
    // of them runs.
    const auto leave = [&] { log << QString("leave %1,%2").arg(grid().Row()).arg(grid().Col()); };
    const auto enter = [&] { log << QString("enter %1,%2").arg(grid().Row()).arg(grid().Col()); };
    editor->LeaveCell = leave;
    editor->EnterCell = enter;
    grid().LeaveCell = leave;
    grid().EnterCell = enter;

    const struct {
        bool onCodeMoves;
        QStringList sameRow;
        QStringList nextRow;
    } kModes[] = {
        {false, {"leave 1,2", "enter 1,4"}, {"leave 1,4", "enter 2,1"}},
        // Every change of the current cell enters and leaves as well.
        {true,
         {"leave 1,2", "leave 1,2", "enter 1,4", "enter 1,4"},
         {"leave 1,4", "leave 1,4", "enter 2,4", "leave 2,4", "enter 2,1", "enter 2,1"}},
    };
    for (const auto& mode : kModes) {
        SCOPED_TRACE(mode.onCodeMoves);
        // Cell events are off while the test positions the grid, so the setup moves are not
        // logged.
        grid().setCellEventsOnCodeMoves(false);
        grid().setRows(2);
        grid().setRow(1);
        grid().setCol(2);
        grid().setCellEventsOnCodeMoves(mode.onCodeMoves);
        log.clear();
        // Going from 1,2 to 1,4 skips locked column 3. With grid events on, the grid logs each
        // leave and enter as well.
        editor->advance();
        EXPECT_EQ(log, mode.sameRow);
        log.clear();
        // Moving from 1,4 to 2,1 sets the row before the column. The grid therefore passes through
        // 2,4 on the way, which adds an enter and a leave there.
        editor->advance();
        EXPECT_EQ(log, mode.nextRow);
    }
}

TEST_F(CellEditorTest, ComboColumnFloatsItsOwnControl)
{
    w->cmbType.AddItem("Stat");
    w->cmbType.AddItem("Routine");
    // The combo is first registered with the editor, then set as column 4's own control in place
    // of the text box.
    editor->addControl(w->cmbType);
    editor->column(4).editor = &w->cmbType;
    grid().setTextMatrix(1, 4, "Stat");
    grid().setRow(1);
    grid().setCol(4);
    editor->place();
    EXPECT_TRUE(w->cmbType.Visible());
    EXPECT_FALSE(w->txtEntry.Visible());
    // Placing the combo loads it with the cell's current text.
    EXPECT_EQ(w->cmbType.Text(), "Stat");
    editor->hide();
    EXPECT_FALSE(w->cmbType.Visible());
}

} // namespace
} // namespace platform::ui
