/*
 * Checks shared::prog(). state<T>() keeps one default-built object per type until resetProgram.
 * db() throws platform::Error until a UserComponent is set, and then returns that component's
 * SQLConnection.
 */
#include <shared/Program.h>

#include <components/UserComponent.h>
#include <platform/runtime/Error.h>

#include <gtest/gtest.h>

namespace {
struct Counters {
    int logins = 0;
};
} // namespace

TEST(Program, keepsOneStatePerTypeUntilReset)
{
    shared::resetProgram();
    shared::prog().state<Counters>().logins = 2;
    EXPECT_EQ(shared::prog().state<Counters>().logins, 2);

    shared::resetProgram();
    EXPECT_EQ(shared::prog().state<Counters>().logins, 0);
}

TEST(Program, refusesTheConnectionWithoutAUser)
{
    shared::resetProgram();
    EXPECT_FALSE(shared::prog().hasUserComponent());
    EXPECT_THROW(shared::prog().db(), platform::Error);

    shared::prog().setUserComponent(std::make_unique<components::UserComponent>());
    EXPECT_TRUE(shared::prog().hasUserComponent());
    // Compared by address, so db() must be that very connection and not a copy.
    EXPECT_EQ(&shared::prog().db(), &shared::prog().UserComponent().SQLConnection());
    // Reset so that the component does not carry over into other tests.
    shared::resetProgram();
}
