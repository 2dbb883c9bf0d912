#pragma once

#include "WardItems.h"

#include <platform/controls/CellEditor.h>
#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/TextBox.h>

#include <array>
#include <optional>

namespace ward {

namespace ui = platform::ui;

// The ward item request of one patient: medicines from the pharmacy (frmPHEntry) or supplies
// from central supply (frmCSEntry). The person loads an admitted patient or an out-patient by
// name, types each item into the grid (code or the first letters of its name, then for
// medicines the dosage, the quantity and remarks) and saves: every complete row goes to the ward
// log book in one transaction, and the window closes. One class serves both windows; the kind
// decides what differs (captions, stock location, department code, columns, checks).
//
// The patient is kept with his type: choosing the other patient type drops him, and a load that
// is refused keeps nothing of the refused patient and leaves the item list closed. Rows typed for
// one patient are kept for the next only when the person says so.
class frmWardItemEntry : public ui::Form {
public:
    explicit frmWardItemEntry(WardItemKind kind);
    // Only the pharmacy's and the supply's windows are shown.
    virtual ~frmWardItemEntry() = 0;

    WardItemKind kind() const { return m_kind; }

    // The grid's columns.
    enum Column {
        colNumber = 0,
        colCode = 1,
        colDescription = 2,
        colFrequency = 3,
        colQuantity = 4,
        colAmount = 5,
        colRemarks = 6,
        colFlag = 7,
        colUnitPrice = 8,
        ColumnCount = 9,
    };

    // Places the editor over a cell that is not exempt, with the cell's text selected.
    void PutTextBox(int intCol, int intRow);
    // True when the editor skips `column` in the grid's current row.
    bool ExcemptCol(int column) const;
    // True when the row holds everything that a save needs.
    bool CompleteRow(int intRow) const;
    // Appends an empty numbered row once the last row is complete.
    void AddRow(int row);
    // Removes a row, or empties the first one (F3).
    void DeleteRow(int intRow);
    // True when another row than the current and the last one holds the item code.
    bool Check_Code(const QString& code) const;
    // True when the row holds any text at all.
    bool QualifiedRow(int row) const;

    // The patient loaded, kept with his type; nullopt before a load and after a refusal.
    const std::optional<WardItemPatient>& Patient() const { return m_patient; }

    std::array<int, 8> ColMaxLength{};
    std::array<bool, 8> NumericCols{};
    std::array<int, 8> ExemptCols{};
    int RowCounter = 1;

    ui::Frame fraType{this, "Patient Type", {120, 60, 9255, 615}};
    ui::ControlArray<ui::OptionButton> optType{this};
    ui::Frame fraInfo{this, "Patient's Info", {120, 720, 9255, 1455}};
    ui::Label lblPname{&fraInfo, "Patient Name ", {120, 300, 1215, 255}};
    ui::TextBox txtPname{&fraInfo, {1380, 270, 7695, 315}};
    ui::Label lblHospNum{&fraInfo, "Hosp. No. ", {120, 660, 1215, 255}};
    ui::TextBox txtHospNum{&fraInfo, {1380, 630, 2535, 315}};
    ui::Label lblAgeSex{&fraInfo, "Age/ Sex", {4560, 660, 1215, 255}};
    ui::TextBox txtAgeSex{&fraInfo, {5820, 630, 3255, 315}};
    ui::Label lblIDNum{&fraInfo, "Adm. No. ", {120, 1020, 1215, 255}};
    ui::TextBox txtIDNum{&fraInfo, {1380, 990, 2535, 315}};
    ui::Label lblRoomNo{&fraInfo, "Room No. ", {4560, 1020, 1215, 255}};
    ui::TextBox txtRoomNo{&fraInfo, {5820, 990, 3255, 315}};
    ui::Frame fmeItemList{this, "Item List", {120, 2220, 9255, 3615}};
    ui::FlexGrid mshflexEntry{&fmeItemList, {120, 270, 9015, 3225}};
    ui::TextBox txtEntry{&fmeItemList, {120, 270, 1000, 285}};
    ui::Label lblMessage{this, "", {120, 5970, 5415, 375}};
    ui::ControlArray<ui::CommandButton> cmdMedOption{this};

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

private:
    // The window's texts and the columns that differ by kind.
    bool pharmacy() const { return m_kind == WardItemKind::Pharmacy; }
    QString windowName() const;

    void optType_Click(int Index);
    void txtPname_KeyPress(int& KeyAscii);
    void txtPname_KeyDown(int& KeyCode, int Shift);
    void mshflexEntry_EnterCell();
    void mshflexEntry_LeaveCell();
    void cmdMedOption_Click(int Index);

    // Loading the patient (Enter in the name box).
    void LoadPatient();
    std::optional<WardItemPatient> LoadInpatient(QString& billingDate);
    std::optional<WardItemPatient> LoadOutpatient(QString& billingDate);
    void ClearPatient();
    void ShowPatient(const WardItemPatient& p);
    void EnableItemList(bool enabled);
    bool AnyRowTyped() const;
    void ResetGrid();
    void Renumber();

    void DeleteButton();
    void SaveButton();

    // The item entry of the editor.
    void txtEntry_Change();
    void txtEntry_GotFocus();
    void txtEntry_KeyPress(int& KeyAscii);
    void txtEntry_KeyDown(int& KeyCode, int Shift);
    void ReseatEditor();
    void MoveToColumn(int col);
    void MoveToRow(int row);
    void MoveOn(int acceptedCol);
    void AcceptItem();
    bool FindItem(const QString& code);
    void WriteItem();
    void AcceptDosage();
    void AcceptQuantity();
    void AddExemptColumns();
    // The unit price a quantity of the row is priced with.
    double unitPrice(int row) const;

    WardItemKind m_kind;
    ui::CellEditor m_editor{mshflexEntry, txtEntry};
    std::optional<WardItemPatient> m_patient;
    bool m_loading = false;
};

} // namespace ward
