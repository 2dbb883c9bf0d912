#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

#include <QString>

namespace billing::followup {

namespace ui = platform::ui;

// A duplicate of a charge slip, or the request form, of a charge the department already posted:
// the person finds the patient through the patient picker, lists the patient's charges of the
// current department under the chosen admission or visit, chooses a line and prints. Shown
// beside the main window.
class frmReprint : public ui::Form {
public:
    frmReprint();

    enum Column {
        colRefNum = 1,
        colDate,
        colCode,
        colDescription,
        colQty,
        colAmount,
        colEncoder,
        colCount
    };

    // Fills the patient's name, company and room from the two number boxes.
    void loadPatientDetails();
    // Lists the patient's charges of the current department under the admission number.
    void LoadPatientCharges();

    ui::Shape Shape2{this, {0, 0, 10335, 1395}};
    ui::Label Label4{this, "Charge and Request Slip Duplicate", {120, 60, 6255, 495}};
    ui::Label Label6{this, "Registered Outpatients ", {6480, 120, 3735, 375}};
    ui::ControlArray<ui::OptionButton> optDepartment{this};
    ui::Label lblSearch{this, "HospNum/Last Name:", {120, 1560, 1815, 255}};
    ui::TextBox txtSearch{this, {1980, 1500, 3495, 315}};
    ui::CommandButton cmdSearch{this, "Find", {5580, 1470, 1095, 375}};
    ui::Frame fraPatient{this, "PATIENT HOSPITAL REGISTRATION DETAILS", {120, 1980, 10095, 1215}};
    ui::Label lblName{&fraPatient, "Name:", {120, 300, 855, 255}};
    ui::TextBox txtLastName{&fraPatient, {1080, 270, 4815, 315}};
    ui::Label lblHospNum{&fraPatient, "Hospital No.:", {6000, 300, 1095, 255}};
    ui::TextBox txtHospNum{&fraPatient, {7200, 270, 2775, 315}};
    ui::Label lblIDNum{&fraPatient, "Adm No.:", {120, 720, 855, 255}};
    ui::TextBox txtIDNum{&fraPatient, {1080, 690, 1935, 315}};
    ui::Label lblCompany{&fraPatient, "Company:", {3120, 720, 855, 255}};
    ui::TextBox txtCompany{&fraPatient, {4020, 690, 2775, 315}};
    ui::Label lblRoom{&fraPatient, "Room:", {6900, 720, 615, 255}};
    ui::TextBox txtRoom{&fraPatient, {7560, 690, 2415, 315}};
    ui::CommandButton cmdViewCharges{this, "View Charges", {120, 3300, 1695, 375}};
    ui::Frame Frame2{this, "CHARGES", {120, 3780, 10095, 3135}};
    ui::FlexGrid grdTable{&Frame2, {120, 270, 9855, 2745}};
    ui::CommandButton cmdPrint{this, "&Print Chargeslip", {5640, 7020, 2175, 435}};
    ui::CommandButton cmdRequestForm{this, "&Print Request Form", {7920, 7020, 2295, 435}};

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void optDepartment_Click(int Index);
    void txtSearch_KeyPress(int& KeyAscii);
    void cmdSearch_Click();
    void cmdViewCharges_Click();
    void grdTable_RowColChange();
    void grdTable_MouseUp(int Button, int Shift, double x, double y);
    void cmdPrint_Click();
    void cmdRequestForm_Click();

    void clearGrid();
    // The current data row, or 0 after telling the user to choose one.
    int rowToPrint();

    // The department whose charges the list shows: the window stands beside the others, which
    // may make another department current, and its copies are of the charges it lists.
    QString m_chargesRevenueId;
};

} // namespace billing::followup
