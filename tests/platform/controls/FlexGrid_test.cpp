/*
 * Drives a shown FlexGrid through its widget with key and mouse events sent straight to it. It
 * checks properties, cell events, sorting, styles, redraw pausing, reloading and what
 * accessibility tools read. FlexGridTest binds the patients table and logs EnterCell, LeaveCell,
 * RowColChange and Click in the order they fire, and most tests clear the log just before the step
 * they watch. With the heading row and fixed column the bound grid is 4 rows by 5 columns, and the
 * current cell starts at 1,1.
 */
#include <platform/controls/FlexGrid.h>
#include <platform/controls/GridRedrawOff.h>
#include <platform/runtime/Error.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>

#include "MemoryTable.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTableView>

#include <functional>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class GridWindow : public Form {
public:
    FlexGrid grdList{this, {120, 120, 6000, 3000}};
};

// The OK button can be made the default, to see whether Enter reaches it or the grid.
class PickWindow : public Form {
public:
    FlexGrid grdList{this, {120, 120, 6000, 3000}};
    CommandButton cmdOK{this, "OK", {120, 3240, 1200, 375}};
};

// No column is in order, and the amounts mix a thousands separator with whole and two-decimal
// numbers, for the sort test.
std::shared_ptr<MemoryTable> patients()
{
    return std::make_shared<MemoryTable>(
        QStringList{"HospNum", "Name", "Amount", "SortingDate"},
        QList<QStringList>{{"H3", "CRUZ, CARLO", "1,250.00", "2026/01/03 08:00:00"},
                           {"H1", "ABAD, ANA", "75.50", "2026/01/01 09:30:00"},
                           {"H2", "BAUTISTA, BEN", "300", "2026/01/02 13:15:00"}});
}

// sendEvent delivers both events at once to the widget, without going through the event loop.
void press(QWidget* target, int key)
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &up);
}

// Press and release at the same widget-local point, with the global position worked out from the
// target.
void click(QWidget* target, QPoint at)
{
    QMouseEvent down(QEvent::MouseButtonPress, at, target->mapToGlobal(at), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, target->mapToGlobal(at), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &up);
}

class FlexGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = Forms::create<GridWindow>();
        w->Move(0, 0, 7000, 4000);
        w->Show();
        grid().setDataSource(patients());
        // The handlers read Row and Col when they fire, so the log shows which cell each event
        // saw.
        grid().EnterCell = [this] {
            log << QString("EnterCell %1,%2").arg(grid().Row()).arg(grid().Col());
        };
        grid().LeaveCell = [this] {
            log << QString("LeaveCell %1,%2").arg(grid().Row()).arg(grid().Col());
        };
        grid().RowColChange = [this] { log << "RowColChange"; };
        grid().Click = [this] { log << "Click"; };
    }
    void TearDown() override
    {
        w.reset();
        Forms::reset();
    }
    FlexGrid& grid() { return w->grdList; }

    std::shared_ptr<GridWindow> w;
    QStringList log;
};

TEST_F(FlexGridTest, BoundWindowShowsTheListWithHiddenColumnsStillReadable)
{
    // A zero width hides the column in the view, while TextMatrix still reads its texts.
    grid().setColWidth(4, 0); // SortingDate hidden, as the lists keep their sort keys
    EXPECT_EQ(grid().Rows(), 4);
    EXPECT_EQ(grid().Cols(), 5);
    EXPECT_EQ(grid().TextMatrix(0, 2), "Name");
    EXPECT_EQ(grid().TextMatrix(1, 4), "2026/01/03 08:00:00");
    EXPECT_TRUE(grid().view()->isColumnHidden(4));
    EXPECT_EQ(grid().ColWidth(4), 0);
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().Col(), 1);
    EXPECT_FALSE(w->window()->grab().isNull());
    EXPECT_EQ(grid().view()->model()->headerData(2, Qt::Horizontal).toString(), "Name");
}

TEST_F(FlexGridTest, WidthsSetBeforeBindingStay)
{
    grid().setColWidth(1, 1500);
    grid().setDataSource(patients());
    // A width set before binding again survives it. It is kept as 1500 twips but shows as 100
    // pixels, 15 twips to a pixel here.
    EXPECT_EQ(grid().ColWidth(1), 1500);
    EXPECT_EQ(grid().view()->columnWidth(1), 100);
}

