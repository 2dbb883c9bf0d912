/*
 * Tests for the standard controls, built around one form that holds each kind of control and logs
 * every event it raises. The ControlsTest fixture shows the form and empties the log before each
 * test, so only the events a test provokes are counted. Each test drives controls in one of two
 * ways. Property setters stand for code, while click, type and choose stand for a person. It then
 * compares the resulting values and the whole log against what it expects.
 */
#include <platform/runtime/Error.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/ComboBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Image.h>
#include <platform/ui/Label.h>
#include <platform/ui/ListBox.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/PictureBox.h>
#include <platform/ui/ScrollBar.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>
#include <support/ui/Drive.h>
#include <support/ui/ScriptedHost.h>
#include <support/ui/WindowTest.h>

#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace ui = platform::ui;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// Members are built in declaration order, so fraSex and picPreview exist before the controls
// placed inside them. The two option buttons in fraSex form one group, and the two placed on the
// form itself form another.
class frmControls : public ui::Form {
public:
    frmControls();
    // Each handler appends one line, so tests compare whole lists and a missing or extra event
    // fails them.
    QStringList log;

    ui::CheckBox chkStat{this, "Stat", {120, 120, 1500, 255}};
    ui::Frame fraSex{this, "Sex", {120, 480, 2000, 900}};
    ui::OptionButton optMale{&fraSex, "Male", {120, 240, 900, 255}};
    ui::OptionButton optFemale{&fraSex, "Female", {120, 540, 900, 255}};
    ui::OptionButton optInPatient{this, "In-patient", {2400, 480, 1500, 255}};
    ui::OptionButton optOutPatient{this, "Out-patient", {2400, 780, 1500, 255}};
    ui::TextBox txtName{this, {120, 1500, 3000, 315}};
    ui::TextBox txtRemarks{this, {120, 1900, 3000, 900}, ui::MultiLine};
    ui::ComboBox cboType{this, {120, 2900, 2000, 315}};
    // As a drop-down list this combo takes only text that matches an item; setText("80%") below
    // throws.
    ui::ComboBox cboPercent{this, {2400, 2900, 1200, 315}, vbComboDropdownList};
    // With simple multi-selection, each setSelected or choose adds to the selection instead of
    // replacing it.
    ui::ListBox lstRights{this, {120, 3300, 3000, 1200}, vbMultiSelectSimple};
    ui::ListBox lstSection{this, {3300, 3300, 2000, 1200}};
    ui::CommandButton cmdPrint{this, "&Print", {120, 4600, 1000, 375}};
    ui::PictureBox picPreview{this, {3300, 120, 1500, 1500}};
    // The label's rectangle is relative to picPreview, which is also its container, so hiding the
    // picture makes the label unreachable.
    ui::Label lblInPicture{&picPreview, "x", {60, 60, 600, 255}};
};

frmControls::frmControls()
{
    Move(0, 0, 6000, 5600);
    // Value is read when the handler runs, so the entry carries the new state, e.g. "chkStat_Click
    // 0" after unticking.
    chkStat.Click = [this] { log << QStringLiteral("chkStat_Click %1").arg(chkStat.Value()); };
    optMale.Click = [this] { log << "optMale_Click"; };
    optFemale.Click = [this] { log << "optFemale_Click"; };
    optInPatient.Click = [this] { log << "optInPatient_Click"; };
    txtName.Change = [this] { log << "txtName_Change " + txtName.Text(); };
    cboType.Click = [this] { log << QStringLiteral("cboType_Click %1").arg(cboType.ListIndex()); };
    cboType.Change = [this] { log << "cboType_Change " + cboType.Text(); };
    cboType.DropDown = [this] { log << "cboType_DropDown"; };
    lstSection.Click = [this] {
        log << QStringLiteral("lstSection_Click %1").arg(lstSection.ListIndex());
    };
    cmdPrint.Click = [this] { log << "cmdPrint_Click"; };
    // Set-up in the constructor is the design: it raises nothing.
    chkStat.setValue(vbChecked);
    txtName.setText("design");
    optOutPatient.setValue(true);
}

// The member w is initialised before SetUp runs, and SetUp clears the log only after Show.
// Anything Show or Load raises therefore never reaches a test's expectations.
class ControlsTest : public WindowTest {
protected:
    void SetUp() override
    {
        w.Show();
        w.log.clear();
    }
    frmControls& w = form<frmControls>();
};

