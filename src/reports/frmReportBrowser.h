#pragma once

#include <department/DepartmentButtons.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/PictureBox.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace reports {

namespace ui = platform::ui;

class frmDateRange;

// The department's menu of management reports: six panel buttons on the left each show a panel
// of report buttons; a report button hands its report code to the date-range window (or prints
// the exam list itself). What a user is offered follows the rights and feature switches (the
// command map), the site and the current section. One instance, modeless, owned by the main
// window; "&Close" and the close box hide it, and it comes back as it was left. With unified
// sections a row of department options switches the program's current department, only when
// the user chooses one.
class frmReportBrowser : public ui::Form {
public:
    frmReportBrowser();

    // Applies the command map's entries for this window (rights, feature switches), then the
    // site's layout, then keeps off the buttons whose report or window the program lacks.
    // The main window calls it whenever it applies the map, when the browser is loaded.
    void ApplyCommandMap();
    // Whether a person can use the button where it is: shown, enabled, and its whole row within
    // its panel's height.
    bool Offered(const ui::Control& button) const;

    // Index of the panel button whose panel was shown last; -1 after loading.
    int CurrentPanel = -1;

    ui::Shape Shape6{this, {0, 0, 15360, 1185}};
    ui::ControlArray<ui::Label> lblLabel{this};
    ui::ControlArray<ui::OptionButton> optDepartment{this};

    // The left bar.
    ui::PictureBox pctReports{this, {30, 1260, 2175, 8340}};
    ui::ControlArray<ui::CommandButton> btnMenu1{this};
    ui::CommandButton cmdClose{&pctReports, "&Close", {120, 7470, 1875, 735}};

    // The work area and the description under it.
    ui::PictureBox Picture1{this, {2250, 1260, 12000, 7700}};
    ui::TextBox txtDescription{this, {2250, 9090, 6735, 1455}, ui::MultiLine};

    ui::ControlArray<ui::CommandButton> cmdRadReport{this};

    // Deduvuroz Reports (panel button 0) and the weekly radiologists' reports.
    ui::PictureBox mnuOtherReports{&Picture1, {90, 120, 3495, 3780}};
    ui::Label lblOtherReports{&mnuOtherReports, "Deduvuroz Reports", {120, 120, 3255, 555}};
    ui::Frame frmRadiologistsRep{
        &Picture1, "Weekly Radiologists  Reports", {3660, 4170, 3495, 3855}};
    ui::CommandButton cmdAdmitted{&frmRadiologistsRep, "Admitted Patients", {120, 840, 3225, 495}};
    ui::CommandButton cmdHMO{&frmRadiologistsRep, "Charge Patients", {120, 1440, 3225, 495}};
    ui::CommandButton cmdCHMO{
        &frmRadiologistsRep, "Cash Entry Charge Patients", {120, 2040, 3225, 495}};
    ui::CommandButton cmdIndustrial{
        &frmRadiologistsRep, "Industrial Patients", {120, 2640, 3225, 495}};
    ui::CommandButton cmdCIndustrial{
        &frmRadiologistsRep, "Cash Entry Industrial Patients", {120, 3240, 3225, 495}};

    // Census Reports (panel button 1).
    ui::PictureBox pctDailyCensus{&Picture1, {120, 120, 3495, 4095}};
    ui::Label lblDailyCensus{&pctDailyCensus, "Census Reports", {120, 120, 3255, 555}};
    ui::CommandButton cmdInDaily{&pctDailyCensus, "In-Patient Daily Census", {120, 720, 3225, 495}};
    ui::CommandButton cmdOutDaily{
        &pctDailyCensus, "Out-Patient Daily Census", {120, 1320, 3225, 495}};
    ui::CommandButton mnuCen{&pctDailyCensus, "Census Report", {120, 1890, 3225, 495}};
    ui::CommandButton cmdOutpatientCensus{
        &pctDailyCensus, "Inpatient && OutPatient Census Report", {120, 2475, 3225, 495}};
    ui::CommandButton mnuCenSec{
        &pctDailyCensus, "Census Report with Demographics", {120, 3000, 3225, 495}};
    ui::CommandButton mnuCensusDaily{&pctDailyCensus, "Census Detailed", {120, 3510, 3225, 495}};

