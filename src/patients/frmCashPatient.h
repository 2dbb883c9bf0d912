#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/ComboBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>

namespace patients {

namespace ui = platform::ui;

// "List of Cash Patient", the second step of charging a paid cash request: finds the patient of
// the request among the walk-ins (the list below), the registered out-patients or the admitted
// patients (the look-up component's patient list) and hands the patient and the exams paid
// under the receipt number over to the out-patient request window, then closes and shows that
// window. The caller sets PatientName before the window loads and the receipt number into
// txtAssessNum after; the first walk-in search runs with the first name part of PatientName.
class frmCashPatient : public ui::Form {
public:
    frmCashPatient();

    QString PatientName;

    ui::Label lblSearchBy{this, "Search by:", {120, 165, 1095, 255}};
    ui::ComboBox cboSearchBy{this, {1260, 120, 2055, 315}, 2};
    ui::TextBox txtName{this, {3420, 120, 3615, 315}};
    ui::CommandButton cmdSearch{this, "Search", {7140, 105, 1215, 345}};
    ui::Label lblPatient{this, "Patient:", {120, 600, 1095, 255}};
    ui::Label lblPatientName{this, "", {1260, 600, 7095, 255}};
    ui::FlexGrid grdOutPatient{this, {120, 960, 10695, 4935}};
    ui::CommandButton cmdDisplay{this, "&Display", {6600, 6060, 1335, 375}};
    ui::CommandButton cmdAddNew{this, "&Add Walk-In Patient", {120, 6060, 2175, 375}};
    ui::CommandButton cmdClose{this, "&Close", {9480, 6060, 1335, 375}};
    ui::TextBox txtAssessNum{this, {8040, 6060, 1335, 315}}; // the receipt number, hidden

    // The search name that PatientName gives: the text before its first comma, else before its
    // first blank, else the whole name.
    static QString SearchName(const QString& patientName);

    void Search();
    void Display();

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void cboSearchBy_Click();
    void txtName_KeyPress(int& KeyAscii);
    void cmdAddNew_Click();
    void cmdClose_Click();
    bool requestWindowThere();
};

} // namespace patients
