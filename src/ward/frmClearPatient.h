#pragma once

#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

#include <QString>

namespace ward {

namespace ui = platform::ui;

// The discharge clearance of an admitted patient by the current department: the ward's notice
// and, once cleared, who cleared the patient, when and with what remark. "&Save" clears a
// patient with nothing pending in the department (after the acting user's log-in when the
// set-up asks for one); "&View Charges" shows the patient's ledger. Shown modally for IdNum.
class frmClearPatient : public ui::Form {
public:
    frmClearPatient();

    // The admission number to clear; set before each showing, read when the window loads.
    QString IdNum;

    ui::Shape Shape2{this, {0, 0, 9615, 735}};
    ui::Label Label6{this, "Clear Patient for Discharge", {120, 120, 6015, 495}};

    ui::Frame fraHospital{this, "Hospital Information", {120, 840, 4575, 2175}};
    ui::Label lblHospNo{&fraHospital, "Hospital No.", {120, 300, 1455, 255}};
    ui::TextBox txtHospNo{&fraHospital, {1620, 270, 2835, 315}};
    ui::Label lblAdmNo{&fraHospital, "Admission No.", {120, 660, 1455, 255}};
    ui::TextBox txtAdmNo{&fraHospital, {1620, 630, 2835, 315}};
    ui::Label lblAdmDate{&fraHospital, "Admission Date", {120, 1020, 1455, 255}};
    ui::TextBox txtAdmDate{&fraHospital, {1620, 990, 2835, 315}};
    ui::Label lblRoomNo{&fraHospital, "Room No.", {120, 1380, 1455, 255}};
    ui::TextBox txtRoomNo{&fraHospital, {1620, 1350, 2835, 315}};
    ui::Label lblDoctor{&fraHospital, "Attending Doctor", {120, 1740, 1455, 255}};
    ui::TextBox txtDoctor{&fraHospital, {1620, 1710, 2835, 315}};

    ui::Frame fraName{this, "Patient's Name", {4800, 840, 4575, 1455}};
    ui::Label lblSname{&fraName, "Last Name ", {120, 300, 1455, 255}};
    ui::TextBox txtSname{&fraName, {1620, 270, 2835, 315}};
    ui::Label lblFname{&fraName, "First Name  ", {120, 660, 1455, 255}};
    ui::TextBox txtFname{&fraName, {1620, 630, 2835, 315}};
    ui::Label lblMname{&fraName, "Middle Name ", {120, 1020, 1455, 255}};
    ui::TextBox txtMname{&fraName, {1620, 990, 2835, 315}};

    ui::Frame fraNotice{this, "Notice Information", {120, 3120, 9255, 1815}};
    ui::Label lblNoticeDate{&fraNotice, "Notice Date/Time ", {120, 300, 1455, 255}};
    ui::TextBox txtNoticeDate{&fraNotice, {1620, 270, 2835, 315}};
    ui::Label lblOrderDate{&fraNotice, "Order Date/Time ", {4680, 300, 1455, 255}};
    ui::TextBox txtOrderDate{&fraNotice, {6180, 270, 2955, 315}};
    ui::Label lblDischargeNurse{&fraNotice, "Discharge Nurse", {120, 660, 1455, 255}};
    ui::TextBox txtDischargeNurse{&fraNotice, {1620, 630, 7515, 315}};
    ui::Label lblRemarks{&fraNotice, "Remarks", {120, 1020, 1455, 255}};
    ui::TextBox txtRemarks{&fraNotice, {1620, 990, 7515, 675}, ui::MultiLine};

    ui::Frame fraClearing{this, "Clearing Information", {120, 5040, 9255, 1815}};
    ui::Label lblClearDate{&fraClearing, "Cleared Date:", {120, 300, 1455, 255}};
    ui::TextBox txtClearDate{&fraClearing, {1620, 270, 2835, 315}};
    ui::Label lblClearedBy{&fraClearing, "Cleared by:", {4680, 300, 1455, 255}};
    ui::TextBox txtClearedBy{&fraClearing, {6180, 270, 2955, 315}};
    ui::Label lblClearRemarks{&fraClearing, "Remarks", {120, 660, 1455, 255}};
    ui::TextBox txtClearRemarks{&fraClearing, {1620, 630, 7515, 1035}, ui::MultiLine};

    ui::CommandButton cmdView{this, "&View Charges", {120, 7020, 1695, 435}};
    ui::CommandButton cmdIgnore{this, "&Ignore", {6240, 7020, 1455, 435}};
    ui::CommandButton cmdSave{this, "&Save", {7800, 7020, 1575, 435}};

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void showNotice();
    void cmdSave_Click();
    void cmdIgnore_Click();
    void cmdView_Click();
    void PrintPatientLedger();
};

} // namespace ward
