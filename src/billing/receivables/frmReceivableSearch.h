#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/ui/ComboBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

namespace billing::receivables {

namespace ui = platform::ui;

// The billed-patient search, the door to the company receivables: the visits billed to a
// company account whose patient's name (or visit number) begins with the typed text, listed as
// DEDUVUROZ..spGlobal_BilledPatients gives them. "&Select" or a double-click writes the chosen
// patient's header into the receivable charge entry and shows it modally; the search stays open
// for the next patient. Opened by the main window's "&Receivable Entry" under the rights.
class frmReceivableSearch : public ui::Form {
public:
    frmReceivableSearch();

    // The list of the search text; a read that fails is told and the list emptied.
    void SearchBilledPatients();
    // Opens the entry window with the patient of list row `row`; a row without a patient (the
    // empty list's row) opens nothing.
    void SelectBilledPatient(int row);

    ui::Shape Shape2{this, {0, 0, 10815, 495}};
    ui::Label Label6{this, "Patient List", {120, 60, 6255, 375}};
    ui::Frame fraSearch{this, "", {120, 600, 10575, 615}};
    ui::Label lblSearchBy{&fraSearch, "Search by", {120, 240, 855, 255}};
    ui::ComboBox cmbSearch{&fraSearch, {1020, 210, 1815, 315}, 2};
    ui::TextBox txtSearch{&fraSearch, {2940, 210, 7515, 315}};
    ui::Frame fraList{this, "Patient List", {120, 1260, 10575, 4935}};
    ui::FlexGrid grdTable{&fraList, {90, 240, 10395, 4575}};
    ui::CommandButton cmdSelect{this, "&Select", {8280, 6300, 1215, 375}};
    ui::CommandButton cmdClose{this, "&Close", {9540, 6300, 1155, 375}};

protected:
    void Form_Load() override;
    void Form_Activate() override;

private:
    void InitBilledPatientList();
    void txtSearch_KeyPress(int& KeyAscii);
    void txtSearch_KeyDown(int& KeyCode, int Shift);
};

} // namespace billing::receivables
