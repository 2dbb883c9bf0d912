#pragma once

#include "ReceivableSave.h"

#include <platform/controls/CellEditor.h>
#include <platform/controls/FlexGrid.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>
#include <pricing/ChargeRows.h>
#include <pricing/ExamGrid.h>
#include <pricing/MarkUpSettings.h>
#include <requests/common/RequestHeaderParts.h>
#include <shared/SaveOnce.h>

namespace billing::receivables {

namespace ui = platform::ui;

// The title of the window's own message boxes.
inline const QString kTitle = QStringLiteral("Raraderizi Vozevuv Uderav");

// The receivable charge entry: the exams, films, supplies and doctors' fees of a patient billed
// to a company account, priced with the company rates and the department's mark-ups, posted
// under one charge-slip number and, with "Save/&Print", printed. Opened only by the
// billed-patient search, which writes the patient's header into it and shows it modally; every
// activation refreshes the rate class (and an admitted patient's header and doctor). It unloads
// itself after a save; every opening starts afresh.
class frmReceivableEntry : public ui::Form {
public:
    frmReceivableEntry();

    // The grid's columns.
    enum Column {
        colDepartment = 1,
        colCode = 2,
        colExam = 3,
        colPrice = 4,
        colQuantity = 5,
        colAmount = 6,
        colClassification = 7,
        colFilm = 8,
        colCanEdit = 9,
        colRegular = 10,
        colPortable = 11,
        colFirstFilm = 12,
        colFixedRate = 19,
        colLocation = 20,
        colInventoryCode = 21,
        ColumnCount = 34,
    };

    // The patient's rate class: an admitted patient's room class, "A" or "H" for an out-patient.
    QString RoomClass;

    // Loads the mark-up settings, ticks the holiday box on a Sunday or holiday, finds the
    // after-hours condition, then re-prices every line.
    void EvaluateMarkUps();
    // Re-prices every coded line with the mark-ups in force, then the total.
    void InitMarkUps();
    // The window total of the Amount cells.
    void ComputeTotals();
    // Whether another line than `row` holds `code` under `department`.
    bool IsExamSelected(int row, const QString& code, const QString& department) const;

    ui::Shape Shape2{this, {0, 0, 12090, 495}};
    ui::Shape Shape1{this, {0, 495, 12090, 45}};
    ui::Label lblRequestCaption{this, "Receivable Request Entry", {120, 60, 6255, 375}};

    ui::Frame fraName{this, "Patient's Name", {120, 600, 6735, 855}};
    ui::Label lblSname{&fraName, "Last Name ", {90, 240, 2175, 195}};
    ui::TextBox txtSname{&fraName, {90, 450, 2175, 315}};
    ui::Label lblFname{&fraName, "First Name  ", {2310, 240, 2175, 195}};
    ui::TextBox txtFname{&fraName, {2310, 450, 2175, 315}};
    ui::Label lblMname{&fraName, "Middle Name ", {4530, 240, 2115, 195}};
    ui::TextBox txtMname{&fraName, {4530, 450, 2115, 315}};

    ui::Frame fraSex{this, "", {6960, 600, 1335, 855}};
    ui::ControlArray<ui::OptionButton> optSex{this};

    ui::Frame fraHospital{this, "Hospital Information", {8400, 600, 3615, 1335}};
    ui::Label lblHospNo{&fraHospital, "Hospital No.", {90, 270, 1095, 255}};
    ui::TextBox txtHospNo{&fraHospital, {1200, 240, 2295, 315}};
    ui::Label lblRoomNo{&fraHospital, "Room No.", {90, 630, 1095, 255}};
    ui::TextBox txtRoomNo{&fraHospital, {1200, 600, 2295, 315}};
    ui::Label lblOPDNo{&fraHospital, "Adm No.", {90, 990, 1095, 255}};
    ui::TextBox txtOPDNo{&fraHospital, {1200, 960, 2295, 315}};
    ui::TextBox txtAdmNo{&fraHospital, {1200, 960, 1, 1}};

    ui::Frame fraCivil{this, "", {120, 1500, 8175, 435}};
    ui::ControlArray<ui::OptionButton> optCivil{this};

    ui::Frame fraAddress{this, "Address", {120, 2010, 8175, 855}};
    ui::Label lblHouse{&fraAddress, "House No./Street", {90, 240, 2655, 195}};
    ui::TextBox txtHouse{&fraAddress, {90, 450, 2655, 315}};
    ui::Label lblBarangay{&fraAddress, "Barangay", {2790, 240, 2175, 195}};
    ui::TextBox txtBarangay{&fraAddress, {2790, 450, 2175, 315}};
    ui::Label lblTown{&fraAddress, "Province/Town", {5010, 240, 3075, 195}};
    ui::TextBox txtTown{&fraAddress, {5010, 450, 3075, 315}};
    ui::Label lblBirth{this, "Birth Date", {8400, 2070, 1095, 255}};
    ui::TextBox txtBirth{this, {9600, 2040, 1455, 315}};
    ui::Label lblAge{this, "Age", {8400, 2430, 1095, 255}};
    ui::TextBox txtAge{this, {9600, 2400, 735, 315}};

