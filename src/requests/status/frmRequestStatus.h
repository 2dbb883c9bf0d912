/*
 * Declares the request status window as one Form whose controls are members, each built at its
 * declaration with its parent control; members are built in declaration order, so a container must
 * be declared before the controls it holds. The window's handlers work through the members here.
 * SelRefNum and SelItemCode carry the row last clicked or keyed, PrintRefNum holds the reference
 * number of the last print, and each panel keeps a PanelLine of the row it was opened for. The
 * static site test decides which columns the list asks for and what a double click does.
 */
#pragma once

#include <platform/controls/DTPicker.h>
#include <platform/controls/FlexGrid.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/Menu.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

#include <QString>

#include <optional>

namespace requests::status {

namespace ui = platform::ui;

// "Request Status": the current department's requests of a date range, narrowed by the
// beginning of a last name, each row in the colour of its status. Shown modally by the main
// window; nothing is passed in or read back.
class frmRequestStatus : public ui::Form {
public:
    // Lays out and wires the window; loading waits for Form_Load.
    frmRequestStatus();

    // Full-width band behind the search fields; Form_Resize stretches it to the window, and its
    // height bounds where the header and bottom bar may go.
    ui::Frame fraBGSearchFields{this, "", {0, 0, 15360, 1935}};
    // Centred in the band by Form_Resize when narrower than the window.
    ui::Frame fraSearchFields{&fraBGSearchFields, "", {1260, 60, 12855, 1815}};
    // Department option buttons made by createDepartmentButtons in the constructor; a click
    // chooses the button's Tag as department.
    ui::ControlArray<ui::OptionButton> optDepartment{this};
    ui::Frame Frame2{&fraSearchFields, "", {120, 780, 12615, 975}};
    // Disabled as a whole while All Dates is ticked.
    ui::Frame Frame3{&Frame2, "Date Range", {120, 120, 3855, 735}};
    ui::DTPicker dtStartDate{&Frame3, {120, 300, 1575, 315}};
    ui::Label lblTo{&Frame3, "to", {1800, 330, 255, 255}};
    ui::DTPicker DTEndDate{&Frame3, {2160, 300, 1575, 315}};
    ui::Label lblSearch{&Frame2, "Search Patient", {4080, 150, 1815, 255}};
    // Typed text is upper-cased and sent as the last-name filter; Enter runs the search.
    ui::TextBox txtSearch{&Frame2, {4080, 420, 3735, 315}};
    // Runs the search; LoadStatusList disables it while a list loads and uses that as its busy
    // flag.
    ui::CommandButton Command1{&Frame2, "Search", {7920, 360, 1095, 435}};
    ui::CommandButton CmdToday{&Frame2, "TODAY", {9120, 360, 1095, 435}};
    ui::CommandButton cmdYesterday{&Frame2, "YESTERDAY", {10320, 360, 1215, 435}};
    // Its state is saved in the settings on each click and restored by Form_Load.
    ui::CheckBox chkAllDates{&Frame2, "All Dates", {11640, 420, 975, 255}};
    // Row 0 is the fixed header and data rows start at 1; filled from the status-list recordset
    // and tinted by status.
    ui::FlexGrid grdRequest{this, {240, 2040, 14775, 4815}};
    // The patient of the selected row, and the row's actions.
    ui::Frame frmICD{this, "", {240, 6900, 14775, 1215}};
    ui::Label lblCapPatientName{&frmICD, "Patient Name", {120, 120, 1215, 255}};
    // The value labels are filled from the row's cells by FillHeader and emptied by ClearHeader.
    ui::Label lblPatientName{&frmICD, "", {1320, 120, 3975, 255}};
    ui::Label lblCapAdmNo{&frmICD, "Admission # ", {5400, 120, 1095, 255}};
    ui::Label lblAdmNo{&frmICD, "", {6480, 120, 1455, 255}};
    ui::Label lblCapRoom{&frmICD, "Room", {8040, 120, 615, 255}};
    ui::Label lblRoom{&frmICD, "", {8640, 120, 1215, 255}};
    ui::Label lblCapHospnum{&frmICD, "Hospital # ", {120, 420, 1215, 255}};
    ui::Label lblHospnum{&frmICD, "", {1320, 420, 1335, 255}};
    ui::Label lblCapBdate{&frmICD, "Birthdate", {2760, 420, 855, 255}};
    // A text box rather than a label, but filled and cleared like the labels.
    ui::TextBox txtBdate{&frmICD, {3600, 390, 1215, 285}};
    ui::Label lblCapAge{&frmICD, "Age", {4920, 420, 375, 255}};
    ui::Label lblAge{&frmICD, "", {5400, 420, 495, 255}};
    ui::Label lblCapGender{&frmICD, "Sex", {6000, 420, 375, 255}};
    ui::Label lblGender{&frmICD, "", {6480, 420, 375, 255}};
    ui::Label lblCapRequestNum{&frmICD, "Request No. :", {8040, 420, 1095, 255}};
    ui::Label lblRequestNum{&frmICD, "", {9120, 420, 1215, 255}};
    ui::Label lblCapProcedure{&frmICD, "Procedure", {120, 720, 1215, 255}};
    ui::Label lblProcedure{&frmICD, "", {1320, 720, 3975, 255}};
    ui::Label lblCapDoctor{&frmICD, "Doctor", {5400, 720, 1095, 255}};
    ui::Label lblDoctor{&frmICD, "", {6480, 720, 3855, 255}};
    // Enabled for a row whose status is not R, disabled for R and whenever the selection is
    // forgotten.
    ui::CommandButton cmdPrint{&frmICD, "Print Request", {10560, 90, 2055, 315}};
    // After a row click, enabled only when the row's status is X.
    ui::CommandButton CmdTime{&frmICD, "Edit Time of Procedure done", {10560, 450, 2535, 315}};
    // Enabled only for rows of status X.
    ui::CommandButton cmdEditWOResult{&frmICD, "Edit Request W/O Result", {10560, 810, 2535, 315}};
    // Shown once FillHeader has a row, hidden again with the header.
    ui::Label lblOpenAddInfo{&frmICD, "Additional Diagnosis", {12840, 150, 1935, 255}};
    // Bottom bar holding the legend and Close; Form_Resize centres it and keeps it near the
    // window's foot.
    ui::Frame fraBottom{this, "", {1680, 8160, 12015, 735}};
    // Four swatches and captions added by the constructor, one per status colour.
    ui::ControlArray<ui::Shape> shpLegend{this};
    ui::ControlArray<ui::Label> lblLegend{this};
    // Marked as the window's cancel button; a click unloads the window.
    ui::CommandButton cmdClose{&fraBottom, "&Close", {10560, 180, 1335, 435}};

