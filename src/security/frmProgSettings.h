#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace security {

namespace ui = platform::ui;

// "Access Settings": the program's access items (code, description, active or inactive). The
// grid lists the items a search text finds; a chosen row fills the edit area; "&Add" and
// "&Edit" open the edit area and "&Save" adds the item (code box "(NEW)" or not a number) or
// changes the item of that code, after a second log-in when the set-up asks for one. A search
// that finds nothing keeps the list; a failed search or save is shown and the window stays.
class frmProgSettings : public ui::Form {
public:
    frmProgSettings();

    ui::Shape Shape1{this, {0, 0, 7575, 615}};
    ui::Label lblTitle{this, "Add/ Edit Program Settings", {120, 150, 5055, 375}};
    ui::Label Label1{this, " Search Text : ", {120, 795, 1215, 255}};
    ui::TextBox txtSearchText{this, {1380, 750, 5415, 315}};
    ui::CommandButton cmdSearch{this, "...", {6855, 750, 495, 315}};
    ui::FlexGrid grdAccess{this, {120, 1185, 7230, 2895}};
    ui::Frame fmeProperties{this, "", {120, 4140, 7230, 1575}};
    ui::Label Label2{&fmeProperties, " Code : ", {120, 315, 1215, 255}};
    ui::TextBox txtCode{&fmeProperties, {1380, 270, 1335, 315}};
    ui::Label Label3{&fmeProperties, " Description :", {120, 705, 1215, 255}};
    ui::TextBox txtDescription{&fmeProperties, {1380, 660, 5655, 315}};
    ui::Label Label4{&fmeProperties, " Status : ", {120, 1095, 1215, 255}};
    ui::CheckBox chkStatus{&fmeProperties, "&Active", {1380, 1050, 1335, 315}};
    ui::CommandButton cmdAdd{this, "&Add", {2595, 5820, 1155, 375}};
    ui::CommandButton cmdEdit{this, "&Edit", {3795, 5820, 1155, 375}};
    ui::CommandButton cmdSave{this, "&Save", {4995, 5820, 1155, 375}};
    ui::CommandButton cmdClose{this, "&Close", {6195, 5820, 1155, 375}};

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void LoadGrid(const QString& searchText);
    void ChooseItem();
    void cmdSearch_Click();
    void grdAccess_Click();
    void grdAccess_KeyDown(int& KeyCode, int Shift);
    void grdAccess_KeyUp(int& KeyCode, int Shift);
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
    void cmdClose_Click();
    void OpenEditArea();
};

} // namespace security
