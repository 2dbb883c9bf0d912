#pragma once

#include "FilmDepartment.h"

#include <platform/controls/DTPicker.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

#include <QStringList>

namespace films {

namespace ui = platform::ui;

// "Films Released": when, by whom, to whom and what of one request's films and result was
// handed out. It opens with what was recorded before (a release with a receiver keeps its date
// and time); "&Save" writes the release and closes. Save stays off until the request is read.
// Closing (Close, Escape, the close box) with entries changed since the window opened asks
// before it drops them.
class frmFilmsReleased : public ui::Form {
public:
    frmFilmsReleased();

    // Set by the opener before each showing: the request, and the department it belongs to
    // (left empty, the current department; emptied when the window unloads).
    QString RequestNum;
    FilmDepartment Department;

    ui::Shape Shape2{this, {0, 0, 7575, 495}};
    ui::Label Label6{this, "Films Released", {120, 90, 7335, 315}};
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
    ui::Frame fraReleased{this, "Films Released", {120, 1800, 3615, 615}};
    ui::DTPicker dtFilmsDate{&fraReleased, {120, 240, 1575, 315}};
    ui::DTPicker dtFilmsTime{&fraReleased, {1800, 240, 1695, 315}};
    ui::Frame fraReleasedBy{this, "Released by", {3840, 1800, 3615, 1095}};
    ui::TextBox txtRadCode{&fraReleasedBy, {120, 240, 1095, 315}};
    ui::Label lblChargeSlip{&fraReleasedBy, "99999", {1320, 270, 2175, 255}};
    ui::Label lblRadTech{&fraReleasedBy, "Rad. Tech", {120, 660, 3375, 255}};
    ui::Frame fraReceivedBy{this, "Received by", {120, 2520, 3615, 615}};
    ui::TextBox txtReceivedBy{&fraReceivedBy, {120, 240, 3375, 315}};
    ui::Frame fraProcedure{this, "Procedure Type", {120, 3240, 7335, 615}};
    ui::CheckBox chkFilmResult{&fraProcedure, "Film and Result", {120, 270, 1935, 255}};
    ui::CheckBox chkFilmOnly{&fraProcedure, "Film Only", {2640, 270, 1935, 255}};
    ui::CheckBox chkResultOnly{&fraProcedure, "Result Only", {5160, 270, 1935, 255}};
    ui::CommandButton cmdSave{this, "&Save", {4920, 4020, 1215, 375}};
    ui::CommandButton cmdClose{this, "&Close", {6240, 4020, 1215, 375}};

protected:
    void Form_Load() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;

private:
    void cmdSave_Click();
    void cmdClose_Click();
    void txtRadCode_KeyPress(int& KeyAscii);
    // What the person may change, as texts: what a close compares.
    QStringList entries() const;
    // Whether a close would drop entries changed since the window opened: asks, and says
    // whether the window may close.
    bool mayDropEntries();

    FilmDepartment m_department; // the department of this showing
    QStringList m_shownEntries;  // entries() when the request was read
};

} // namespace films
