#pragma once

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

namespace films {

namespace ui = platform::ui;

// "Films Build File": the films of the current department's group type. "Add" offers the next
// free code, "Save" adds the film (digits for its code, a description, a code the group type
// does not have yet); a click on a listed film opens it for a new description or active flag,
// which "Update" stores with an audit row. With unified sections the user's departments are
// options, and choosing one makes it the current department of the whole program.
class frmBuildFilms : public ui::Form {
public:
    frmBuildFilms();

    // The user's departments, positions 1 to 20 of the department list.

    ui::Shape Shape1{this, {0, 0, 6615, 495}};
    ui::Label lblTitle{this, "Films Build File", {120, 90, 6375, 315}};
    ui::ControlArray<ui::OptionButton> optDepartment{this};
    ui::Frame fraList{this, "List of Films", {120, 1260, 6375, 3015}};
    ui::FlexGrid grdList{&fraList, {120, 240, 6135, 2655}};
    ui::Frame fraEntry{this, "Data Entry", {120, 4380, 4695, 1455}};
    ui::Label lblCode{&fraEntry, " Code          :", {120, 285, 1095, 255}};
    ui::TextBox txtCode{&fraEntry, {1260, 240, 1095, 315}};
    ui::Label lblDescription{&fraEntry, " Description :", {120, 645, 1095, 255}};
    ui::TextBox txtDescription{&fraEntry, {1260, 600, 3255, 315}};
    ui::Label lblActive{&fraEntry, " Active         :", {120, 1005, 1095, 255}};
    ui::CheckBox chkActive{&fraEntry, "&Active", {1260, 990, 1215, 255}};
    ui::CommandButton cmdAdd{this, "Add", {4980, 4440, 1515, 375}};
    ui::CommandButton cmdSave{this, "Save", {4980, 4860, 1515, 375}};
    ui::CommandButton cmdUpdate{this, "Update", {4980, 5280, 1515, 375}};
    ui::CommandButton cmdClose{this, "Close", {4980, 5940, 1515, 375}};

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void OpenFilms();
    void LoadList();
    void ResetEntry();
    void optDepartment_Click(int Index);
    void grdList_Click();
    void cmdAdd_Click();
    void txtCode_LostFocus();
    void cmdSave_Click();
    void cmdUpdate_Click();
    void cmdClose_Click();
    void entryKeyPress(int& KeyAscii);
    int currentGtype() const;
};

} // namespace films
