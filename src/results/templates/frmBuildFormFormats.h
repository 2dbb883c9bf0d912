#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace results::templates {

namespace ui = platform::ui;

// "BUILD FILE: Result Form Formats": gives one exam of the department its result form format,
// and keeps the list of formats (add, edit, activate) in the panel "Format Exam Result". An
// exam's format is saved only with the exam chosen and a format that is one of the
// department's active formats; an empty format, once the user agrees, removes the exam's
// format. A format code is unique across departments and a taken one is refused.
class frmBuildFormFormats : public ui::Form {
public:
    frmBuildFormFormats();

    ui::Shape Shape1{this, {0, 0, 7335, 420}};
    ui::Label Label6{this, "Exam Form Formats", {120, 60, 7095, 315}};
    ui::Frame fraSearchExam{this, "Search Exam", {120, 480, 7095, 735}};
    ui::TextBox txtExamID{&fraSearchExam, {120, 300, 1215, 315}};
    ui::CommandButton cmdSearch{&fraSearchExam, "...", {1380, 300, 375, 315}};
    ui::TextBox txtExam{&fraSearchExam, {1800, 300, 5175, 315}};
    ui::Frame fraFormat{this, "Format Exam Result", {120, 1320, 7095, 1455}};
    ui::TextBox txtFormatID{&fraFormat, {120, 300, 1215, 315}};
    ui::CommandButton cmdFormat{&fraFormat, "...", {1380, 300, 375, 315}};
    ui::TextBox txtFormat{&fraFormat, {1800, 300, 5175, 315}};
    ui::CommandButton cmdView{&fraFormat, "&New Format", {120, 840, 1455, 435}};
    ui::CommandButton cmdSave{&fraFormat, "&Save", {4200, 840, 1335, 435}};
    ui::CommandButton cmdClose{&fraFormat, "&Close", {5640, 840, 1335, 435}};
    // What a format does to the exam, said where it is chosen.
    ui::Label lblFormatNote{this, "", {120, 2835, 7095, 435}};

    ui::Frame fmeAdd{this, "Format Exam Result", {30, 480, 7245, 3285}};
    ui::FlexGrid grdExam{&fmeAdd, {120, 240, 4095, 2895}};
    ui::Frame fraAddFormat{&fmeAdd, "", {4320, 180, 2805, 1335}};
    ui::Label lblNewFormatID{&fraAddFormat, " Code    :", {60, 240, 735, 255}};
    ui::TextBox txtNewFormatID{&fraAddFormat, {840, 210, 1815, 315}};
    ui::Label lblNewFormat{&fraAddFormat, " Format :", {60, 600, 735, 255}};
    ui::TextBox txtNewFormat{&fraAddFormat, {840, 570, 1815, 315}};
    ui::CheckBox chkActive{&fraAddFormat, "&Active", {840, 960, 1215, 255}};
    ui::CommandButton cmdAdd{&fmeAdd, "&Add", {4320, 1620, 1335, 375}};
    ui::CommandButton cmdSave2{&fmeAdd, "S&ave", {5760, 1620, 1335, 375}};
    ui::CommandButton cmdCancel{&fmeAdd, "Canc&el", {5760, 2100, 1335, 375}};
    ui::CommandButton cmdUpdate{&fmeAdd, "&Update", {4320, 2100, 1335, 375}};

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_KeyDown(int& KeyCode, int Shift) override;

private:
    bool FindExam(const QString& searchText);
    void ListFormats();
    void ResetFormatPanel();
    void findExamAndFormat(bool byEnter);
    void chooseFormat();
    void cmdSave_Click();
    void cmdAdd_Click();
    void grdExam_Click();
    void cmdSave2_Click();
    void cmdUpdate_Click();
    void cmdCancel_Click();

    // The exam the last search found; both empty until one is found.
    QString m_examCode;
    QString m_examName;
};

} // namespace results::templates
