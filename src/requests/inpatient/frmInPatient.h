#pragma once

#include "InPatientSave.h"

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

namespace db {
class Recordset;
}

namespace requests::inpatient {

namespace ui = platform::ui;

// The title of the window's own message boxes.
inline const QString kTitle = QStringLiteral("Raraderizi Vozevuv Uderav");

// The in-patient request window: an admitted patient's exams, doctors' fees and stocked items
// entered in the exam grid, priced by the admission's room class and the department's mark-ups,
// and posted as charges under one charge-slip number, or sent to the cashier under one
// assessment number. Opened empty from the main window (the patient is found by last name), or
// by the ward request list, which sets the public properties before it touches a control, writes
// the patient header, calls ValidateStat, ComputeTotal, GetDiagnosis and ValidateExams, and
// shows the window modally. It unloads itself after a save, a cashier route or an accepted Exit.
class frmInPatient : public ui::Form,
                     public requests::common::ExamColumns<pricing::ExamGridColumns::InPatient()> {
public:
    frmInPatient();

    // Public properties, kept for the window's lifetime (NursingRequest and SchedRequest are
    // cleared at unload). The scheduling window sets SchedRequest, IdNum and ScheduleNum, the
    // booking handed over: only that booking loads and is marked processed.
    QString RoomClassID;
    QString RequestingNurse;
    bool NursingRequest = false;
    bool SchedRequest = false;
    QString ScheduleNum;
    QString NursingRemarks;
    QString IdNum;
    QString ItemID;

    // Validates and prices the exam `code` on the exam grid's current row (the row's department
    // must be the current one); True when the row holds the priced exam. The item's revenue is
    // the handed-over request's when one was handed over, else the row's department.
    bool ValidateExams(QString& code);
    // The request total of the grid's amounts and doctors' fees into txtTotal.
    void ComputeTotal();
    // The STAT box (and at site TOQ the Holiday/Sunday box) from the ward request loaded.
    void ValidateStat();
    // The department's mark-up settings, and the boxes their values allow.
    void GetMarkUps();
    // The mark-up conditions of the opening: settings, Sunday, holiday, hours, STAT.
    void EvaluateMarkUps();
    // Re-prices grid row `row` with the mark-ups of the ticked boxes, then the total.
    void InitMarkUps(int row);
    // The Portable box's change: every row re-priced.
    void chkPortable_Click();
    // The admission's diagnosis and brief history.
    void GetDiagnosis();
    // Caption and column widths of the technologist list.
    void Init_DoctorsGrid();
    // Whether another line than the current one holds `code` (rows 1 to the second-last).
    bool Check_Code(const QString& code);
    // The grid's cell handlers, also run by the pricing and the look-ups.
    void grdTable_EnterCell();
    void grdTable_LeaveCell();

    // The number of the exam grid's columns (requests::common::ExamColumns names them).
    static constexpr int ColumnCount = 41;

    ui::Shape Shape2{this, {0, 0, 12090, 495}};
    ui::Shape Shape1{this, {0, 495, 12090, 45}};
    ui::Label Label6{this, "In-Patient Request Entry", {120, 60, 6255, 375}};

    ui::Frame fraHospital{this, "Hospital Information", {120, 600, 5055, 1395}};
    ui::Label lblHospNo{&fraHospital, "Hospital No.", {90, 270, 1095, 255}};
    ui::TextBox txtHospNo{&fraHospital, {1200, 240, 1275, 315}};
    ui::Label lblAdmNo{&fraHospital, "Adm. No.", {2520, 270, 855, 255}};
    ui::TextBox txtAdmNo{&fraHospital, {3420, 240, 1515, 315}};
    ui::Label lblAdmDate{&fraHospital, "Adm Date", {90, 630, 1095, 255}};
    ui::TextBox txtAdmDate{&fraHospital, {1200, 600, 1275, 315}};
    ui::Label lblRoomNo{&fraHospital, "Room No.", {2520, 630, 855, 255}};
    ui::TextBox txtRoomNo{&fraHospital, {3420, 600, 1515, 315}};
    ui::Label lblDoctor{&fraHospital, "Requesting. DR.", {90, 990, 1335, 255}};
    ui::TextBox txtDoctorID{&fraHospital, {1440, 960, 675, 315}};
    ui::TextBox txtDoctor{&fraHospital, {2160, 960, 2295, 315}};
    ui::CommandButton cmdDoctor{&fraHospital, "...", {4500, 960, 435, 315}};

    ui::Frame fraName{this, "Patient's Name", {5280, 600, 6735, 855}};
    ui::Label lblSname{&fraName, "Last Name ", {90, 240, 2175, 195}};
    ui::TextBox txtSname{&fraName, {90, 450, 2175, 315}};
    ui::Label lblFname{&fraName, "First Name  ", {2310, 240, 2175, 195}};
    ui::TextBox txtFname{&fraName, {2310, 450, 2175, 315}};
    ui::Label lblMname{&fraName, "Middle Name ", {4530, 240, 2115, 195}};
    ui::TextBox txtMname{&fraName, {4530, 450, 2115, 315}};

    ui::Label lblHouse{this, "Hs No./ St.", {5370, 1500, 2175, 195}};
    ui::TextBox txtHouse{this, {5370, 1680, 2175, 315}};
    ui::Label lblBarangay{this, "Brgy.", {7590, 1500, 2175, 195}};
    ui::TextBox txtBarangay{this, {7590, 1680, 2175, 315}};
    ui::Label lblTown{this, "Prov./Town", {9810, 1500, 2115, 195}};
    ui::TextBox txtTown{this, {9810, 1680, 2115, 315}};

    ui::Label lblGender{this, "Gender", {120, 2100, 615, 255}};
    ui::TextBox txtGender{this, {780, 2070, 855, 315}};
    ui::Label lblCivil{this, "Civil Status", {1680, 2100, 975, 255}};
    ui::TextBox txtCivil{this, {2700, 2070, 1095, 315}};
    ui::Label lblAge{this, "Age", {3840, 2100, 375, 255}};
    ui::TextBox txtAge{this, {4260, 2070, 495, 315}};
    ui::Label lblBirth{this, "Birth Date", {4800, 2100, 855, 255}};
    ui::TextBox txtBirth{this, {5700, 2070, 1215, 315}};
    ui::Label lblPhilhealth{this, "Philhealth Membership", {6960, 2100, 1695, 255}};
    ui::TextBox txtPhilhealth{this, {8700, 2070, 1455, 315}};
    ui::Label lblExecPackage{this, "Executive Package", {10200, 2100, 1815, 255}};

    ui::Label lblAccount{this, "Account", {120, 2490, 735, 255}};
    ui::TextBox txtAccountName{this, {870, 2460, 4305, 315}};
    ui::PictureBox Picture1{this, {120, 2820, 1755, 375}};
    ui::ControlArray<ui::OptionButton> optSex{this};

    ui::Frame fraFileNumber{this, "", {5280, 2370, 6735, 495}};
    ui::Label lblLabel{&fraFileNumber, "File Number :", {90, 150, 1095, 255}};
    ui::TextBox txtFileNumber{&fraFileNumber, {1200, 120, 1815, 285}};
    ui::CommandButton cmdFileNum{&fraFileNumber, "...", {3060, 120, 435, 285}};
    ui::CommandButton CmdNewFileNo{&fraFileNumber, "*New", {3540, 120, 855, 285}};
    ui::CommandButton cmdSaveFileNum{&fraFileNumber, "Save", {4440, 120, 855, 285}};

    ui::Label lblDiagnosis{this, "Admission Diagnosis : ", {120, 2970, 2535, 255}};
    ui::TextBox txtDiagnosis{this, {2700, 2940, 9315, 315}};
    ui::Label lblReason{this, "Reason for the Imaging Request :  ", {120, 3330, 2535, 255}};
    ui::TextBox txtReason{this, {2700, 3300, 9315, 315}};
    ui::Label lblBriefKo{this, "Brief History of the Patient :  ", {120, 3690, 2535, 255}};
    ui::TextBox txtBriefKo{this, {2700, 3660, 9315, 315}};
    ui::Label lblPReason{this, "Reason :  ", {120, 4050, 2535, 255}};
    ui::TextBox txtPReason{this, {2700, 4020, 9315, 315}};

    ui::Frame fraExaminations{this, "Examinations", {120, 4440, 11895, 3675}};
    ui::FlexGrid grdTable{&fraExaminations, {90, 240, 11715, 2535}};
    ui::TextBox txtEntry{&fraExaminations, {90, 240, 1000, 285}};
    ui::ComboBox cmbType{&fraExaminations, {90, 240, 1000, 315}, 2};
    ui::CommandButton cmdFilm{&fraExaminations, "", {90, 240, 285, 285}};
    ui::Label Label22{&fraExaminations, "Double-click an exam to cancel", {90, 2850, 2835, 255}};
    ui::Label lblItemID{&fraExaminations, "", {90, 3150, 2415, 255}};
    ui::Label lblRadTech{&fraExaminations, "Rad tech :", {2940, 2880, 1035, 255}};
    ui::TextBox txtRadTech{&fraExaminations, {4020, 2850, 2055, 315}};
    ui::TextBox txtRadTechID{&fraExaminations, {4020, 3180, 1, 1}};
    ui::CommandButton cmdRadCode{&fraExaminations, "...", {6120, 2850, 435, 315}};
    ui::Frame fraMarkUps{&fraExaminations, "", {6660, 2760, 2715, 735}};
    ui::CheckBox chkStat{&fraMarkUps, "STAT", {60, 150, 1095, 255}};
    ui::CheckBox chkERPatient{&fraMarkUps, "ER Patient", {1140, 150, 1215, 255}};
    ui::CheckBox chkPortable{&fraMarkUps, "Portable", {60, 420, 1095, 255}};
    ui::CheckBox chkHoliday{&fraMarkUps, "&Holiday/Sunday", {1140, 420, 1560, 255}};
    ui::Label lblCSlip{&fraExaminations, "ChargeSlip No.:", {9480, 2880, 1335, 255}};
    ui::TextBox txtCSlip{&fraExaminations, {10860, 2850, 945, 285}};
    ui::Label lblTotal{&fraExaminations, "Total Amount :", {9480, 3240, 1335, 255}};
    ui::TextBox txtTotal{&fraExaminations, {10860, 3210, 945, 285}};

    // Not shown to the user: the default supplies of the exams, posted with the request.
    ui::Frame fraSupplies{this, "Supplies", {60, 1800, 8355, 2895}};
    ui::FlexGrid grdSupplies{&fraSupplies, {90, 240, 8175, 2535}};

    ui::Frame fraEmail{this, "", {5280, 4440, 6735, 1335}};
    ui::ControlArray<ui::Label> lblEmail{this};
    ui::ControlArray<ui::TextBox> txtEmailAdd{this};

    ui::PictureBox pctDoctors{this, {5220, 5340, 4335, 2415}};
    ui::Label lblDoctors{&pctDoctors, "RadTech", {60, 30, 3735, 255}};
    ui::Image Image7{&pctDoctors, {4020, 30, 255, 255}};
    ui::FlexGrid grdDoctors{&pctDoctors, {60, 330, 4215, 2025}};

    ui::CommandButton ScheduleExam{this, "Schedule Exam", {3780, 8220, 1395, 375}};
    ui::Label Label12{this, "View/Print SOP", {240, 8280, 1695, 255}};
    ui::CommandButton cmdSave{this, "&Save", {5280, 8220, 1095, 375}};
    ui::CommandButton cmdPrint{this, "Save&&Print", {6420, 8220, 1215, 375}};
    ui::CommandButton cmdSendPayment{this, "Send for Payment", {7680, 8220, 1575, 375}};
    ui::CommandButton cmdEmailDetails{this, "&E-Mail", {9300, 8220, 1335, 375}};
    ui::CommandButton cmdClose{this, "E&xit", {10680, 8220, 1335, 375}};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyPress(int& KeyAscii) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

private:
    // Opening, closing and the mark-ups (frmInPatient.cpp).
    bool loadWardRequests();
    bool loadScheduledRequest();
    // The handed-over request's rows into the exam grid and its doctor; whether it is portable.
    bool placeHandedOverRequest(db::Recordset& rs);
    void ScheduleExam_Click();
    void Label12_Click();
    void showProcedureDocuments();
    void cmdClose_Click();
    void markUpBoxClick();
    pricing::MarkUpConditions markUpConditions() const;
    void ComputeEnteredRowsTotal();

    // The exam grid and its code entry (frmInPatientGrid.cpp).
    void LoadInPatientGridLayout();
    requests::common::ExamGridParts examGridParts();
    // A code already on another row: told, and the row emptied.
    bool refusedAsSelected(int row);
    requests::common::RadTechList radTechList();
    requests::common::FileNumberBoxes fileNumberBoxes();
    // What "*New" last put into the file number box: drawn for good when it is saved.
    department::ProposedFileNumber ProposedFileNo;
    void MoveToNextCell();
    // At site QIRO: whether the department already cleared the admission for discharge.
    bool CheckClearance(const QString& department);
    void advance();
    void grdTable_DblClick();
    void txtEntry_Change();
    void txtEntry_GotFocus();
    void txtEntry_KeyDown(int& KeyCode, int Shift);
    void txtEntry_KeyPress(int& KeyAscii);
    void cmbType_KeyPress(int& KeyAscii);
    void cmbType_Change();
    void EnterExamCode(const QString& code, const QString& department);
    bool ValidateRevenueCode(const QString& code);
    void enterItemCode(const QString& code, const QString& department);
    bool validateExam(QString& code, const QString& rowSection);
    void ComputeRowAmount(int row);

    // Supplies and films (frmInPatientSupplies.cpp).
    void cmdFilm_Click();
    bool EnterSupplyItem(const QString& code, const QString& location, bool reportNotFound);
    void LoadDefaultSupplies();
    void warnStockOnHand();

    // The patient, doctors, technologist, e-mail addresses and file number
    // (frmInPatientHeader.cpp).
    void txtSname_KeyPress(int& KeyAscii);
    void txtSname_Validate(bool& Cancel);
    // The look-up of the last name (a patient not yet loaded), the diagnosis and the admission
    // number's check; then the grid's current cell when `enterGrid` or a patient was found.
    void lookUpPatient(bool enterGrid);
    void txtAdmNo_Validate(bool& Cancel);
    void fillPatient();
    void txtDoctorID_KeyPress(int& KeyAscii);
    void txtDoctor_KeyPress(int& KeyAscii);
    void cmdDoctor_Click();
    bool ValidateDoctorRow(const QString& code);
    void focusGrid();
    void cmdRadCode_Click();
    void grdDoctors_Click();
    void grdDoctors_DblClick();
    void cmdEmailDetails_Click();
    void txtEmailAdd_KeyDown(int index, int& KeyCode);
    void cmdFileNum_Click();
    void txtFileNumber_Validate(bool& Cancel);
    void CmdNewFileNo_Click();
    void cmdSaveFileNum_Click();

    // Saving, the cashier and the forms (frmInPatientSave.cpp).
    void cmdSave_Click();
    void cmdPrint_Click();
    void saveClick(bool print);
    void cmdSendPayment_Click();
    // What follows a save, or a route to the cashier, that stands: its papers, and the window
    // closes.
    void finishSaved(const Posted& saved, bool print);
    void finishSent(const Posted& sent);
    InPatientRequest collectRequest() const;
    InPatientContext saveContext(const QString& actingEmployee, const QString& action) const;
    bool refused(const SaveCheck& check, const InPatientRequest& request,
                 const InPatientContext& context);
    // The department current at the click and, under unified sections, each row's, resolved
    // before a save or a cashier route begins.
    static department::PostingDepartments postingDepartments(const InPatientRequest& request);
    // The papers of `lines`'s rows under `reference`.
    void PrintRequestForm(const QString& reference, const department::PostingDepartment& lines);

    ui::CellEditor m_editor{grdTable, txtEntry};
    pricing::ExamSuppliesGrid m_supplies{grdSupplies};
    pricing::MarkUpSettings m_markUps;
    bool m_beyondRegHrsActive = false;
    bool m_findingPatient = false; // the last name's look-up runs
    bool m_placingType = false;    // the row-type box is being placed, not changed by the user
    // At site QIRO: the last move found the line's department already cleared.
    bool m_moveRefusedAsCleared = false;
    int FirstActivation = 0;
    QString LoadedRequestNum;
    QString AccountText;
    QString EntryDepartment;
    QString LastDrugName;
    // The save, looked up by its first number when the answer to its commit was lost.
    shared::SaveOnce<Posted> m_saveOnce{[](db::Connection& conn, const Posted& saved) {
        return department::linesPostedUnder(conn, saved.number);
    }};
    // "Send for Payment", looked up by its assessment number likewise.
    shared::SaveOnce<Posted> m_sendOnce{[](db::Connection& conn, const Posted& sent) {
        return requests::common::assessmentStands(conn, sent.number);
    }};
};

} // namespace requests::inpatient
