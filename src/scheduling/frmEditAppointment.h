#pragma once

#include <platform/controls/ListView.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>

namespace scheduling {

namespace ui = platform::ui;

// " List" ("List of Appointment"): the current department's due appointments, as the main
// window's "Appoint- ments" shows them. "Present" marks the selected patient come and closes the
// list; "Revoke" revokes the selected appointment (after the second log-in when the set-up asks
// for it) and lists again. Shown modally.
class frmEditAppointment : public ui::Form {
public:
    frmEditAppointment();

    // Loads the department's due appointments.
    void Get_Appointment();

    ui::Shape Shape1{this, {0, 0, 12660, 615}};
    ui::Label lblTitle{this, "List of Appointment", {120, 120, 6000, 375}};
    ui::ListView lstAppointment{this, {120, 720, 12375, 4695}};
    ui::CommandButton cmdPresent{this, "Present", {8520, 5520, 1215, 435}};
    ui::CommandButton cmdRevoke{this, "Revoke", {9900, 5520, 1215, 435}};
    ui::CommandButton cmdCancel{this, "Cancel", {11280, 5520, 1215, 435}};

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void cmdPresent_Click();
    void cmdRevoke_Click();
    void cmdCancel_Click();
    void lstAppointment_ColumnClick(int column);
    // The selected appointment's number; empty when none is selected.
    QString selectedNumber();
};

} // namespace scheduling