    // Statistical Reports (panel button 2) and its side panel of other statistics.
    ui::PictureBox pctDeduvurozReport{&Picture1, {120, 120, 3495, 6255}};
    ui::Label lblDeduvurozReport{&pctDeduvurozReport, "Statistical Reports", {120, 120, 3255, 555}};
    ui::CommandButton cmdProcedureReport{
        &pctDeduvurozReport, "&Procedure Summary Report", {720, 780, 2655, 495}};
    ui::CommandButton cmdMosProcReport{
        &pctDeduvurozReport, "Revenues Summary Report", {720, 1380, 2655, 495}};
    ui::CommandButton cmdStatiscalReports{
        &pctDeduvurozReport, "Modality( Admission Type )", {720, 2010, 2655, 495}};
    ui::CommandButton Command1{
        &pctDeduvurozReport, "Modality( Classification )", {720, 2640, 2655, 495}};
    ui::CommandButton Command2{
        &pctDeduvurozReport, "Modality( Account Type )", {720, 3270, 2655, 495}};
    ui::CommandButton cmdStatisticalbyDoc{
        &pctDeduvurozReport, "By Referring Doctor", {720, 3900, 2655, 495}};
    ui::CommandButton cmdStatistical{
        &pctDeduvurozReport, "Medicine and Supplies Report", {720, 4440, 2655, 585}};
    ui::CommandButton cmdTopTen{&pctDeduvurozReport, "Top 10 &Doctors", {720, 5070, 2655, 495}};
    ui::CommandButton cmdToptenDoc{
        &pctDeduvurozReport, "&Top 10 Doctors by Specialty", {720, 5700, 2655, 495}};
    ui::CommandButton cmdStatisticalReports{
        &pctDeduvurozReport, "Other Statistical Reports >", {690, 6330, 2685, 495}};
    ui::CommandButton mnuTopDoctorsHMO{
        &pctDeduvurozReport, "Top Doctors by Section", {660, 8760, 2715, 495}};
    ui::CommandButton cmdBorrowedFilm{
        &pctDeduvurozReport, "&Borrow Film Report", {660, 9330, 2715, 495}};
    ui::CommandButton cmdReturnedFilm{
        &pctDeduvurozReport, "&Returned Film Report", {660, 9900, 2715, 495}};
    ui::PictureBox pctStatisticalReports{&Picture1, {3720, 3000, 6225, 3060}};
    ui::Label lblStatisticalReports{
        &pctStatisticalReports, "Statistical Reports", {120, 120, 5985, 555}};
    ui::CommandButton cmdReceptionist{
        &pctStatisticalReports, "Receptionist", {480, 750, 2655, 495}};
    ui::CommandButton cmdConsultant{
        &pctStatisticalReports, "Consultant/Radiologist", {3210, 750, 2655, 495}};
    ui::CommandButton cmdReleased{
        &pctStatisticalReports, "Result Releasing Staff", {480, 1290, 2655, 495}};
    ui::CommandButton Command3{
        &pctStatisticalReports, "All Procedure Report", {3210, 1290, 2655, 495}};
    ui::CommandButton cmdTechnologist{
        &pctStatisticalReports, "Technologist", {480, 1830, 2655, 495}};
    ui::CommandButton cmpPerCons{
        &pctStatisticalReports, "Statistics Per Consultant", {3210, 1830, 2655, 495}};
    ui::CommandButton cmdResident{&pctStatisticalReports, "Resident/Draft", {480, 2370, 2655, 495}};
    ui::CommandButton cmdProcReportDetailed{
        &pctStatisticalReports, "Procedure Report", {3210, 2370, 2655, 495}};

    // Financial Reports (panel button 3) and its side panels.
    ui::PictureBox pctFinancialReport{&Picture1, {120, 1500, 3495, 5355}};
    ui::Label lblFinancialReport{&pctFinancialReport, "Financial Reports", {120, 120, 3255, 555}};
    ui::PictureBox pctAssessmentReport{&Picture1, {3720, 1600, 3495, 2040}};
    ui::Label lblAssessmentReport{
        &pctAssessmentReport, "Assessment Reports", {120, 120, 3255, 555}};
    ui::CommandButton cmdPaid{
        &pctAssessmentReport, "&Paid Assessment Report", {720, 720, 2655, 495}};
    ui::CommandButton cmdUnpaid{
        &pctAssessmentReport, "&Unpaid Assessment Report", {720, 1290, 2655, 495}};
    ui::PictureBox pctDoctorsContri{&Picture1, {3720, 2370, 3495, 3180}};
    ui::Label lblDoctorsContri{
        &pctDoctorsContri, "Doctors Contribution Reports", {120, 120, 3255, 555}};
    ui::CommandButton cmdByPhysician{&pctDoctorsContri, "&By Physician", {720, 870, 2655, 495}};
    ui::CommandButton cmdByProcedure{&pctDoctorsContri, "By &Procedure", {720, 1410, 2655, 495}};
    ui::CommandButton cmdByGender{&pctDoctorsContri, "By &Gender", {720, 1950, 2655, 495}};
    ui::CommandButton cmdByDate{&pctDoctorsContri, "By &Date", {720, 2520, 2655, 495}};
    ui::PictureBox pctDoctorsComm{&Picture1, {3720, 2910, 3495, 2580}};
    ui::Label lblDoctorsComm{&pctDoctorsComm, "Doctors Commission Reports", {120, 120, 3255, 555}};
    ui::CommandButton cmdBasedonTransDate{
        &pctDoctorsComm, "&Based on Transaction Date", {720, 870, 2655, 495}};
    ui::CommandButton cmdBasedonPaymentDate{
        &pctDoctorsComm, "Based on &Payment Date", {720, 1410, 2655, 495}};
    ui::CommandButton cmdUltrasound{
        &pctDoctorsComm, "(ULTRASOUND) Based on the Result Entry...", {720, 1950, 2655, 495}};
    ui::PictureBox pctUltrasound{&Picture1, {7320, 3870, 3495, 2100}};
    ui::Label lblUltrasound{
        &pctUltrasound, "ULTRASOUND Based on Result Entry", {120, 120, 3255, 555}};
    ui::CommandButton cmdPaidPatient{&pctUltrasound, "&Paid Patient", {720, 870, 2655, 495}};
    ui::CommandButton cmdUnpaidPatient{&pctUltrasound, "&Unpaid Patient", {720, 1410, 2655, 495}};
    ui::PictureBox pctTAT{&Picture1, {3720, 2910, 3495, 1980}};
    ui::Label lblTAT{&pctTAT, "Turn-Around Time", {120, 120, 3255, 555}};
    ui::CommandButton mnuTatSummary{&pctTAT, "&Summary", {720, 870, 2655, 495}};
    ui::CommandButton mnuTatDetailed{&pctTAT, "&Detailed", {720, 1410, 2655, 495}};

