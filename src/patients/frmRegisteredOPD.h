#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/ComboBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace patients {

namespace ui = platform::ui;

// "Registered Outpatients", the list of the registered out-patient look-up (clsOutpatientSearch):
// registrations by last name or visit number, current ones only while the box is ticked. The
// caller sets PatientRecord (the first search text), shows the window modally and, when Valid,
// reads ResultCode, the visit number of the chosen row. Each showing starts with Valid false and
// no code, so a window closed by its close box hands back nothing. A search the database refuses
// is told and leaves the list empty.
class frmRegisteredOPD : public ui::Form {
public:
    frmRegisteredOPD();

    void setPatientRecord(const QString& text) { m_patientRecord = text; }
    QString PatientRecord() const { return {}; }
    bool Valid() const { return m_valid; }
    const QString& ResultCode() const { return m_resultCode; }

    ui::Shape Shape2{this, {0, 0, 9135, 735}};
    ui::Label Label6{this, "Registered Outpatients", {120, 180, 8895, 375}};
    ui::Frame fraSearch{this, "", {120, 840, 8895, 735}};
    ui::Label lblSearch{&fraSearch, "Search", {120, 300, 735, 255}};
    ui::ComboBox cmbSearch{&fraSearch, {900, 255, 1815, 315}, 2};
    ui::TextBox txtSearch{&fraSearch, {2820, 255, 5895, 315}};
    ui::Frame fraList{this, "Patient List", {120, 1680, 8895, 4335}};
    ui::FlexGrid grdTable{&fraList, {120, 240, 8655, 3615}};
    ui::CheckBox chkCurrent{&fraList, "Current Registration Only", {120, 3930, 3015, 255}};
    ui::CommandButton cmdSelect{this, "&Select", {6480, 6120, 1215, 375}};
    ui::CommandButton cmdClose{this, "&Close", {7800, 6120, 1215, 375}};

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void SearchRegistrations();
    void SetRegistrationListHeadings();
    void txtSearch_KeyPress(int& KeyAscii);
    void txtSearch_KeyDown(int& KeyCode, int Shift);
    void chkCurrent_Click();
    void grdTable_DblClick();
    void cmdSelect_Click();
    void cmdClose_Click();

    QString m_patientRecord;
    bool m_valid = false;
    QString m_resultCode;
    bool m_loading = false;
};

} // namespace patients
