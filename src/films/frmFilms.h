#pragma once

#include "FilmCountGrid.h"

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/TextBox.h>

namespace films {

namespace ui = platform::ui;

// "Films Entry": how many films of each kind one exam line of a request uses. The grid lists the
// first seven films of the current department's group type, with the counts the caller set in
// Film1 to Film7 (row 8 has no film). "&OK" hands the counts of rows 1 to 8 back in Film1 to
// Film8 once at least one is above 0 ("You have to enter the film sizes." otherwise); "&Cancel",
// Escape and the close box hand back nothing: the caller reads the counts it set, and with a
// count typed they ask first. At site SKARN the window is not left while no count is above 0,
// unless the film list could not be read.
class frmFilms : public ui::Form {
public:
    frmFilms();

    qint32 Film1 = 0;
    qint32 Film2 = 0;
    qint32 Film3 = 0;
    qint32 Film4 = 0;
    qint32 Film5 = 0;
    qint32 Film6 = 0;
    qint32 Film7 = 0;
    qint32 Film8 = 0;
    // Film1 to Film8 by number (1 to 8).
    qint32& Film(int number);

    ui::FlexGrid grdTable{this, {120, 120, 4935, 2655}};
    ui::TextBox txtEntry{this, {120, 120, 1095, 285}};
    ui::CommandButton cmdSave{this, "&OK", {2520, 2940, 1215, 375}};
    ui::CommandButton cmdClose{this, "&Cancel", {3840, 2940, 1215, 375}};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void cmdSave_Click();
    void cmdClose_Click();
    // Whether a data row's count is above 0.
    bool AnyFilmCounted() const;
    bool MustCountFilms() const;

    FilmCountGrid m_grid{grdTable, txtEntry};
    bool m_loadFailed = false;
    bool m_handedBack = false;
};

inline constexpr char FilmListFailedText[] = "Error loading film build file. Unable to proceed.";
inline constexpr char FilmSizesText[] = "You have to enter the film sizes.";

} // namespace films
