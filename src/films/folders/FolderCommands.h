#pragma once

namespace platform::ui {
class Form;
}

namespace films::folders {

// The main window's "&Borrow/Return": the user picks a request, whose film folder window opens.
void lendFilmFolder(platform::ui::Form* owner);

} // namespace films::folders
