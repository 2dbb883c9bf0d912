#include "StartupFixture.h"

#include <department/WindowSlot.h>

#include <QSet>

namespace app::tests {
namespace {

// After the start-up every slot through which one window opens another is filled: a slot left
// empty would make its button do nothing, without a word. The slots are the program's list of
// them, so a new one is checked as soon as it is declared.
TEST_F(StartupTest, TheStartUpFillsEveryWindowSlot)
{
    expectAdmin();
    frmMain& w = start();
    ASSERT_FALSE(w.ProgramEnded());

    QSet<QString> names;
    for (const department::WindowSlotBase* slot : department::windowSlots()) {
        EXPECT_TRUE(slot->filled()) << slot->name() << " is not installed at start-up";
        names.insert(QString::fromUtf8(slot->name()));
    }
    // Those of the pickers and the rights windows, which the list of this test once missed.
    for (const char* name : {"result picker: requests master", "result picker: results file",
                             "result picker: request file", "fingerprint enrolment"})
        EXPECT_TRUE(names.contains(QString::fromUtf8(name))) << name;
}

} // namespace
} // namespace app::tests