    // Inventory (panel button 4), or the cardiology reports at ZOR.
    ui::PictureBox pctInventory{&Picture1, {120, 4650, 3495, 2040}};
    ui::Label lblInventory{&pctInventory, "Inventory Report", {120, 120, 3255, 555}};
    ui::CommandButton cmdInvDet{&pctInventory, "&Consignment", {720, 870, 2655, 495}};
    ui::CommandButton cmdNonConsign{&pctInventory, "&Non Consignment", {720, 1440, 2655, 495}};
    ui::PictureBox pctCardio{&Picture1, {120, 4650, 6855, 2640}};
    ui::Label lblCardio{&pctCardio, "CARDIO", {120, 120, 6615, 555}};
    ui::CommandButton cmdCardioLogBook{&pctCardio, "&Logbook Report", {720, 870, 2655, 495}};
    ui::CommandButton cmbCardioIncomeReport{&pctCardio, "&Income Report", {720, 1440, 2655, 495}};
    ui::CommandButton Command4{&pctCardio, "&Accounts Recivable Report", {3540, 870, 2655, 495}};
    ui::CommandButton Command5{&pctCardio, "Monthly Referral Fee", {3510, 1440, 2655, 495}};
    ui::CommandButton Command6{&pctCardio, "Referral Fee Report", {3510, 1980, 2655, 495}};

    // Pet CT, Rad Onco and catheterization-laboratory reports (panel button 5).
    ui::PictureBox pctRadAndPet{&Picture1, {120, 5060, 3465, 2730}};
    ui::Label lblRadAndPet{&pctRadAndPet, "Reports", {120, 120, 3225, 555}};
    ui::CommandButton cmdRadOnco{
        &pctRadAndPet, "&Rad Onco Report   (InPatient)", {720, 840, 2655, 525}};
    ui::CommandButton RadOncoReportOut{
        &pctRadAndPet, "&Rad Onco Report (OutPatient)", {720, 1440, 2655, 525}};
    ui::CommandButton cmdRadOncoStat{
        &pctRadAndPet, "&Rad Onco Statistical", {720, 2010, 2655, 495}};
    ui::CommandButton cmdPetCT{&pctRadAndPet, "&Pet CT Report", {720, 870, 2655, 495}};
    ui::CommandButton cmbCathCon{&pctRadAndPet, "&Consignment", {720, 870, 2655, 495}};
    ui::CommandButton cmbCathNonCon{&pctRadAndPet, "&Non Consignment", {720, 1440, 2655, 495}};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Resize() override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;

private:
    void btnMenu1_MouseDown(int Index);
    void cmdRadReport_Click(int Index);
    void cmdRadReport_MouseMove(int Index);
    void optDepartment_Click(int Index);
    void cmdClose_Click();
    void cmdStatisticalReports_Click();
    void cmdUltrasound_Click();
    // "List of Exams": the current department's exams with their rates.
    void ShowExamList();

    void HideReportPanels();
    void HideSubPanels();
    void HideSidePanels();
    // The site's captions, heights and buttons.
    void ApplySiteLayout();
    // The department options of the user's departments, the current one selected; nothing
    // switches the department but a person's choice.
    void ShowDepartmentRow();
    void NameMenuButtons();
    // The Pet CT, Rad Onco and cath-lab buttons of the section `section`.
    void ShowSectionReports(const QString& section);

    // A button that hands `code` to the date-range window after `prepare` set the window's
    // other properties; it is offered only while the date-range window knows the code.
    void dateRangeButton(ui::CommandButton& button, const QString& code,
                         std::function<void(frmDateRange&)> prepare = {});

    struct CodeButton {
        ui::CommandButton* button;
        QString code;
    };
    QList<CodeButton> m_codeButtons;
    // The date-range actions of the report buttons of the control array, by index.
    QHash<int, std::function<void()>> m_codeActions;
    bool m_buildingDepartmentRow = false;
    // What moves down for a second row of department buttons.
    department::DepartmentRowRoom m_departmentRoom{nullptr, {&pctReports, &Picture1}};
};

} // namespace reports
