#pragma once

#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>

#include <vector>

namespace results::editor {

namespace ui = platform::ui;

// "Create Table": the rows, columns, one column width (in tens of twips) and the centring of a
// table to insert. The caller shows the default instance modally and reads TableCancelled,
// then, when it is false, the other answers; they stay until the next showing. The counts are
// held to 1..22 when a box is left and again on OK, and the widths are kept for every column.
class frmTables : public ui::Form {
public:
    frmTables();

    int TableRows = 0;
    int TableColumns = 0;
    // Widths in twips of columns 1 to TableColumns (index 0 is column 1).
    std::vector<double> TableColumnWidths;
    bool TableCancelled = true;
    bool TableCentered = false;

    ui::Frame Frame1{this, "Set Table Dimensions (inches)", {120, 120, 3375, 1575}};
    ui::Label Label1{&Frame1, "&Rows:", {120, 300, 1335, 255}};
    ui::TextBox txtRows{&Frame1, {1560, 270, 1095, 315}};
    ui::Label Label2{&Frame1, "Co&lumns:", {120, 705, 1335, 255}};
    ui::TextBox txtCol{&Frame1, {1560, 675, 1095, 315}};
    ui::Label Label3{&Frame1, "Column &Width:", {120, 1110, 1335, 255}};
    ui::TextBox txtWidth{&Frame1, {1560, 1080, 1095, 315}};
    ui::CheckBox chkCenter{this, "&Center table", {120, 1800, 2175, 255}};
    ui::CommandButton cmdOkay{this, "&OK", {3660, 180, 1215, 375}};
    ui::CommandButton cmdCancel{this, "Cancel", {3660, 660, 1215, 375}};
    ui::CommandButton cmdSetWidth{this, "&Set Width", {3660, 1140, 1215, 375}};

protected:
    void Form_Load() override;

private:
    void selectAll(ui::TextBox& box);
    void numbersOnly(int& KeyAscii);
    // The range check of a count box: false (message shown, box reset) when out of range.
    bool countInRange(ui::TextBox& box);
    void txtCount_Validate(ui::TextBox& box, bool& Cancel);
    void txtWidth_LostFocus();
    void cmdOkay_Click();
    void cmdCancel_Click();
};

} // namespace results::editor