// This test runs without the fixture, so it makes its own ScriptedHost and calls Forms::reset at
// the end, keeping this form out of later tests.
TEST(ControlsSetUp, TheConstructorsSetUpRaisesNoEventsButLoadStartsFromIt)
{
    ScriptedHost host;
    frmControls& w = form<frmControls>();
    EXPECT_TRUE(w.log.isEmpty());
    EXPECT_EQ(w.chkStat.Value(), vbChecked);
    EXPECT_EQ(w.txtName.Text(), "design");
    // Unlike the constructor's setValue, this change does raise Click, and it is the only entry
    // the log holds at the end.
    w.chkStat.setValue(vbUnchecked);
    // After Unload the form reads back the constructor's values (ticked, out-patient), and
    // restoring them logs no further Click.
    w.Unload();
    EXPECT_EQ(w.chkStat.Value(), vbChecked);
    EXPECT_TRUE(w.optOutPatient.Value());
    EXPECT_EQ(w.log, QStringList{"chkStat_Click 0"});
    Forms::reset();
}

TEST_F(ControlsTest, CheckBoxClicksOncePerRealChange)
{
    // Each row gives the state to start from and the value code sets, which is -1 when a person
    // clicks instead. It also gives the value expected afterwards and whether one Click is logged.
    // For example, a greyed box (2) clicked by a person becomes 1 and logs once.
    const struct {
        const char* step;
        int start;
        int set;
        bool byPerson;
        int value;
        bool click;
    } kCases[] = {
        {"code ticks", 0, 1, false, 1, true},
        {"code sets the same", 1, 1, false, 1, false},
        {"code greys", 0, 2, false, 2, true},
        {"person ticks", 0, -1, true, 1, true},
        {"person clears", 1, -1, true, 0, true},
        {"person on a greyed box ticks it", 2, -1, true, 1, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.step);
        w.chkStat.setValue(c.start);
        // Setting the start state may itself raise Click, so the log is emptied before the step
        // under test.
        w.log.clear();
        if (c.byPerson)
            click(w.chkStat);
        else
            w.chkStat.setValue(c.set);
        EXPECT_EQ(w.chkStat.Value(), c.value);
        EXPECT_EQ(w.log.size(), c.click ? 1 : 0);
    }
    // Disabling stops a person's click, but the next line shows code can still set the value.
    w.chkStat.setEnabled(false);
    w.chkStat.setValue(0);
    EXPECT_EQ(w.chkStat.Value(), 0); // code still reaches a disabled box
}

TEST_F(ControlsTest, OptionButtonsFormOneGroupPerContainer)
{
    // The trace runs as follows. The second setValue on an already selected button logs nothing.
    // optInPatient sits on the form, so selecting it leaves optMale alone. Clicking optFemale
    // clears optMale and logs once, and clicking it again logs nothing.
    w.optMale.setValue(true);
    w.optMale.setValue(true); // already selected: nothing
    w.optInPatient.setValue(true);
    click(w.optFemale);
    click(w.optFemale);
    EXPECT_EQ(w.log, (QStringList{"optMale_Click", "optInPatient_Click", "optFemale_Click"}));
    EXPECT_FALSE(w.optMale.Value());
    EXPECT_TRUE(w.optInPatient.Value()); // another container keeps its choice
    // Code can clear a button, which leaves its group with nothing selected.
    w.optFemale.setValue(false);
    EXPECT_FALSE(w.optFemale.Value());
    EXPECT_FALSE(w.optMale.Value());
}

TEST_F(ControlsTest, TextBoxChangeRunsForCodeAndTypingButNotForTheSameText)
{
    // The constructor left "design" in the box, so it is first emptied and the log cleared. That
    // makes "AB" a real change.
    w.txtName.setText("");
    w.log.clear();
    w.txtName.setText("AB");
    w.txtName.setText("AB");
    // The typed "C" lands after the existing "AB", giving "ABC" and one Change.
    type(w.txtName, "C");
    EXPECT_EQ(w.log, (QStringList{"txtName_Change AB", "txtName_Change ABC"}));
}

