/*
 * Tests of the plain conversions the controls rely on, with no window involved. They cover twips
 * to pixels, colour numbers to Qt colours and back, system colours taken from the palette, colours
 * stored as signed 32-bit numbers, and Qt keys to the old toolkit's key and character codes.
 */
#include <platform/ui/Colors.h>
#include <platform/ui/Constants.h>
#include <platform/ui/Keys.h>
#include <platform/ui/Twips.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <gtest/gtest.h>

using namespace platform::ui;

TEST(Twips, RoundToTheNearestPixel)
{
    const struct {
        int twips;
        int pixels;
    } kCases[] = {
        {0, 0}, {7, 0}, {8, 1}, {15, 1}, {1440, 96}, {1815, 121}, {-7, 0}, {-8, -1}, {-1440, -96},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.twips);
        EXPECT_EQ(pixelsFromTwips(c.twips), c.pixels);
    }
    EXPECT_EQ(twipsFromPixels(96), 1440);
}

TEST(Colors, NumbersAreBlueGreenRed)
{
    const struct {
        OleColor number;
        QColor color;
    } kCases[] = {
        {0xC0FFFF, QColor(255, 255, 192)}, // the worklist's light yellow
        {0x8080FF, QColor(255, 128, 128)}, // a light red
        {0xE0E0E0, QColor(224, 224, 224)}, {vbRed, QColor(255, 0, 0)}, {vbBlue, QColor(0, 0, 255)},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(toQColor(c.number), c.color);
        EXPECT_EQ(fromQColor(c.color), c.number);
    }
    // 192 * 65536 + 255 * 256 + 255 = 12648447.
    EXPECT_EQ(RGB(255, 255, 192), 12648447u);
    // Out-of-range parts are clamped: 300 becomes 255 and -4 becomes 0.
    EXPECT_EQ(RGB(300, -4, 0), 0x0000FFu);
}

TEST(Colors, SystemColorsComeFromThePalette)
{
    const QPalette pal = QApplication::palette();
    EXPECT_TRUE(isSystemColor(vbButtonFace));
    // A plain colour number is not a system colour, so it is not looked up in the palette.
    EXPECT_FALSE(isSystemColor(0xFFFFFF));
    EXPECT_EQ(toQColor(vbButtonFace), pal.color(QPalette::Button));
    EXPECT_EQ(toQColor(vbWindowBackground), pal.color(QPalette::Base));
    EXPECT_EQ(toQColor(vbWindowText), pal.color(QPalette::Text));
}

TEST(Colors, StoredAsSigned32BitNumbers)
{
    const struct {
        qint64 stored;
        std::optional<OleColor> color;
    } kCases[] = {
        {12648447, 0xC0FFFF},
        {-2147483633, vbButtonFace},
        {-2147483643, vbWindowBackground},
        {0, vbBlack},
        {2147483648LL, std::nullopt}, // out of range: the colour stays as it was
        {-2147483649LL, std::nullopt},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(oleColorFromLong(c.stored), c.color);
        if (c.color) {
            EXPECT_EQ(longFromOleColor(*c.color), c.stored);
        }
    }
}

TEST(Keys, CodesOfTheOldToolkit)
{
    const struct {
        int qt;
        Qt::KeyboardModifiers mods;
        int code;
    } kCases[] = {
        {Qt::Key_Return, {}, vbKeyReturn},
        {Qt::Key_Enter, Qt::KeypadModifier, vbKeyReturn},
        {Qt::Key_Escape, {}, vbKeyEscape},
        {Qt::Key_F2, {}, vbKeyF2},
        {Qt::Key_F12, {}, vbKeyF12},
        {Qt::Key_A, {}, 65},
        {Qt::Key_5, {}, 53},
        {Qt::Key_5, Qt::KeypadModifier, 101},
        {Qt::Key_Delete, {}, vbKeyDelete},
        {Qt::Key_Down, {}, vbKeyDown},
        {Qt::Key_Apostrophe, {}, 222},
        {Qt::Key_Comma, {}, 188},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(keyCodeFromQt(c.qt, c.mods), c.code);
    }
    EXPECT_EQ(qtKeyFromKeyCode(vbKeyF5), Qt::Key_F5);
    EXPECT_EQ(shiftFromQt(Qt::ShiftModifier | Qt::ControlModifier), vbShiftMask | vbCtrlMask);
}

TEST(Keys, CharacterCodesOfKeyPress)
{
    const struct {
        int qt;
        Qt::KeyboardModifiers mods;
        QString text;
        int ascii;
    } kCases[] = {
        {Qt::Key_A, {}, "a", 'a'},
        {Qt::Key_A, Qt::ShiftModifier, "A", 'A'},
        {Qt::Key_Return, {}, "\r", 13},
        {Qt::Key_Backspace, {}, "\b", 8},
        {Qt::Key_X, Qt::ControlModifier, "\x18", 24},
        {Qt::Key_F2, {}, "", 0},
        {Qt::Key_Tab, {}, "\t", 0},
        {Qt::Key_Apostrophe, {}, "'", '\''},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.ascii);
        const QKeyEvent event(QEvent::KeyPress, c.qt, c.mods, c.text);
        EXPECT_EQ(keyAsciiFromEvent(event), c.ascii);
    }
}