TEST_F(FlexGridTest, MovesByCodeRunCellEntryOnlyWhenTheGridSaysSo)
{
    const struct {
        bool onCodeMoves;
        QStringList expected;
    } kModes[] = {
        {false, {"RowColChange"}},
        // The leave event still sees the cell being left.
        {true, {"LeaveCell 1,1", "RowColChange", "EnterCell 3,1"}},
    };
    for (const auto& mode : kModes) {
        SCOPED_TRACE(mode.onCodeMoves);
        grid().setRow(1);
        log.clear();
        // Off, a move by code raises only RowColChange. On, LeaveCell fires while Row still names
        // the old cell, then RowColChange, then EnterCell on the new cell.
        grid().setCellEventsOnCodeMoves(mode.onCodeMoves);
        grid().setRow(3);
        EXPECT_EQ(log, mode.expected);
        log.clear();
        // Setting the current row again fires nothing.
        grid().setRow(3); // no move, no events
        EXPECT_TRUE(log.isEmpty());
    }
}

TEST_F(FlexGridTest, MovesByThePersonAlwaysRunCellEntry)
{
    grid().setCellEventsOnCodeMoves(false);
    grid().SetFocus();
    log.clear();
    // Moves made by keys always raise the cell events, whatever the setting for code moves.
    press(grid().view(), Qt::Key_Down);
    EXPECT_EQ(log, (QStringList{"LeaveCell 1,1", "RowColChange", "EnterCell 2,1"}));
    EXPECT_EQ(grid().Row(), 2);

    log.clear();
    // View index (2,3) is grid cell 3,3, because the view counts rows below the heading. Click
    // comes after EnterCell.
    const QRect cell = grid().view()->visualRect(grid().view()->model()->index(2, 3));
    click(grid().view()->viewport(), cell.center());
    EXPECT_EQ(log, (QStringList{"LeaveCell 2,1", "RowColChange", "EnterCell 3,3", "Click"}));
    EXPECT_EQ(grid().Row(), 3);
    EXPECT_EQ(grid().Col(), 3);
}

