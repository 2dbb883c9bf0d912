#pragma once

#include "Constants.h"

namespace platform::ui {

class Form;

// The busy pointer for the life of a scope: Screen.MousePointer, or one window's MousePointer,
// is set to `pointer` and put back as it was however the scope is left, by a return or by an
// error on its way to a handler's barrier. A window that has unloaded meanwhile is left unloaded.
// Every window shows the hourglass this way, never by setting the pointer itself.
//
//     ui::WaitCursor busy;              // the whole program, vbHourglass
//     ui::WaitCursor busy(*this);       // this window only
class WaitCursor {
public:
    explicit WaitCursor(int pointer = vbHourglass);
    explicit WaitCursor(Form& form, int pointer = vbHourglass);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    // Puts the pointer back now, before a message say; the end of the scope then does nothing.
    void restore();
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Form* m_form = nullptr;
    int m_previous = vbDefault;
    bool m_restored = false;
};

} // namespace platform::ui
