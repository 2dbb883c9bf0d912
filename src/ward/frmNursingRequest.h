#pragma once

#include "HandOver.h"
#include "WardRequests.h"

#include <platform/controls/FlexGrid.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/PictureBox.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

#include <optional>

namespace ward {

namespace ui = platform::ui;

// The pending ward requests of the current department: the list (coloured by state, sorted by a
// click on a heading, narrowed by a patient's name), the details of the chosen row, and what is
// done with a request: handed over to a request window (a double-click, Enter in the list or
// "&Process"), refused, its credit memo recognised, its request form or the whole list printed.
// Every action works on the one row whose details the panel shows. Opened modally with nothing
// set; the list fills by itself only with the workstation's auto-load preference.
class frmNursingRequest : public ui::Form {
public:
    frmNursingRequest();

    // Paints the rows by state: STAT rows wholly in the STAT colour, the row header of a printed
    // request in the PRINTED colour, the data cells of an admitted patient in the CONFINED
    // colour (the later rule wins). The colours are the legend labels' back colours.
    void ChangeColorPrintedStatus();

    // The band, the department options and the search.
    ui::Shape Shape2{this, {0, 0, 13695, 1320}};
    ui::Label Label6{this, "Pending Requests", {120, 60, 5535, 495}};
    ui::Frame fraOptions{this, "", {120, 600, 13455, 615}};
    ui::ControlArray<ui::OptionButton> optDepartment{this};
    ui::PictureBox picSearch{&fraOptions, {8040, 60, 5295, 495}};
    ui::Label lblSearch{&picSearch, "Search Patient", {60, 120, 1215, 255}};
    ui::Shape Shape1{&picSearch, {1320, 45, 3315, 405}};
    ui::TextBox txtName{&picSearch, {1350, 90, 3255, 315}};
    ui::CommandButton cmdFind{&picSearch, "", {4740, 45, 495, 405}};

    ui::CommandButton cmdStop{this, "Loading Requests... ", {5460, 3600, 2775, 615}};
    ui::Label lblHint{
        this, "Double-click on the patient you want to process.", {120, 1380, 5535, 255}};
    ui::FlexGrid grdRequest{this, {120, 1680, 13455, 3870}};

    // The message a hand-over without a stated reason shows over the list.
    ui::Frame fraMsg{this, "", {3600, 2160, 6495, 2055}};
    ui::Label lblMsgTitle{
        &fraMsg, "Patients Diagnosis and Chief Complaints", {120, 180, 6255, 315}};
    ui::Label lblMsg{&fraMsg,
                     "No chief complaint or purpose of request is indicated.  Interpretations "
                     "can be entered only after this information is provided in the request.",
                     {120, 600, 6255, 735}};
    ui::CommandButton cmdOk{&fraMsg, "OK", {2640, 1500, 1215, 375}};

    // The legend and the commands.
    ui::Label lblPrinted{this, "", {7320, 1380, 375, 255}};
    ui::Label lblPrintedCaption{this, "PRINTED", {7755, 1380, 1095, 255}};
    ui::Label lblStat{this, "", {8880, 1380, 375, 255}};
    ui::Label lblStatCaption{this, "STAT", {9315, 1380, 735, 255}};
    ui::Label lblConfined{this, "", {10080, 1380, 375, 255}};
    ui::Label lblConfinedCaption{this, "CONFINED PATIENTS", {10515, 1380, 2055, 255}};
    ui::Frame fraCommands{this, "", {3660, 5760, 9915, 615}};
    ui::CommandButton cmdAccept{&fraCommands, "Recognize Credit Memo", {60, 90, 1575, 495}};
    ui::CommandButton cmdPrintPending{&fraCommands, "Print &List", {1695, 90, 1575, 495}};
    ui::CommandButton cmdPrint{&fraCommands, "&Print Requestform", {3330, 90, 1575, 495}};
    ui::CommandButton cmdCancelRequest{&fraCommands, "Ca&ncel Request", {4965, 90, 1575, 495}};
    ui::CommandButton cmdProcess{&fraCommands, "&Process", {6600, 90, 1575, 495}};
    ui::CommandButton cmdClose{&fraCommands, "&Close", {8235, 90, 1575, 495}};

