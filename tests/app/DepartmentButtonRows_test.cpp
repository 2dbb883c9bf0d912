/*
 * Checks that each window with a row of department option buttons gives the twelfth listed
 * department its own button. SetUp logs in as ADMIN, loads the hospital and feature settings,
 * turns unified sections on in the setup table, and adds six active departments before it reloads
 * the revenue list. The test then counts the listed departments and opens each window in turn. For
 * each one it compares the visible buttons with that count, checks the twelfth button's caption
 * and tag, and checks that button's position against the first eleven.
 */
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <films/frmBuildFilms.h>
#include <hospital/DemoData.h>
#include <masters/exams/frmExamBuild.h>
#include <reports/frmReportBrowser.h>
#include <results/history/frmPrevious.h>
#include <results/history/frmRequestNumEntry.h>
#include <results/templates/frmInterpretBuild.h>
#include <security/frmSetup.h>
#include <shared/LoginSession.h>
#include <security/frmUserLogs.h>
#include <support/program/WindowFixture.h>

#include <functional>

namespace ui = platform::ui;
using Buttons = ui::ControlArray<ui::OptionButton>;

namespace {

class DepartmentButtonRowsTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::AdminCode);
        shared::loginSession().CurrentEmployeeCode = hospital::demo::AdminCode;
        department::LoadHospitalInfo(conn());
        department::LoadFeatureSettings();
        makeLookupComponents();
        conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET UnifiedSections = '1'");
        // Six more imaging departments: the user has more than eleven.
        for (int i = 1; i <= 6; ++i)
            conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRevenues "
                           "(RevenueID, Gtype, Form, SectionName, DeptNum, Active) "
                           "VALUES (?, ?, 'OTHER', ?, 'IMG', '1')",
                           {QString("Q%1").arg(i), 20 + i, QString("EXTRA SECTION %1").arg(i)});
        // Reloaded after the inserts so the six added departments enter the revenue list; without
        // it the count below would stop at the departments loaded before.
        department::LoadRevenueList(true);
    }

    // Opens a window as its command does and answers its department buttons.
    template <class Window> static std::function<Buttons&()> opened()
    {
        // The window is only made and shown when the returned function is called, so each one
        // opens after the loop has set its department and setup flag.
        return []() -> Buttons& {
            Window& w = ui::form<Window>();
            w.Show();
            return w.optDepartment;
        };
    }
};

TEST_F(DepartmentButtonRowsTest, EveryWindowGivesTheTwelfthDepartmentItsButton)
{
    // RevenueList is read from index 1, and counting stops at the first empty ID or at
    // MaxRevenues; if entries 1 to 17 hold IDs and 18 is empty, listed ends at 17.
    int listed = 0;
    while (listed < department::DepartmentContext::MaxRevenues &&
           !department::departmentContext().RevenueList[size_t(listed + 1)].ID.isEmpty())
        ++listed;
    ASSERT_GE(listed, 12);
    const QString twelfth = department::departmentContext().RevenueList[12].ID;

    const struct {
        const char* window;
        std::function<Buttons&()> open;
    } windows[] = {
        {"films", opened<films::frmBuildFilms>()},
        {"templates", opened<results::templates::frmInterpretBuild>()},
        {"exams", opened<masters::exams::frmExamBuild>()},
        {"report browser", opened<reports::frmReportBrowser>()},
        {"set-up", opened<security::frmSetup>()},
        {"user logs", opened<security::frmUserLogs>()},
        {"previous results", opened<results::history::frmPrevious>()},
        {"verified result cancellation", opened<results::history::frmRequestNumEntry>()},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        // Set again before every window so that nothing a previous window selected carries into
        // the next.
        department::SelectRevenue("XR");
        department::radioSetup().SetupUnifiedSections = true;
        Buttons& buttons = w.open();
        int shown = 0;
        // Buttons are numbered from 1, so every button from 1 to kDepartmentButtons is checked,
        // hidden or not.
        for (int i = 1; i <= department::kDepartmentButtons; ++i)
            shown += buttons(i).Visible() ? 1 : 0;
        EXPECT_EQ(shown, listed);
        ASSERT_TRUE(buttons(12).Visible());
        EXPECT_EQ(buttons(12).Caption(), twelfth);
        EXPECT_EQ(buttons(12).Tag(), twelfth);
        // No two buttons shown sit on each other.
        for (int i = 1; i < 12; ++i)
            EXPECT_FALSE(buttons(i).Left() == buttons(12).Left() &&
                         buttons(i).Top() == buttons(12).Top())
                << i;
    }
}

} // namespace
