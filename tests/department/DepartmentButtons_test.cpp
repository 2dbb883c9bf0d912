/*
 * Tests that a row of department option buttons shows one button per department in the loaded
 * revenue list. The buttons wrap onto more than one row, and the current department's button is
 * selected, firing its Click once.
 */
#include <db/Connection.h>
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <hospital/DemoData.h>
#include <platform/ui/Form.h>
#include <support/program/WindowFixture.h>

using namespace department;
namespace ui = platform::ui;

namespace {

// A window with a row of department buttons, as the request and ward lists have.
class ButtonsWindow : public ui::Form {
public:
    ButtonsWindow()
    {
        createDepartmentButtons(optDepartment, this, {120, 120, 750, 315, 780, 11, 345});
        // Records each Click index so the test can see which button was chosen, and how often.
        optDepartment.Click = [this](int index) { chosen.push_back(index); };
    }
    ui::ControlArray<ui::OptionButton> optDepartment{this};
    std::vector<int> chosen;
};

class DepartmentButtonsTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The buttons are built from the logged-in user's departments, which LoadRevenueList
        // reads.
        logInAs(hospital::demo::AdminCode);
    }
};

TEST_F(DepartmentButtonsTest, EveryDepartmentOfTheUserGetsAButtonAndTheCurrentOneIsChosen)
{
    // Six more imaging departments: the user has more than one row of buttons.
    for (int i = 1; i <= 6; ++i)
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRevenues "
                       "(RevenueID, Gtype, Form, SectionName, DeptNum, Active) "
                       "VALUES (?, ?, 'OTHER', ?, 'IMG', '1')",
                       {QString("Q%1").arg(i), 20 + i, QString("EXTRA SECTION %1").arg(i)});
    // The six added departments have group types 21 to 26, ids Q1 to Q6 and their own section
    // names.
    LoadRevenueList(true);
    int listed = 0;
    // RevenueList is indexed from 1, so the loop counts from index 1 up to the first entry with an
    // empty ID.
    while (listed < DepartmentContext::MaxRevenues &&
           !departmentContext().RevenueList[size_t(listed + 1)].ID.isEmpty())
        ++listed;
    ASSERT_GT(listed, 11);
    departmentContext().CurrentGtype = "26"; // the last one, beyond the first row

    ButtonsWindow w;
    w.Load();
    // offerDepartments returns how many buttons it showed, which is one per listed department.
    EXPECT_EQ(offerDepartments(w.optDepartment), listed);
    for (int i = 1; i <= kDepartmentButtons; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(w.optDepartment(i).Visible(), i <= listed);
    }
    EXPECT_EQ(w.optDepartment(listed).Caption(), "Q6");
    EXPECT_EQ(w.optDepartment(listed).Tag(), "Q6");
    EXPECT_EQ(w.optDepartment(listed).ToolTipText(), "EXTRA SECTION 6");
    EXPECT_TRUE(w.optDepartment(listed).Value());
    // Selecting the current department's button fires Click exactly once, with that button's
    // index.
    EXPECT_EQ(w.chosen, std::vector<int>{listed});
    // Button 12 lies on a lower row than button 1.
    EXPECT_GT(w.optDepartment(12).Top(), w.optDepartment(1).Top());
}

} // namespace