    // The details of the chosen row.
    ui::Frame frmICD{this, "PATIENT INFORMATION", {120, 6420, 13455, 3765}};
    ui::Label lblPatientNameCaption{&frmICD, "Patient Name", {120, 300, 1575, 255}};
    ui::Label lblPatientName{&frmICD, "", {1740, 300, 5175, 255}};
    ui::Label lblAdmNoCaption{&frmICD, "Admission # ", {120, 645, 1575, 255}};
    ui::Label lblAdmNo{&frmICD, "", {1740, 645, 1695, 255}};
    ui::Label lblERNum{&frmICD, "", {3480, 645, 1695, 255}};
    ui::Label lblHospnumCaption{&frmICD, "Hospital # ", {120, 990, 1575, 255}};
    ui::Label lblHospnum{&frmICD, "", {1740, 990, 1695, 255}};
    ui::Label lblProcedureCaption{&frmICD, "Procedure", {120, 1335, 1575, 255}};
    ui::Label lblProcedure{&frmICD, "", {1740, 1335, 5175, 255}};
    ui::Label lblRoomCaption{&frmICD, "Room/Station", {120, 1680, 1575, 255}};
    ui::Label lblRoom{&frmICD, "", {1740, 1680, 5175, 255}};
    ui::Label lblRemarksCaption{&frmICD, "Request Rem.", {120, 2025, 1575, 255}};
    ui::Label lblRemarks{&frmICD, "", {1740, 2025, 5175, 255}};
    ui::Label lblReasonCaption{&frmICD, "Reason", {120, 2370, 1575, 255}};
    ui::Label lblReasonRequest{&frmICD, "", {1740, 2370, 5175, 255}};
    ui::Label lblChiefComplaintCaption{&frmICD, "Chief Complaint", {120, 2715, 1575, 255}};
    ui::Label lblChiefComplaint{&frmICD, "", {1740, 2715, 11535, 255}};
    ui::Label lblBriefHistoryCaption{&frmICD, "Brief History", {120, 3060, 1575, 255}};
    ui::Label lblBriefHistory{&frmICD, "", {1740, 3060, 11535, 555}};
    ui::Label lblRequestDateCaption{&frmICD, "Date Requested", {7080, 300, 1935, 255}};
    ui::TextBox txtRequestDate{&frmICD, {9060, 270, 1695, 315}};
    ui::Label lblBdateCaption{&frmICD, "Birthdate", {7080, 645, 1935, 255}};
    ui::TextBox txtBdate{&frmICD, {9060, 615, 1695, 315}};
    ui::Label lblAgeCaption{&frmICD, "Age", {10860, 645, 495, 255}};
    ui::Label lblAge{&frmICD, "", {11400, 645, 735, 255}};
    ui::Label lblGenderCaption{&frmICD, "Sex", {12180, 645, 495, 255}};
    ui::Label lblGender{&frmICD, "", {12720, 645, 615, 255}};
    ui::Label lblFileNumCaption{&frmICD, "Request/Accession #", {7080, 990, 1935, 255}};
    ui::Label lblFileNum{&frmICD, "", {9060, 990, 1695, 255}};
    ui::Label lblRequestNumCaption{&frmICD, "Reference #", {7080, 1335, 1935, 255}};
    ui::Label lblRequestNum{&frmICD, "", {9060, 1335, 1695, 255}};
    ui::Label lblItemID{&frmICD, "", {10860, 1335, 1215, 255}};
    ui::Label lblClassificationCaption{&frmICD, "Classification", {7080, 1680, 1935, 255}};
    ui::TextBox txtPxClassification{&frmICD, {9060, 1650, 1695, 315}};

protected:
    void Form_Load() override;
    void Form_Resize() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_Unload(int& Cancel) override;

private:
    // Opening steps: the activity log, the colours, the department options, the auto-load.
    void openingSteps();
    void paintColorScheme();
    // (Re)loads the list of the current department for the name typed; the panel empties.
    void LoadPendingRequests();
    void clearList();
    void setColumnWidths();
    void paintCells(int row, int firstCol, ui::OleColor color);
    void SortRequestList(int col);

    // The row choice: the panel shows the row and it becomes the row every action reads.
    void chooseRow(int row);
    void clearDetails();
    RequestRow rowValues(int row) const;

    void cmdFind_Click();
    void cmdClose_Click();
    void cmdOk_Click();
    void grdRequest_KeyDown(int& KeyCode, int Shift);
    void grdRequest_KeyUp(int& KeyCode, int Shift);
    void grdRequest_MouseUp(int Button, int Shift, double X, double Y);
    void optDepartment_Click(int Index);
    void txtName_KeyPress(int& KeyAscii);
    void txtName_GotFocus();
    void txtName_LostFocus();

    // Refusal, credit memo and printing (frmNursingRequestActions.cpp).
    void cmdCancelRequest_Click();
    void cmdAccept_Click();
    void cmdPrint_Click();
    void cmdPrintPending_Click();
    void PrintNurseRequestForm(const QString& requestNum);

    // The hand-over (frmNursingRequestHandOver.cpp).
    void grdRequest_DblClick();
    void OpenInPatientRequest(const HandOver& h);
    void OpenOutPatientRequest(const HandOver& h);
    void showReasonMessage();

    // The row the panel shows; empty when none is chosen.
    std::optional<RequestRow> m_chosen;
};

} // namespace ward
