#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>

namespace scheduling {

namespace ui = platform::ui;

// "Search Standard Operating Procedure": the department's procedure documents whose title or
// code begins with the typed text, following each typed character; "&Select" shows one in the
// details window. Shown modally by the request windows' "View/Print SOP"; nothing is passed.
class frmSOP : public ui::Form {
public:
    frmSOP();

    // Reloads the list from the search box.
    void Load_SOP();

    enum Column { colTitle = 1, colCode, colNumber, colDescription, colDepartment };

    ui::Label lblSearch{this, "Search", {120, 180, 855, 255}};
    ui::TextBox txtSearch{this, {1020, 120, 7215, 315}};
    ui::FlexGrid grid1{this, {120, 540, 8115, 4095}};
    ui::CommandButton cmdSelect{this, "&Select", {5640, 4740, 1215, 375}};
    ui::CommandButton cmdClose{this, "&Close", {7020, 4740, 1215, 375}};

protected:
    void Form_Load() override;

private:
    void txtSearch_KeyDown(int& KeyCode, int Shift);
    void cmdSelect_Click();
    void cmdClose_Click();
    void InitGrid();
};

} // namespace scheduling
