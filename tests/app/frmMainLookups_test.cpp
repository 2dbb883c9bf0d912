#include "StartupFixture.h"

#include <department/LookupWindows.h>
#include <shared/CommonLookups.h>

namespace app::test {
namespace {

// What the start-up gives the look-ups: the inventory switch, read last, and the look-up
// component's list windows.
class StartupLookupsTest : public StartupTest {};

TEST_F(StartupLookupsTest, TheInventorySwitchIsReadAtStartUp)
{
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        if (on) {
            TearDown();
            SetUp();
        }
        onFile([on](db::Connection& c) {
            c.execute("UPDATE INVENTORY..tbInvSwitch SET KeyValue = ? WHERE IDKey = '89'",
                      {on ? 1 : 0});
        });
        expectAdmin();
        start();
        EXPECT_EQ(shared::commonState().InventorySwitchOn, on);
    }
}

TEST_F(StartupLookupsTest, TheLookupComponentSearchesWithTheProgramsWindows)
{
    expectAdmin();
    start();
    components::LookupComponent& lookup = *shared::hospitalComponents().LookupComponent;
    EXPECT_EQ(lookup.host(), &department::programLookupHost());
    EXPECT_EQ(lookup.Hospital, "Demo General Hospital");

    // The out-patient button's search before the patient list is installed: our message.
    host.expectMsgBox(department::PatientListMissingText());
    QString text;
    EXPECT_FALSE(lookup.PatientListing(text, components::LookupComponent::OutpatientType, true));
}

} // namespace
} // namespace app::test