    // The time of the procedure of the current row, shown over the grid.
    ui::Frame frmDatetime{this, "", {4800, 3000, 5775, 3255}};
    ui::Label Label28{&frmDatetime, " Time of Procedure Done", {0, 0, 5775, 315}};
    ui::Label lblPname{&frmDatetime, "Patient Name", {120, 420, 1335, 255}};
    ui::TextBox txtPname{&frmDatetime, {1440, 390, 4215, 285}};
    ui::Label lblIdNum{&frmDatetime, "ID Num", {120, 750, 1335, 255}};
    ui::TextBox txtIdNum{&frmDatetime, {1440, 720, 1695, 285}};
    ui::Label lblRef{&frmDatetime, "Refnum", {3240, 750, 735, 255}};
    ui::TextBox txtRef{&frmDatetime, {3960, 720, 1695, 285}};
    ui::Label lblProc{&frmDatetime, "Procedure", {120, 1080, 1335, 255}};
    ui::TextBox txtProc{&frmDatetime, {1440, 1050, 4215, 285}};
    ui::Label lblStart{&frmDatetime, "Start Time", {120, 1470, 1335, 255}};
    // Start and end are each a date picker paired with a time picker.
    ui::DTPicker dtBeginDate{&frmDatetime, {1440, 1440, 1695, 315}};
    ui::DTPicker dtBeginTime{&frmDatetime, {3240, 1440, 1455, 315}};
    ui::Label lblEnd{&frmDatetime, "End Time", {120, 1860, 1335, 255}};
    ui::DTPicker dtReportDate{&frmDatetime, {1440, 1830, 1695, 315}};
    ui::DTPicker dtReportTime{&frmDatetime, {3240, 1830, 1455, 315}};
    ui::Label Label30{&frmDatetime, "Status", {120, 2250, 1335, 255}};
    ui::TextBox txtStatus{&frmDatetime, {1440, 2220, 1695, 285}};
    // Start calls SaveProcedureStep(1) and End SaveProcedureStep(0); Close only hides the panel.
    ui::CommandButton cmdStart{&frmDatetime, "Start", {120, 2700, 1095, 375}};
    ui::CommandButton cmdEnd{&frmDatetime, "End", {1320, 2700, 1095, 375}};
    // Save runs cmdOk_Click.
    ui::CommandButton cmdOk{&frmDatetime, "Save", {3360, 2700, 1095, 375}};
    ui::CommandButton cmdCancel{&frmDatetime, "Close", {4560, 2700, 1095, 375}};
    // The request number the time panel works on.
    QString SelRequestNum;
    // Opens the time panel for the current row ("Edit Time of Procedure done").
    void OpenProcedureTime();

