/*
 * Declares the department's request monitoring window and the small program-wide state it shares
 * with the rest of the program. The form owns each of its controls as a member placed at fixed
 * coordinates, and each event handler is a private method named after its control and event.
 * Stored settings are copied into plain fields: the row-limit letter, the colour coding switches
 * and colours, and the column switches. regSettings and LoadColumnSettings fill those fields, and
 * rowColouring and SetGridHeadings read them instead of the settings store. WorklistState carries
 * the exam-search switch, which regSettings and the settings panel's OK both write.
 */
#pragma once

#include "WorklistGrid.h"
#include "WorklistQuery.h"

#include <department/ResultEntrySlots.h>

#include <platform/controls/CommonDialog.h>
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
#include <platform/ui/PictureBox.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>
#include <platform/ui/Timer.h>

#include <optional>

namespace worklist {

namespace ui = platform::ui;

// Program-wide switch of the worklist: the exam search field is offered.
struct WorklistState {
    // regSettings sets this from the SEARCHBYEXAM setting, and the panel's OK sets it from the "by
    // Exam" box, so both paths leave it matching the checkbox.
    bool WorklistSearchByExam = false;
};
// regSettings and cmdOKSettings write WorklistSearchByExam through this accessor.
WorklistState& worklistState();

// After result entry saves a draft or verifies a result: searches the worklist again (loading it
// when it is not loaded) when the workstation's automatic search and refresh is on.
void RefreshPatientList();

// The department's monitoring list of requests ("Patients Requests Monitoring "): filters,
// remembered settings, the list with its status colours, the pending-request poll, the settings
// panel, printing, and the opening of a request into result entry. One instance, shown modeless.
class frmStatusPatientList : public ui::Form {
public:
    frmStatusPatientList();

    // Refills the list from the filters (returns at once while a search runs).
    void Search();
    // Restores the search fields, the settings panel and the polling switch.
    void regSettings();
    // Opens the selected request ("Select", F6, a double click or Enter on its row).
    void OpenSelectedRequest();
    // The checks and the mark of opening the selected row: the result window's properties when
    // it may open, nothing when a message said why not. Database errors go to the caller.
    std::optional<department::ResultEntryProperties> claimSelectedRequest();
    // Prints the requests the filters select.
    void PrintWorklist();

    // The filter as the window's fields give it at this moment.
    WorklistFilter currentFilter();

    // Row-limit letter. "A" selects the ALL option and "B" the option captioned "Top 50"; any
    // other text, "C" by default, selects the one captioned "Top 100". regSettings reads it and
    // the panel's OK writes it.
    QString strSelectAll = QStringLiteral("C");
    // These two switches are true only when the stored text is exactly "1". regSettings loads
    // them, and rowColouring passes them on.
    bool regEnableEmailColorCoding = false;
    bool regEnableWithImageColorCoding = false;
    // Each colour is kept as decimal text, the number the panel's OK saves from a swatch's
    // BackColor. colourOf turns it into a colour wherever it is used.
    QString strcolor = QStringLiteral("12648447");
    QString strImagecolor = QStringLiteral("12648447");
    // LoadColumnSettings fills these switches from the column keys, and SetGridHeadings lays out
    // the list's headings from them.
    ColumnSwitches columns;
    bool blnQryOngoing = false;
    QString txtReportTitle; // the title typed for the last printout

    // Search fields.
    ui::ControlArray<ui::Label> Label4{this};
    ui::TextBox txtSearch{this, {1560, 90, 2655, 315}};
    ui::TextBox txtSearchRadID{this, {5640, 90, 900, 315}};
    ui::TextBox txtSearchRadiologistName{this, {6560, 90, 2460, 315}};
    ui::CommandButton cmdSearchDoctor{this, "...", {9040, 90, 375, 315}};
    ui::TextBox txtSearchRadID2{this, {11040, 90, 900, 315}};
    ui::TextBox txtSearchRadiologistName2{this, {11960, 90, 2400, 315}};
    ui::CommandButton cmdSearchDoctor3{this, "...", {14380, 90, 375, 315}};
    ui::TextBox txtHospNum{this, {1560, 480, 1500, 315}};
    ui::TextBox txtAccession{this, {4200, 480, 1300, 315}};
    ui::TextBox txtResidentID{this, {6600, 480, 900, 315}};
    ui::TextBox txtResident{this, {7520, 480, 2100, 315}};
    ui::CommandButton cmdSearchDoctor2{this, "...", {9640, 480, 375, 315}};
    ui::TextBox txtExams{this, {11040, 480, 2100, 315}};
    ui::CheckBox chkExamCode{this, "(byCode)", {13200, 510, 1200, 255}};
    ui::Label Label6{this, "Report Body", {120, 900, 1400, 255}};
    ui::TextBox txtReportBody{this, {1560, 870, 3900, 315}};
    ui::Frame Frame4{this, "", {6600, 780, 3420, 435}};
    ui::CheckBox chkStatExams{&Frame4, "Stat/Special", {60, 150, 1500, 255}};
    ui::CheckBox chkRoutine{&Frame4, "Routine/Regular", {1620, 150, 1740, 255}};
    ui::CommandButton cmdSelectdate{this, "...", {10500, 870, 375, 315}};
    ui::TextBox txtTransactionDate{this, {10920, 870, 2400, 315}};
    ui::CommandButton cmdSelectStatus{this, "...", {13440, 870, 375, 315}};
    ui::TextBox txtStatus{this, {13860, 870, 1400, 315}};