// One rule for every pick list: Enter on a row does what a double click on it does, whatever
// the window's default button; a list without a row leaves Enter to the window.
TEST(FlexGridPickList, EnterOnARowPicksItBeforeTheDefaultButton)
{
    auto w = Forms::create<PickWindow>();
    w->Move(0, 0, 7000, 4500);
    w->Show();
    QStringList log;
    w->grdList.DblClick = [&] { log << QString("DblClick %1").arg(w->grdList.Row()); };
    w->cmdOK.Click = [&] { log << "OK"; };
    w->cmdOK.setDefault(true);
    const struct {
        const char* list;
        bool picks;
        std::shared_ptr<MemoryTable> rows;
        QStringList heard;
    } cases[] = {
        {"a pick list on its second row", true, patients(), {"DblClick 2"}},
        {"a grid that is no pick list", false, patients(), {"OK"}},
        {"a pick list without rows",
         true,
         std::make_shared<MemoryTable>(QStringList{"HospNum"}, QList<QStringList>{}),
         {"OK"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // Each case sets the pick mode and data, then presses Return on the grid. A pick list with
        // rows calls DblClick on row 2, and otherwise the default OK button hears it.
        w->grdList.setPicksOnEnter(c.picks);
        w->grdList.setDataSource(c.rows);
        // Only the patients data has a row 2; the empty table leaves just the heading row.
        if (w->grdList.Rows() > 2)
            w->grdList.setRow(2);
        ASSERT_TRUE(w->grdList.SetFocus());
        log.clear();
        press(w->grdList.view(), Qt::Key_Return);
        EXPECT_EQ(log, c.heard);
    }
    // This plain TEST has no fixture, so it releases its window and Forms itself.
    w.reset();
    Forms::reset();
}

TEST_F(FlexGridTest, MovesMadeWhileRedrawIsOffShowWhenItComesBack)
{
    grid().setRedraw(false);
    grid().setRow(3);
    grid().setCol(2);
    // Moves made while redraw was off reach the view once it is back on, so Key_Up goes from 3,2
    // to 2,2.
    grid().setRedraw(true);
    grid().SetFocus();
    log.clear();
    press(grid().view(), Qt::Key_Up); // the person goes on from the cell code left current
    EXPECT_EQ(log, (QStringList{"LeaveCell 3,2", "RowColChange", "EnterCell 2,2"}));
}

TEST_F(FlexGridTest, RedrawComesBackAsItWasHoweverTheFillEnds)
{
    const auto fillThatFails = [this] {
        // GridRedrawOff turns redraw off for its scope and puts back the earlier state when it is
        // destroyed, also while the exception unwinds.
        GridRedrawOff paused(grid());
        EXPECT_FALSE(grid().Redraw());
        EXPECT_FALSE(grid().view()->updatesEnabled());
        throw Error(5, "Invalid procedure call");
    };
    EXPECT_THROW(fillThatFails(), Error);
    EXPECT_TRUE(grid().Redraw());
    EXPECT_TRUE(grid().view()->updatesEnabled());

    // Inside a fill that already paused it, the grid stays paused.
    grid().setRedraw(false);
    {
        // Redraw was already off, so leaving this scope keeps it off.
        GridRedrawOff inner(grid());
    }
    EXPECT_FALSE(grid().Redraw());
    // Turns redraw back on, since only the scope guard above puts it back by itself.
    grid().setRedraw(true);
}

TEST_F(FlexGridTest, ClickingAFixedCellKeepsTheCurrentCell)
{
    log.clear();
    // View index (1,0) is grid row 2 in the fixed column. The click raises Click only, and the
    // current cell stays 1,1.
    const QRect fixed = grid().view()->visualRect(grid().view()->model()->index(1, 0));
    click(grid().view()->viewport(), fixed.center());
    EXPECT_EQ(grid().Row(), 1);
    EXPECT_EQ(grid().Col(), 1);
    EXPECT_EQ(log, QStringList{"Click"});
}

TEST_F(FlexGridTest, HeadingClickReportsMouseRowZeroAndTheColumnUnderThePointer)
{
    int mouseRow = -1;
    int mouseCol = -1;
    grid().MouseUp = [&](int, int, double, double) {
        mouseRow = grid().MouseRow();
        mouseCol = grid().MouseCol();
    };
    QHeaderView* header = grid().view()->horizontalHeader();
    // Five pixels inside the start of column 3's heading section, in header viewport coordinates.
    click(header->viewport(), QPoint(header->sectionViewportPosition(3) + 5, 5));
    EXPECT_EQ(mouseRow, 0);
    EXPECT_EQ(mouseCol, 3);
}

TEST_F(FlexGridTest, FillStyleDecidesWhetherStylesCoverTheSelection)
{
    const struct {
        int fillStyle;
        int coloured;
    } kStyles[] = {{flexFillSingle, 1}, {flexFillRepeat, 4}};
    for (const auto& style : kStyles) {
        SCOPED_TRACE(style.fillStyle);
        // Each mode binds the table again before it sets up its selection.
        grid().setDataSource(patients());
        grid().setRow(1);
        grid().setCol(1);
        grid().setRowSel(2);
        grid().setColSel(2);
        grid().setFillStyle(style.fillStyle);
        grid().setCellBackColor(vbRed);
        grid().setText("x");
        int coloured = 0;
        int written = 0;
        // Reads each data cell by making it the current cell and counts the cells that came out
        // red and those holding "x".
        for (int r = 1; r < grid().Rows(); ++r) {
            for (int c = 1; c < grid().Cols(); ++c) {
                grid().setFillStyle(flexFillSingle);
                grid().setRow(r);
                grid().setCol(c);
                coloured += grid().CellBackColor() == vbRed;
                written += grid().Text() == "x";
            }
        }
        EXPECT_EQ(coloured, style.coloured);
        EXPECT_EQ(written, style.coloured);
    }
}

TEST_F(FlexGridTest, SortFromTheHeadingRowSortsAllDataRowsByTheSelectedColumn)
{
    grid().setRow(0);
    grid().setRowSel(0);
    grid().setCol(3);
    grid().setColSel(3);
    // With Row and RowSel both 0 and column 3 selected, every data row is sorted by amount as
    // numbers: 1,250.00, 300, 75.50. H1 moves with its amount, and the heading and current Row
    // stay.
    grid().setSort(flexSortGenericDescending);
    EXPECT_EQ(grid().TextMatrix(1, 3), "1,250.00");
    EXPECT_EQ(grid().TextMatrix(2, 3), "300");
    EXPECT_EQ(grid().TextMatrix(3, 3), "75.50");
    EXPECT_EQ(grid().TextMatrix(3, 1), "H1"); // rows move whole
    EXPECT_EQ(grid().TextMatrix(0, 3), "Amount");
    EXPECT_EQ(grid().Row(), 0);
}

TEST_F(FlexGridTest, FormatStringSetsHeadingsAlignmentsAndWidthsFromTheHeadingText)
{
    // Four '|'-separated parts give four columns. The trailing spaces in the last heading make
    // column 3 wider than column 0.
    grid().setFormatString("<Code |>Amount|^Flag|<Item Description    ");
    EXPECT_EQ(grid().Cols(), 4);
    EXPECT_EQ(grid().TextMatrix(0, 1), "Amount");
    EXPECT_EQ(grid().ColAlignment(1), flexAlignRightCenter);
    EXPECT_EQ(grid().ColAlignment(2), flexAlignCenterCenter);
    EXPECT_GT(grid().ColWidth(3), grid().ColWidth(0));
}

TEST_F(FlexGridTest, CellGeometryIsInTwipsFromTheGridCorner)
{
    grid().setColWidth(0, 300);
    grid().setColWidth(1, 1200);
    grid().setRow(2);
    grid().setCol(2);
    // Geometry is read for the current cell, here 2,2.
    EXPECT_EQ(grid().CellWidth(), grid().ColWidth(2));
    // Columns 0 and 1 together are 300 + 1200 = 1500 twips wide, so column 2 begins no nearer the
    // corner than that.
    EXPECT_GE(grid().CellLeft(), 1500);
    EXPECT_GT(grid().CellTop(), grid().CellHeight()); // below the heading and row 1
    grid().setCol(1);
    const int left1 = grid().CellLeft();
    grid().setCol(2);
    // Two neighbouring columns' lefts differ by the width of the first, 1200.
    EXPECT_EQ(grid().CellLeft() - left1, 1200);
}

TEST_F(FlexGridTest, RowAndColOutsideTheGridRaiseTheirErrors)
{
    const struct {
        std::function<void()> set;
        long number;
    } kCases[] = {
        {[this] { grid().setRow(4); }, flexerr::InvalidRowValue},
        {[this] { grid().setCol(-1); }, flexerr::InvalidColValue},
        {[this] { grid().setTextMatrix(9, 0, ""); }, flexerr::SubscriptOutOfRange},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.number);
        try {
            c.set();
            FAIL() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), c.number);
        }
    }
}