TEST_F(ControlsTest, TextBoxSelection)
{
    w.txtName.setText("");
    w.txtName.setText("DELA CRUZ");
    w.txtName.setSelStart(0);
    w.txtName.setSelLength(int(w.txtName.Text().size()));
    EXPECT_EQ(w.txtName.SelText(), "DELA CRUZ");
    w.txtName.setSelStart(5);
    w.txtName.setSelLength(4);
    EXPECT_EQ(w.txtName.SelText(), "CRUZ");
    // "CRUZ" at 5..9 is replaced by the six letters of "SANTOS". The caret ends after the
    // insertion at 5 + 6 = 11 with nothing selected.
    w.txtName.setSelText("SANTOS");
    EXPECT_EQ(w.txtName.Text(), "DELA SANTOS");
    EXPECT_EQ(w.txtName.SelStart(), 11);
    EXPECT_EQ(w.txtName.SelLength(), 0);
}

TEST_F(ControlsTest, MultiLineTextKeepsCrLf)
{
    w.txtRemarks.setText("first\r\nsecond");
    EXPECT_EQ(w.txtRemarks.Text(), "first\r\nsecond");
    // "first\r\n" is seven characters, so position 7 is where "second" starts; the CR LF pair
    // counts as two.
    w.txtRemarks.setSelStart(7);
    w.txtRemarks.setSelLength(6);
    EXPECT_EQ(w.txtRemarks.SelText(), "second");
    // Typing replaces the selected "second" with "x".
    type(w.txtRemarks, "x");
    EXPECT_EQ(w.txtRemarks.Text(), "first\r\nx");
}

TEST_F(ControlsTest, LockedAndPasswordBoxes)
{
    w.txtName.setText("");
    w.txtName.setLocked(true);
    type(w.txtName, "abc");
    EXPECT_EQ(w.txtName.Text(), "");
    w.txtName.setLocked(false);
    // The password character only masks what is shown, so Text still returns the typed "abc".
    w.txtName.setPasswordChar("*");
    type(w.txtName, "abc");
    EXPECT_EQ(w.txtName.Text(), "abc");
    EXPECT_EQ(w.txtName.PasswordChar(), "*");
}

TEST_F(ControlsTest, SortedComboKeepsItemDataWithTheItem)
{
    // Sorting ignores case, so "emergency" goes before "Routine" and takes index 0, pushing the
    // other items down.
    w.cboType.setSorted(true);
    const struct {
        const char* item;
        long id;
        int newIndex;
    } kAdds[] = {
        {"Routine", 2, 0},
        {"Stat", 1, 1},
        {"emergency", 3, 0},
    };
    for (const auto& a : kAdds) {
        w.cboType.AddItem(a.item);
        EXPECT_EQ(w.cboType.NewIndex(), a.newIndex);
        // ItemData is set through NewIndex because the item's position depends on the sort. Later
        // inserts shift it, yet the data stays with its item, so Routine, at index 1 in the end,
        // still has 2.
        w.cboType.setItemData(w.cboType.NewIndex(), a.id);
    }
    EXPECT_EQ(w.cboType.List(0), "emergency");
    EXPECT_EQ(w.cboType.ItemData(1), 2);
    EXPECT_EQ(w.cboType.ItemData(2), 1);
    EXPECT_EQ(w.cboType.ListCount(), 3);
    EXPECT_TRUE(w.log.isEmpty()); // adding items clicks nothing
    // With three items, index 3 is out of range and raises an Error instead of returning a value.
    EXPECT_THROW(w.cboType.ItemData(3), platform::Error);
}

TEST_F(ControlsTest, ComboClickOnListIndexChangeAndChangeOnTyping)
{
    w.cboType.AddItem("Stat");
    w.cboType.AddItem("Routine");
    // The log is traced as follows. setListIndex(1) clicks, and choose 0 clicks. setListIndex(-1)
    // clicks and empties the text. Typing raises Change once per character, and setText raises one
    // more. No item matches "Urgent", so ListIndex stays -1.
    w.cboType.setListIndex(1);
    EXPECT_EQ(w.cboType.Text(), "Routine");
    choose(w.cboType, 0);
    w.cboType.setListIndex(-1);
    EXPECT_EQ(w.cboType.Text(), "");
    type(w.cboType, "Ur");
    w.cboType.setText("Urgent");
    EXPECT_EQ(w.log,
              (QStringList{"cboType_Click 1", "cboType_Click 0", "cboType_Click -1",
                           "cboType_Change U", "cboType_Change Ur", "cboType_Change Urgent"}));
    EXPECT_EQ(w.cboType.ListIndex(), -1);
}