    // Section strip.
    ui::PictureBox picDept{this, {0, 1290, 15300, 375}};
    ui::ControlArray<ui::CheckBox> chkRevenues{this};

    // Date panel.
    ui::Frame Frame5{this, "", {120, 1740, 4500, 1455}};
    ui::Frame fraDates{&Frame5, "Select Date Range", {60, 60, 4380, 1335}};
    ui::Label Label9{&fraDates, "Exam Date Range:", {120, 300, 1500, 255}};
    ui::DTPicker dtSearchStartDate{&fraDates, {1680, 270, 1290, 315}};
    ui::DTPicker dtSearchEndDate{&fraDates, {3000, 270, 1290, 315}};
    ui::CommandButton CmdToday{&fraDates, "&Today", {120, 780, 1050, 375}};
    ui::CommandButton cmdYesterday{&fraDates, "&Yesterday", {1230, 780, 1170, 375}};
    ui::CheckBox chkAllDates{&fraDates, "All &Date", {2520, 840, 1300, 255}};

    // Status panel.
    ui::Frame Frame1{this, "", {4740, 1740, 4800, 1455}};
    ui::CheckBox chkAllExams{&Frame1, "All &Exam Status", {120, 150, 2200, 255}};
    ui::Frame fraExams{&Frame1, "", {60, 420, 4680, 975}};
    ui::Shape Shape1{&fraExams, {120, 180, 180, 180}};
    ui::CheckBox optPending{&fraExams, "Pending Requests", {360, 150, 1980, 255}};
    ui::Shape Shape2{&fraExams, {120, 450, 180, 180}};
    ui::CheckBox optDrafts{&fraExams, "Draft Requests", {360, 420, 1980, 255}};
    ui::Shape Shape3{&fraExams, {120, 720, 180, 180}};
    ui::CheckBox optVerified{&fraExams, "Verified Results", {360, 690, 1980, 255}};
    ui::Shape Shape5{&fraExams, {2400, 180, 180, 180}};
    ui::CheckBox optCancelled{&fraExams, "Cancelled Request", {2640, 150, 1980, 255}};
    ui::Shape Shape6{&fraExams, {2400, 450, 180, 180}};
    ui::CheckBox optReleased{&fraExams, "Released", {2640, 420, 1980, 255}};
    ui::Shape Shape4{&fraExams, {2400, 720, 180, 180}};
    ui::CheckBox optOngoingExam{&fraExams, "Ongoing Exam", {2640, 690, 1980, 255}};

    ui::CommandButton cmdResultEntryPR{this, "New Request(s) Found", {9720, 1800, 3300, 495}};
    ui::Label lblMoreRows{this, "", {9720, 2400, 5500, 615}};

    // The list.
    ui::Shape shapeBackground{this, {60, 3240, 13200, 7200}};
    // The Email command reads the selected row through the column constants (colReleased,
    // colEmail, colStatusCode and others), and it never acts on row 0.
    ui::FlexGrid grdRequest{this, {120, 3300, 13080, 7080}};