TEST_F(FlexGridTest, RemovingRowsKeepsTheCurrentCellInsideTheGrid)
{
    grid().setRow(3);
    // Removing the current last row moves Row to 2, and Rows of 1 leaves only the heading, so Row
    // becomes 0.
    grid().RemoveItem(3);
    EXPECT_EQ(grid().Row(), 2);
    grid().setRows(1);
    EXPECT_EQ(grid().Row(), 0);
}

TEST_F(FlexGridTest, TopRowScrollsARowToTheTop)
{
    grid().setRows(200);
    // Row 50 comes first below the heading and 49 scrolls out of view, while the fixed heading row
    // 0 stays shown.
    grid().setTopRow(50);
    EXPECT_EQ(grid().TopRow(), 50);
    EXPECT_TRUE(grid().RowIsVisible(50));
    EXPECT_FALSE(grid().RowIsVisible(49));
    EXPECT_TRUE(grid().RowIsVisible(0)); // the heading stays
    grid().setTopRow(1);
    EXPECT_EQ(grid().TopRow(), 1);
    EXPECT_FALSE(grid().RowIsVisible(199));
}

TEST_F(FlexGridTest, ANewLoadStartsFromTheGridTheConstructorMade)
{
    grid().setColWidth(2, 0);
    grid().AddItem("\tH9");
    // After Unload and Show the grid is back to 2 by 2, empty, on row 1. The added row and the
    // binding are gone.
    ASSERT_TRUE(w->Unload());
    w->Show();
    EXPECT_EQ(grid().Rows(), 2);
    EXPECT_EQ(grid().Cols(), 2);
    EXPECT_EQ(grid().TextMatrix(1, 1), "");
    EXPECT_EQ(grid().Row(), 1);
}