    // The case number and period of the current row's exam (sites that number cases).
    ui::Frame frmPInfo{this, "", {4800, 2640, 5775, 3495}};
    ui::Label lblPInfoTitle{&frmPInfo, " Patient Information", {0, 0, 5775, 315}};
    ui::Label lblPatName{&frmPInfo, "Patient Name", {120, 420, 1335, 255}};
    ui::TextBox txtPatName{&frmPInfo, {1440, 390, 4215, 285}};
    ui::Label lblIdNumB{&frmPInfo, "ID Num", {120, 750, 1335, 255}};
    ui::TextBox txtIdNumB{&frmPInfo, {1440, 720, 1695, 285}};
    ui::Label lblRefNumB{&frmPInfo, "Refnum", {3240, 750, 735, 255}};
    ui::TextBox txtRefNumB{&frmPInfo, {3960, 720, 1695, 285}};
    ui::Label lblRefNumberB{&frmPInfo, "Procedure", {120, 1080, 1335, 255}};
    ui::TextBox txtRefNumberB{&frmPInfo, {1440, 1050, 4215, 285}};
    ui::Label lblCaseNum{&frmPInfo, "Add CaseNum", {120, 1500, 1335, 255}};
    ui::TextBox txtCaseNum{&frmPInfo, {1440, 1470, 2295, 315}};
    ui::Label lblPeriod{&frmPInfo, "Menstration", {120, 1920, 1335, 255}};
    ui::TextBox txtPeriod{&frmPInfo, {1440, 1890, 2295, 315}};
    ui::CommandButton cmdSave{&frmPInfo, "&Save", {3120, 2880, 1215, 435}};
    ui::CommandButton cmdExit{&frmPInfo, "&Exit", {4440, 2880, 1215, 435}};

    // The imaging reason of a processed exam that has no result yet.
    ui::Frame fraNoResult{this, "", {3600, 2400, 8175, 4335}};
    ui::Label lblNoResultTitle{&fraNoResult, " Examinations Without Result", {0, 0, 8175, 315}};
    ui::Label lblNRPatientName{&fraNoResult, "Patient Name", {120, 420, 1335, 255}};
    ui::TextBox txtPatientName{&fraNoResult, {1440, 390, 4095, 285}};
    ui::Label lblNRAdmNum{&fraNoResult, "Admission #", {5640, 420, 1095, 255}};
    ui::TextBox txtAdmNum{&fraNoResult, {6720, 390, 1335, 285}};
    ui::Label lblNRHospNum{&fraNoResult, "Hospital #", {120, 750, 1335, 255}};
    ui::TextBox txtHospNum{&fraNoResult, {1440, 720, 1335, 285}};
    ui::Label lblNRRoom{&fraNoResult, "Room", {2880, 750, 615, 255}};
    ui::TextBox txtRoom{&fraNoResult, {3480, 720, 1335, 285}};
    ui::TextBox txtRefNum{&fraNoResult, {6720, 720, 1335, 285}};
    ui::Label lblNRProcedure{&fraNoResult, "Procedure", {120, 1080, 1335, 255}};
    ui::TextBox txtProcedure{&fraNoResult, {1440, 1050, 6615, 285}};
    ui::Label lblImaginReason{&fraNoResult, "Imaging Reason : ", {120, 1440, 1935, 255}};
    // Multi-line boxes for the imaging and cancel reasons.
    ui::TextBox txtImaginReason{&fraNoResult, {120, 1710, 7935, 855}, ui::MultiLine};
    ui::Label lblCancelReason{&fraNoResult, "Cancel Reason : ", {120, 2640, 1935, 255}};
    ui::TextBox txtCancelReason{&fraNoResult, {120, 2910, 7935, 855}, ui::MultiLine};
    // Update and Close here are labels, not buttons.
    ui::Label lblUpdateWoResult{&fraNoResult, "Update", {5880, 3930, 975, 255}};
    ui::Label lblCancelNoResult{&fraNoResult, "Close", {7080, 3930, 975, 255}};