TEST_F(ControlsTest, DropDownListTakesNoTypingAndFindsItems)
{
    for (const char* zoom : {"200%", "150%", "100%", "75%", "50%", "30%"})
        w.cboPercent.AddItem(zoom);
    w.cboPercent.setText("75%");
    // setText finds the matching item, "75%" at index 3, and selects it.
    EXPECT_EQ(w.cboPercent.ListIndex(), 3);
    EXPECT_THROW(w.cboPercent.setText("80%"), platform::Error);
    // findString matches a prefix. A start index of 1 searches after item 1 and finds "100%" at 2,
    // and no match gives -1.
    EXPECT_EQ(w.cboPercent.findString("1"), 1);
    EXPECT_EQ(w.cboPercent.findString("1", 1), 2);
    EXPECT_EQ(w.cboPercent.findString("9"), -1);
    // Removing the selected item leaves nothing selected.
    w.cboPercent.RemoveItem(3);
    EXPECT_EQ(w.cboPercent.ListIndex(), -1);
    EXPECT_EQ(w.cboPercent.ListCount(), 5);
}

TEST_F(ControlsTest, ListBoxes)
{
    for (const char* right : {"Add", "Edit", "Delete"})
        w.lstRights.AddItem(right);
    // Inserting at 0 shifts the others, giving View, Add, Edit, Delete. The selections at 1 and 3
    // therefore pick Add and Delete, and choosing 2 adds Edit, for three selected.
    w.lstRights.AddItem("View", 0);
    w.lstRights.setItemData(0, 40);
    w.lstRights.setSelected(1, true);
    w.lstRights.setSelected(3, true);
    choose(w.lstRights, 2);
    EXPECT_EQ(w.lstRights.List(0), "View");
    EXPECT_EQ(w.lstRights.ItemData(0), 40);
    EXPECT_EQ(w.lstRights.SelCount(), 3);
    EXPECT_TRUE(w.lstRights.Selected(3));
    EXPECT_FALSE(w.lstRights.Selected(0));

    w.lstSection.AddItem("XRAY");
    w.lstSection.AddItem("ULTRASOUND");
    w.lstSection.setListIndex(1);
    choose(w.lstSection, 0);
    EXPECT_EQ(w.lstSection.Text(), "XRAY");
    EXPECT_EQ(w.log, (QStringList{"lstSection_Click 1", "lstSection_Click 0"}));
}

TEST_F(ControlsTest, CommandButtonValueClicks)
{
    // Setting a button's Value to true raises its Click, and Value reads false again afterwards.
    w.cmdPrint.setValue(true);
    EXPECT_FALSE(w.cmdPrint.Value());
    EXPECT_EQ(w.log, QStringList{"cmdPrint_Click"});
}

TEST_F(ControlsTest, ContainersHideAndDisableWhatIsInThem)
{
    w.fraSex.setEnabled(false);
    // A click on a control inside a disabled container fails in the drive helper with "cannot
    // reach" instead of raising Click.
    EXPECT_NONFATAL_FAILURE(click(w.optMale), "cannot reach");
    EXPECT_TRUE(w.optMale.Enabled()); // its own property is unchanged
    w.picPreview.setVisible(false);
    EXPECT_FALSE(w.lblInPicture.isReachable());
    w.picPreview.setVisible(true);
    EXPECT_TRUE(w.lblInPicture.isReachable());
    EXPECT_EQ(w.lblInPicture.Container(), &w.picPreview);
}

