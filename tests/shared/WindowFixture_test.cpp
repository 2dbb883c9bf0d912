/*
 * These tests check that WindowFixture's TearDown followed by SetUp undoes what a test leaves
 * behind. Deleted rows return with a fresh copy of the demo data, a loaded form is gone, a
 * component taken from the Registry is registered again, and no user component remains on the
 * program.
 */
#include <components/Registry.h>
#include <components/SupplyListComponent.h>
#include <hospital/DemoData.h>
#include <platform/ui/Form.h>
#include <shared/Program.h>
#include <support/program/WindowFixture.h>

#include <gtest/gtest.h>

namespace {

class frmScratch : public platform::ui::Form {};

class WindowFixtureTest : public shared::tests::WindowFixture {};

TEST_F(WindowFixtureTest, StartingAgainGivesAFreshProgramAndAFreshCopyOfTheDemo)
{
    logInAs(hospital::demo::AdminCode);
    const int employees = count("PASSWORD..tbPasswordMain");
    ASSERT_GT(employees, 0) << "the copy holds the demo data";

    // Everything program-wide a test may leave behind.
    conn().execute("DELETE FROM PASSWORD..tbPasswordMain");
    platform::ui::form<frmScratch>().Load();
    components::Registry::take(components::SupplyListComponent::classId());

    // These calls are made by hand to start again inside the same test; gtest still runs TearDown
    // once more after the body.
    TearDown();
    SetUp();

    EXPECT_FALSE(shared::prog().hasUserComponent());
    EXPECT_TRUE(platform::ui::Forms::loaded().isEmpty());
    EXPECT_TRUE(components::Registry::has(components::SupplyListComponent::classId()));
    logInAs(hospital::demo::AdminCode);
    EXPECT_EQ(count("PASSWORD..tbPasswordMain"), employees);
    // A second connection also sees the original employee count, so the restored rows are in the
    // database itself and not only visible through conn().
    onDatabase([&](db::Connection& other) {
        EXPECT_EQ(other.query("SELECT COUNT(*) FROM PASSWORD..tbPasswordMain").integer(0),
                  employees);
    });
}

} // namespace
