/*
 * Checks two things the start-up prepares for the look-ups: the inventory switch read from the
 * database, and the look-up component's host, hospital name and patient-search windows.
 */
#include "StartupFixture.h"

#include <department/LookupWindows.h>
#include <patients/frmPatientListOPD.h>
#include <shared/CommonLookups.h>

namespace app::tests {
namespace {

// What the start-up gives the look-ups: the inventory switch, read last, and the look-up
// component's list windows.
class StartupLookupsTest : public StartupTest {};

TEST_F(StartupLookupsTest, TheInventorySwitchIsReadAtStartUp)
{
    // The pass with the switch off runs first; the pass with it on resets the fixture first, so
    // start reads the new row afresh.
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        if (on) {
            TearDown();
            SetUp();
        }
        // The switch row, IDKey '89', is written before start, since the start-up reads it only
        // then.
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

    // The patient searches open the program's patient list.
    for (const int type :
         {components::LookupComponent::OutpatientType, components::LookupComponent::InpatientType,
          components::LookupComponent::FileNumType}) {
        SCOPED_TRACE(type);
        host.expectModal<patients::frmPatientListOPD>(
            [](patients::frmPatientListOPD& w) { click(w.cmdClose); });
        QString text;
        // Each patient search type opens the patient list, which is closed with its Close button;
        // PatientListing then returns false.
        EXPECT_FALSE(lookup.PatientListing(text, type, true));
    }
}

} // namespace
} // namespace app::tests
