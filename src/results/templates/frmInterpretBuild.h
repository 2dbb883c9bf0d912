#pragma once

#include "TemplateStore.h"

#include <department/DepartmentButtons.h>
#include <platform/controls/CommonDialog.h>
#include <platform/controls/FlexGrid.h>
#include <platform/controls/SSTab.h>
#include <platform/controls/Toolbar.h>
#include <platform/richtext/RichTextBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>
#include <results/editor/clsRTFtable.h>
#include <shared/ReportLauncher.h>

#include <memory>

namespace results::templates {

namespace ui = platform::ui;

// "Interpretation Maintenance": the department's coded interpretation templates listed,
// searched, written, edited, deleted, loaded from and saved to files, and printed as a list.
// It works on the current department; with unified sections its department options switch the
// program's current department. Saves follow TemplateStore: a code the department already has
// is refused, a template deleted meanwhile is not written again, and the person is told only of
// what was really written. After a save or a delete the entry is empty and neither New nor Edit
// is in force.
class frmInterpretBuild : public ui::Form {
public:
    frmInterpretBuild();

    // "NEW" after New, "EDIT" after Edit, empty otherwise.
    QString EntryMode;
    // The path of the file last opened into the editor or saved from it.
    QString CurrentFilePath;

    ui::Shape Shape2{this, {0, 0, 13455, 735}};
    ui::Label Label6{this, "", {240, 120, 12000, 495}};
    ui::ControlArray<ui::OptionButton> optDepartment{this};

    ui::Frame Frame1{this, "Commands", {120, 1200, 1575, 7455}};
    ui::CommandButton cmdNew{&Frame1, "&New", {120, 300, 1335, 495}};
    ui::CommandButton cmdEdit{&Frame1, "&Edit", {120, 870, 1335, 495}};
    ui::CommandButton cmdRefresh{&Frame1, "&Refresh", {120, 1440, 1335, 495}};
    ui::CommandButton cmdResultTable{&Frame1, "Result Table", {120, 2010, 1335, 495}};
    ui::CommandButton Command1{&Frame1, "ResultEntry", {120, 2580, 1335, 495}};
    ui::CommandButton cmdClose{&Frame1, "&Close", {120, 6655, 1335, 495}};

    ui::SSTab tabBuild{this, {1800, 1200, 11535, 7455}, 2};

    ui::Label Label2{ui::Place(&tabBuild, tabBuild.page(0)), "Search", {120, 180, 735, 255}};
    ui::TextBox txtSearch{ui::Place(&tabBuild, tabBuild.page(0)), {900, 120, 6000, 315}};
    ui::FlexGrid grdTable{ui::Place(&tabBuild, tabBuild.page(0)), {120, 540, 10035, 5800}};

    ui::Frame Frame3{ui::Place(&tabBuild, tabBuild.page(1)), "", {120, 60, 11175, 1935}};
    ui::Label Label3{&Frame3, " Code : ", {120, 270, 945, 255}};
    ui::TextBox txtCode{&Frame3, {1080, 240, 900, 315}};
    ui::Label Label4{&Frame3, "Description : ", {2160, 270, 1125, 255}};
    ui::TextBox txtDescription{&Frame3, {3300, 240, 7695, 315}};
    ui::Label Label5{&Frame3, "Section : ", {120, 630, 945, 255}};
    ui::TextBox txtSectionID{&Frame3, {1080, 600, 900, 315}};
    ui::CommandButton cmdSection{&Frame3, "...", {2010, 600, 330, 315}};
    ui::TextBox txtSection{&Frame3, {2400, 600, 3000, 315}};
    ui::Label Label7{&Frame3, "Equipment Used : ", {5520, 630, 1455, 255}};
    ui::TextBox txtEquipment{&Frame3, {7020, 600, 3975, 315}};
    ui::Label Label8{&Frame3, "Exam: ", {120, 990, 945, 255}};
    ui::TextBox txtExamID{&Frame3, {1080, 960, 900, 315}};
    ui::CommandButton cmdExam{&Frame3, "...", {2010, 960, 330, 315}};
    ui::TextBox txtExamName{&Frame3, {2400, 960, 4095, 315}};
    ui::CommandButton cmdSaveExam{&Frame3, "Save", {6540, 960, 735, 315}};
    ui::CommandButton cmdExamDel{&Frame3, "Del", {7320, 960, 735, 315}};
    ui::Label Label62{&Frame3, " Radiologist : ", {30, 1410, 1035, 255}};
    ui::TextBox txtRadioID{&Frame3, {1080, 1380, 900, 315}};
    ui::CommandButton cmdRadio{&Frame3, "...", {2010, 1380, 330, 315}};
    ui::TextBox txtRadio{&Frame3, {2400, 1380, 4095, 315}};
    ui::Frame Frame10{&Frame3, "Sex", {6540, 1260, 4455, 555}};
    ui::OptionButton optMale{&Frame10, "Male", {120, 240, 1095, 255}};
    ui::OptionButton optFemale{&Frame10, "Female", {1440, 240, 1095, 255}};
    ui::OptionButton optNoData{&Frame10, "No Data", {2760, 240, 1335, 255}};