    // Commands.
    ui::Frame Frame2{this, "COMMANDS", {13380, 3240, 1920, 7200}};
    ui::CommandButton cmdSearchPatients{&Frame2, "Search (F5)", {120, 300, 1680, 450}};
    // "All &Exam Status" has the E: the list's own command takes the S.
    ui::CommandButton cmdSelectPatient{&Frame2, "&Select", {120, 810, 1680, 450}};
    ui::CommandButton cmdPrintGrid{&Frame2, "Print List", {120, 1320, 1680, 450}};
    ui::CommandButton cmdSettings{&Frame2, "Settings", {120, 1830, 1680, 450}};
    ui::CommandButton cmdESend{&Frame2, "Email", {120, 2340, 1680, 450}};
    ui::CommandButton cmdCancel{&Frame2, "&Close [esc]", {120, 2850, 1680, 450}};
    ui::CommandButton cmdStop{&Frame2, "Loading... ", {120, 3360, 1680, 450}};
    ui::CheckBox chkMyPatient{&Frame2, "MyPatients", {120, 3960, 1680, 255}};
    ui::CheckBox chkForEmail{&Frame2, "For Email", {120, 4260, 1680, 255}};
    ui::CheckBox chkPEME{&Frame2, "PEME Px", {120, 4560, 1680, 255}};

    // Settings panel.
    ui::Frame fraMonitoringSettings{this, "", {1200, 1200, 9600, 6600}};
    ui::Label lblSettingsTitle{&fraMonitoringSettings,
                               "          Monitoring List Settings and Preferences",
                               {120, 60, 8400, 255}};
    ui::CommandButton cmdOKSettings{&fraMonitoringSettings, "x", {9120, 30, 375, 315}};
    ui::Frame fraColumns{&fraMonitoringSettings, "Show columns - LIST", {120, 420, 4560, 3480}};
    ui::CheckBox chkTransDate{&fraColumns, "TransDate", {120, 270, 2100, 255}};
    ui::CheckBox chkHospNum{&fraColumns, "Hosp #", {120, 690, 2100, 255}};
    ui::CheckBox chkRegNum{&fraColumns, "Adm. #", {120, 1110, 2100, 255}};
    ui::CheckBox chkPatient{&fraColumns, "Patient", {120, 1530, 2100, 255}};
    ui::CheckBox chkProcedure{&fraColumns, "Procedure", {120, 1950, 2100, 255}};
    ui::CheckBox chkRoomID{&fraColumns, "RoomID", {120, 2370, 2100, 255}};
    ui::CheckBox chkAge{&fraColumns, "Age", {120, 2790, 2100, 255}};
    ui::CheckBox chkSex{&fraColumns, "Sex", {2280, 270, 2160, 255}};
    ui::CheckBox chkRequest{&fraColumns, "Request #", {2280, 690, 2160, 255}};
    ui::CheckBox chkSection{&fraColumns, "Section", {2280, 1110, 2160, 255}};
    ui::CheckBox chkRadtech{&fraColumns, "Encoded By", {2280, 1530, 2160, 255}};
    ui::CheckBox chkVerifiedBy{&fraColumns, "Verified By", {2280, 1950, 2160, 255}};
    ui::CheckBox chkTimeVerfied{&fraColumns, "Time Verified", {2280, 2370, 2160, 255}};
    ui::CheckBox chkRefNum{&fraColumns, "Reference Number", {2280, 2790, 2160, 255}};
    ui::CheckBox chkClassification{&fraColumns, "Classification", {120, 3150, 2100, 255}};
    ui::Frame fraSearchFields{
        &fraMonitoringSettings, "Show Search Fields", {4800, 420, 4680, 1980}};
    // Despite their mnu names, these are checkboxes on the settings panel. Each one is stored as
    // the text "vbChecked" or "vbUnchecked" and decides whether its search field shows.
    ui::CheckBox mnuHospNum{&fraSearchFields, "Hosp Num", {120, 270, 2100, 255}};
    ui::CheckBox mnuResidentDoctor{&fraSearchFields, "Resident", {120, 660, 2100, 255}};
    ui::CheckBox mnuAccession{&fraSearchFields, "Accession", {120, 1050, 2100, 255}};
    ui::CheckBox mnuGrouping{&fraSearchFields, "Exam Grouping by", {120, 1440, 2100, 255}};
    // "by Exam" shows the exam field and sets the shared exam-search switch. The next two show the
    // report-body field and run Timer1. Those two are saved with the column keys, not the
    // search-field keys.
    ui::CheckBox CheckByExam{&fraSearchFields, "by Exam", {2340, 270, 2220, 255}};
    ui::CheckBox CheckByInterpretation{&fraSearchFields, "Interpretation", {2340, 660, 2220, 255}};
    ui::CheckBox checkBoxPendingReq{&fraSearchFields, "Pending Req", {2340, 1050, 2220, 255}};
    ui::Frame fraNumber{&fraMonitoringSettings, "Number of Result", {4800, 2460, 4680, 615}};
    // Only the checked option counts: the panel's OK turns it into strSelectAll's letter. The
    // member names and captions do not match each other.
    ui::OptionButton mnuSelectAll{&fraNumber, "ALL", {120, 270, 1200, 255}};
    ui::OptionButton mnuTop100{&fraNumber, "Top 50", {1560, 270, 1300, 255}};
    ui::OptionButton mnuTop200{&fraNumber, "Top 100", {3000, 270, 1400, 255}};
    ui::Frame fraOrderField{&fraMonitoringSettings, "Order by", {120, 3960, 4560, 915}};
    // regSettings sets index 0 only when ORDERFIELDS is stored as "0", and index 1 otherwise.
    ui::ControlArray<ui::OptionButton> optOrderByFieldName{this};
    ui::Frame fraOrder{&fraMonitoringSettings, "Sort", {4800, 3120, 4680, 615}};
    // Follows the same rule as the order field, using the ORDERBY setting.
    ui::ControlArray<ui::OptionButton> optOrderBy{this};
    ui::Frame fraColors{&fraMonitoringSettings, "Color Coding", {4800, 3780, 4680, 1095}};
    ui::CheckBox chkEmail{&fraColors, "Enable Email Color Coding", {120, 270, 3300, 255}};
    // The label's back colour is the chosen colour itself, and clicking it opens the colour
    // dialog. OK saves this colour as a number.
    ui::Label lblEmailColor{&fraColors, "", {3600, 240, 900, 315}};
    ui::CheckBox chkImageAvail{&fraColors, "With Image Color", {120, 690, 3300, 255}};
    ui::Label lblImageAvailColor{&fraColors, "", {3600, 660, 900, 315}};
    ui::CheckBox chkPatientListAutoSearch{
        &fraMonitoringSettings, "Enable auto search and refresh", {120, 5040, 4560, 255}};
    // Colour dialog shared by both swatches through pickColour.
    ui::CommonDialog CommonDialog1{this};

