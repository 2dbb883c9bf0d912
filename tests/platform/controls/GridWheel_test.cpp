#include <platform/controls/GridWheel.h>
#include <platform/controls/FlexGrid.h>
#include <platform/ui/Form.h>
#include <support/ui/ScriptedHost.h>

#include <QWidget>
#include <gtest/gtest.h>

using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// A list window with one grid of fixed row heights: 10 rows of 300 in a grid 1500 high.
class frmWheelList : public Form {
public:
    frmWheelList() { Move(0, 0, 6000, 4000); }
    FlexGrid grdList{this, {0, 0, 4000, 1500}};

protected:
    void Form_Load() override
    {
        grdList.setRows(40);
        grdList.setCols(2);
        for (int r = 0; r < grdList.Rows(); ++r)
            grdList.setRowHeight(r, 300);
    }
};

class GridWheelTest : public ::testing::Test {
protected:
    void TearDown() override { Forms::reset(); }
    ScriptedHost host;
};

TEST_F(GridWheelTest, PagesMoveWithinTheGridsRows)
{
    frmWheelList& w = form<frmWheelList>();
    w.Show();
    FlexGrid& grid = w.grdList;
    // 1500 high with rows of 300: five rows' height, of which the fixed row and the scroll bar
    // take some; the rows fully in view under the top row make a page of 2.
    struct Step {
        int from;
        int rotation;
        int to;
    };
    const Step steps[] = {
        {1, -120, 3}, {4, -120, 6}, {2, 120, 1}, {10, 120, 8}, {35, -120, 37},
    };
    for (const Step& s : steps) {
        grid.setTopRow(s.from);
        WheelScrollFlexGrid(grid, s.rotation);
        EXPECT_EQ(grid.TopRow(), s.to) << s.from << " " << s.rotation;
    }
}

TEST_F(GridWheelTest, AGridWhoseRowsAllFitDoesNotMove)
{
    frmWheelList& w = form<frmWheelList>();
    w.Show();
    w.grdList.setRows(3);
    w.grdList.setTopRow(1);
    WheelScrollFlexGrid(w.grdList, -120);
    EXPECT_EQ(w.grdList.TopRow(), 1);
}

TEST_F(GridWheelTest, APointOnTheEdgeIsInside)
{
    frmWheelList& w = form<frmWheelList>();
    w.Show();
    const QWidget* grid = w.grdList.widget();
    const QPoint topLeft = grid->mapToGlobal(QPoint(0, 0));
    const QPoint bottomRight = topLeft + QPoint(grid->width(), grid->height());
    EXPECT_TRUE(IsPointInWindow(grid, topLeft));
    EXPECT_TRUE(IsPointInWindow(grid, bottomRight));
    EXPECT_FALSE(IsPointInWindow(grid, bottomRight + QPoint(1, 0)));
    EXPECT_FALSE(IsPointInWindow(grid, topLeft - QPoint(0, 1)));
}

} // namespace
