#pragma once

#include "OutPatientSave.h"

#include <requests/slips/RequestForms.h>
#include <platform/controls/CellEditor.h>
#include <platform/controls/FlexGrid.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/ComboBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Image.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/PictureBox.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>
#include <pricing/Pricing.h>
#include <requests/common/CashierAssessment.h>
#include <requests/common/ExamColumns.h>
#include <requests/common/ExamGridSetUp.h>
#include <requests/common/RequestHeaderParts.h>
#include <shared/SaveOnce.h>

#include <functional>
#include <memory>

namespace fund {
class clsPDAF;
}
namespace db {
class Recordset;
}

namespace requests::outpatient {

namespace ui = platform::ui;

// The out-patient request window: an out-patient's (emergency, HMO, company, walk-in or cash)
// exams, doctors' fees and supplies entered in the exam grid, priced by the patient's class and
// the department's mark-ups, and saved with their charges under one charge-slip (or receipt)
// number. Openers set IdNum and HospNum (and the request flags) before touching a control, then
// fill the header fields, then show the window modally; it unloads itself after a save or an
// accepted Exit.
class frmOutPatient : public ui::Form,
                      public requests::common::ExamColumns<pricing::ExamGridColumns::OutPatient()> {
public:
    frmOutPatient();
    ~frmOutPatient() override;

    // Public properties, kept for the window's lifetime. The ward-request list hands a request
    // over by setting NursingRequest, IdNum and ItemID before it touches a control, then
    // RequestingNurse, NursingRemarks, HospNum, Account, CashRequest and the header boxes; the
    // load reads the request's lines (every open line of the patient with
    // FeatureAllNurseRequests). The scheduling window sets SchedRequest and IdNum alike, and
    // ScheduleNum, the booking handed over: only that booking loads and is marked processed.
    QString Account;
    QString CompanyClassID;
    bool CashRequest = false;
    bool NursingRequest = false;
    bool SchedRequest = false;
    QString ScheduleNum;
    QString RequestingNurse;
    QString NursingRemarks;
    QString IdNum;
    QString ItemID;
    QString HospNum;
    // The receipt the cashier handed the request over with (set by the hand-over): a save of
    // the request under it is in receipt mode, whatever its letters.
    QString PaidReceipt;

    // Whether the patient of the OPD number belongs to the benefactor category VELQORA.
    // Fills the diagnosis, reason and brief history from the visit's brief-history record.
    void GetDiagnosis();
    // Caption and column widths of the technologist list.
    void Init_DoctorsGrid();
    // Whether another line than the current one holds `code` (rows 1 to the second-last).
    bool Check_Code(const QString& code);
    // The grid's cell handlers, also run by the pricing and the code routing.
    void grdTable_EnterCell();
    void grdTable_LeaveCell();
    // The request's totals into Total, Discount and Net Amount.
    void ComputeTotals();
    // The fund (CDF) check: a patient of a fund company whose fund has no balance in the current
    // department cannot be charged here (the save buttons go); the message shows when asked.
    void CheckCDFBalance(bool showMessage);
    // Amounts and mark-ups of every line, then the totals.
    void InitMarkUps();

    // The exam grid's columns of this window besides those of requests::common::ExamColumns.
    enum OwnColumn {
        colDiscount = Columns.Discount,
        colNetAmount = Columns.NetAmount,
        ColumnCount = 43,
    };

    ui::Shape Shape2{this, {0, 0, 12090, 495}};
    ui::Shape Shape1{this, {0, 495, 12090, 45}};
    ui::Label lblRequestCaption{this, "Out-Patient Request Entry", {120, 60, 6255, 375}};

    ui::Label lblSname{this, "Last Name", {120, 600, 2175, 255}};
    ui::Label lblFname{this, "First Name", {2340, 600, 2175, 255}};
    ui::Label lblMname{this, "Middle Name", {4560, 600, 1935, 255}};
    ui::Label lblOPDNo{this, "OPD No.", {6540, 600, 1455, 255}};
    ui::Label lblRoomNo{this, "Room No.", {8040, 600, 855, 255}};
    ui::Label lblHospNo{this, "Hospital No.", {8940, 600, 1335, 255}};
    ui::TextBox txtSname{this, {120, 840, 2175, 315}};
    ui::TextBox txtFname{this, {2340, 840, 2175, 315}};
    ui::TextBox txtMname{this, {4560, 840, 1935, 315}};
    ui::TextBox txtOPDNo{this, {6540, 840, 1455, 315}};
    ui::TextBox txtRoomNo{this, {8040, 840, 855, 315}};
    ui::TextBox txtHospNo{this, {8940, 840, 1335, 315}};
    ui::Label lblAgeSex{this, "Age/Sex", {120, 1200, 1335, 255}};
    ui::Label lblCivil{this, "Civil Status", {1500, 1200, 1335, 255}};
    ui::Label lblBirth{this, "Birth Date", {2880, 1200, 1335, 255}};
    ui::TextBox txtAgeSex{this, {120, 1440, 1335, 315}};
    ui::TextBox txtCivil{this, {1500, 1440, 1335, 315}};
    ui::TextBox txtBirth{this, {2880, 1440, 1335, 315}};
    ui::Frame fraAddress{this, "Address", {4260, 1170, 6015, 630}};
    ui::TextBox txtAddress{&fraAddress, {90, 240, 5835, 315}};

    ui::Frame fraOldFields{this, "Old Fields", {10320, 600, 1695, 1200}};
    ui::TextBox txtAge{&fraOldFields, {60, 240, 495, 285}};
    ui::TextBox txtGender{&fraOldFields, {600, 240, 1035, 285}};
    ui::TextBox txtHouse{&fraOldFields, {60, 540, 495, 285}};
    ui::TextBox txtBarangay{&fraOldFields, {600, 540, 495, 285}};
    ui::TextBox txtTown{&fraOldFields, {1140, 540, 495, 285}};
    ui::ControlArray<ui::OptionButton> optSex{this};
    ui::ControlArray<ui::OptionButton> optCivil{this};

    ui::Frame fraAccount{this, "Account Name", {120, 1830, 5055, 630}};
    ui::TextBox txtAccountNum{&fraAccount, {90, 240, 1215, 315}};
    ui::TextBox txtAccount{&fraAccount, {1350, 240, 3135, 315}};
    ui::CommandButton cmdAccount{&fraAccount, "...", {4530, 240, 435, 315}};
    ui::Label lblAccountName{this, " Company", {120, 2490, 5055, 255}};
    ui::Frame fraPhilhealth{this, "PhilHealth Membership", {5220, 1830, 5055, 630}};
    ui::Label lblAccountLabel{&fraPhilhealth, "Account", {90, 270, 675, 255}};
    ui::TextBox txtAccountName{&fraPhilhealth, {780, 240, 2415, 315}};
    ui::Label lblPhilhealth{&fraPhilhealth, "Philhealth Membership", {3240, 90, 1755, 195}};
    ui::TextBox txtPhilhealth{&fraPhilhealth, {3240, 270, 1755, 285}};

    ui::Frame fraDoctor{this, "Requesting Doctor", {120, 2760, 5055, 630}};
    ui::TextBox txtDoctorID{&fraDoctor, {90, 240, 855, 315}};
    ui::TextBox txtDoctor{&fraDoctor, {990, 240, 3495, 315}};
    ui::CommandButton cmdDoctor{&fraDoctor, "...", {4530, 240, 435, 315}};
    ui::Frame frRad{this, "Performed By", {5220, 2760, 5055, 630}};
    ui::TextBox txtRadTechID{&frRad, {90, 240, 855, 315}};
    ui::TextBox txtRadTech{&frRad, {990, 240, 3495, 315}};
    ui::CommandButton cmdRadCode{&frRad, "...", {4530, 240, 435, 315}};

    ui::Frame fraFileNumber{this, "File Number", {10320, 1830, 1695, 1560}};
    ui::TextBox txtFileNumber{&fraFileNumber, {90, 240, 1515, 315}};
    ui::CommandButton cmdFileNum{&fraFileNumber, "...", {90, 600, 495, 315}};
    ui::CommandButton CmdNewFileNo{&fraFileNumber, "*New", {630, 600, 975, 315}};
    ui::CommandButton cmdSaveFileNum{&fraFileNumber, "Save", {90, 960, 1515, 315}};

    ui::Label lblDiagnosis{this, "Admission Diagnosis : ", {120, 3450, 2055, 255}};
    ui::TextBox txtDiagnosis{this, {2220, 3420, 8055, 315}};
    ui::Label lblReason{this, "Reason for the Imaging :  ", {120, 3810, 2055, 255}};
    ui::TextBox txtReason{this, {2220, 3780, 8055, 315}};
    ui::Label lblBriefHistory{this, "Brief History of the Patient :  ", {120, 4170, 2055, 255}};
    ui::TextBox txtBriefHistory{this, {2220, 4140, 8055, 315}};
    ui::Label lblPReason{this, "Remarks:  ", {120, 4530, 2055, 255}};
    ui::TextBox txtPReason{this, {2220, 4500, 5415, 315}};
    ui::Label lblTransplant{this, "Transplant  :  ", {7680, 4530, 1035, 255}};
    ui::ComboBox cmboTransplan{this, {8760, 4500, 1515, 315}, 2};
    ui::Label lblOpenAddInfo{this, "Additional Diagnosis", {10320, 3450, 1695, 255}};
    ui::Label Label12{this, "View/Print SOP", {10320, 3810, 1695, 255}};

    ui::Frame fraORNo{this, "O. R. Number", {10320, 4140, 1695, 675}};
    ui::TextBox txtORNo{&fraORNo, {90, 270, 1515, 315}};

    ui::Frame fraExaminations{this, "Examinations", {120, 4860, 11895, 3255}};
    ui::FlexGrid grdTable{&fraExaminations, {90, 240, 11715, 2295}};
    ui::TextBox txtEntry{&fraExaminations, {90, 240, 1000, 285}};
    ui::ComboBox cmbType{&fraExaminations, {90, 240, 1000, 315}, 2};
    ui::CommandButton cmdFilm{&fraExaminations, "", {90, 240, 285, 285}};
    ui::Label lblCancelHint{
        &fraExaminations, "Double-click an exam to cancel", {90, 2580, 3015, 255}};
    ui::Label lblChargeCount{&fraExaminations, "ChargeCount", {90, 2850, 5295, 255}};
    ui::Label lblPatientClass{&fraExaminations, "", {3150, 2580, 1935, 255}};
    ui::CommandButton cmdSupplies{&fraExaminations, "Supplies", {5160, 2580, 1095, 375}};
    ui::Frame fraMarkups{&fraExaminations, "", {6300, 2490, 2745, 705}};
    ui::CheckBox chkStat{&fraMarkups, "STAT", {60, 150, 1095, 255}};
    ui::CheckBox chkERPatient{&fraMarkups, "ER Patient", {1140, 150, 1215, 255}};
    ui::CheckBox chkPortable{&fraMarkups, "Portable", {60, 420, 1095, 255}};
    ui::CheckBox chkHoliday{&fraMarkups, "&Holiday/Sunday", {1140, 420, 1560, 255}};
    ui::ControlArray<ui::Label> lblLabel{this};
    ui::Label lblDiscount{&fraExaminations, "", {9120, 2850, 135, 255}};
    ui::TextBox txtTotal{&fraExaminations, {10200, 2550, 1605, 285}};
    ui::TextBox txtDiscount{&fraExaminations, {10200, 2550, 1605, 285}};
    ui::TextBox txtNetAmount{&fraExaminations, {10200, 2880, 1605, 285}};
    ui::TextBox txtCSlip{&fraExaminations, {90, 2850, 1, 1}};

    ui::Frame fraSupplies{this, "Supplies", {60, 1110, 8355, 2895}};
    ui::FlexGrid grdSupplies{&fraSupplies, {90, 240, 8175, 2535}};

    ui::Frame frmAddInfo{this, "Additional Diagnosis", {630, 1890, 7695, 2655}};
    ui::Label lblRelevant{&frmAddInfo, "Relevant History", {120, 270, 2055, 255}};
    ui::TextBox txtRelevant{&frmAddInfo, {2220, 240, 5355, 285}};
    ui::Label lblPrecaution{&frmAddInfo, "Precaution", {120, 570, 2055, 255}};
    ui::TextBox txtPrecaution{&frmAddInfo, {2220, 540, 5355, 285}};
    ui::Label lblParticular{&frmAddInfo, "Particular", {120, 870, 2055, 255}};
    ui::TextBox txtParticular{&frmAddInfo, {2220, 840, 5355, 285}};
    ui::Label lblCreatinine{&frmAddInfo, "Creatinine Result", {120, 1170, 2055, 255}};
    ui::TextBox txtCreatinine{&frmAddInfo, {2220, 1140, 5355, 285}};
    ui::Label lblEKG{&frmAddInfo, "Need EKG Monitor?", {120, 1470, 2055, 255}};
    ui::TextBox txtEKG{&frmAddInfo, {2220, 1440, 5355, 285}};
    ui::Label lblOximeter{&frmAddInfo, "Need Pulse Oximeter?", {120, 1770, 2055, 255}};
    ui::TextBox txtOximeter{&frmAddInfo, {2220, 1740, 5355, 285}};
    ui::Label lblMedia{&frmAddInfo, "Contrast Media Used", {120, 2070, 2055, 255}};
    ui::TextBox txtMedia{&frmAddInfo, {2220, 2040, 4455, 285}};
    ui::Label lblCloseAddInfo{&frmAddInfo, "Close", {6780, 2070, 795, 255}};

    ui::PictureBox pctDoctors{this, {5220, 3390, 4335, 2415}};
    ui::Label lblDoctors{&pctDoctors, "RadTech", {60, 30, 3735, 255}};
    ui::Image Image7{&pctDoctors, {4020, 30, 255, 255}};
    ui::FlexGrid grdDoctors{&pctDoctors, {60, 330, 4215, 2025}};

    ui::Frame fraEmail{this, "E-Mail Details", {5220, 1830, 6795, 2055}};
    ui::ControlArray<ui::Label> lblEmailAdd{this};
    ui::ControlArray<ui::TextBox> txtEmailAdd{this};
    ui::Label lblCPNum{&fraEmail, "Mobile Number :", {120, 1290, 1695, 255}};
    ui::TextBox txtCPNum{&fraEmail, {1860, 1260, 2295, 285}};
    ui::Label lblEmailChargeSlip{&fraEmail, "Use ChargeSlip", {120, 1650, 1695, 255}};
    ui::TextBox txtEmailChargeSlip{&fraEmail, {1860, 1620, 2295, 285}};
    ui::CommandButton cmdOkEmailAdds{&fraEmail, "OK", {4320, 1560, 1095, 375}};
    ui::CommandButton cmdCancelOK{&fraEmail, "Cancel", {5520, 1560, 1095, 375}};

    // Department buttons 1 to 11 of the fund check (0 is never used); the frame stays hidden.
    ui::Frame frdepartment{this, "", {120, 8160, 2535, 375}};
    ui::ControlArray<ui::OptionButton> optDepartment{this};

    ui::CommandButton ScheduleExam{this, "Schedule Exam", {2700, 8220, 1395, 375}};
    ui::CommandButton cmdSave{this, "&Save", {4140, 8220, 1095, 375}};
    ui::CommandButton cmdPrint{this, "Save&&Print", {5280, 8220, 1215, 375}};
    ui::CommandButton cmdSendPayment{this, "Send for Payment", {6540, 8220, 1575, 375}};
    ui::CommandButton cmdCDF{this, "&CDF Viewing", {8160, 8220, 1335, 375}};
    ui::CommandButton cmdEmailDetails{this, "&E-Mail Details", {9540, 8220, 1335, 375}};
    ui::CommandButton cmdClose{this, "E&xit", {10920, 8220, 1095, 375}};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    // Opening and state (frmOutPatient.cpp).
    void LoadRequestEntry(bool reload);
    void cmdClose_Click();
    void GetWardReason();
    void EvaluateMarkUps();
    void GetMarkUps();
    pricing::MarkUpConditions markUpConditions() const;

    // The exam grid and its code entry (frmOutPatientGrid.cpp).
    void InitExamGrid();
    requests::common::ExamGridParts examGridParts();
    requests::common::RadTechList radTechList();
    requests::common::FileNumberBoxes fileNumberBoxes();
    // What "*New" last put into the file number box: drawn for good when it is saved.
    department::ProposedFileNumber ProposedFileNo;
    void MoveToNextCell();
    void advance();
    void txtEntry_Change();
    void txtEntry_GotFocus();
    void txtEntry_KeyPress(int& KeyAscii);
    void cmbType_KeyPress(int& KeyAscii);
    void grdTable_Click();
    void ValidateEntryCode(const QString& code, const QString& department);
    bool ValidateRowDepartment(const QString& code);
    bool IsExamInGrid(int row, const QString& code, const QString& department);
    void RecomputeRowAmounts();
    bool AddExamCharge(QString code);
    void ComputeGridTotal();
    void showChargeCount();

    // Supplies (frmOutPatientSupplies.cpp).
    bool AddSupplyItem(const QString& code, const QString& location);
    bool SupplyQuantityAccepted();
    void cmdSupplies_Click();

    // Doctors, technologist, file number and clinical texts (frmOutPatientHeader.cpp).
    void cmdDoctor_Click();
    void txtDoctorID_KeyPress(int& KeyAscii);
    void txtDoctor_KeyPress(int& KeyAscii);
    void cmdRadCode_Click();
    void grdDoctors_Click();
    void grdDoctors_DblClick();
    void cmdFileNum_Click();
    void txtFileNumber_Validate(bool& Cancel);
    void CmdNewFileNo_Click();
    void cmdSaveFileNum_Click();
    void txtReason_KeyPress(int& KeyAscii);

    // Ward and scheduled requests (frmOutPatientRequests.cpp).
    bool LoadWardRequest();
    bool LoadScheduledRequest();
    void ScheduleExam_Click();
    void Label12_Click();
    void PlaceRequestRows(db::Recordset& rows);
    void PrepareRequestRows();
    void ReloadExamSupplies();
    void grdTable_DblClick();

    // Account, fund and department buttons (frmOutPatientFund.cpp).
    void cmdAccount_Click();
    void cmdCDF_Click();
    void FillDepartmentButtons();
    void optDepartment_Click(int Index);

    // E-mail details (frmOutPatientEmail.cpp).
    void cmdEmailDetails_Click();
    void cmdOkEmailAdds_Click();
    void cmdCancelOK_Click();
    void txtEmailAdd_KeyPress(int Index, int& KeyAscii);
    void txtEmailChargeSlip_Validate(bool& Cancel);

    // The cashier route (frmOutPatientCashier.cpp).
    void cmdSendPayment_Click();

    // Saving (frmOutPatientSave.cpp).
    void cmdSave_Click();
    void cmdPrint_Click();
    void saveClick(bool print);
    OutPatientRequest collectRequest() const;
    bool refused(const SaveCheck& check, const OutPatientRequest& request,
                 const SaveContext& context);
    void showFundAfterSave(const SavedRequest& saved, bool siteFund);
    void printSaved(const SavedRequest& saved);
    // What follows a save, or a route to the cashier, that stands: its papers, and the window
    // closes.
    void finishSaved(const SavedRequest& saved, bool print);
    void finishSent(const QString& number);
    requests::slips::SlipWindowValues slipValues() const;
    // The department current at the click and, under unified sections, each of `revenues`'s,
    // resolved before a save or a route begins.
    static department::PostingDepartments postingDepartments(const QStringList& revenues);

    ui::CellEditor m_editor{grdTable, txtEntry};
    pricing::MarkUpSettings m_markUps;
    bool m_beyondRegHrsActive = false;
    bool m_activated = false;
    pricing::ExamSuppliesGrid m_supplies{grdSupplies};
    QString LastStockOnHand;
    QString EntryRevenueID;
    QString HandoverRequestNum;
    bool m_lastStockNegative = false;
    bool m_checkingChargeSlip = false;
    std::unique_ptr<fund::clsPDAF> m_fund; // the fund check's, until the window unloads
    // The save, looked up by its first number when the answer to its commit was lost.
    shared::SaveOnce<SavedRequest> m_saveOnce{[](db::Connection& conn, const SavedRequest& saved) {
        return department::linesPostedUnder(conn, saved.first);
    }};
    // "Send for Payment", looked up by its assessment number likewise.
    shared::SaveOnce<QString> m_sendOnce{&requests::common::assessmentStands};
};

} // namespace requests::outpatient
