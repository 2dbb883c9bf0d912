#pragma once

#include "ExamSave.h"

#include <platform/controls/FlexGrid.h>
#include <platform/controls/SSTab.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/ComboBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/PictureBox.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

#include <array>

namespace masters::exams {

namespace ui = platform::ui;

// "Examination/Charge Maintenance": the exams and charge items of the current department. The
// "Listings" page lists and searches them; "&Edit" (or a double click, or Enter on the list)
// opens one into the "Add / Edit" page and "&New" starts one; "&Save" checks every box and then
// writes the exam, one build type of its fourteen amounts (the rate panel), its quantity and
// supply flags, its default supplies and default film and an audit row in one transaction.
// A workstation whose settings do not enable price updates opens no exam and saves nothing.
// With unified sections the user's departments are options; choosing one, after the entry on
// the page is given up, makes it the current department of the whole program.
class frmExamBuild : public ui::Form {
public:
    frmExamBuild();

    // The user's departments, positions 1 to 20 of the department list.

    // The rate panel (frmExamBuildRates.cpp): the fourteen boxes with the build type chosen, and
    // boxes A to N with the percentage of the exam rates. False after a failure message.
    bool loadRates();
    bool loadRFRates();

    // The list, the entry page and the exam opened into it.
    void RefreshExamList();
    void LoadExamEntry(const QString& examCode);
    void ClearEntry();

    ui::Shape Shape1{this, {0, 0, 11280, 495}};
    ui::Label lblTitle{this, "Examination/Charge Maintenance     ", {120, 90, 11040, 315}};
    ui::ControlArray<ui::OptionButton> optDepartment{this};
    ui::Frame fraCommand{this, "", {9600, 900, 1575, 1815}};
    ui::CommandButton cmdNew{&fraCommand, "&New", {120, 240, 1335, 375}};
    ui::CommandButton cmdEdit{&fraCommand, "&Edit", {120, 720, 1335, 375}};
    ui::CommandButton cmdClose{&fraCommand, "E&xit", {120, 1200, 1335, 375}};
    ui::SSTab tabBuild{this, {120, 900, 9375, 7815}, 3};

    // Page 0, "Listings".
    ui::Frame fraSearch{ui::Place(&tabBuild, tabBuild.page(0)), "", {120, 120, 9135, 675}};
    ui::Label lblSearch{&fraSearch, "Search :", {120, 285, 735, 255}};
    ui::TextBox txtSearch{&fraSearch, {900, 240, 8055, 315}};
    ui::Frame fraList{ui::Place(&tabBuild, tabBuild.page(0)), "", {120, 840, 9135, 6495}};
    ui::CheckBox chkInActive{&fraList, "Show Inactive Exams", {120, 240, 2415, 255}};
    ui::FlexGrid grdTable{&fraList, {120, 540, 8895, 5835}};

    // Page 1, "Add / Edit".
    ui::Frame fraEntry{ui::Place(&tabBuild, tabBuild.page(1)), "", {120, 120, 9135, 6495}};
    ui::Label lblExamID{&fraEntry, "Code:", {120, 285, 675, 255}};
    ui::TextBox txtExamID{&fraEntry, {840, 240, 1455, 315}};
    ui::CheckBox chkActive{&fraEntry, "&Active", {2520, 270, 1095, 255}};
    ui::Label lblExam{&fraEntry, "Name:", {120, 645, 675, 255}};
    ui::TextBox txtExam{&fraEntry, {840, 600, 8175, 315}};
    ui::Label lblSection{&fraEntry, "Section:", {120, 1005, 675, 255}};
    ui::TextBox txtSectionID{&fraEntry, {840, 960, 1095, 315}};
    ui::CommandButton cmdSection{&fraEntry, "...", {1980, 960, 375, 315}};
    ui::TextBox txtSection{&fraEntry, {2400, 960, 4095, 315}};
    ui::Frame fraClass{&fraEntry, "(1)Select Build Type", {120, 1380, 8895, 615}};
    ui::ControlArray<ui::OptionButton> optClass{this};
    ui::Frame fraRates{&fraEntry, "", {120, 2040, 8895, 2355}};
    ui::ControlArray<ui::Label> lblRate{this};
    ui::TextBox txtRateA{&fraRates, {1080, 180, 1455, 315}};
    ui::TextBox txtRateB{&fraRates, {1080, 540, 1455, 315}};
    ui::TextBox txtRateC{&fraRates, {1080, 900, 1455, 315}};
    ui::TextBox txtRateD{&fraRates, {1080, 1260, 1455, 315}};
    ui::TextBox txtRateE{&fraRates, {1080, 1620, 1455, 315}};
    ui::TextBox txtRateF{&fraRates, {1080, 1980, 1455, 315}};
    ui::TextBox txtRateG{&fraRates, {3720, 180, 1455, 315}};
    ui::TextBox txtRateH{&fraRates, {3720, 540, 1455, 315}};
    ui::TextBox txtRateI{&fraRates, {3720, 900, 1455, 315}};
    ui::TextBox txtRateJ{&fraRates, {3720, 1260, 1455, 315}};
    ui::TextBox txtRateK{&fraRates, {3720, 1620, 1455, 315}};
    ui::TextBox txtRateL{&fraRates, {3720, 1980, 1455, 315}};
    ui::TextBox txtRateM{&fraRates, {6360, 180, 1455, 315}};
    ui::TextBox txtRateN{&fraRates, {6360, 540, 1455, 315}};
    ui::TextBox RFratepercentage{&fraRates, {5400, 960, 735, 315}};
    ui::CommandButton setRFpercentage{&fraRates, "%   Set RF", {6240, 960, 1575, 315}};
    ui::CheckBox chkQuantity{&fraRates, "Open Quantity", {5400, 1380, 1695, 255}};
    ui::Frame fraMaxQty{&fraRates, "Max Quantity", {5400, 1650, 2415, 615}};
    ui::TextBox txtMaxQty{&fraMaxQty, {120, 240, 1215, 285}};
    ui::PictureBox picFormat{&fraEntry, {120, 4440, 8895, 435}};
    ui::Label lblFormat{&picFormat, "Format :", {0, 60, 735, 255}};
    ui::TextBox txtFormatID{&picFormat, {780, 30, 1095, 315}};
    ui::CommandButton cmdFormat{&picFormat, "...", {1920, 30, 375, 315}};
    ui::TextBox txtFormat{&picFormat, {2340, 30, 4455, 315}};
    ui::Label lblMachines{&fraEntry, "Machine:", {120, 4965, 735, 255}};
    ui::ComboBox cmbMachines{&fraEntry, {900, 4920, 3135, 315}, 2};
    ui::CheckBox chkIsSupply{&fraEntry, "isSupply", {4320, 4950, 1215, 255}};
    ui::PictureBox picHolder{&fraEntry, {120, 5400, 2535, 375}};
    ui::TextBox txtLocationID{&picHolder, {0, 0, 1215, 315}};
    ui::TextBox txtInventoryCode{&picHolder, {1260, 0, 1215, 315}};
    ui::CommandButton cmdSave{&fraEntry, "&Save", {5880, 5880, 1455, 435}};
    ui::CommandButton cmdCancel{&fraEntry, "Ca&ncel Entry", {7440, 5880, 1575, 435}};

