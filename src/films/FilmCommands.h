#pragma once

#include <department/WindowSlot.h>

#include <QString>

#include <functional>

namespace platform::ui {
class Form;
}

namespace films {

// What the film commands need of the program above them (program-wide state), filled at start.
struct FilmCommands : department::WindowSlotHolder<FilmCommands> {
    // Lets the user choose a patient, then one of the patient's requests; the request number,
    // or empty text when he gives up. Unset, the user types the request number.
    department::WindowSlot<QString()> pickPatientRequest{"film commands: patient request"};
};
FilmCommands& filmCommands();

// The request the user picks for a film command (empty: none).
QString PickPatientRequest();

// The main window's film routine: with `filmAdjustOrWaste` 1 it asks "Adjust Films Used?" and
// opens the films used entry (Yes) or the films wasted entry (No); otherwise the film inventory.
// Each window records what it saves; the routine writes nothing itself.
void AdjustFilms(int filmAdjustOrWaste, platform::ui::Form* owner);

inline constexpr char RequestNumberPrompt[] = "Request number:";
inline constexpr char RequestNumberTitle[] = "Films of a Request";

} // namespace films