    ui::Label lblDiagnosis{this, "Admission Diagnosis : ", {120, 2970, 2535, 255}};
    ui::TextBox txtDiagnosis{this, {2700, 2940, 9315, 315}};
    ui::Label lblReason{this, "Reason for the Imaging Request :  ", {120, 3330, 2535, 255}};
    ui::TextBox txtReason{this, {2700, 3300, 9315, 315}};
    ui::Label lblSurgical{this, "Surgical History of the Patient :  ", {120, 3690, 2535, 255}};
    ui::TextBox txtSurgical{this, {2700, 3660, 9315, 315}};

    ui::Frame fraExaminations{this, "Examinations", {120, 4080, 11895, 3555}};
    ui::FlexGrid grdTable{&fraExaminations, {90, 240, 11715, 2415}};
    ui::TextBox txtEntry{&fraExaminations, {90, 240, 1000, 285}};
    ui::CommandButton cmdFilm{&fraExaminations, "", {90, 240, 285, 285}};
    ui::Label lblFileNumber{&fraExaminations, "File # :", {90, 2760, 675, 255}};
    ui::TextBox txtFileNumber{&fraExaminations, {780, 2730, 1455, 315}};
    ui::CommandButton cmdFileNum{&fraExaminations, "...", {2280, 2730, 435, 315}};
    ui::CommandButton CmdNewFileNo{&fraExaminations, "*New", {2760, 2730, 735, 315}};
    ui::CommandButton cmdSaveFileNum{&fraExaminations, "Save", {3540, 2730, 735, 315}};
    ui::Label lblDoctor{&fraExaminations, "Attending Doctor", {90, 3150, 1335, 255}};
    ui::TextBox txtDoctorID{&fraExaminations, {1440, 3120, 735, 315}};
    ui::TextBox txtDoctor{&fraExaminations, {2220, 3120, 3015, 315}};
    ui::CommandButton cmdDoctor{&fraExaminations, "...", {5280, 3120, 435, 315}};
    ui::CheckBox chkStat{&fraExaminations, "STAT", {5880, 2760, 1095, 255}};
    ui::CheckBox chkHoliday{&fraExaminations, "&Holiday/Sunday", {7020, 2760, 2115, 255}};
    ui::CheckBox chkPortable{&fraExaminations, "Portable", {5880, 3120, 1095, 255}};
    ui::CheckBox chkERPatient{&fraExaminations, "ER Patient", {7020, 3120, 1215, 255}};
    ui::Label lblTotal{&fraExaminations, "Total:", {9480, 2760, 735, 255}};
    ui::TextBox txtTotal{&fraExaminations, {10260, 2730, 1545, 315}};

    ui::Frame fraSupplies{this, "Supplies", {120, 7680, 8175, 1455}};
    ui::FlexGrid grdSupplies{&fraSupplies, {90, 240, 7995, 1095}};

    ui::CommandButton cmdSave{this, "&Save", {8520, 8760, 1095, 375}};
    ui::CommandButton cmdPrint{this, "Save/&Print", {9660, 8760, 1215, 375}};
    ui::CommandButton cmdClose{this, "&Close", {10920, 8760, 1095, 375}};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    // Opening, the header, the doctor and the mark-up boxes (frmReceivableEntry.cpp).
    void LoadPatientInfo();
    void cmdDoctor_Click();
    void cmdClose_Click();
    void markUpBoxClick();
    pricing::MarkUpConditions markUpConditions() const;
    requests::common::FileNumberBoxes fileNumberBoxes();
    void CmdNewFileNo_Click();

    // The item grid and its code entry (frmReceivableEntryGrid.cpp).
    void InitItemGrid();
    void InitSuppliesGrid();
    void grdTable_EnterCell();
    void grdTable_LeaveCell();
    void MoveToNextCell();
    void applyLineLocks(int row);
    void txtEntry_Change();
    void txtEntry_GotFocus();
    void txtEntry_KeyPress(int& KeyAscii);
    void CheckRevenueSettings(const QString& code, const QString& department);
    void enterExamCode(QString code);
    bool LoadSupplyItem(const QString& code, const QString& location);
    void ComputeRowAmount();
    void cmdFilm_Click();

    // The checks, the save and the papers (frmReceivableEntrySave.cpp).
    void cmdSave_Click();
    void cmdPrint_Click();
    void saveClick(bool print);
    bool EntriesAreValid();
    ReceivableRequest collectRequest() const;
    // The charge slip and request form of one department's lines.
    void PrintRequestForms(const department::PostedDepartment& posted);

    ui::CellEditor m_editor{grdTable, txtEntry};
    pricing::ExamSuppliesGrid m_supplies{grdSupplies};
    pricing::MarkUpSettings m_markUps;
    double m_optionMarkUp = 0;
    QString m_optionOperator;
    bool m_afterHours = false;
    bool m_activated = false;
    department::ProposedFileNumber m_proposedFileNo;
    // The save, looked up by its first number when the answer to its commit was lost.
    shared::SaveOnce<SavedCharges> m_saveOnce{[](db::Connection& conn, const SavedCharges& saved) {
        return department::linesPostedUnder(conn, saved.departments.value(0).first);
    }};
};

} // namespace billing::receivables
