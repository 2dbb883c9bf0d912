#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>

namespace films {

namespace ui = platform::ui;

// "Inventory Add Consignment": the general consignment list of the inventory reports (item code
// and description). "ADD ITEM" adds the typed item unless its code is listed already; the typed
// texts stay.
class frmInvConsign : public ui::Form {
public:
    frmInvConsign();

    ui::Label Label1{this, "Item Code:", {120, 165, 1095, 255}};
    ui::TextBox Text1{this, {1260, 120, 2055, 315}};
    ui::Label Label2{this, "Description:", {120, 525, 1095, 255}};
    ui::TextBox Text2{this, {1260, 480, 4455, 315}};
    ui::CommandButton cmdSave{this, "ADD ITEM", {5820, 465, 1455, 375}};
    ui::Label Label3{this, "Inventory Consignment List:", {120, 960, 3015, 255}};
    ui::FlexGrid grdDetails{this, {120, 1260, 9255, 3975}};

protected:
    void Form_Load() override;

private:
    void LoadConsignmentList();
    void cmdSave_Click();
};

} // namespace films
