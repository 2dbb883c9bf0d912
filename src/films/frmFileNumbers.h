#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/ComboBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace films {

namespace ui = platform::ui;

// "File Numbers Used": the film file numbers the current department issued, with the last one.
// "Recent Issuance" and "Sorted by File Number" list at once; the two searches list on Enter in
// the search box (typed in upper case), by the beginning of the file number or of the patient's
// last name. The list reads its rows a page at a time.
class frmFileNumbers : public ui::Form {
public:
    frmFileNumbers();

    ui::Shape Shape2{this, {0, 0, 8895, 495}};
    ui::Label Label6{this, "File Numbers Used     ", {120, 90, 8655, 315}};
    ui::Frame fraSelect{this, "", {120, 600, 8655, 735}};
    ui::Label lblDisplay{&fraSelect, "Display Type:", {120, 300, 1095, 255}};
    ui::ComboBox cmbDisplay{&fraSelect, {1260, 255, 2535, 315}, ui::vbComboDropdownList};
    ui::Label lblSearch{&fraSelect, "Search:", {4020, 300, 735, 255}};
    ui::TextBox txtSearch{&fraSelect, {4800, 255, 3615, 315}};
    ui::Frame fraList{this, "", {120, 1440, 8655, 4815}};
    ui::FlexGrid grdTable{&fraList, {120, 240, 8415, 4455}};
    ui::Label lblLastCaption{this, "Last Number Used:", {120, 6420, 1575, 255}};
    ui::Label lblLastNumber{this, "00-000000", {1740, 6420, 2055, 255}};
    ui::CommandButton cmdClose{this, "&Close", {7560, 6360, 1215, 375}};

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void ListFileNumbers();
    void cmbDisplay_Click();
    void txtSearch_KeyPress(int& KeyAscii);
};

} // namespace films
