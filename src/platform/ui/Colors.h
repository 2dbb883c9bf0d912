#pragma once

#include <QColor>
#include <QtGlobal>

#include <optional>

namespace platform::ui {

// An old colour number: &HBBGGRR& (red in the lowest byte), or a system colour &H800000xx& whose
// low byte is the index of the system colour. Kept as the number that was set, so reading a
// property gives back exactly what code wrote.
using OleColor = quint32;

constexpr OleColor kSystemColorFlag = 0x80000000u;

constexpr OleColor vbBlack = 0x000000;
constexpr OleColor vbRed = 0x0000FF;
constexpr OleColor vbGreen = 0x00FF00;
constexpr OleColor vbYellow = 0x00FFFF;
constexpr OleColor vbBlue = 0xFF0000;
constexpr OleColor vbMagenta = 0xFF00FF;
constexpr OleColor vbCyan = 0xFFFF00;
constexpr OleColor vbWhite = 0xFFFFFF;

constexpr OleColor vbScrollBars = 0x80000000u;
constexpr OleColor vbDesktop = 0x80000001u;
constexpr OleColor vbActiveTitleBar = 0x80000002u;
constexpr OleColor vbInactiveTitleBar = 0x80000003u;
constexpr OleColor vbMenuBar = 0x80000004u;
constexpr OleColor vbWindowBackground = 0x80000005u;
constexpr OleColor vbWindowFrame = 0x80000006u;
constexpr OleColor vbMenuText = 0x80000007u;
constexpr OleColor vbWindowText = 0x80000008u;
constexpr OleColor vbTitleBarText = 0x80000009u;
constexpr OleColor vbActiveBorder = 0x8000000Au;
constexpr OleColor vbInactiveBorder = 0x8000000Bu;
constexpr OleColor vbApplicationWorkspace = 0x8000000Cu;
constexpr OleColor vbHighlight = 0x8000000Du;
constexpr OleColor vbHighlightText = 0x8000000Eu;
constexpr OleColor vbButtonFace = 0x8000000Fu;
constexpr OleColor vbButtonShadow = 0x80000010u;
constexpr OleColor vbGrayText = 0x80000011u;
constexpr OleColor vbButtonText = 0x80000012u;
constexpr OleColor vbInactiveCaptionText = 0x80000013u;
constexpr OleColor vb3DHighlight = 0x80000014u;
constexpr OleColor vb3DDKShadow = 0x80000015u;
constexpr OleColor vb3DLight = 0x80000016u;
constexpr OleColor vbInfoText = 0x80000017u;
constexpr OleColor vbInfoBackground = 0x80000018u;

// The colour number of red, green and blue parts 0..255 (values outside are clamped).
OleColor RGB(int red, int green, int blue);

constexpr bool isSystemColor(OleColor color)
{
    return (color & kSystemColorFlag) != 0;
}

// The colour on screen: an RGB number as it is; a system colour from the application's palette
// (an unknown index gives black).
QColor toQColor(OleColor color);
// The RGB colour number of a Qt colour (alpha is dropped).
OleColor fromQColor(const QColor& color);

// Colour numbers are stored in settings as signed 32-bit decimal text, so system colours are
// negative there; these convert between the stored number and the colour number. A stored
// number outside the signed 32-bit range is no colour (nullopt): the caller keeps the colour
// it had.
std::optional<OleColor> oleColorFromLong(qint64 stored);
qint32 longFromOleColor(OleColor color);

} // namespace platform::ui
