#pragma once

#include "FilmCountGrid.h"
#include "FilmDepartment.h"
#include "RequestFilms.h"

#include <platform/controls/DTPicker.h>
#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>
#include <shared/SaveOnce.h>

namespace films {

namespace ui = platform::ui;

// "Film Inventory (Used/Spoiled)": the films used and spoiled of one request of the X-ray (eight
// film sizes) or CT (one film) department, with the causes of the spoilage, where the films are,
// the technologist (Enter in his box opens the pick list) and when the examination was done.
// "&Save" (after the second log-in when the department asks for one) writes all of it in one
// transaction, the counts of the film rows shown only (a slot the grid does not show keeps its
// counts), and closes with Valid true; the opener then reads what was saved and writes nothing
// itself. Save stays off until the request has been read.
class frmFilmInventory : public ui::Form {
public:
    frmFilmInventory();

    // Set by the opener before each showing: the request, and the department it belongs to
    // (left empty, the current department; emptied when the window unloads).
    QString RequestNum;
    FilmDepartment Department;
    bool Valid = false;
    SlotCounts Films{};      // Film1 .. Film8
    SlotCounts WasteFilms{}; // WasteFilm1 .. WasteFilm8
    QString Code;
    QString RadTech;
    QString Location;
    QString Remarks;
    QString XrayDateTime;
    qint32 Film(int slot) const { return Films[size_t(slot - 1)]; }
    qint32 WasteFilm(int slot) const { return WasteFilms[size_t(slot - 1)]; }

    ui::Shape Shape2{this, {0, 0, 7575, 495}};
    ui::Label Label6{this, "Film Inventory (Used/Spoiled)", {120, 90, 7335, 315}};
    ui::Frame fraPatient{this, "Patient Info", {120, 600, 3615, 1095}};
    ui::Label lblLastNameCaption{&fraPatient, "Last Name", {120, 240, 1095, 255}};
    ui::Label lblLastName{&fraPatient, "LAST NAME", {1260, 240, 2235, 255}};
    ui::Label lblFirstNameCaption{&fraPatient, "First Name", {120, 510, 1095, 255}};
    ui::Label lblFirstName{&fraPatient, "FIRST NAME", {1260, 510, 2235, 255}};
    ui::Label lblMiddleNameCaption{&fraPatient, "Middle Name", {120, 780, 1095, 255}};
    ui::Label lblMiddleName{&fraPatient, "MIDDLE NAME", {1260, 780, 2235, 255}};
    ui::Frame fraFile{this, "File Info", {3840, 600, 3615, 1095}};
    ui::Label lblRequestCaption{&fraFile, "Request #", {120, 240, 1095, 255}};
    ui::Label lblRequest{&fraFile, "99999", {1260, 240, 2235, 255}};
    ui::Label lblHospitalCaption{&fraFile, "Hospital #", {120, 510, 1095, 255}};
    ui::Label lblHospital{&fraFile, "99999", {1260, 510, 2235, 255}};
    ui::Label lblAdmissionCaption{&fraFile, "Admission #", {120, 780, 1095, 255}};
    ui::Label lblAdmission{&fraFile, "99999", {1260, 780, 2235, 255}};
    ui::Label lblExamCaption{this, "Exam:", {120, 1800, 615, 255}};
    ui::Label lblExamID{this, "99999", {780, 1800, 1095, 255}};
    ui::Label lblExam{this, "EXAM DESCRIPTION", {1920, 1800, 3495, 255}};
    ui::Label lblFileNumCaption{this, "File Num.:", {5520, 1800, 855, 255}};
    ui::Label lblFileNum{this, "99999", {6420, 1800, 1035, 255}};
    ui::Frame fraFilms{this, "Films", {120, 2160, 4215, 3255}};
    ui::FlexGrid grdTable{&fraFilms, {120, 240, 3975, 2895}};
    ui::TextBox txtEntry{&fraFilms, {120, 240, 855, 285}};
    ui::Frame fraLocation{this, "Location", {4440, 2160, 3015, 1335}};
    ui::ControlArray<ui::OptionButton> optLocation{this};
    ui::Frame fraRadTech{this, "Rad. Tech.", {4440, 3600, 3015, 1095}};
    ui::TextBox txtRadCode{&fraRadTech, {120, 240, 1095, 315}};
    ui::Label lblChargeSlip{&fraRadTech, "99999", {1320, 270, 1575, 255}};
    ui::Label lblRadTech{&fraRadTech, "Rad. Tech", {120, 660, 2775, 255}};
    ui::Frame fraDate{this, "Date Done", {4440, 4800, 3015, 615}};
    ui::DTPicker dtDateDone{&fraDate, {120, 240, 1335, 315}};
    ui::DTPicker dtTimeDone{&fraDate, {1560, 240, 1335, 315}};
    ui::Frame fraRemarks{this, "Causes of Spoilage/Wastage", {120, 5520, 7335, 1095}};
    ui::TextBox txtRemarks{&fraRemarks, {120, 240, 7095, 735}, ui::MultiLine};
    ui::CommandButton cmdSave{this, "&Save", {4920, 6720, 1215, 375}};
    ui::CommandButton cmdClose{this, "&Close", {6240, 6720, 1215, 375}};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    void LayoutGrid();
    void LoadFilmsUsed();
    void LoadRequest();
    void cmdSave_Click();
    void cmdClose_Click();
    void txtRadCode_KeyPress(int& KeyAscii);
    void optLocation_Click(int Index);
    // The number of film rows of the request's department (0 outside X-ray and CT).
    int filmRows() const;

    FilmCountGrid m_grid{grdTable, txtEntry};
    FilmDepartment m_department; // the department of this showing
    // The save, looked up by the counts it left when the answer to its commit was lost.
    shared::SaveOnce<FilmsWritten> m_saveOnce{&filmsWrittenStand};
};

} // namespace films
