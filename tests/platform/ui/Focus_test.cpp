/*
 * Tests how focus and keys move through a window, using the Drive helpers (pressKey, click, type,
 * focus) to act as a person would. frmEntry brings key preview, a default and a cancel button, a
 * validating name box and a menu shortcut together in one window; frmOrder adds controls that show
 * nothing on screen and an unload hook for Escape. FocusTest shows the default frmEntry and clears
 * its log before each test, so every test starts with txtName focused and an empty log. Each test
 * then checks the order of handler calls recorded in the log, or which control ends up active.
 */
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Menu.h>
#include <platform/ui/TextBox.h>
#include <support/ui/Drive.h>
#include <support/ui/ScriptedHost.h>
#include <support/ui/WindowTest.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace ui = platform::ui;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// An entry window with the usual keys: Enter saves, Escape closes, F3 from the menu, and the
// window turning typed apostrophes into grave accents.
class frmEntry : public ui::Form {
public:
    frmEntry();
    // Handlers append to this in the order they run, and tests compare it exactly, so a new
    // logging handler changes the expected lists.
    QStringList log;
    // Setting this to a key code makes Form_KeyDown swallow that key before the focused control's
    // KeyDown runs.
    int zeroKeyCode = 0; // Form_KeyDown sets this key's code to 0

    ui::Menu mnuFile{this, "&File"};
    // While enabled, this shortcut takes F3 before any KeyDown handler runs; when disabled, F3
    // falls through to the window and the box.
    ui::Menu mnuSave{&mnuFile, "&Save", QKeySequence(Qt::Key_F3)};
    // Tab order follows declaration order. The label holds index 0 and txtName index 1, so txtName
    // gets the focus first; moving cmdClose to 0 pushes txtName to 2.
    ui::Label lblName{this, "&Name", {120, 120, 1000, 255}};
    ui::TextBox txtName{this, {1320, 120, 2000, 315}};
    ui::TextBox txtRemarks{this, {1320, 540, 2000, 315}};
    ui::TextBox txtHidden{this, {1320, 960, 2000, 315}};
    ui::TextBox txtCode{this, {1320, 1380, 2000, 315}};
    ui::CommandButton cmdSave{this, "&Save", {120, 1800, 1000, 375}};
    ui::CommandButton cmdClose{this, "&Close", {1320, 1800, 1000, 375}};

protected:
    // With key preview on, this runs before the focused control's KeyDown; setting KeyCode to 0
    // stops the key there.
    void Form_KeyDown(int& KeyCode, int) override
    {
        log << QStringLiteral("Form_KeyDown %1").arg(KeyCode);
        if (KeyCode == zeroKeyCode)
            KeyCode = 0;
    }
    // Runs before the box's own KeyPress, so typing "it's" into txtName stores "it`s".
    void Form_KeyPress(int& KeyAscii) override
    {
        if (KeyAscii == '\'')
            KeyAscii = '`';
    }
};

frmEntry::frmEntry()
{
    // Without key preview, neither Form_KeyDown nor Form_KeyPress would see keys aimed at a
    // control.
    setKeyPreview(true);
    Move(0, 0, 4000, 2800);
    txtHidden.setVisible(false);
    txtCode.setTabStop(false);
    cmdSave.setDefault(true);
    cmdClose.setCancel(true);
    // Lets cmdClose take the focus from an empty txtName without running txtName's Validate.
    cmdClose.setCausesValidation(false);
    // An empty box cancels, so neither Tab nor a click on cmdSave can move the focus while the
    // name is blank.
    txtName.Validate = [this](bool& Cancel) {
        log << "txtName_Validate";
        Cancel = txtName.Text().isEmpty();
    };
    txtName.LostFocus = [this] { log << "txtName_LostFocus"; };
    txtName.GotFocus = [this] { log << "txtName_GotFocus"; };
    txtName.KeyDown = [this](int& KeyCode, int Shift) {
        log << QStringLiteral("txtName_KeyDown %1 %2").arg(KeyCode).arg(Shift);
    };
    txtRemarks.GotFocus = [this] { log << "txtRemarks_GotFocus"; };
    // Down arrow moves to the next tab stop; from txtRemarks that is cmdSave, past the hidden and
    // non-tab-stop boxes.
    txtRemarks.KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == vbKeyDown)
            focusNextControl(); // the window's "next field" key
    };
    cmdSave.Click = [this] { log << "cmdSave_Click"; };
    cmdClose.Click = [this] { log << "cmdClose_Click"; };
    mnuSave.Click = [this] { log << "mnuSave_Click"; };
}

