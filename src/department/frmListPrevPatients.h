#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace department {

namespace ui = platform::ui;

// The current department's earlier patients that match a text, to pick one when a number typed
// elsewhere found nobody. The caller sets Patient_Type ("I" in-patients, else out-patients and
// cash patients), POption and SearchString, shows the window modally and reads Idnumber: the
// chosen patient's ID number, empty when none was chosen. The first search runs as the window
// opens; a search that finds nobody keeps the list, one that fails is shown and the window stays.
class frmListPrevPatients : public ui::Form {
public:
    frmListPrevPatients();

    QString Patient_Type;
    qint16 POption = 0;
    QString SearchString;
    QString Idnumber;

    // Runs one search into the list.
    void Load_Patient(const QString& patientType, const QString& option, const QString& searchText);
    // The empty list with its headings.
    void Init_Table();

    ui::Shape Shape2{this, {0, 0, 8505, 735}};
    ui::Label Label1{this, "Search List : ", {120, 240, 1335, 255}};
    ui::TextBox txtTextSearch{this, {1500, 195, 4815, 315}};
    ui::CommandButton tlbbtnSearch{this, "Search Patient", {6435, 165, 1935, 375}};
    ui::Frame fraList{this, "", {120, 855, 8265, 4335}};
    ui::FlexGrid gridList{&fraList, {120, 240, 8025, 3975}};
    ui::CommandButton cmdSelect{this, "&Select", {5955, 5310, 1155, 375}};
    ui::CommandButton cmdCancel{this, "&Cancel", {7230, 5310, 1155, 375}};

protected:
    void Form_Load() override;

private:
    void tlbbtnSearch_Click();
    void txtTextSearch_KeyPress(int& KeyAscii);
    void txtTextSearch_KeyDown(int& KeyCode, int Shift);
    void gridList_DblClick();
    void cmdSelect_Click();
    void cmdCancel_Click();
};

} // namespace department