    // What the request form tells the radiologist of the patient.
    ui::Frame frmAddInfo{this, "", {2400, 2160, 10575, 5055}};
    ui::Label Label10{&frmAddInfo, "Patient Diagnosis", {0, 0, 10575, 315}};
    ui::Label lblContactNum{&frmAddInfo, "Contact Number", {120, 420, 1935, 255}};
    ui::TextBox txtContactNum{&frmAddInfo, {2160, 390, 2655, 285}};
    ui::Label lblMedia{&frmAddInfo, "Contrast Media Used", {120, 750, 1935, 255}};
    ui::TextBox txtMedia{&frmAddInfo, {2160, 720, 2655, 285}};
    ui::Label lblCreatinine{&frmAddInfo, "Creatinine Result", {5040, 750, 2295, 255}};
    ui::TextBox txtCreatinine{&frmAddInfo, {7440, 720, 3015, 285}};
    ui::Label lblEKG{&frmAddInfo, "Need EKG Monitor?", {120, 1080, 1935, 255}};
    ui::TextBox txtEKG{&frmAddInfo, {2160, 1050, 2655, 285}};
    ui::Label lblOximeter{&frmAddInfo, "Need Pulse Oximeter?", {5040, 1080, 2295, 255}};
    ui::TextBox txtOximeter{&frmAddInfo, {7440, 1050, 3015, 285}};
    ui::Label lblParticular{&frmAddInfo,
                            "Particular Clinical attention Requested for the Deduvurozs during "
                            "Radiologic Interpretation : ",
                            {120, 1440, 10335, 255}};
    ui::TextBox txtParticular{&frmAddInfo, {120, 1710, 10335, 735}, ui::MultiLine};
    ui::Label lblRelevant{&frmAddInfo,
                          "Relevant Clinical Data, Laboratory or Surgery of the Patient : ",
                          {120, 2520, 10335, 255}};
    ui::TextBox txtRelevant{&frmAddInfo, {120, 2790, 10335, 735}, ui::MultiLine};
    ui::Label lblPrecaution{&frmAddInfo,
                            "Precaution to the Patient During the Radiologic Examination : ",
                            {120, 3600, 10335, 255}};
    ui::TextBox txtPrecaution{&frmAddInfo, {120, 3870, 10335, 735}, ui::MultiLine};
    // Update and Cancel are labels; Form_Load hides Label12 (Cancel) at the TOQ site.
    ui::Label lblCloseAddInfo{&frmAddInfo, "Update", {8280, 4710, 975, 255}};
    ui::Label Label12{&frmAddInfo, "Cancel", {9480, 4710, 975, 255}};

