#pragma once

#include "AssessmentColumns.h"
#include "AssessmentSave.h"

#include <department/FileNumbers.h>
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
#include <requests/common/RequestHeaderParts.h>
#include <shared/SaveOnce.h>

#include <functional>

namespace billing::assessment {

namespace ui = platform::ui;

// The cash assessment window: a cash patient's exams, supplies, films and doctors' fees priced
// by the patient's rate class and the department's mark-ups, numbered and handed to the cashier.
// Modal. Openers may write the hand-over values (and a name into txtSname) before showing it; a
// walk-in registered from its patient list sets SearchNow, and each activation then searches.
class frmAssess : public ui::Form, public requests::common::ExamColumns<assessmentGridColumns()> {
public:
    frmAssess();

    enum OwnColumn { ColumnCount = 29 };

    // Hand-over values of other windows; stored, nothing in the window depends on them.
    bool SearchNow = false;
    QString HospitalNumber;
    QString OrNumber;
    bool Paid = false;
    QString ItemID;

    // Whether the last save succeeded with "&Save" (the unload asks before abandoning an entry
    // only while it is false and a last name is typed).
    bool EntrySaved = false;

    // The patient look-up of the header (the find button, Enter in the last name, an activation
    // while SearchNow is set).
    void cmdFind_Click();
    // The grid's cell steps, run by the grid's events and by the code entry to pass on.
    void grdTable_EnterCell();
    void grdTable_LeaveCell();
    void MoveToNextCell();
    // The grand total of the Amount column into "Total Amount:".
    void ComputeTotals();
    // Amount of a line, the mark-ups of every line and the total.
    void ComputeRowAmount(int row);
    // The mark-ups of every row from the ticked boxes, then the total.
    void InitMarkUps();

    ui::Shape Shape2{this, {0, 0, 12090, 495}};
    ui::Label Label6{this, "Assessment Entry", {120, 60, 6255, 375}};
    ui::Label Label12{this, "View/Print SOP", {10200, 120, 1695, 255}};

    ui::Frame fraPatientType{this, "Patient Type", {120, 600, 2895, 1215}};
    ui::OptionButton optWalkin{&fraPatientType, "WALK-IN", {120, 270, 2655, 255}};
    ui::OptionButton optReg{&fraPatientType, "&Out Patients", {120, 570, 2655, 255}};
    ui::OptionButton optConfined{&fraPatientType, "In Patients", {120, 870, 2655, 255}};

    ui::Frame fraName{this, "Patient's Name", {3120, 600, 8850, 1215}};
    ui::Label lblSname{&fraName, "LastName/HospNo:", {120, 270, 1455, 255}};
    ui::TextBox txtSname{&fraName, {1620, 240, 2295, 285}};
    ui::CommandButton cmdFind{&fraName, "Find", {3960, 240, 615, 285}};
    ui::Label lblFname{&fraName, "First Name:", {4680, 270, 1095, 255}};
    ui::TextBox txtFname{&fraName, {5820, 240, 2895, 285}};
    ui::Label lblMname{&fraName, "Middle Name:", {120, 570, 1455, 255}};
    ui::TextBox txtMname{&fraName, {1620, 540, 2295, 285}};
    ui::Label lblIDNum{&fraName, "AdmNo:", {4680, 570, 615, 255}};
    ui::TextBox txtIDNum{&fraName, {5340, 540, 1335, 285}};
    ui::Label lblHospNum{&fraName, "HospNo:", {6780, 570, 735, 255}};
    ui::TextBox txtHospNum{&fraName, {7560, 540, 1155, 285}};
    ui::Label lblAge{&fraName, "Age:", {120, 870, 1455, 255}};
    ui::TextBox txtAge{&fraName, {1620, 840, 615, 285}};
    ui::ControlArray<ui::Label> lblnote{this};

    ui::Frame fraDiagnosis{this, "Diagnosis", {120, 1860, 11850, 1215}};
    ui::Label lblReason{&fraDiagnosis, "Reason for the Imaging:", {120, 270, 2415, 255}};
    ui::TextBox txtReason{&fraDiagnosis, {2580, 240, 9135, 285}};
    ui::Label lblSurgical{&fraDiagnosis, "Brief History of the Patient :", {120, 570, 2415, 255}};
    ui::TextBox txtSurgical{&fraDiagnosis, {2580, 540, 9135, 285}};
    ui::Label lblRemarks{&fraDiagnosis, "Remarks: ", {120, 870, 2415, 255}};
    ui::TextBox txtRemarks{&fraDiagnosis, {2580, 840, 4065, 285}};
    ui::Label lblTransplant{&fraDiagnosis, "Transplant : ", {6780, 870, 1095, 255}};
    ui::ComboBox patientTypeCmb{&fraDiagnosis, {7920, 840, 1815, 315}, 2};

