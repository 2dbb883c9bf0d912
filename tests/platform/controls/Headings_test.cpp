// Column headings and tab captions laid out in twips for the old fonts show their whole text.
#include "MemoryTable.h"

#include <platform/controls/FlexGrid.h>
#include <platform/controls/ListView.h>
#include <platform/controls/SSTab.h>
#include <platform/ui/Form.h>
#include <support/ui/WindowSweep.h>

#include <QHeaderView>
#include <QTableView>
#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class RequestsWindow : public Form {
public:
    RequestsWindow() { Move(0, 0, 12000, 9000); }
    FlexGrid grdTable{this, {120, 120, 8175, 2400}};
    FlexGrid grdSetting{this, {120, 2640, 8175, 2400}};
    ListView lvwAdmitted{this, {120, 5160, 8175, 1500}};
    SSTab SSTab1{this, {120, 6780, 11100, 1800}, 7};
};

class HeadingsTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        w.reset();
        Forms::reset();
    }
    std::shared_ptr<RequestsWindow> w = Forms::create<RequestsWindow>();
};

TEST_F(HeadingsTest, HeadingsAndTabsShowTheirWholeTextInTheRoomTheWindowGives)
{
    w->Show();
    // Widths as the requests file gives them; a heading too wide goes over two lines.
    w->grdTable.setDataSource(std::make_shared<MemoryTable>(
        QStringList{"Request Number", "Exam"}, QList<QStringList>{{"0000001", "CHEST PA"}}));
    const int widths[] = {300, 1100, 1500};
    for (int col = 0; col < 3; ++col)
        w->grdTable.setColWidth(col, widths[col]);
    // Columns nobody sized take their headings' longest words.
    w->grdSetting.setDataSource(std::make_shared<MemoryTable>(
        QStringList{"RevenueID", "UserManagerDeptID"}, QList<QStringList>{{"XR", "12"}}));
    w->lvwAdmitted.addColumnHeader("Name", 3000);
    w->lvwAdmitted.addColumnHeader("Admission Date", 900);
    const char* tabs[] = {
        "Main Form",  "Result Entry Form", "Pending Requests",        "For Result Patient List",
        "Build File", "Request Status",    "Emailing Server Settings"};
    for (int i = 0; i < 7; ++i)
        w->SSTab1.setTabCaption(i, tabs[i]);

    EXPECT_EQ(platform::ui::tests::textFaults(*w), QStringList());
    // What the window reads back is what it wrote.
    EXPECT_EQ(w->grdTable.TextMatrix(0, 1), "Request Number");
    EXPECT_EQ(w->grdTable.ColWidth(1), 1100);
    EXPECT_EQ(w->lvwAdmitted.columnHeaderText(2), "Admission Date");
    EXPECT_EQ(w->lvwAdmitted.columnHeaderWidth(2), 900);
}

} // namespace
} // namespace platform::ui