    // Page 2, "Supplies": never shown; its grid and boxes carry the exam's default supplies and
    // default film from its opening to its save.
    ui::Frame fraSupplies{
        ui::Place(&tabBuild, tabBuild.page(2)), "Add Supplies", {120, 120, 9135, 4815}};
    ui::FlexGrid grdSupplies{&fraSupplies, {120, 240, 8895, 4455}};
    ui::Label lblRevenue{
        ui::Place(&tabBuild, tabBuild.page(2)), "Revenue :", {120, 5100, 855, 255}};
    ui::TextBox txtRevenueID{ui::Place(&tabBuild, tabBuild.page(2)), {1020, 5040, 1095, 315}};
    ui::TextBox txtRevenue{ui::Place(&tabBuild, tabBuild.page(2)), {2160, 5040, 4095, 315}};
    ui::Label lblFilms{ui::Place(&tabBuild, tabBuild.page(2)), "Films :", {120, 5460, 855, 255}};
    ui::TextBox txtSupplyID{ui::Place(&tabBuild, tabBuild.page(2)), {1020, 5400, 1095, 315}};
    ui::TextBox txtSupplyDesc{ui::Place(&tabBuild, tabBuild.page(2)), {2160, 5400, 4095, 315}};

    // The rate box of letter index 0 (A) to 13 (N).
    ui::TextBox& rateBox(int index);

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    // frmExamBuild.cpp
    bool PriceEditEnabled() const;
    void ShowDepartmentOptions();
    void optDepartment_Click(int Index);
    void txtSearch_KeyPress(int& KeyAscii);
    void txtSearch_Change();
    void txtSearch_KeyDown(int& KeyCode, int Shift);
    void grdTable_KeyDown(int& KeyCode, int Shift);
    void grdTable_DblClick();
    void cmdEdit_Click();
    void cmdNew_Click();
    void cmdCancel_Click();
    void cmdClose_Click();
    void cmdSection_Click();
    void txtSectionID_KeyPress(int& KeyAscii);
    void ChooseFormat();
    void chkQuantity_Click();
    void LoadSubRecord();

    // frmExamBuildRates.cpp
    void optClass_Click(int Index);
    void optClass_DblClick(int Index);
    void RFratepercentage_KeyPress(int& KeyAscii);
    int SelectedBuildType() const;
    void ShowRatePanel(bool shown);

    // frmExamBuildSave.cpp
    void cmdSave_Click();
    ExamEntry CurrentEntry();
    void FocusProblem(const ExamEntryProblem& problem);
    void InitSuppliesGrid();
    void LoadDefaultSupplies();

    bool SearchTyped = false;
    // The option of the current department while a department change is being undone.
    bool m_undoingDepartment = false;
    int m_departmentOption = 0;
    // The control with the focus when the rate panel was hidden for a load.
    ui::Control* m_focusBeforeRates = nullptr;
};

} // namespace masters::exams
