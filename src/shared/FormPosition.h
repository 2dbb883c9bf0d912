#pragma once

#include <QString>

namespace platform::ui {
class Form;
}

namespace shared {

// A resizable window's place, size and state kept per user under application "RIS", one section
// per window ("Width", "Height", "Left", "Top" in twips and "WinState", as texts). A window
// restores them while it loads and saves them while it unloads, with the same section name.
// Neither ever fails: a missing or unreadable value is skipped, a store that cannot be written
// is left as it is.

// Applies each stored value greater than 0 (so a window kept at the screen's edge or in the
// normal state opens as designed); the size only when the window's border is not fixed single.
void RestoreFormPosition(platform::ui::Form& window, const QString& section);
// Stores the window's size, place and state.
void SaveFormPosition(const platform::ui::Form& window, const QString& section);

} // namespace shared
