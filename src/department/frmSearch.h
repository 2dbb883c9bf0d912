#pragma once

#include "PickListQuery.h"

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace department {

namespace ui = platform::ui;

// "Search List", the one pick list of the look-ups: the caller sets SearchCaption, Query and
// Criteria (the first search text), shows the default instance modally and, when Valid, reads
// ResultCode, the text of the list's second column of the chosen row. The list runs again on
// every changed keystroke in the search box; typed letters become capitals. Each showing starts
// with Valid false, so a window closed by its close box never hands back an earlier choice; a
// list query that fails is shown and the previous list stays.
//
// Look-ups open it through lookUpCode (CodeLookup.h) rather than by hand.
class frmSearch : public ui::Form {
public:
    frmSearch();

    QString SearchCaption;
    PickListQuery Query;
    QString Criteria;
    QString ResultCode;
    bool Valid = false;

    ui::Shape Shape2{this, {0, 0, 6975, 855}};
    ui::Label lblSTitle{this, "", {120, 90, 6735, 375}};
    ui::Label lblHospital{this, "", {120, 480, 6735, 285}};
    ui::TextBox txtSearchStr{this, {120, 990, 6735, 315}};
    ui::Frame fraList{this, "Records List", {120, 1380, 6735, 4095}};
    ui::FlexGrid grdDispWindow{&fraList, {120, 240, 6495, 3735}};
    ui::Label Label1{this, "Total Records:", {120, 5640, 1215, 255}};
    ui::Label lblTotal{this, "0", {1380, 5640, 1215, 255}};
    ui::CommandButton cmdSelect{this, "&Select", {4320, 5580, 1215, 375}};
    ui::CommandButton cmdCancel{this, "&Cancel", {5640, 5580, 1215, 375}};

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void RunListQuery();
    void showCurrentRowText();
    void txtSearchStr_GotFocus();
    void txtSearchStr_KeyDown(int& KeyCode, int Shift);
    void txtSearchStr_KeyPress(int& KeyAscii);
    void txtSearchStr_Change();
    void grdDispWindow_RowColChange();
    void grdDispWindow_DblClick();
    void cmdSelect_Click();
    void cmdCancel_Click();

    bool m_typing = false;  // a key in the search box is waiting for its change
    bool m_listing = false; // the list is being bound: its moves are not the person's
};

} // namespace department
