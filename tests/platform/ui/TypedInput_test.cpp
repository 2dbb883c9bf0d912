// What a person puts into boxes other than by typing key by key: a paste, and long texts that
// code puts in.
#include <platform/ui/Form.h>
#include <platform/ui/TextBox.h>
#include <support/ui/Drive.h>
#include <support/ui/WindowTest.h>

#include <QLineEdit>
#include <gtest/gtest.h>

namespace ui = platform::ui;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// Four boxes with different rules: an upper-case filter, a multi-line box, a length limit and an
// ID-character filter.
class frmRequest : public ui::Form {
public:
    frmRequest()
    {
        Move(0, 0, 6000, 3000);
        // The windows' usual filter: upper case, and no apostrophes.
        txtReason.KeyPress = [](int& KeyAscii) {
            // Setting KeyAscii to 0 drops the character, and any other character is stored in
            // upper case.
            if (KeyAscii == '\'')
                KeyAscii = 0;
            else
                KeyAscii = QChar(KeyAscii).toUpper().unicode();
        };
        txtCode.setMaxLength(5);
        // A filter that keeps only the characters of an ID (the user logs' search box).
        txtPath.KeyPress = [](int& KeyAscii) {
            // 8 is Backspace, which is kept along with letters and digits so the person can still
            // delete.
            if (!QChar(KeyAscii).isLetterOrNumber() && KeyAscii != 8)
                KeyAscii = 0;
        };
    }
    ui::TextBox txtReason{this, {120, 120, 4000, 315}};
    ui::TextBox txtRemarks{this, {120, 540, 4000, 900}, ui::MultiLine};
    ui::TextBox txtCode{this, {120, 1560, 1000, 315}};
    ui::TextBox txtPath{this, {120, 1980, 1000, 315}};
};

class TypedInputTest : public WindowTest {
protected:
    // Shows the window before each test so that focus and key handling work on the shared form.
    void SetUp() override { w.Show(); }
    frmRequest& w = form<frmRequest>();
};

TEST_F(TypedInputTest, APasteIsTypedThroughKeyPressAndOneLineBoxesTakeNoTabsOrBreaks)
{
    const struct {
        const char* name;
        ui::TextBox& box;
        QString pasted;
        QString stored;
    } cases[] = {
        {"a tab becomes a space", w.txtReason, "Cough\tfever", "COUGH FEVER"},
        {"line breaks become one space", w.txtReason, "Cough\r\n\r\nfever\n", "COUGH FEVER "},
        {"the key filter drops what it drops", w.txtReason, "patient's cough", "PATIENTS COUGH"},
        {"several lines keep their breaks", w.txtRemarks, "Cough\r\nfever\nno\ttabs",
         "Cough\r\nfever\r\nno\ttabs"},
        {"MaxLength holds as for typing", w.txtCode, "ABCDEFG", "ABCDE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share boxes, so each case starts from an empty box.
        c.box.setText("");
        paste(c.box, c.pasted);
        EXPECT_EQ(c.box.Text(), c.stored);
    }
}

TEST_F(TypedInputTest, APasteReplacesTheSelectionLikeTyping)
{
    w.txtReason.setText("FEVER");
    focus(w.txtReason);
    w.txtReason.setSelStart(0);
    w.txtReason.setSelLength(5);
    paste(w.txtReason, "cough");
    EXPECT_EQ(w.txtReason.Text(), "COUGH");
}

TEST_F(TypedInputTest, TextSetByCodeShowsItsStartAndAToolTipWhileItDoesNotFit)
{
    const QString path = QStringLiteral("/home/clerk/.local/share/Deduvuroz/ris.db");
    w.txtPath.setText(path);
    auto* line = static_cast<QLineEdit*>(w.txtPath.widget());
    // Text set by code leaves the cursor at 0 so the start shows. While the text does not fit, the
    // whole text is the tooltip.
    EXPECT_EQ(line->cursorPosition(), 0);
    EXPECT_EQ(line->toolTip(), path);

    w.txtPath.setText("ris.db");
    EXPECT_EQ(line->toolTip(), "");
    // A tooltip set by code wins over the automatic one.
    w.txtPath.setToolTipText("The hospital database");
    w.txtPath.setText(path);
    EXPECT_EQ(line->toolTip(), "The hospital database");

    w.txtPath.setToolTipText("");
    // With a password character the automatic tooltip stays empty.
    w.txtPath.setPasswordChar("*");
    EXPECT_EQ(line->toolTip(), "") << "a password is never shown";
}

TEST_F(TypedInputTest, CtrlASelectsTheTextWhereAKeyFilterRefusesItsCharacter)
{
    for (ui::TextBox* box : {&w.txtReason, &w.txtPath}) {
        SCOPED_TRACE(box == &w.txtPath ? "a filter of ID characters" : "an upper-case filter");
        type(*box, "RAD001");
        // Ctrl+A carries character 1, which the ID filter refuses and the upper-case filter passes
        // through. In both boxes the six characters are selected all the same, so the next typing
        // replaces them.
        pressKey(*box, vbKeyA, vbCtrlMask);
        EXPECT_EQ(box->SelLength(), 6);
        type(*box, "CLK001");
        EXPECT_EQ(box->Text(), "CLK001");
    }
}

} // namespace
