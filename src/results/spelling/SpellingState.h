#pragma once

namespace results::spelling {

// Program-wide state of the spelling check.
struct SpellingState {
    // Set by the dialog's "&Stop Spell Check"; a scan ends at its next word when it is set.
    bool SpellCheckStopped = false;
};

SpellingState& spellingState();

} // namespace results::spelling
