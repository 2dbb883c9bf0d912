#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace billing::cashier {

namespace ui = platform::ui;

// "Paid Assessment": the current department's assessments the cashier has been paid for, found
// by a search text, and "Process", which brings the paid items of the chosen receipt back into
// the assessment window.
class frmCashCommunication : public ui::Form {
public:
    frmCashCommunication();

    // The receipt number "Process" last took; empty when the window opens.
    QString OrNumber() const { return m_orNumber; }
    void LoadPaidAssessments(const QString& searchText);
    void InitListingGrid();

    ui::Shape shpBand{this, {0, 0, 10215, 615}};
    ui::Label lblHeading{this, "Paid Cash Assessment", {240, 150, 6000, 375}};
    ui::Frame fraSearch{this, "Search Patient", {120, 720, 9975, 735}};
    ui::TextBox txtSearch{&fraSearch, {120, 300, 8535, 315}};
    ui::CommandButton cmdSearch{&fraSearch, "...", {8760, 270, 495, 375}};
    ui::Frame fraListing{this, "Listing", {120, 1560, 9975, 4575}};
    ui::FlexGrid grdListing{&fraListing, {120, 240, 9735, 4215}};
    ui::CommandButton cmdProcess{this, "&Process", {7560, 6240, 1215, 405}};
    ui::CommandButton cmdClose{this, "&Close", {8880, 6240, 1215, 405}};

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void txtSearch_KeyPress(int& KeyAscii);
    void cmdProcess_Click();
    void cmdClose_Click();

    QString m_orNumber;
};

} // namespace billing::cashier
