/*
 * Declares the walk-in master file window as a form whose controls are all members, built in
 * declaration order. A title band sits at the top, and below it a two-page tab. The search page
 * holds the search fields, a result grid and Edit. The edit page holds the name, birth date, age,
 * sex, civil status and address fields and Save. The Close button sits on the form below the tab.
 */
#pragma once

#include <platform/controls/DTPicker.h>
#include <platform/controls/FlexGrid.h>
#include <platform/controls/SSTab.h>
#include <platform/ui/ComboBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace patients {

namespace ui = platform::ui;

// The walk-in master file: finds walk-ins by last name or number and corrects their names,
// birth date, age, sex, civil status and address. The walk-in number itself is never changed.
class frmWalkInUpdate : public ui::Form {
public:
    frmWalkInUpdate();

    // Rects read left, top, width, height. The band is 615 high, so lblTitle (top 150, height 375)
    // ends at 525, inside it.
    ui::Shape Shape1{this, {0, 0, 9375, 615}};
    ui::Label lblTitle{this, "Walk-In Master File", {120, 150, 9135, 375}};
    // The 2 matches the two pages, page(0) and page(1), that the controls below are placed on. The
    // tab runs from top 735 down to 6030.
    ui::SSTab ssWalkIn{this, {120, 735, 9135, 5295}, 2};

    // Search tab.
    ui::Label lblSearchBy{
        ui::Place(&ssWalkIn, ssWalkIn.page(0)), "Search by", {240, 240, 1095, 255}};
    ui::ComboBox cmbSearchBy{ui::Place(&ssWalkIn, ssWalkIn.page(0)), {1380, 180, 1935, 315}, 2};
    ui::TextBox txtSearch{ui::Place(&ssWalkIn, ssWalkIn.page(0)), {3435, 180, 5415, 315}};
    ui::Frame fraList{
        ui::Place(&ssWalkIn, ssWalkIn.page(0)), "Search List", {240, 615, 8610, 3735}};
    // Placed on fraList rather than on a tab page, so its rect is relative to the frame. fraList
    // must stay declared above it, because members are built in declaration order.
    ui::FlexGrid grdTable{&fraList, {120, 240, 8370, 3375}};
    // Shares its spot (7695, 4440) with cmdSave on page 1, so each page shows its action button in
    // the same place.
    ui::CommandButton cmdEdit{
        ui::Place(&ssWalkIn, ssWalkIn.page(0)), "&Edit", {7695, 4440, 1155, 375}};

    // Edit tab.
    ui::Label lblHospNum{
        ui::Place(&ssWalkIn, ssWalkIn.page(1)), "Hospital #", {240, 240, 1455, 255}};
    ui::TextBox txtHospNum{ui::Place(&ssWalkIn, ssWalkIn.page(1)), {1800, 180, 1935, 315}};
    ui::Label lblLastName{
        ui::Place(&ssWalkIn, ssWalkIn.page(1)), "Last Name", {240, 660, 1455, 255}};
    ui::TextBox txtLastName{ui::Place(&ssWalkIn, ssWalkIn.page(1)), {1800, 600, 3135, 315}};
    ui::Label lblFirstName{
        ui::Place(&ssWalkIn, ssWalkIn.page(1)), "First Name", {240, 1080, 1455, 255}};
    ui::TextBox txtFirstName{ui::Place(&ssWalkIn, ssWalkIn.page(1)), {1800, 1020, 3135, 315}};
    ui::Label lblMiddleName{
        ui::Place(&ssWalkIn, ssWalkIn.page(1)), "Middle Name", {240, 1500, 1455, 255}};
    ui::TextBox txtMiddleName{ui::Place(&ssWalkIn, ssWalkIn.page(1)), {1800, 1440, 3135, 315}};
    ui::Label lblBirthDate{
        ui::Place(&ssWalkIn, ssWalkIn.page(1)), "Birth Date:", {240, 1920, 1455, 255}};
    ui::DTPicker dtpBirthDate{ui::Place(&ssWalkIn, ssWalkIn.page(1)), {1800, 1860, 1935, 315}};
    ui::Label lblAge{ui::Place(&ssWalkIn, ssWalkIn.page(1)), "Age", {3900, 1920, 495, 255}};
    ui::TextBox txtAge{ui::Place(&ssWalkIn, ssWalkIn.page(1)), {4440, 1860, 495, 315}};
    ui::Label lblSex{ui::Place(&ssWalkIn, ssWalkIn.page(1)), "Sex:", {5235, 660, 1095, 255}};
    ui::ComboBox cmbSex{ui::Place(&ssWalkIn, ssWalkIn.page(1)), {6435, 600, 2415, 315}, 2};
    ui::Label lblCivil{
        ui::Place(&ssWalkIn, ssWalkIn.page(1)), "Civil Status", {5235, 1080, 1095, 255}};
    ui::ComboBox cmbCivil{ui::Place(&ssWalkIn, ssWalkIn.page(1)), {6435, 1020, 2415, 315}, 2};
    ui::Frame fraAddress{
        ui::Place(&ssWalkIn, ssWalkIn.page(1)), "Address", {240, 2400, 8610, 1935}};
    ui::Label lblAddress1{&fraAddress, "House # / Street", {120, 300, 1575, 255}};
    ui::TextBox txtAddress1{&fraAddress, {1800, 240, 6615, 315}};
    ui::Label lblAddress2{&fraAddress, "Barangay", {120, 720, 1575, 255}};
    ui::TextBox txtAddress2{&fraAddress, {1800, 660, 6615, 315}};
    ui::Label lblAddress3{&fraAddress, "Town /  Province", {120, 1140, 1575, 255}};
    ui::TextBox txtAddress3{&fraAddress, {1800, 1080, 4455, 315}};
    // The zip box and the 450-wide button share the Town / Province row. The box ends at 6360 +
    // 1575 = 7935, and the button starts just past it at 7965.
    ui::TextBox txtZipCode{&fraAddress, {6360, 1080, 1575, 315}};
    ui::CommandButton cmdZipCode{&fraAddress, "...", {7965, 1080, 450, 315}};
    ui::CommandButton cmdSave{
        ui::Place(&ssWalkIn, ssWalkIn.page(1)), "&Save", {7695, 4440, 1155, 375}};

    // Placed on the form itself at top 6150, below the tab's bottom edge at 6030, so it stays
    // visible on both pages.
    ui::CommandButton cmdClose{this, "&Close", {8100, 6150, 1155, 375}};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    void Search();
    void LoadWalkIn(const QString& number);
    void ClearWalkInFields();
    bool EntriesAreValid();
    void txtSearch_KeyPress(int& KeyAscii);
    // Unlike KeyPress above, which gets a character code it can change through the reference,
    // KeyDown gets the key code and the Shift state.
    void txtSearch_KeyDown(int& KeyCode, int Shift);
    void grdTable_DblClick();
    void cmdEdit_Click();
    void dtpBirthDate_LostFocus();
    void editBox_KeyPress(int& KeyAscii);
    void upperBox_KeyPress(int& KeyAscii);
    void txtZipCode_KeyPress(int& KeyAscii);
    void cmdZipCode_Click();
    // The address picked from the list opened on `text`: its code and "town, province" shown.
    void pickAddress(const QString& text);
    void cmdSave_Click();
    void cmdClose_Click();
};

} // namespace patients
