/*
 * Tests the SSTab, TabStrip and StatusBar controls on a window made by Forms::create. The window's
 * text box is placed on the SSTab's second page. TearDown clears the run-time clock, drops the
 * window and resets Forms, so a fixed clock or an open window never reaches the next test.
 */
#include <platform/controls/SSTab.h>
#include <platform/controls/StatusBar.h>
#include <platform/runtime/DateTime.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Form.h>
#include <platform/ui/TextBox.h>

#include <QTabWidget>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class TabbedWindow : public Form {
public:
    SSTab tabBuild{this, {120, 120, 6000, 3000}, 3};
    // Place puts the text box onto page 1 of tabBuild, counted from zero, so it is the second
    // page.
    TextBox txtOnSecondPage{Place(&tabBuild, tabBuild.page(1)), {120, 480, 1500, 315}};
    TabStrip tabPreview{this, {120, 3300, 6000, 400}};
    StatusBar sbar{this, {0, 4000, 6000, 300}};
};

class BarsTest : public ::testing::Test {
protected:
    void SetUp() override { w = Forms::create<TabbedWindow>(); }
    void TearDown() override
    {
        runtime::setClock({});
        w.reset();
        Forms::reset();
    }
    std::shared_ptr<TabbedWindow> w;
};

TEST_F(BarsTest, SSTabClickGivesThePreviousTabForCodeAndPersonAlike)
{
    QList<int> previous;
    // Click receives the tab that was shown before each change.
    w->tabBuild.Click = [&](int tab) { previous << tab; };
    w->tabBuild.setTab(2);
    w->tabBuild.setTab(2); // already shown: nothing
    // Switching the underlying QTabWidget as a person would also fires Click. The log is 0 from
    // setTab(2), then 2 from this switch. The repeated setTab(2) added nothing.
    static_cast<QTabWidget*>(w->tabBuild.widget())->setCurrentIndex(1);
    EXPECT_EQ(previous, (QList<int>{0, 2}));
    EXPECT_EQ(w->tabBuild.Tab(), 1);
    EXPECT_EQ(w->txtOnSecondPage.widget()->parentWidget(), w->tabBuild.page(1));
}

TEST_F(BarsTest, SSTabPagesCanBeHiddenDisabledAndCaptioned)
{
    w->tabBuild.setTabCaption(0, "Exams     ");
    w->tabBuild.setTabVisible(2, false);
    w->tabBuild.setTabEnabled(1, false);
    EXPECT_EQ(w->tabBuild.TabCaption(0), "Exams     ");
    EXPECT_FALSE(w->tabBuild.TabVisible(2));
    EXPECT_FALSE(w->tabBuild.TabEnabled(1));
    // Hiding page 2 and disabling page 1 leave the current tab at 0.
    EXPECT_EQ(w->tabBuild.Tab(), 0);
    // The three pages are numbered 0 to 2, so tab 3 throws.
    EXPECT_THROW(w->tabBuild.setTab(3), Error);
}

TEST_F(BarsTest, TabStripCountsFromOneAndClicksOnSelection)
{
    int clicks = 0;
    w->tabPreview.Click = [&] { ++clicks; };
    for (int page = 1; page <= 3; ++page)
        w->tabPreview.Add("", QStringLiteral("Page %1").arg(page));
    // Adding items fires no Click, yet the first item becomes selected. TabStrip items count from
    // 1.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(w->tabPreview.SelectedItem(), 1);
    w->tabPreview.setSelectedItem(3);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(w->tabPreview.Caption(3), "Page 3");
    w->tabPreview.Clear();
    EXPECT_EQ(w->tabPreview.Count(), 0);
    // After Clear there are no items, and the selection reads 0.
    EXPECT_EQ(w->tabPreview.SelectedItem(), 0);
}

TEST_F(BarsTest, StatusBarPanelsShowTextOrTheRunTimeClock)
{
    // A fixed clock at 16:05 on 3 February 2026 makes the date and time panels predictable.
    runtime::setClock([] { return QDateTime(QDate(2026, 2, 3), QTime(16, 5, 0)); });
    w->sbar.Panels(1).setText("F2 - Search   F6 - Select");
    // A date panel shows the clock's date as 02/03/2026 rather than its own text. Text still
    // returns "ignored".
    StatusPanel& date = w->sbar.Add("date", "ignored", sbrDate);
    StatusPanel& time = w->sbar.Add("time", {}, sbrTime);
    EXPECT_EQ(w->sbar.Count(), 3);
    EXPECT_EQ(w->sbar.Panels(1).shownText(), "F2 - Search   F6 - Select");
    EXPECT_EQ(date.shownText(), "02/03/2026");
    EXPECT_EQ(date.Text(), "ignored");
    EXPECT_EQ(time.shownText(), "4:05 PM");
    // The bar has panels 1 to 3, so panel 4 throws.
    EXPECT_THROW(w->sbar.Panels(4), Error);
}

} // namespace
} // namespace platform::ui