    // The row's pop-up menu, never shown on a menu bar.
    ui::Menu mnuFile{this, "Pop up Menu"};
    // Holds the two split slips; grdRequest_MouseDown shows it in place of mnuChargeslipPrinting
    // when separate reader's fee slips are set up.
    ui::Menu mnuSplitChargeslipPrinting{&mnuFile, "Chargeslips"};
    ui::Menu mnuItemsChargeslipPrinting{&mnuSplitChargeslipPrinting, "Exams/Items"};
    ui::Menu mnuRFChargeslipPrinting{&mnuSplitChargeslipPrinting, "Reader's Fee"};
    ui::Menu mnuRequestFormPrinting{&mnuFile, "Request Form Printing"};
    // The single charge-slip entry; for OR reference numbers it shows only where the site prints
    // cash slips on request.
    ui::Menu mnuChargeslipPrinting{&mnuFile, "Chargeslip Printing"};
    // Enabled by a click on a row whose status is not R; disabled when the selection is forgotten.
    ui::Menu mnuDateandTime{&mnuFile, "Entry of Date and time performed the procedure"};
    // Enabled only for rows of status X.
    ui::Menu MnuEditWOResult{&mnuFile, "Edit Request Details"};

    // The reference number and item code of the row last clicked, and the reference number of
    // the last print.
    QString SelRefNum;
    QString SelItemCode;
    // Set by each print before the report opens; for a reader's fee slip it is the following
    // reference number, not the row's.
    QString PrintRefNum;

    // Prints of the current row: its charge slip, the slip of its exams and items, the slip of
    // its reader's fee (the reference number after the row's), and its request form.
    void PrintRowChargeSlip();
    void PrintRowItemsSlip();
    void PrintRowReaderFeeSlip();
    void cmdPrint_Click();

    // The row click: the patient header and the actions the row's status allows.
    void grdRequest_Click();

    // Runs the list for the current filters and shows it.
    void LoadStatusList();

    // The request line a panel was opened for, which its save writes to whatever row is
    // selected meanwhile.
    struct PanelLine {
        // CurrentLine fills these by position, so their order must match its brace list.
        QString requestNum;
        QString refNum;
        QString itemCode;
        QString revenueId;
        QString revenueForm;
        QString hospNum;
        QString gtype;
    };
    std::optional<PanelLine> CaseNumLine;
    std::optional<PanelLine> NoResultLine;
    std::optional<PanelLine> TimeLine;
    QString AddInfoHospNum;

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    // Resets the grid to its empty, header-only layout.
    void InitStatusGrid();
    void ColorStatusRows();
    void SetColumnWidths();
    void CaptionForDepartment();
    void Command1_Click();
    void CmdToday_Click();
    void cmdYesterday_Click();
    void chkAllDates_Click();
    void optDepartment_Click(int Index);
    void grdRequest_MouseUp(int Button, int Shift, double X, double Y);
    void txtSearch_KeyPress(int& KeyAscii);
    void grdRequest_MouseDown(int Button, int Shift, double X, double Y);
    void grdRequest_DblClick();
    void grdRequest_Key();
    void FillHeader();
    void ClearHeader();
    // Clears the header and disables every row action; called after any new list, department
    // change or load.
    void ForgetSelectedRow();
    // Cell of the cursor row, or empty when there is no data row or the column lies past the
    // grid's end.
    QString CellOfRow(int col) const;
    // Which slip PrintSlip prints: the whole charge slip, the items slip or the reader's fee slip.
    enum class SlipKind { Whole, Items, ReaderFee };
    void PrintSlip(SlipKind kind);
    void cmdOk_Click();
    // flag is 1 from Start and 0 from End.
    void SaveProcedureStep(int flag);
    void SetProcedureMode();
    void setBothDates(const QDate& date);
    // Static because it reads only site state.
    static bool AtSiteWithCaseNumbers();
    // The cursor row's cells plus the current department's revenue id, revenue form and gtype.
    PanelLine CurrentLine() const;
    // Centres a panel over the grid, raises it and shows it.
    void CentreOverGrid(ui::Frame& panel);
    void ShowCaseNumber();
    void cmdSave_Click();
    void cmdEditWOResult_Click();
    void lblUpdateWoResult_Click();
    void CloseNoResult();
    void lblOpenAddInfo_Click();
    void lblCloseAddInfo_Click();
    void SetUpCaseNumPanel();
    void SetUpNoResultPanel();
    void SetUpAddInfoPanel();
};

} // namespace requests::status
