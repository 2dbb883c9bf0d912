#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>

namespace patients {

namespace ui = platform::ui;

// "List of Cash Patient", the first step of charging a paid cash request: the paid items of the
// current department's group, one row per item, narrowed by a search text (letters typed become
// capitals). A double-click or Enter on a row hands its patient name and receipt number to the
// cash patient listing, closes this list and shows the listing. A list that cannot be read is
// told and the window stays open.
class frmCashList : public ui::Form {
public:
    frmCashList();

    ui::Label lblInstruction{
        this, "Double-click on the patient you want to process.", {120, 120, 6135, 255}};
    ui::TextBox txtSearch{this, {120, 480, 5415, 315}};
    ui::CommandButton cmdSearch{this, "...", {5640, 480, 615, 315}};
    ui::FlexGrid grdResult{this, {120, 900, 10695, 5175}};
    ui::CommandButton cmdClose{this, "&Close", {9600, 6240, 1215, 375}};

    // The paid items of the group that the text finds (all of them for an empty text); a read
    // that fails throws.
    void ShowList(const QString& text);

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void setHeadings();
    void txtSearch_KeyPress(int& KeyAscii);
    void txtSearch_KeyDown(int& KeyCode, int Shift);
    void cmdSearch_Click();
    void HandOver();
};

} // namespace patients