    ui::Frame fraDoctor{this, "", {120, 3120, 5895, 675}};
    ui::Label Label3{&fraDoctor, "Requesting Doctor", {90, 0, 1695, 255}};
    ui::TextBox txtDoctorID{&fraDoctor, {90, 300, 855, 285}};
    ui::TextBox txtDoctor{&fraDoctor, {990, 300, 4335, 285}};
    ui::CommandButton cmdDoctor{&fraDoctor, "...", {5370, 300, 435, 285}};
    ui::Frame frRad{this, "RadTech", {6060, 3120, 3495, 675}};
    ui::TextBox txtRadTechID{&frRad, {90, 300, 735, 285}};
    ui::TextBox txtRadTech{&frRad, {870, 300, 2055, 285}};
    ui::CommandButton cmdRadCode{&frRad, "...", {2970, 300, 435, 285}};

    ui::Frame fraFileNumber{this, "File Number :", {9600, 3120, 2370, 675}};
    ui::TextBox txtFileNumber{&fraFileNumber, {90, 300, 855, 285}};
    ui::CommandButton cmdFileNum{&fraFileNumber, "...", {990, 300, 375, 285}};
    ui::CommandButton cmdSaveFileNum{&fraFileNumber, "Save", {1410, 300, 435, 285}};
    ui::CommandButton CmdNewFileNo{&fraFileNumber, "*New", {1890, 300, 435, 285}};

    ui::Frame fraExams{this, "Items", {120, 3840, 11850, 3495}};
    ui::FlexGrid grdTable{&fraExams, {90, 240, 11670, 3135}};
    ui::TextBox txtEntry{&fraExams, {90, 240, 1000, 285}};
    ui::CommandButton cmdFilm{&fraExams, "", {90, 240, 285, 285}};

    ui::CheckBox chkStat{this, "Stat", {120, 7440, 975, 255}};
    ui::CheckBox chkERPatient{this, "ER Patient", {1140, 7440, 1215, 255}};
    ui::CheckBox chkHoliday{this, "&Holiday", {2400, 7440, 1095, 255}};
    ui::CheckBox chkPortable{this, "Portable", {3540, 7440, 1095, 255}};
    ui::Label lblGross{this, "Total Amount:", {8760, 7440, 1335, 255}};
    ui::TextBox txtGross{this, {10140, 7410, 1815, 315}};

    ui::CommandButton cmdEmailDetails{this, "&E-Mail Details", {120, 7920, 1455, 435}};
    ui::CommandButton cmdRequestQuotation{this, "Request for Quotation", {5640, 7920, 2055, 435}};
    ui::CommandButton cmdSave{this, "&Save", {7740, 7920, 1335, 435}};
    ui::CommandButton cmdPrint{this, "Save/&Print", {9120, 7920, 1335, 435}};
    ui::CommandButton cmdClose{this, "E&xit", {10500, 7920, 1455, 435}};

    ui::PictureBox pctDoctors{this, {6060, 3840, 4335, 2415}};
    ui::Label lblDoctors{&pctDoctors, "RadTech", {60, 30, 3735, 255}};
    ui::Image Image7{&pctDoctors, {4020, 30, 255, 255}};
    ui::FlexGrid grdDoctors{&pctDoctors, {60, 330, 4215, 2025}};

    ui::Frame fraEmail{this, "E-Mail Details", {3120, 3120, 6795, 2055}};
    ui::ControlArray<ui::Label> lblEmailAdd{this};
    ui::ControlArray<ui::TextBox> txtEmailAdd{this};
    ui::Label lblCPNum{&fraEmail, "Mobile Number :", {120, 1290, 1695, 255}};
    ui::TextBox txtCPNum{&fraEmail, {1860, 1260, 2295, 285}};
    ui::Label lblEmailChargeSlip{&fraEmail, "Use ChargeSlip", {120, 1650, 1695, 255}};
    ui::TextBox txtEmailChargeSlip{&fraEmail, {1860, 1620, 2295, 285}};
    ui::CommandButton cmdOkEmailAdds{&fraEmail, "OK", {4320, 1560, 1095, 375}};
    ui::CommandButton cmdCancelOK{&fraEmail, "Cancel", {5520, 1560, 1095, 375}};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    // The window, its patient types and header keys (frmAssess.cpp).
    void optWalkin_Click();
    void optPatientType_Click();
    void optOption_DblClick(ui::OptionButton& option, const QString& key, const QString& def);
    void ClearEntry();
    // Empties what the window holds of a patient beyond his header: the e-mail details (closed)
    // and the film file number.
    void ClearPatientDetails();
    void txtSname_Change();
    void txtSname_KeyPress(int& KeyAscii);
    void txtFname_KeyPress(int& KeyAscii);
    void txtMname_KeyPress(int& KeyAscii);
    void txtReason_KeyPress(int& KeyAscii);
    void txtReason_LostFocus();
    void txtSurgical_KeyPress(int& KeyAscii);
    void txtSurgical_LostFocus();
    bool ReasonMissing() const;
    void ShowReasonMessage();
    void Label12_Click();
    void cmdClose_Click();