TEST_F(ControlsTest, PictureBoxKeepsDrawingsUntilCls)
{
    // The centre pixel is sampled, so the check does not depend on borders or scaling at the
    // edges.
    const auto centre = [&] {
        const QImage image = w.picPreview.Image().image();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    w.picPreview.setBackColor(vbWhite);
    w.picPreview.draw([](QPainter& p) { p.fillRect(0, 0, 1500, 1500, Qt::red); });
    EXPECT_EQ(centre(), QColor(Qt::red));
    // Cls drops what was drawn and leaves the BackColor, white here.
    w.picPreview.Cls();
    EXPECT_EQ(centre(), QColor(Qt::white));
}

TEST_F(ControlsTest, PicturesLoadFromFilesAndSizeImages)
{
    QTemporaryDir dir;
    QImage red(30, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    const QString path = dir.filePath("red.bmp");
    ASSERT_TRUE(red.save(path));
    const Picture picture = LoadPicture(path);
    // The bitmap is 30 pixels wide, and 450 / 30 gives 15 units per pixel in the picture's width.
    EXPECT_EQ(picture.Width(), 450);
    ui::Image imgLogo(&w, {0, 0, 100, 100});
    imgLogo.setPicture(picture);
    EXPECT_EQ(imgLogo.Width(), 450); // an image takes its picture's size
    // With Stretch on, the image keeps the size given by Move instead of its picture's size.
    imgLogo.setStretch(true);
    imgLogo.Move(0, 0, 900, 900);
    EXPECT_EQ(imgLogo.Height(), 900);
    EXPECT_THROW(LoadPicture(dir.filePath("missing.jpg")), platform::Error);
    // LoadPicture with no file gives an empty picture instead of throwing.
    EXPECT_TRUE(LoadPicture().isNull());
}

TEST_F(ControlsTest, LabelCaptionsAndColours)
{
    ui::Label lblNote(&w, "Save && &Print", {0, 0, 2000, 255});
    EXPECT_EQ(lblNote.Caption(), "Save && &Print");
    // "&&" stands for a literal ampersand and "&P" marks an access key, so only one "&" remains
    // once the keys are removed.
    EXPECT_EQ(captionWithoutAccessKeys(lblNote.Caption()), "Save & Print");
    lblNote.setBackColor(0x8080FF);
    EXPECT_EQ(lblNote.BackColor(), 0x8080FFu);
    // The colour value is read as blue, green, red from high byte to low. The low byte 0xFF is red
    // and the two 0x80 bytes are green and blue, giving the widget colour 255, 128, 128.
    EXPECT_EQ(lblNote.widget()->palette().color(QPalette::Window), QColor(255, 128, 128));
    lblNote.setFontBold(true);
    EXPECT_TRUE(lblNote.widget()->font().bold());
    ui::Shape shpBand(&w, {0, 0, 6000, 300});
    shpBand.setFillStyle(0);
    shpBand.setFillColor(0xE0E0E0);
    EXPECT_EQ(shpBand.FillColor(), 0xE0E0E0u);
}

TEST_F(ControlsTest, ScrollBarChangeAndScroll)
{
    ui::HScrollBar hscPreview(&w, {0, 5000, 3000, 255});
    QStringList seen;
    hscPreview.Change = [&] { seen << QStringLiteral("Change %1").arg(hscPreview.Value()); };
    hscPreview.Scroll = [&] { seen << QStringLiteral("Scroll %1").arg(hscPreview.Value()); };
    hscPreview.setMax(12000);
    hscPreview.setSmallChange(500);
    hscPreview.setLargeChange(2000);
    hscPreview.setValue(1000);
    hscPreview.setValue(99999); // kept inside Min..Max
    EXPECT_EQ(hscPreview.Value(), 12000);

    // A person drags the thumb, then lets it go.
    auto* bar = static_cast<QScrollBar*>(hscPreview.widget());
    seen.clear();
    // While the thumb is held, each move raises Scroll with the current value. Letting go raises
    // one Change with the final value, 4000.
    bar->setSliderDown(true);
    bar->setSliderPosition(3000);
    bar->setSliderPosition(4000);
    bar->setSliderDown(false);
    EXPECT_EQ(seen, (QStringList{"Scroll 3000", "Scroll 4000", "Change 4000"}));
    seen.clear();
    bar->setSliderDown(true); // picked up and let go where it was
    bar->setSliderDown(false);
    EXPECT_TRUE(seen.isEmpty());

    ui::VScrollBar ldVal(&w, {0, 0, 255, 2000});
    ldVal.setMin(10); // the larger end first: the bar runs the other way
    ldVal.setMax(0);
    // With Min above Max, the value 7 lies between them and is kept, and Min stays 10 instead of
    // being swapped.
    ldVal.setValue(7);
    EXPECT_EQ(ldVal.Value(), 7);
    EXPECT_EQ(ldVal.Min(), 10);
}

} // namespace
