#pragma once

#include "Twips.h"

namespace platform::ui {

class Form;

// The old Screen object: the program-wide mouse pointer and the screen's measures.
class ScreenObject {
public:
    int MousePointer() const { return m_mousePointer; }
    // Shown through the host (vbHourglass while work runs; vbDefault to restore).
    void setMousePointer(int pointer);
    int TwipsPerPixelX() const { return kTwipsPerPixel; }
    int TwipsPerPixelY() const { return kTwipsPerPixel; }
    // Size of the primary screen in twips.
    int Width() const;
    int Height() const;
    Form* ActiveForm() const;

private:
    int m_mousePointer = 0;
};

extern ScreenObject Screen;

} // namespace platform::ui
