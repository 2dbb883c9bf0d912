#pragma once

#include "ConsignmentLists.h"

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>

#include <QString>

namespace films {

namespace ui = platform::ui;

// The window of one consignment list: the item code and a second text typed above the list.
// "ADD ITEM" adds the typed item unless its code is listed already, with the second log-in
// when the set-up asks for it; a list that keeps who added an item keeps the employee that
// log-in confirmed (the logged-in user without one).
class ConsignmentWindow : public ui::Form {
public:
    ui::Label Label1{this, "Item Code:", {120, 165, 1095, 255}};
    ui::TextBox Text1{this, {1260, 120, 2055, 315}};
    ui::Label Label2{this, "", {120, 525, 1095, 255}};
    ui::TextBox Text2{this, {1260, 480, 4455, 315}};
    ui::CommandButton cmdSave{this, "ADD ITEM", {5820, 465, 1455, 375}};
    ui::Label Label3{this, "Inventory Consignment List:", {120, 960, 3015, 255}};
    ui::FlexGrid grdDetails{this, {120, 1260, 9255, 3975}};

protected:
    // What tells one list's window from the other's.
    struct Kind {
        ConsignmentList list;
        const char* caption;
        const char* secondLabel;
        int listColumns;   // the list's columns given a width (2100, then 3500 each)
        bool emptiesBoxes; // the boxes are emptied after an item is added
    };
    explicit ConsignmentWindow(const Kind& kind);

    void Form_Load() override;
    // The user stored with an item added by `actingEmployee`; empty for none.
    virtual QString userOfNewItem(const QString& actingEmployee) const = 0;

private:
    void LoadConsignmentList();
    void cmdSave_Click();

    Kind m_kind;
};

} // namespace films
