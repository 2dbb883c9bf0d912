#pragma once

namespace platform::ui {

// Positions and sizes of windows and controls are twips (1440 per inch); the screen has
// 15 twips per pixel, as at 96 dots per inch. Qt's own high-DPI scaling maps these logical
// pixels onto the device.
constexpr int kTwipsPerPixel = 15;

// Rounds to the nearest pixel, halves away from zero.
int pixelsFromTwips(int twips);
int twipsFromPixels(int pixels);
double twipsFromPixels(double pixels);

// Left, Top, Width, Height in twips, in the order the controls are placed.
struct TwipsRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

} // namespace platform::ui
