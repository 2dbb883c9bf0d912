/*
 * Checks that the result entry window's Dictate button follows the dictation switch in the
 * department's setup table. With the switch off the button is disabled; with it on, the button
 * starts and stops listening. The fixture writes the switch, logs in as the radiologist, loads the
 * user's rights, installs the result windows and opens drafted result 0000003 through the
 * department's result entry slot.
 */
#include <department/ResultEntrySlots.h>
#include <hospital/DemoData.h>
#include <platform/devices/SpeechRecognition.h>
#include <results/dictation/Dictation.h>
#include <results/entry/ResultEntryHooks.h>
#include <results/entry/frmResultEntry.h>
#include <security/UserRights.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

#include <gtest/gtest.h>

using namespace results::entry;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The demo's drafted X-ray result 0000003, with the department's dictation switch as given.
class ResultDictationTest : public shared::tests::WindowFixture {
protected:
    frmResultEntry& open(bool dictation)
    {
        // The switch is written before login and opening so that the window reads the new value
        // when it loads.
        onDatabase([&](db::Connection& c) {
            c.execute("UPDATE DEDUVUROZ..tbRadioSetup SET Dictation = ? WHERE Department = 'XR'",
                      {dictation ? "1" : "0"});
        });
        logInToDepartment(hospital::demo::RadiologistCode, "XR");
        security::LoadUserRights();
        installResultEntryWindows();
        department::resultEntrySlots().showResultEntry({"0000003", "XR", "2", "", "Y", ""});
        // The window just shown is the last loaded frmResultEntry.
        return *Forms::loadedOf<frmResultEntry>().last();
    }
};

TEST_F(ResultDictationTest, DictateFollowsTheDepartmentsSwitchAndTogglesListening)
{
    EXPECT_FALSE(open(false).cmdDictate.Enabled());
    // Clearing the forms makes the second open load a fresh window with the switch on.
    Forms::reset();

    // Silence stands in for the microphone.
    results::dictation::dictationDevices().audio = [] {
        // 1600 zero samples at 16000 samples a second are a tenth of a second of silence.
        return platform::devices::recordedAudio({16000, std::vector<std::int16_t>(1600)});
    };
    frmResultEntry& w = open(true);
    EXPECT_TRUE(w.cmdDictate.Enabled());
    click(w.cmdDictate);
    EXPECT_EQ(w.cmdDictate.Caption(), "Stop");
    click(w.cmdDictate);
    EXPECT_EQ(w.cmdDictate.Caption(), "Dictate");
}

} // namespace