class FocusTest : public WindowTest {
protected:
    // Showing focuses txtName and logs its GotFocus; clearing afterwards keeps that entry out of
    // each test's expected list.
    void SetUp() override
    {
        w.Show();
        w.log.clear();
    }
    frmEntry& w = form<frmEntry>();
};

TEST_F(FocusTest, ShowFocusesTheFirstControlInTabOrder)
{
    // Drops the instance SetUp showed, so this test sees the first Show of a new instance and its
    // GotFocus entry.
    Forms::reset();
    frmEntry& fresh = form<frmEntry>();
    fresh.Show();
    EXPECT_EQ(fresh.ActiveControl(), &fresh.txtName);
    EXPECT_EQ(fresh.log, QStringList{"txtName_GotFocus"});
}

TEST_F(FocusTest, ValidateCancelKeepsTheFocusOnTabAndOnAClick)
{
    // txtName is empty here, so both the Tab and the click run Validate once and are refused: two
    // entries and no Click.
    pressKey(w, vbKeyTab);
    EXPECT_EQ(w.ActiveControl(), &w.txtName);
    click(w.cmdSave);
    EXPECT_EQ(w.ActiveControl(), &w.txtName);
    EXPECT_EQ(w.log, (QStringList{"txtName_Validate", "txtName_Validate"})); // no Click

    w.log.clear();
    type(w.txtName, "DOE");
    pressKey(w, vbKeyTab);
    EXPECT_EQ(w.ActiveControl(), &w.txtRemarks);
    // Typing also logs KeyDown entries, so only the last three entries are compared.
    EXPECT_EQ(w.log.mid(w.log.size() - 3),
              (QStringList{"txtName_Validate", "txtName_LostFocus", "txtRemarks_GotFocus"}));
}

TEST_F(FocusTest, AControlThatCausesNoValidationTakesTheFocusWithoutIt)
{
    // LostFocus still fires, but Validate does not, even though txtName is empty.
    click(w.cmdClose);
    EXPECT_EQ(w.log, (QStringList{"txtName_LostFocus", "cmdClose_Click"}));
    EXPECT_EQ(w.ActiveControl(), &w.cmdClose);
}

TEST_F(FocusTest, TabSkipsHiddenAndNonTabStopControlsAndFollowsTabIndex)
{
    // A non-empty name lets Validate pass on every Tab step.
    w.txtName.setText("DOE");
    const struct {
        int shift;
        Control* expected;
    } kSteps[] = {
        {0, &w.txtRemarks},         {0, &w.cmdSave}, // txtHidden hidden, txtCode no tab stop
        {0, &w.cmdClose},           {0, &w.txtName}, // round again
        {vbShiftMask, &w.cmdClose},
    };
    // From txtName: Tab reaches txtRemarks, cmdSave and cmdClose, then wraps to txtName; Shift+Tab
    // goes back to cmdClose.
    for (const auto& step : kSteps) {
        pressKey(w, vbKeyTab, step.shift);
        EXPECT_EQ(w.ActiveControl(), step.expected);
    }
    w.cmdClose.setTabIndex(0);
    EXPECT_EQ(w.cmdClose.TabIndex(), 0);
    EXPECT_EQ(w.txtName.TabIndex(), 2); // after the label, which moved up one as well
}

TEST_F(FocusTest, EnterPressesTheDefaultButtonEscapeTheCancelButton)
{
    type(w.txtName, "DOE");
    w.log.clear();
    // Enter and Escape go straight to the default and cancel buttons; the log shows no
    // Form_KeyDown for either key.
    pressKey(w, vbKeyReturn);
    pressKey(w, vbKeyEscape);
    EXPECT_EQ(w.log, (QStringList{"cmdSave_Click", "cmdClose_Click"}));
    focus(w.cmdClose);
    w.log.clear();
    pressKey(w, vbKeyReturn); // a focused button takes Enter itself
    EXPECT_EQ(w.log, QStringList{"cmdClose_Click"});
    w.cmdSave.setEnabled(false);
    focus(w.txtRemarks);
    w.log.clear();
    // Enter now passes through key preview as code 13, and txtRemarks logs no KeyDown of its own.
    pressKey(w, vbKeyReturn); // a disabled default button leaves Enter to the box
    EXPECT_EQ(w.log, QStringList{"Form_KeyDown 13"});
}

