#pragma once

#include <platform/ui/CheckBox.h>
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

// A patient's charges in the department as a printed document: the department ledger of one
// admission or visit, or with "Include Payment" the statement of account of that admission by
// department, with its hospital bill and medical fees. The person finds the patient through the
// patient picker and presses "View Ledger". The department ledger's viewer stays open on its own
// after this window closes; the statement of account comes back to this window.
class frmLedger : public ui::Form {
public:
    frmLedger();

    // Fills the patient's details from the two number boxes.
    void loadPatientDetails();
    void PrintStatementOfAccount();
    void PrintPatientLedger();

    ui::Shape Shape2{this, {0, 0, 8175, 1395}};
    ui::Label lblHeading{this, "Patient's Ledger ", {120, 60, 7935, 495}};
    ui::ControlArray<ui::OptionButton> optDepartment{this};
    ui::Label lblSearch{this, "HospNum/Last Name:", {120, 1560, 1815, 255}};
    ui::TextBox txtSearch{this, {1980, 1500, 3495, 315}};
    ui::CommandButton cmdSearch{this, "&Search", {5580, 1470, 1215, 375}};
    ui::Frame fraDetails{this, "PATIENT DETAILS", {120, 1980, 7935, 2055}};
    ui::Label lblIDNum{&fraDetails, "Adm. No:", {120, 330, 1215, 255}};
    ui::TextBox txtIDNum{&fraDetails, {1380, 300, 2175, 315}};
    ui::Label lblHospNum{&fraDetails, "Hospital No.:", {3720, 330, 1215, 255}};
    ui::TextBox txtHospNum{&fraDetails, {4980, 300, 2775, 315}};
    ui::Label lblName{&fraDetails, "Name:", {120, 750, 1215, 255}};
    ui::TextBox txtLastName{&fraDetails, {1380, 720, 6375, 315}};
    ui::Label lblRoom{&fraDetails, "Room.:", {120, 1170, 1215, 255}};
    ui::TextBox txtRoom{&fraDetails, {1380, 1140, 2175, 315}};
    ui::Label lblRoomRate{&fraDetails, "Room Rate:", {3720, 1170, 1215, 255}};
    ui::TextBox txtRoomRate{&fraDetails, {4980, 1140, 2775, 315}};
    ui::Label lblCompany{&fraDetails, "Company.:", {120, 1590, 1215, 255}};
    ui::TextBox txtCompany{&fraDetails, {1380, 1560, 6375, 315}};
    ui::CheckBox chkPayment{this, "Include &Payment", {120, 4200, 2535, 315}};
    ui::CommandButton cmdView{this, "&View Ledger", {4560, 4140, 1695, 435}};
    ui::CommandButton cmdClose{this, "&Close", {6360, 4140, 1695, 435}};

protected:
    void Form_Load() override;

private:
    void optDepartment_Click(int Index);
    void txtSearch_KeyPress(int& KeyAscii);
    void cmdSearch_Click();
    void cmdView_Click();
    void cmdClose_Click();
};

} // namespace billing::followup
