/*
 * Tests the common dialog control against a scripted host. Each test queues the host's answers
 * before calling a Show method: a value for an accepted dialog, std::nullopt for a cancel. It then
 * reads both the control's properties and the requests the host recorded. Each fixture builds its
 * own EditorWindow through Forms, and TearDown releases it before resetting Forms.
 */
#include <platform/controls/CommonDialog.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Form.h>

#include <support/ui/ScriptedHost.h>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class EditorWindow : public Form {
public:
    CommonDialog dlgtxtInterpretation{this};
};

class CommonDialogTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        w.reset();
        Forms::reset();
    }
    CommonDialog& dialog() { return w->dlgtxtInterpretation; }
    // Members are built in declaration order, so the scripted host exists before the window and
    // its dialog are created.
    platform::ui::tests::ScriptedHost host;
    std::shared_ptr<EditorWindow> w = Forms::create<EditorWindow>();
};

TEST_F(CommonDialogTest, ColourDialogStartsFromItsOwnLastColour)
{
    dialog().setCancelError(true);
    // With this flag the host is handed the control's current Color as the starting colour. The
    // first call starts from vbBlack and the second from the colour the first call returned.
    dialog().setFlags(cdlCCRGBInit);
    host.expectColorDialog(0x8080FF);
    host.expectColorDialog(std::nullopt);
    // Takes the first queued answer. The second call below takes the queued cancel, which
    // CancelError turns into an Error.
    dialog().ShowColor();
    EXPECT_EQ(dialog().Color(), 0x8080FFu);
    try {
        dialog().ShowColor();
        FAIL() << "cancel raised nothing";
    } catch (const Error& e) {
        EXPECT_EQ(e.Number(), 32755);
    }
    // A cancelled dialog leaves Color as it was.
    EXPECT_EQ(dialog().Color(), 0x8080FFu);
    ASSERT_EQ(host.colorDialogs().size(), 2);
    EXPECT_EQ(host.colorDialogs()[0].color, vbBlack);
    EXPECT_EQ(host.colorDialogs()[1].color, 0x8080FFu);
}

TEST_F(CommonDialogTest, FileDialogsPassTheirSettingsAndAddTheDefaultExtension)
{
    dialog().setFilter("Rich Text Documents(*.rtf)|*.rtf|Text Files(*.txt)|*.txt");
    dialog().setFilterIndex(2);
    dialog().setDefaultExt("*.rtf");
    dialog().setFlags(cdlOFNOverwritePrompt + cdlOFNPathMustExist);
    // The host answers with a path that has no extension, so DefaultExt supplies ".rtf" for both
    // FileName and FileTitle.
    host.expectFileDialog("/tmp/results/chest");
    dialog().ShowSave();
    EXPECT_EQ(dialog().FileName(), "/tmp/results/chest.rtf");
    EXPECT_EQ(dialog().FileTitle(), "chest.rtf");
    ASSERT_EQ(host.fileDialogs().size(), 1);
    EXPECT_TRUE(host.fileDialogs()[0].save);
    EXPECT_EQ(host.fileDialogs()[0].filterIndex, 2);
    // The host receives the flags exactly as set, the sum of the two constants.
    EXPECT_EQ(host.fileDialogs()[0].flags, 2050);

    // Without CancelError, ShowOpen returns quietly and FileName keeps the name from the save.
    host.expectFileDialog(std::nullopt); // no CancelError: a silent cancel
    dialog().ShowOpen();
    EXPECT_EQ(dialog().FileName(), "/tmp/results/chest.rtf");
}

TEST_F(CommonDialogTest, FontDialogKeepsItsLastValues)
{
    Font chosen;
    chosen.Name = "Arial";
    chosen.Size = 12;
    chosen.Bold = true;
    host.expectFontDialog(FontDialogAnswer{chosen, vbRed});
    host.expectFontDialog(std::nullopt);
    dialog().ShowFont();
    // The second call is cancelled, yet the font and colour from the first answer remain, and the
    // host's second request starts from "Arial".
    dialog().ShowFont();
    EXPECT_EQ(dialog().FontName(), "Arial");
    EXPECT_TRUE(dialog().FontBold());
    EXPECT_EQ(dialog().Color(), vbRed);
    ASSERT_EQ(host.fontDialogs().size(), 2);
    EXPECT_EQ(host.fontDialogs()[1].font.Name, "Arial");
}

} // namespace
} // namespace platform::ui
