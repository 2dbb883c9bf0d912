#pragma once

#include "FilmCountGrid.h"
#include "RequestFilmHeader.h"
#include "RequestFilms.h"

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>
#include <shared/SaveOnce.h>

namespace films {

// "Films Wasted Entry": the films wasted of one request by film size (at site TOQ by film item),
// opening with the counts recorded. "&Save" records the counts of the rows shown as the
// request's spoiled films (a slot the grid does not show keeps its count), keeping its causes,
// location, technologist and date done, and at site KEV posts the change of each count to the
// film stock, in one transaction; it closes with Valid true and the request's spoiled counts in
// Film1 to Film8. "&Close" records nothing.
class frmFilmsWasteEntry : public ui::Form, public RequestFilmHeader {
public:
    frmFilmsWasteEntry();

    QString RequestNum;
    bool Valid = false;
    SlotCounts Films{};
    qint32 Film(int slot) const { return Films[size_t(slot - 1)]; }

    ui::Shape Shape2{this, {0, 0, 7575, 495}};
    ui::Label Label6{this, "Films Wasted Entry", {120, 90, 7335, 315}};
    ui::FlexGrid grdTable{this, {120, 2400, 4215, 2895}};
    ui::TextBox txtEntry{this, {120, 2400, 855, 285}};
    ui::CommandButton cmdSave{this, "&Save", {4920, 4920, 1215, 375}};
    ui::CommandButton cmdClose{this, "&Close", {6240, 4920, 1215, 375}};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    void LayoutGrid();
    void cmdSave_Click();
    void cmdClose_Click();

    FilmCountGrid m_grid{grdTable, txtEntry};
    SlotCounts m_stored{};
    // The save, looked up by the counts it left when the answer to its commit was lost.
    shared::SaveOnce<FilmsWritten> m_saveOnce{&filmsWrittenStand};
};

} // namespace films
