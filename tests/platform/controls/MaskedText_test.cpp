/*
 * Tests the MaskedText model on its own, without a window. dateBox builds a fresh box with a date
 * mask and a chosen prompt, and type feeds it one character at a time through typeChar. The tests
 * check how typing fills positions and steps over literals, Text against ClipText, PromptInclude,
 * backspace and delete, setText validation and its error number, case markers in the mask, and the
 * MaxLength cap on an unmasked box.
 */
#include <platform/controls/MaskedText.h>

#include <platform/runtime/Error.h>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

// A fresh box per call keeps table cases from sharing text or caret.
MaskedText dateBox(QChar prompt)
{
    MaskedText box;
    box.setMask("##/##/####");
    box.setPromptChar(prompt);
    return box;
}

void type(MaskedText& box, const QString& keys)
{
    for (QChar c : keys)
        box.typeChar(c);
}

TEST(MaskedText, TypingFillsPositionsAndSkipsLiterals)
{
    const struct {
        QChar prompt;
        QString keys;
        QString text;
        QString clip;
    } kCases[] = {
        {'_', "", "__/__/____", ""},
        {'_', "1231", "12/31/____", "1231"},
        {' ', "12312024", "12/31/2024", "12312024"},
        {' ', "12/3", "12/3 /    ", "123"},           // the typed separator steps over its own
        {'_', "1a2x", "12/__/____", "12"},            // letters do not fit digit positions
        {'_', "123120249", "12/31/2024", "12312024"}, // nothing past the end
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.keys.toStdString());
        MaskedText box = dateBox(c.prompt);
        type(box, c.keys);
        EXPECT_EQ(box.Text(), c.text);
        EXPECT_EQ(box.ClipText(), c.clip);
    }
}

TEST(MaskedText, PromptIncludeOffShowsBlanksAndMaxLengthFollowsTheMask)
{
    MaskedText box = dateBox('_');
    type(box, "01");
    // With PromptInclude off, unfilled positions read as blanks rather than the prompt character.
    box.setPromptInclude(false);
    EXPECT_EQ(box.Text(), "01/  /    ");
    // While a mask is set, MaxLength stays at the mask's length of 10 and the requested 3 is
    // ignored.
    box.setMaxLength(3);
    EXPECT_EQ(box.MaxLength(), 10);
}

TEST(MaskedText, BackspaceAndDeleteEmptyPositions)
{
    MaskedText box = dateBox('_');
    type(box, "123"); // caret after the 3, past the slash
    // After "123" the caret is at position 4, so the first backspace empties position 3.
    EXPECT_TRUE(box.backspace());
    EXPECT_EQ(box.Text(), "12/__/____");
    EXPECT_TRUE(box.backspace()); // steps back over the slash
    EXPECT_EQ(box.Text(), "1_/__/____");
    EXPECT_EQ(box.SelStart(), 1);
    // Delete at position 0 empties the remaining '1', leaving no filled position.
    box.setSelStart(0);
    EXPECT_TRUE(box.deleteChar());
    EXPECT_TRUE(box.isEmpty());
}

TEST(MaskedText, SettingTextAcceptsFittingTextsOnly)
{
    MaskedText box = dateBox(' ');
    box.setText("03/15/2025");
    EXPECT_EQ(box.ClipText(), "03152025");
    box.setText("");
    EXPECT_EQ(box.Text(), "  /  /    ");
    EXPECT_TRUE(box.isEmpty());

    // Wrong digit count, wrong separator and letters in digit positions must each throw
    // InvalidPropertyValue and keep the previous text.
    for (const QString bad : {"3/15/2025", "03-15-2025", "AB/15/2025"}) {
        SCOPED_TRACE(bad.toStdString());
        box.setText("01/01/2024");
        try {
            box.setText(bad);
            FAIL() << "accepted";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), MaskedText::InvalidPropertyValue);
        }
        EXPECT_EQ(box.Text(), "01/01/2024");
    }
}

TEST(MaskedText, CaseMarkersAndPlainBox)
{
    MaskedText code;
    // The ">" uppercases the letter positions after it and the "<" lowercases them, so "abCD"
    // reads "AB-cd".
    code.setMask(">?"
                 "?-<?"
                 "?"); // split so the compiler sees no trigraph
    type(code, "abCD");
    EXPECT_EQ(code.Text(), "AB-cd");

    MaskedText plain;
    // With no mask, MaxLength caps plain text and the fourth key is dropped.
    plain.setMaxLength(3);
    type(plain, "abcd");
    EXPECT_EQ(plain.Text(), "abc");
}

} // namespace
} // namespace platform::ui