// A greyed grid that shows rows (a request window opened on a booking), and a grid behind a
// message box: a tool reads each cell and its column's heading through the grid's face of
// before, and neither selects nor changes a cell.
TEST_F(FlexGridTest, AGreyedOrCoveredGridReadsItsCellsAndTakesNoSelection)
{
    // Runs the check with the grid disabled and enables it again afterwards.
    const auto disabled = [this](const std::function<void()>& check) {
        grid().setEnabled(false);
        check();
        grid().setEnabled(true);
    };
    // Shows an application-modal message box for as long as the check runs. The box is destroyed
    // when the lambda returns.
    const auto covered = [](const std::function<void()>& check) {
        QMessageBox box(QMessageBox::Information, "Message", "Item does not exists.");
        box.setWindowModality(Qt::ApplicationModal);
        box.show();
        check();
    };
    const struct {
        const char* why;
        std::function<void(const std::function<void()>&)> within;
    } cases[] = {{"the grid disabled", disabled}, {"a message box over the window", covered}};
    // Taken while the grid is enabled and uncovered. Each case must find the same interface
    // through this id.
    const QAccessible::Id id =
        QAccessible::uniqueId(QAccessible::queryAccessibleInterface(grid().view()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        c.within([&] {
            QAccessibleInterface* face = QAccessible::accessibleInterface(id);
            ASSERT_NE(face, nullptr) << "the grid's face a tool held went";
            EXPECT_EQ(face, QAccessible::queryAccessibleInterface(grid().view()));
            QAccessibleTableInterface* table = face->tableInterface();
            ASSERT_NE(table, nullptr) << "the greyed grid offers no cells";
            // The table counts the three data rows and all five columns, so cellAt(0,2) is grid
            // cell 1,2.
            EXPECT_EQ(table->rowCount(), 3);
            EXPECT_EQ(table->columnCount(), 5);
            QAccessibleInterface* cell = table->cellAt(0, 2);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->text(QAccessible::Name), "CRUZ, CARLO");
            ASSERT_NE(cell->tableCellInterface(), nullptr);
            const QList<QAccessibleInterface*> heading =
                cell->tableCellInterface()->columnHeaderCells();
            ASSERT_EQ(heading.size(), 1);
            EXPECT_EQ(heading[0]->text(QAccessible::Name), "Name");
            // The headings' row and the rows, of the columns shown.
            EXPECT_EQ(face->childCount(), (3 + 1) * 5);
            // A cell seen while greyed or covered is reported disabled and not selectable.
            EXPECT_TRUE(cell->state().disabled);
            EXPECT_FALSE(cell->state().selectable);
            // Any action interface lists no actions, and a toggle sent to it must change nothing.
            if (QAccessibleActionInterface* actions = cell->actionInterface()) {
                EXPECT_EQ(actions->actionNames(), QStringList());
                actions->doAction(QAccessibleActionInterface::toggleAction());
            }
            // Selection and writing through the tool are refused. The text and current Row stay as
            // they were.
            EXPECT_FALSE(table->selectRow(2));
            EXPECT_FALSE(table->selectColumn(2));
            cell->setText(QAccessible::Value, "LIM");
            EXPECT_FALSE(table->isRowSelected(2));
            EXPECT_FALSE(cell->tableCellInterface()->isSelected());
            EXPECT_EQ(grid().TextMatrix(1, 2), "CRUZ, CARLO");
            EXPECT_EQ(grid().Row(), 1);
        });
    }
    // In use again, the cell a tool read is the one it finds.
    QAccessibleInterface* face = QAccessible::accessibleInterface(id);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->tableInterface(), nullptr);
    // Enabled again, cellAt(1,2) is grid row 2. Asking twice returns the same interface.
    QAccessibleInterface* cell = face->tableInterface()->cellAt(1, 2);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), "ABAD, ANA");
    EXPECT_FALSE(cell->state().disabled);
    EXPECT_EQ(face->tableInterface()->cellAt(1, 2), cell);
}

} // namespace
} // namespace platform::ui