    ui::Menu mnuFile{this, "File"};
    ui::Menu mnuPrintGrid{&mnuFile, "Print Grid"};

    // regSettings switches this timer on or off according to the "Pending Req" box each time it
    // runs.
    ui::Timer Timer1{this, 1000, true};
    ui::Timer Timer2{this, 1000, false};

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;
    void Form_Resize() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_KeyPress(int& KeyAscii) override;

private:
    // Forwards to the free worklist::SetGridHeadings function with the current column switches, so
    // call it after LoadColumnSettings.
    void SetGridHeadings();
    void FillStatusColumn();
    // Built anew from the four colour fields on every call, so it reflects whatever regSettings
    // last read.
    RowColouring rowColouring() const;
    // Reads each column switch from its stored key, using that key's own default when nothing is
    // stored.
    void LoadColumnSettings();
    // Sets every column and search-field checkbox from its stored value.
    void ShowColumnSettings();
    // Writes every column and search-field checkbox back under its key.
    void SaveColumnSettings();
    void LoadModalityBoxes();
    void ShowStatusSummary();
    void ValidateSearchRadiologist();
    void ValidateSearchCoRadiologist();

    void chkAllExams_Click();
    void chkAllDates_Click();
    void CmdToday_Click();
    void cmdYesterday_Click();
    void cmdSelectdate_Click();
    void cmdSelectStatus_Click();
    void chkExamCode_Click();
    void chkMyPatient_Click();
    void chkPatientListAutoSearch_Click();
    void cmdSearchDoctor_Click();
    void cmdSearchDoctor2_Click();
    void cmdSearchDoctor3_Click();
    void cmdResultEntryPR_Click();
    // "Email": the selected verified result to the patient (WorklistEmail.cpp).
    void cmdESend_Click();
    void cmdSettings_Click();
    void cmdOKSettings_Click();
    void cmdCancel_Click();
    void lblEmailColor_Click();
    void lblImageAvailColor_Click();
    void Label4_Click(int index);
    void grdRequest_DblClick();
    void grdRequest_KeyDown(int& KeyCode, int Shift);
    void grdRequest_MouseUp(int button, int shift, double x, double y);
    void dtSearchStartDate_Validate(bool& cancel);
    void Timer1_Timer();
    void Timer2_Timer();
    void chkRevenues_Click(int index);
    // Opens the colour dialog on the swatch's current colour. A cancel leaves the swatch as it
    // was.
    void pickColour(ui::Label& swatch);
    bool validateRadiologist(ui::TextBox& code, ui::TextBox& name);
    void validateResident(ui::TextBox& code, ui::TextBox& name);

    bool m_loading = false;
};

} // namespace worklist
