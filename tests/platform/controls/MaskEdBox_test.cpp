/*
 * Tests MaskEdBox on a shown window. SetUp gives it a "##/##/####" mask with a space prompt and
 * counts every Change event in changes, which is reset once the setup is complete. The tests drive
 * the box with simulated typing, single key presses, Ctrl+A and pastes. They check Text, ClipText,
 * SelStart and the change count, the errors raised when setText cannot fit the mask, and the
 * Format display once the mask is cleared.
 */
#include <platform/controls/MaskEdBox.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Form.h>
#include <platform/ui/TextBox.h>

#include <support/ui/Drive.h>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

class RangeWindow : public Form {
public:
    MaskEdBox mskRange1{this, {120, 120, 1500, 315}};
    TextBox txtOther{this, {120, 600, 1500, 315}};
};

class MaskEdBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        w = Forms::create<RangeWindow>();
        w->Show();
        w->mskRange1.setMask("##/##/####");
        w->mskRange1.setPromptChar(" ");
        w->mskRange1.Change = [this] { ++changes; };
        // Reset after setup, so that only the steps within each test are counted.
        changes = 0;
    }
    void TearDown() override
    {
        w.reset();
        Forms::reset();
    }
    std::shared_ptr<RangeWindow> w;
    int changes = 0;
};

TEST_F(MaskEdBoxTest, TypedKeysFillTheMaskThroughKeyPress)
{
    // KeyPress sees every key and may drop it, as the date windows' handlers can.
    w->mskRange1.KeyPress = [](int& keyAscii) {
        if (keyAscii == '9')
            keyAscii = 0;
    };
    // The x cannot fit a digit position and the 9 is zeroed by KeyPress, which leaves
    // 1,2,3,1,2,0,2,4: eight digits, eight Change events.
    platform::ui::tests::type(w->mskRange1, "1x23192024");
    EXPECT_EQ(w->mskRange1.Text(), "12/31/2024");
    EXPECT_EQ(w->mskRange1.ClipText(), "12312024");
    EXPECT_EQ(changes, 8);

    // The caret sits past the last position, so backspace empties position 9 and shows the space
    // prompt there.
    platform::ui::tests::pressKey(w->mskRange1, vbKeyBack);
    EXPECT_EQ(w->mskRange1.Text(), "12/31/202 ");
}

TEST_F(MaskEdBoxTest, TextFromCodeFiresChangeAndRefusesWhatDoesNotFit)
{
    w->mskRange1.setText("01/31/2026");
    EXPECT_EQ(changes, 1);
    // "1/31/2026" does not line up with the mask's digit and slash positions, so it is refused and
    // the earlier text stays.
    EXPECT_THROW(w->mskRange1.setText("1/31/2026"), Error);
    EXPECT_EQ(w->mskRange1.Text(), "01/31/2026");
    w->mskRange1.setText("");
    EXPECT_EQ(w->mskRange1.Text(), "  /  /    "); // an empty mask reads as no date
    // MaxLength counts every mask position including the two slashes.
    EXPECT_EQ(w->mskRange1.MaxLength(), 10);
}

TEST_F(MaskEdBoxTest, FormatShowsWhileTheBoxDoesNotHaveTheFocus)
{
    // With the mask cleared, the Format applies: FormattedText shows the formatted time while Text
    // keeps the raw input.
    w->mskRange1.setMask("");
    w->mskRange1.setFormat("hh:mm AM/PM");
    w->mskRange1.setText("1:30 pm");
    EXPECT_EQ(w->mskRange1.FormattedText(), "01:30 PM");
    EXPECT_EQ(w->mskRange1.Text(), "1:30 pm");
}

TEST_F(MaskEdBoxTest, AKeyTheMaskCannotTakeIsRefusedAndMovesNothing)
{
    w->mskRange1.setText("12/12/2026");
    // The '1' lands on position 0, which already holds 1, and moves the caret to 1; the x is
    // refused and leaves the caret there.
    platform::ui::tests::type(w->mskRange1, "1x");
    EXPECT_EQ(w->mskRange1.Text(), "12/12/2026");
    EXPECT_EQ(w->mskRange1.SelStart(), 1);
}

TEST_F(MaskEdBoxTest, CtrlASelectsAllAndTheNextKeyReplacesIt)
{
    w->mskRange1.setText("12/12/2026");
    const struct {
        const char* name;
        QString typed;
        QString text;
    } cases[] = {
        {"a key that fits replaces the date", "0115", "01/15/    "},
        {"refused keys keep the selection and move nothing", "x/0", "0 /  /    "},
        {"letters among the digits are refused", "12/4x/20z6", "12/42/06  "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w->mskRange1.setText("12/12/2026");
        platform::ui::tests::pressKey(w->mskRange1, vbKeyA, vbCtrlMask);
        platform::ui::tests::type(w->mskRange1, c.typed);
        EXPECT_EQ(w->mskRange1.Text(), c.text);
    }
    w->mskRange1.setText("12/12/2026");
    platform::ui::tests::pressKey(w->mskRange1, vbKeyA, vbCtrlMask);
    // Delete with everything selected empties every position back to the prompts.
    platform::ui::tests::pressKey(w->mskRange1, vbKeyDelete);
    EXPECT_EQ(w->mskRange1.Text(), "  /  /    ");
}

TEST_F(MaskEdBoxTest, APasteIsTypedIntoTheMaskThroughKeyPress)
{
    w->mskRange1.KeyPress = [](int& keyAscii) {
        if (keyAscii == '9')
            keyAscii = 0;
    };
    // The paste is typed one character at a time: each '/' on a slash steps over it, x and tab are
    // refused, and KeyPress drops both 9s.
    platform::ui::tests::paste(w->mskRange1, "12/3x1/20\t2499");
    EXPECT_EQ(w->mskRange1.Text(), "12/31/2024");
}

} // namespace
} // namespace platform::ui