    ui::Frame Frame8{ui::Place(&tabBuild, tabBuild.page(1)), "", {120, 2040, 4335, 495}};
    ui::Label Label13{&Frame8, "Classification", {120, 180, 1095, 255}};
    ui::ControlArray<ui::OptionButton> optClassification{this};
    ui::Toolbar tbrFormatting{ui::Place(&tabBuild, tabBuild.page(1)), {5460, 2040, 5835, 495}};
    platform::richtext::RichTextBox txtInterpretation{ui::Place(&tabBuild, tabBuild.page(1)),
                                                      {120, 2580, 11175, 3795}};
    ui::Label lblPageNum{ui::Place(&tabBuild, tabBuild.page(1)), "1", {4560, 2160, 375, 255}};
    ui::Label lblLineBreaks{ui::Place(&tabBuild, tabBuild.page(1)), "1", {4980, 2160, 375, 255}};

    ui::Frame Frame5{ui::Place(&tabBuild, tabBuild.page(1)), "", {120, 6420, 11175, 615}};
    ui::CommandButton open{&Frame5, "Open File", {120, 180, 1215, 375}};
    ui::CommandButton mnuSaveas{&Frame5, "Save File", {1380, 180, 1215, 375}};
    ui::CommandButton cmdDelete{&Frame5, "&Delete File", {2640, 180, 1215, 375}};
    ui::CommandButton cmdPrint{&Frame5, "&Print", {3900, 180, 1215, 375}};
    ui::CommandButton cmdInsert{&Frame5, "&Insert Table", {5160, 180, 1215, 375}};
    ui::CommandButton cmdSave{&Frame5, "&Save", {8640, 180, 1215, 375}};
    ui::CommandButton cmdCancel{&Frame5, "Ca&ncel", {9855, 180, 1215, 375}};

    ui::CommonDialog dlgtxtInterpretation{this};

    // The measurement table of the template, over the entry while it is shown.
    ui::Frame fraResultTable{this, "", {2010, 2310, 8145, 3735}};
    ui::Label lblNoResult{&fraResultTable, "Examinations Without Result", {90, 120, 3495, 255}};
    ui::Label lblUpdate{&fraResultTable, "Update", {5850, 120, 975, 255}};
    ui::Label lblCancelNoResult{&fraResultTable, "Cancel", {7050, 120, 975, 255}};
    ui::TextBox txtHead1{&fraResultTable, {2400, 690, 2805, 285}};
    ui::TextBox txtHead2{&fraResultTable, {5220, 690, 2805, 285}};
    ui::TextBox txtSubHead1{&fraResultTable, {2400, 990, 1402, 285}};
    ui::TextBox txtSubHead2{&fraResultTable, {3810, 990, 1402, 285}};
    ui::TextBox txtSubHead3{&fraResultTable, {5220, 990, 1402, 285}};
    ui::TextBox txtSubHead4{&fraResultTable, {6630, 990, 1402, 285}};
    ui::TextBox txtFieldRow1{&fraResultTable, {90, 1290, 2295, 285}};
    ui::TextBox txtFieldRow2{&fraResultTable, {90, 1590, 2295, 285}};
    ui::TextBox txtFieldRow3{&fraResultTable, {90, 1890, 2295, 285}};
    ui::TextBox txtFieldRow4{&fraResultTable, {90, 2190, 2295, 285}};
    ui::TextBox txtFieldRow5{&fraResultTable, {90, 2490, 2295, 285}};
    ui::TextBox txtFieldRow6{&fraResultTable, {90, 2790, 2295, 285}};
    ui::TextBox txtFieldRow7{&fraResultTable, {90, 3090, 2295, 285}};
    ui::ControlArray<ui::TextBox> txtResultGrid{this};
    // What moves down for a second row of department buttons.
    department::DepartmentRowRoom m_departmentRoom{this, {&Frame1, &tabBuild, &fraResultTable}};

    // Empties the 13 labels and 28 cells of the measurement table.
    void ClearResultTableBoxes();

    // Opens a report and fills its parameters in order (values longer than 1000 characters are
    // cut); the launcher tells of a report that cannot be opened, and the answer is then empty.
    shared::OpenedReport OpenMainReport1(const QString& reportFile, const QStringList& values);

    // The alignment of the selected paragraphs, and the pressed state of its button.
    void SelectAlignLeft();
    void SelectAlignCenter();
    void SelectAlignRight();

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void ListInterpretations();
    void LoadInterpretation(const QString& code);
    void ClearTemplateEntry();
    void ShowTitle();
    InterpretationTemplate collectTemplate() const;

    void optDepartment_Click(int Index);
    void tabBuild_Click(int PreviousTab);
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdRefresh_Click();
    void txtSearch_KeyPress(int& KeyAscii);
    void txtSearch_Change();
    void txtSearch_KeyDown(int& KeyCode, int Shift);
    void grdTable_KeyDown(int& KeyCode, int Shift);
    void txtCode_GotFocus();
    void txtCode_LostFocus();
    void cmdSection_Click();
    void cmdRadio_Click();
    void cmdExam_Click();
    void txtExamID_KeyDown(int& KeyCode, int Shift);
    void cmdSaveExam_Click();
    void cmdExamDel_Click();
    void txtInterpretation_Change();
    void txtInterpretation_SelChange();
    void tbrFormatting_ButtonClick(ui::ToolbarButton& Button);
    void cmdSave_Click();
    void cmdCancel_Click();
    void cmdDelete_Click();
    void open_Click();
    void mnuSaveas_Click();
    void cmdPrint_Click();
    void Command1_Click();
    void cmdResultTable_Click();
    void cmdInsert_Click();
    void lblUpdate_Click();
    void lblCancelNoResult_Click();
    QList<ui::TextBox*> resultTableLabels();

    bool SearchChanged = false;
    // The table builder "&Insert Table" writes with, made when the window loads.
    std::unique_ptr<results::editor::clsRTFtable> m_tableBuilder;
};

} // namespace results::templates
