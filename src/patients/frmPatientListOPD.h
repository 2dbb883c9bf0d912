#pragma once

#include "PatientListStatement.h"

#include <components/LookupObjects.h>
#include <platform/controls/FlexGrid.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/ComboBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

#include <memory>

namespace db {
class Connection;
class Recordset;
} // namespace db

namespace components {
class OutpatientEnrolmentComponent;
}

namespace patients {

namespace ui = platform::ui;

// Turns a patient list template into a statement with bound values. In the template "#1"
// stands for the current-registration flag, "#2" for the search-by code and "#3" for the search
// text; the named parameters :CurrentOnly, :SearchBy and :SearchText take the same values, and
// the template's own named values are kept. Every occurrence is a parameter, never text pasted
// into the statement; the search text goes in trimmed and in its stored form (an apostrophe as a
// grave accent). A placeholder inside a quoted text of the template is refused (platform::Error).
PatientListStatement patientListStatement(const components::LookupStatement& query,
                                          const QString& currentOnly, const QString& searchBy,
                                          const QString& criteria);

// The patient list of the look-up component's patient searches (out-patients, admitted patients,
// film file numbers): the caller sets ListCaption, CurrentCaption ("" hides the box, which then
// stays ticked), PatientRecord, PatientQuery and RevenueID (the department of the search, which
// decides the colouring of closed rows), shows the window modally and, when Valid, reads
// ResultCode, the first column of the chosen row. Each showing starts with Valid false and no
// code. "Register New Patient" hands the search text to the hospital's out-patient registration.
// A list statement the database refuses is told and leaves the list empty.
class frmPatientListOPD : public ui::Form {
public:
    frmPatientListOPD();
    ~frmPatientListOPD() override;

    QString ListCaption;
    QString CurrentCaption;
    void setPatientRecord(const QString& text) { m_patientRecord = text; }
    QString PatientRecord() const { return {}; }
    components::LookupStatement PatientQuery;
    QString RevenueID;
    bool Valid() const { return m_valid; }
    const QString& ResultCode() const { return m_resultCode; }

    // The statement of the list for the flag, search-by code and search text.
    PatientListStatement spPatientList(const QString& currentOnly, const QString& searchBy,
                                       const QString& criteria) const;

    // The registration component of the last "Register New Patient".
    components::OutpatientEnrolmentComponent* OutpatientEnrolmentComponent() const
    {
        return m_enrolment.get();
    }

    ui::Shape Shape2{this, {0, 0, 9855, 735}};
    ui::Label Label6{this, "Registered Outpatients", {120, 180, 9615, 375}};
    ui::Frame fraSearch{this, "", {120, 840, 9615, 735}};
    ui::Label lblLabel{&fraSearch, "", {120, 300, 2295, 255}};
    ui::ComboBox cmbSearch{&fraSearch, {2460, 255, 1815, 315}, 2};
    ui::TextBox txtSearch{&fraSearch, {4380, 255, 5055, 315}};
    ui::Frame fraList{this, "Patient List", {120, 1680, 9615, 4335}};
    ui::FlexGrid grdTable{&fraList, {120, 240, 9375, 3615}};
    ui::CheckBox chkCurrent{&fraList, "Current Registration Only", {120, 3930, 3615, 255}};
    ui::Frame fraLegend{this, "Legend", {120, 6060, 4095, 615}};
    ui::Shape shpOpen{&fraLegend, {120, 300, 255, 195}};
    ui::Label lblOpen{&fraLegend, "- Open", {420, 270, 855, 255}};
    ui::Shape shpClosed{&fraLegend, {1380, 300, 255, 195}};
    ui::Label lblClosed{&fraLegend, "- Closed", {1680, 270, 855, 255}};
    ui::Shape shpCash{&fraLegend, {2640, 300, 255, 195}};
    ui::Label lblCash{&fraLegend, "- Cash ", {2940, 270, 855, 255}};
    ui::CommandButton cmdSelect{this, "&Select", {4440, 6240, 1215, 375}};
    ui::CommandButton cmdRegister{this, "Register New Patient", {5760, 6240, 2535, 375}};
    ui::CommandButton cmdClose{this, "&Close", {8400, 6240, 1215, 375}};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    void LoadPatientList();
    void FormatPatientGrid();
    void txtSearch_KeyPress(int& KeyAscii);
    void txtSearch_KeyDown(int& KeyCode, int Shift);
    void chkCurrent_Click();
    void grdTable_DblClick();
    void cmdSelect_Click();
    void cmdRegister_Click();
    void cmdClose_Click();

    QString m_patientRecord;
    bool m_valid = false;
    QString m_resultCode;
    bool m_loading = false;
    // The registration of the last "Register New Patient", until the window unloads: it works
    // on the connection of the log-in that opened the list.
    std::unique_ptr<components::OutpatientEnrolmentComponent> m_enrolment;
};

// Installs the list as the window of the look-up component's patient searches.
void installPatientListWindow();

} // namespace patients