    // The patient look-up (frmAssessLookup.cpp).
    int PatientKind() const;
    void FillHeader(bool walkInNumber);
    void ReadEmailAddresses();

    // The item grid and its editor (frmAssessGrid.cpp).
    void InitItemGrid();
    void txtEntry_Change();
    void txtEntry_GotFocus();
    void txtEntry_KeyDown(int KeyCode);
    void txtEntry_KeyPress(int& KeyAscii);
    void txtEntry_Validate(bool& Cancel);
    void passOn();
    enum class StockForm { MessageOnly, ClearLine, KeepFocus };
    bool StockCheck(StockForm form);

    // Code entry, exam look-up, supplies and fee rows (frmAssessCodes.cpp).
    void CheckRevenueSetup(const QString& code, const QString& department);
    bool ValidateRevenueCode(const QString& code);
    bool LookUpSupply(const QString& code, const QString& location);
    bool LookUpExamItem(QString& code);
    bool IsDuplicateItem(int row, const QString& code, const QString& department) const;
    bool AddReaderFeeRow(QString& searchText);
    void writeAmount(int row);

    // Mark-ups (frmAssessMarkups.cpp).
    void EvaluateMarkUps();
    bool GetMarkUps();

    // Doctors, technologist and file number (frmAssessDoctors.cpp).
    void txtDoctorID_KeyPress(int& KeyAscii);
    void txtDoctor_KeyPress(int& KeyAscii);
    void cmdDoctor_Click();
    bool FormatDoctorName(const QString& code);
    void cmdRadCode_Click();
    void grdDoctors_Click();
    void grdDoctors_DblClick();
    requests::common::FileNumberBoxes fileNumberBoxes();
    void NewFileNumber();

    // Films (frmAssessFilms.cpp).
    void cmdFilm_Click();
    void AddDefaultFilms();

    // E-mail details (frmAssessEmail.cpp).
    void cmdEmailDetails_Click();
    void cmdOkEmailAdds_Click();
    void cmdCancelOK_Click();
    void txtEmailChargeSlip_Validate(bool& Cancel);

    // Saving and documents (frmAssessSave.cpp).
    void cmdSave_Click();
    void cmdPrint_Click();
    void cmdRequestQuotation_Click();
    bool ReasonRefused(bool walkInsToo);
    bool DoctorRefused();
    bool SaveAssessment(QString& number);
    // Prints the papers of the assessment saved as `number`; a failure is told after the
    // number, never as a failed save.
    void printSaved(const QString& number, const std::function<void()>& print);
    // What a save wrote: an assessment, or one revoked at once for a quotation.
    struct SavedAs {
        QString number;
        SaveKind kind = SaveKind::Assessment;
    };
    bool saveAs(QString& number, SaveKind kind);
    // Ends the window on an earlier save, whose answer was lost, found standing as another kind
    // than the press now asks for.
    void finishEarlier(const SavedAs& earlier);
    AssessmentEntry collectEntry() const;
    SaveContext saveContext() const;

    ui::CellEditor m_editor{grdTable, txtEntry};
    pricing::MarkUpSettings m_markUps;
    bool m_beyondRegHrsActive = false;
    QString ReaderFeeClass;
    department::ProposedFileNumber ProposedFileNo;
    bool m_walkInLook = false;
    bool m_reasonAsked = false;
    // The save, looked up by its number when the answer to its commit was lost.
    shared::SaveOnce<SavedAs> m_saveOnce{[](db::Connection& conn, const SavedAs& saved) {
        return requests::common::assessmentStands(conn, saved.number);
    }};
};

} // namespace billing::assessment
