#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>

namespace security {

namespace ui = platform::ui;

// The set-up window's page of installation-wide settings ("Others"): this workstation's access
// flags, registered by "Save to database", and the feature switches, one value at a time. The
// window that holds the page places it and calls LoadAccess and LoadFeatureGrid when it opens.
//
//     security::WorkstationAccessTab tabOthers{ui::Place(&SSTab2, SSTab2.page(2))};
//     ... Form_Load: tabOthers.LoadAccess(); tabOthers.LoadFeatureGrid();
//
// The boxes show the flags the workstation runs with (a workstation without a row runs with
// every flag on). Registering stores the boxes and then gives the running program the same
// flags. A value is stored for the switch chosen in the grid; "Save" waits for a choice again
// after each save. Failures are shown; what the database holds is left as it was.
class WorkstationAccessTab {
public:
    explicit WorkstationAccessTab(ui::Place place);

    ui::Frame fraRegister;
    ui::CheckBox chkResultEntry;
    ui::CheckBox chkCharging;
    ui::CheckBox chkPrevResults;
    ui::CommandButton cmdRegister;
    ui::Frame fraFeatures;
    ui::FlexGrid grdFeatures;
    ui::Label lblCaption;
    ui::TextBox txtSet;
    ui::CommandButton cmdSaveFeature;

    // Ticks the boxes as this workstation's flags are stored.
    void LoadAccess();
    // Fills the grid with every feature switch.
    void LoadFeatureGrid();

private:
    void cmdRegister_Click();
    void grdFeatures_Click();
    void cmdSaveFeature_Click();

    int m_chosenSetting = -1; // the SettingID whose value the edit box holds; -1 none
};

} // namespace security