TEST_F(FocusTest, KeyPreviewRunsTheWindowFirstAndMayChangeOrStopTheKey)
{
    type(w.txtName, "it's");
    EXPECT_EQ(w.txtName.Text(), "it`s");
    w.log.clear();
    // The window sees F5 (116) first; the box then sees it with shift 1.
    pressKey(w, vbKeyF5, vbShiftMask);
    EXPECT_EQ(w.log, (QStringList{"Form_KeyDown 116", "txtName_KeyDown 116 1"}));
    w.log.clear();
    w.zeroKeyCode = vbKeyF5;
    // Form_KeyDown zeroes F5, so txtName_KeyDown never runs.
    pressKey(w, vbKeyF5);
    EXPECT_EQ(w.log, QStringList{"Form_KeyDown 116"});
}

TEST_F(FocusTest, ControlKeysReachKeyDownAndKeyPress)
{
    int typed = -1;
    // Records the character and sets it to 0, so the box never acts on it.
    w.txtName.KeyPress = [&](int& KeyAscii) {
        typed = KeyAscii;
        KeyAscii = 0;
    };
    w.txtName.setText("DOE");
    pressKey(w, vbKeyX, vbCtrlMask);
    EXPECT_EQ(w.log, (QStringList{"Form_KeyDown 88", "txtName_KeyDown 88 2"}));
    // Ctrl+X arrives at KeyPress as 24; swallowing it keeps the text from being cut.
    EXPECT_EQ(typed, 24);
    EXPECT_EQ(w.txtName.Text(), "DOE"); // swallowed: nothing was cut
}

TEST_F(FocusTest, MenuShortcutComesFirstWhileTheItemIsEnabled)
{
    pressKey(w, vbKeyF3);
    EXPECT_EQ(w.log, QStringList{"mnuSave_Click"});
    w.log.clear();
    w.mnuSave.setEnabled(false);
    // With the item disabled, F3 (114) reaches the window and then the box with shift 0.
    pressKey(w, vbKeyF3);
    EXPECT_EQ(w.log, (QStringList{"Form_KeyDown 114", "txtName_KeyDown 114 0"}));
    w.log.clear();
    // Drive refuses to choose a disabled item and reports a non-fatal failure.
    EXPECT_NONFATAL_FAILURE(click(w.mnuSave), "cannot choose");
    w.mnuSave.setEnabled(true);
    click(w.mnuSave);
    EXPECT_EQ(w.log, QStringList{"mnuSave_Click"});
}

TEST_F(FocusTest, LostFocusMayShowAMessageAndTakeTheFocusBack)
{
    w.txtName.setText("DOE");
    focus(w.txtRemarks);
    // Validate passes since the name is set; the handler pulls the focus back, so the log ends
    // with txtRemarks regaining it.
    w.txtRemarks.LostFocus = [this] {
        if (w.txtRemarks.Text().isEmpty()) {
            MsgBox("Remarks are required.");
            w.txtRemarks.SetFocus();
        }
    };
    // ScriptedHost answers this box; a box with any other text would fail the test.
    host.expectMsgBox("Remarks are required.");
    w.log.clear();
    pressKey(w, vbKeyTab);
    EXPECT_EQ(w.ActiveControl(), &w.txtRemarks);
    EXPECT_EQ(w.log, QStringList{"txtRemarks_GotFocus"});
}

TEST_F(FocusTest, AHandlerMovesToTheNextField)
{
    w.txtName.setText("DOE");
    focus(w.txtRemarks);
    pressKey(w, vbKeyDown);
    EXPECT_EQ(w.ActiveControl(), &w.cmdSave);
}

TEST_F(FocusTest, APersonCannotReachHiddenOrDisabledControls)
{
    // Drive reports a non-fatal failure instead of acting on a hidden or disabled control, and
    // SetFocus returns false.
    EXPECT_NONFATAL_FAILURE(type(w.txtHidden, "x"), "cannot reach");
    w.cmdSave.setEnabled(false);
    EXPECT_NONFATAL_FAILURE(click(w.cmdSave), "cannot reach");
    EXPECT_FALSE(w.log.contains("cmdSave_Click"));
    EXPECT_FALSE(w.txtHidden.SetFocus());
}

TEST_F(FocusTest, MouseEventsGiveTwipsAndALabelClicks)
{
    QStringList seen;
    // X and Y arrive in twips at 15 per pixel, so the pixel middle (33.5, 8.5) gives 502.5 and
    // 127.5; button 1, shift 0.
    w.lblName.MouseDown = [&](int Button, int Shift, double X, double Y) {
        seen << QStringLiteral("down %1 %2 %3 %4").arg(Button).arg(Shift).arg(X).arg(Y);
    };
    w.lblName.Click = [&] { seen << "click"; };
    w.lblName.DblClick = [&] { seen << "dblclick"; };
    // The click logs down and click; the double click logs another down and click, then dblclick.
    click(w.lblName);
    doubleClick(w.lblName);
    // 1000 x 255 twips is 67 x 17 pixels; the middle is pixel (33.5, 8.5).
    EXPECT_EQ(seen, (QStringList{"down 1 0 502.5 127.5", "click", "down 1 0 502.5 127.5", "click",
                                 "dblclick"}));
}

// A window whose design leaves a box of no size in the tab order and a box past its frame's
// edge, and that has no cancel button.
class frmOrder : public ui::Form {
public:
    frmOrder() { Move(0, 0, 5000, 3000); }
    QList<int> unloadModes;
    int cancelUnload = 0;

    ui::TextBox txtDoctor{this, {120, 120, 2000, 315}};
    // At 1 by 1 twips this box is under one pixel, so it shows nothing and Tab passes it by.
    ui::TextBox txtSlip{this, {120, 540, 1, 1}};
    ui::Frame fraRoom{this, "Room", {120, 960, 2000, 630}};
    ui::TextBox txtRoom{&fraRoom, {90, 240, 1000, 315}};
    // Its left edge at 2100 lies past the 2000-twip width of fraRoom, so it falls outside the
    // frame and cannot be reached.
    ui::TextBox txtBed{&fraRoom, {2100, 240, 1000, 315}};
    ui::TextBox txtReason{this, {120, 1800, 2000, 315}};
    ui::CommandButton cmdQuit{this, "&Close", {2400, 1800, 1000, 375}};

protected:
    // Records every unload mode asked about; cancelUnload decides whether the window stays.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override
    {
        unloadModes << UnloadMode;
        Cancel = cancelUnload;
    }
};

TEST_F(FocusTest, TabSkipsControlsThatShowNothingOnScreen)
{
    frmOrder& order = form<frmOrder>();
    order.Show();
    ASSERT_EQ(order.ActiveControl(), &order.txtDoctor);
    // Tab skips txtSlip, the frame itself and txtBed, then wraps back to txtDoctor.
    for (Control* expected : std::initializer_list<Control*>{&order.txtRoom, &order.txtReason,
                                                             &order.cmdQuit, &order.txtDoctor}) {
        pressKey(order, vbKeyTab);
        EXPECT_EQ(order.ActiveControl(), expected) << order.ActiveControl()->Name().toStdString();
    }
    EXPECT_FALSE(order.txtSlip.isReachable());
    EXPECT_FALSE(order.txtBed.isReachable());
    EXPECT_FALSE(order.txtSlip.SetFocus());
}

TEST_F(FocusTest, EscapeClosesAWindowThatAsksForItThroughItsCloseBoxPath)
{
    frmOrder& order = form<frmOrder>();
    order.Show();
    pressKey(order, vbKeyEscape);
    // With closing on Escape still off, the key leaves the window loaded.
    EXPECT_TRUE(order.isLoaded()) << "off by default: the window's Part may give Escape a use";

    order.setClosesOnEscape(true);
    // Escape closes the window only if it survives KeyPress; zeroing it here keeps the window
    // open.
    order.txtDoctor.KeyPress = [](int& KeyAscii) {
        if (KeyAscii == vbKeyEscape)
            KeyAscii = 0;
    };
    pressKey(order, vbKeyEscape);
    EXPECT_TRUE(order.isLoaded()) << "a handler that takes the key keeps it";
    order.txtDoctor.KeyPress = [](int&) {};

    order.cancelUnload = 1; // the window's question was answered No
    pressKey(order, vbKeyEscape);
    EXPECT_TRUE(order.isLoaded());
    order.cancelUnload = 0;
    pressKey(order, vbKeyEscape);
    EXPECT_FALSE(order.isLoaded());
    // Only the refused Escape and the final one reached QueryUnload, both through the close-box
    // path.
    EXPECT_EQ(order.unloadModes, (QList<int>{vbFormControlMenu, vbFormControlMenu}));
}

TEST_F(FocusTest, EscapePressesTheWindowsOwnCloseButtonWhileAPersonCouldPressIt)
{
    frmOrder& order = form<frmOrder>();
    int asked = 0;
    order.cmdQuit.Click = [&] { ++asked; }; // "Abandon current entry?" answered No
    // With a button named, Escape clicks cmdQuit instead of unloading, so QueryUnload is never
    // asked.
    order.setClosesOnEscape(true, &order.cmdQuit);
    order.Show();
    pressKey(order, vbKeyEscape);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(order.isLoaded());
    EXPECT_TRUE(order.unloadModes.isEmpty());

    // A hidden button cannot be pressed, so Escape falls back to the close-box path and unloads
    // the window.
    order.cmdQuit.setVisible(false);
    pressKey(order, vbKeyEscape);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(order.isLoaded());
}

} // namespace
