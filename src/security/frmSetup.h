/*
 * Declares the settings window as a form whose controls are all members, each built by its own
 * initializer with a parent container and a rectangle, on tab pages nested inside other tabs.
 * Because C++ builds members in the order they are declared, every container must be declared
 * above the controls placed on it. Behaviour shared by many controls is kept as data. Three static
 * tables name controls through pointers to members, so one table serves any frmSetup, and private
 * methods such as ApplyRule apply an entry to the form at hand. The private load steps take the
 * record as a db::Recordset and pass the values they hold back through a Working value.
 * SaveSettings reports through a bool that the compiler warns about if a caller ignores it.
 */
#pragma once

#include <db/Recordset.h>
#include <department/RadioSetup.h>
#include <department/BackgroundPicture.h>
#include <department/RadioSetupSave.h>
#include <platform/controls/DTPicker.h>
#include <platform/controls/FlexGrid.h>
#include <platform/controls/SSTab.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Image.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/TextBox.h>

#include "WorkstationAccessTab.h"

#include <QString>

#include <functional>
#include <vector>

namespace security {

namespace ui = platform::ui;

// Declared ahead of its definition because the rule, filter and preference structs below name
// members of frmSetup through pointers to members before the class body exists.
class frmSetup;

// A rule that keeps related option boxes of the set-up record consistent: it runs whenever the
// box's value changes, by a click or by the load.
struct SetupOptionRule {
    // The watched box is a pointer to member, so the static table needs no form instance; a form
    // reaches its own control with this->*box. The follower is a std::function rather than a
    // pointer to member because a pointer to member is fixed to one control type, while the
    // function can return any control the lambda can reach.
    ui::CheckBox frmSetup::*box;
    // Unticked when the box is ticked (their own rules run in turn).
    std::vector<ui::CheckBox frmSetup::*> clearWhenTicked;
    // Enabled while the box is ticked, disabled while it is not.
    std::function<ui::Control&(frmSetup&)> follower;
    // Unticking the box also unticks the follower (a check box).
    ui::CheckBox frmSetup::*clearWhenUnticked = nullptr;
};

// A box that takes only some keys (Backspace always passes; every other key is dropped).
struct SetupKeyFilter {
    // A pointer to member, like the rule's box, so one filter table applies to any frmSetup.
    ui::TextBox frmSetup::*box;
    // Held as a raw pointer, not copied, so it must point at storage that lives as long as the
    // table does, as a string literal does.
    const char* allowed;
};

// How a workstation preference stores a ticked box.
enum class PreferenceForm {
    OneZero,   // "1" / "0"
    TrueFalse, // "True" / "False"
};

// A check box of a workstation preference under "VANTORDEDUVUROZ": written the moment its value
// changes; the load reads it with `setupDefault` unless `readByLoad` is false (the box then
// starts unticked).
struct PreferenceBox {
    // The watched box, named by pointer to member so the static table holds no form.
    ui::CheckBox frmSetup::*box;
    // Held by pointer like key and setupDefault, so each must outlive the table; together with key
    // it names where the value is stored.
    const char* section;
    const char* key;
    // Chooses the pair of strings stored for the box; ticked, a TrueFalse entry stores "True"
    // where a OneZero entry stores "1".
    PreferenceForm form;
    const char* setupDefault;
    bool readByLoad = true;
    bool written = true;
    // Program-wide state that follows the box at once (nullptr: none).
    void (*follow)(bool ticked) = nullptr;
};

// "Settings": the department set-up record of the current department (tab "by Department":
// one option per department of the user's list switches the department being edited; "SAVE"
// writes the record after the acting-user confirmation when the set-up asks for one, puts it in
// force at once and reloads the user's rights) and the workstation's preferences (tab "Unit
// Accessibility / Registery", each written as its control is used). Related options exclude each
// other as the rules of optionRules() say; rate, number and operator boxes take only their keys.
// A number of result edits that is no whole number is refused before anything is written; a save
// the database refuses writes nothing and changes no switch of the running program.
class frmSetup : public ui::Form {
public:
    // Every control is already built by its member initializer before this body runs, in
    // declaration order.
    frmSetup();

    // Static and returned by const reference, so callers share one table rather than copies, and
    // every instance reaches its own boxes through the entries' pointers to members.
    static const std::vector<SetupOptionRule>& optionRules();
    // Same shape as optionRules(): each entry pairs a text box member with the keys that box
    // accepts.
    static const std::vector<SetupKeyFilter>& keyFilters();
    // Returned by const reference like the other tables; each entry's box, section and key say
    // what is written when that box changes.
    static const std::vector<PreferenceBox>& preferenceBoxes();

    // The outermost tab control, placed straight on the form. It is declared first because the
    // containers below take &SSTab2 and SSTab2.page(n) in their initializers. Pages 0, 1 and 2 are
    // the ones used.
    ui::SSTab SSTab2{this, {60, 60, 11415, 7755}, 3};

    // Tab "by Department".
    ui::Frame fraDepartment{
        ui::Place(&SSTab2, SSTab2.page(0)), "Department", {120, 60, 11100, 855}};
    // Built with the form alone and no rectangle, unlike the fixed controls; optDepartment_Click
    // gets the Index of the element that was clicked.
    ui::ControlArray<ui::OptionButton> optDepartment{this};
    // Starts at 975, 60 below the bottom of fraDepartment (60 + 855 = 915). Its pages 0 to 5 hold
    // General, Markups, Requests, Result, PACS Settings and the report grid.
    ui::SSTab SSTab1{ui::Place(&SSTab2, SSTab2.page(0)), {120, 975, 11100, 5655}, 6};
    // Its click handler is chkAddRevenue_Click.
    ui::CommandButton chkAddRevenue{ui::Place(&SSTab2, SSTab2.page(0)),
                                    "Update Imaging Department  Settings",
                                    {120, 6720, 3255, 435}};
    // Its click handler is cmdDeleteResult_Click.
    ui::CommandButton cmdDeleteResult{ui::Place(&SSTab2, SSTab2.page(0)),
                                      "[Administrator] - Cancel Result",
                                      {3480, 6720, 2895, 435}};
    ui::Image imgSave{ui::Place(&SSTab2, SSTab2.page(0)), {7920, 6720, 495, 435}};
    // The button row sits at 6720, 90 below the bottom of SSTab1 (975 + 5655 = 6630). A click on
    // SAVE goes to Command1_Click.
    ui::CommandButton Command1{ui::Place(&SSTab2, SSTab2.page(0)), "SAVE", {8520, 6720, 1275, 435}};
    // CLOSE ends at 9900 + 1275 = 11175, inside the right edge of fraDepartment at 120 + 11100 =
    // 11220. Handled by Command2_Click.
    ui::CommandButton Command2{
        ui::Place(&SSTab2, SSTab2.page(0)), "CLOSE", {9900, 6720, 1275, 435}};

    // General.
    ui::CheckBox chkBGImage{ui::Place(&SSTab1, SSTab1.page(0)),
                            "Customize Main Window BG Image.",
                            {120, 120, 3495, 255}};
    // Sits at 4455, 120 below fraAgent, which ends at 3240 + 1095 = 4335.
    ui::CommandButton cmdAddPicture{
        ui::Place(&SSTab1, SSTab1.page(0)), "Upload Main B.G.", {120, 4455, 2055, 375}};
    ui::CheckBox chkLoginID{
        ui::Place(&SSTab1, SSTab1.page(0)), "Login ID on Saving Item.", {120, 420, 3495, 255}};
    ui::CheckBox chkColorScheme{
        ui::Place(&SSTab1, SSTab1.page(0)), "Color Scheme", {120, 720, 3495, 255}};
    ui::Frame fraAssessment{
        ui::Place(&SSTab1, SSTab1.page(0)), "Assessment Rate", {120, 1080, 3495, 2055}};
    ui::OptionButton rbtnCashRate{&fraAssessment, "Cash Rate(G)", {120, 255, 3135, 255}};
    ui::OptionButton rbtnOPDRate{&fraAssessment, "OPD Rate (A)", {120, 555, 3135, 255}};
    ui::OptionButton rbtnSocRate{&fraAssessment, "Socialized(BY Room)", {120, 855, 3135, 255}};
    // Nested in fraAssessment at 1185, below the three rate options, the last of which ends at 855
    // + 255 = 1110.
    ui::Frame fraEvaluate{&fraAssessment, "Evaluate by Patient Type", {120, 1185, 3255, 735}};
    // Like optDepartment, built with the form only; its elements get no position here.
    ui::ControlArray<ui::CheckBox> ChkCashBaseByPxType{this};
    ui::Frame fraAgent{
        ui::Place(&SSTab1, SSTab1.page(0)), "Agent Settings", {120, 3240, 3495, 1095}};
    ui::CheckBox chkBonzi{&fraAgent, "Bonzi", {120, 300, 1455, 255}};
    ui::CheckBox chkMerlin{&fraAgent, "Merlin", {1800, 300, 1455, 255}};
    ui::CheckBox chkDictation{&fraAgent, "Dictation", {120, 660, 1455, 255}};

    // Second column of page 0: the first column ends at 120 + 3495 = 3615, and a gap of 120 brings
    // this one to 3735.
    ui::Frame fraFileNo{
        ui::Place(&SSTab1, SSTab1.page(0)), "File No. Setup", {3735, 120, 3495, 2415}};
    ui::OptionButton optPerSection{&fraFileNo, "Per Section", {120, 255, 1575, 255}};
    ui::OptionButton OptAll{&fraFileNo, "All Section", {1800, 255, 1575, 255}};
    ui::Label lblFileNo{&fraFileNo, "No.", {120, 645, 495, 255}};
    ui::TextBox txtFileNo{&fraFileNo, {615, 600, 975, 315}};
    ui::Label lblPrefix{&fraFileNo, "Prefix", {1695, 645, 615, 255}};
    ui::TextBox txtPrefix{&fraFileNo, {2310, 600, 1035, 315}};
    ui::Label lblHMOFileNum{&fraFileNo, "HMO", {120, 1065, 855, 255}};
    ui::TextBox txtHMOFileNum{&fraFileNo, {1020, 1020, 2325, 315}};
    ui::Label lblCashFileNum{&fraFileNo, "Cash", {120, 1485, 855, 255}};
    ui::TextBox txtCashFileNum{&fraFileNo, {1020, 1440, 2325, 315}};
    ui::Label lblVelqoraFileNum{&fraFileNo, "Velqora", {120, 1905, 855, 255}};
    ui::TextBox txtVelqoraFileNum{&fraFileNo, {1020, 1860, 2325, 315}};

    ui::Frame fraCompany{
        ui::Place(&SSTab1, SSTab1.page(0)), "Company Markup && Settings", {3735, 2640, 3495, 1695}};
    ui::OptionButton rbtnCompanyEnabled{&fraCompany, "Enabled", {120, 255, 1575, 255}};
    ui::OptionButton rbtnCompanyDisabled{&fraCompany, "Disabled", {1800, 255, 1575, 255}};
    ui::OptionButton rbtnRateH{&fraCompany, "Rate H", {120, 555, 1575, 255}};
    ui::OptionButton rbtnSocialized{&fraCompany, "Socialized", {1800, 555, 1575, 255}};
    ui::OptionButton optHmoRates{&fraCompany, "HMORates", {120, 855, 1575, 255}};
    ui::Label lblCompanyMarkup{&fraCompany, "Mark-up", {120, 1245, 855, 255}};
    ui::TextBox txtCompanyMarkup{&fraCompany, {1020, 1200, 1335, 315}};

    // Third column: 3735 + 3495 + 120 = 7350.
    ui::Frame fraSections{ui::Place(&SSTab1, SSTab1.page(0)), "Sections", {7350, 120, 3615, 4215}};
    ui::CheckBox chkUnifiedSection{
        &fraSections, "Enable Unified Deduvuroz Sections", {120, 300, 3375, 255}};
    ui::CheckBox chkByDepartment{&fraSections, "By Modality Enabilities", {120, 630, 3375, 255}};
    // Empty caption; it holds the optByDepartment elements under chkByDepartment.
    ui::Frame fraByDepartment{&fraSections, "", {120, 960, 3375, 3135}};
    // Another control array given only the form, as with optDepartment.
    ui::ControlArray<ui::OptionButton> optByDepartment{this};

    // Markups.
    ui::Frame fraStat{ui::Place(&SSTab1, SSTab1.page(1)), "STAT Mark-up", {120, 120, 3495, 1455}};
    ui::Label lblStatRate{&fraStat, "Rate", {120, 300, 855, 255}};
    ui::TextBox txtMarkupRate{&fraStat, {1020, 255, 1095, 315}};
    ui::Label lblStatOperator{&fraStat, "Operator", {120, 705, 855, 255}};
    ui::TextBox txtStatOperator{&fraStat, {1020, 660, 495, 315}};
    ui::CheckBox chkExStat{&fraStat, "Exception from", {120, 1065, 2055, 255}};
    ui::Frame fraPortable{
        ui::Place(&SSTab1, SSTab1.page(1)), "Portable Mark-up", {3735, 120, 3495, 1455}};
    ui::Label lblPortableRate{&fraPortable, "Rate", {120, 300, 855, 255}};
    ui::TextBox txtMrkupRate{&fraPortable, {1020, 255, 1095, 315}};
    ui::Label lblPortableOperator{&fraPortable, "Operator", {120, 705, 855, 255}};
    ui::TextBox txtOperator{&fraPortable, {1020, 660, 495, 315}};
    ui::CheckBox chkExPortable{&fraPortable, "Exception from", {120, 1065, 2055, 255}};
    ui::Frame fraLimit{
        ui::Place(&SSTab1, SSTab1.page(1)), "Mark-up Limit", {7350, 120, 3615, 1455}};
    ui::Label lblLimitRate{&fraLimit, "Rate", {120, 300, 855, 255}};
    ui::TextBox txtMarkUpLimit{&fraLimit, {1020, 255, 1095, 315}};
    ui::Label lblLimitOperator{&fraLimit, "Operator", {120, 705, 855, 255}};
    ui::TextBox txtMarkUpLimitOperator{&fraLimit, {1020, 660, 495, 315}};
    ui::Frame fraER{ui::Place(&SSTab1, SSTab1.page(1)), "ER Mark-up", {120, 1695, 3495, 1455}};
    ui::Label lblERRate{&fraER, "Rate", {120, 300, 855, 255}};
    ui::TextBox txtERPatient{&fraER, {1020, 255, 1095, 315}};
    ui::Label lblEROperator{&fraER, "Operator", {120, 705, 855, 255}};
    ui::TextBox txtEROperator{&fraER, {1020, 660, 495, 315}};
    ui::CheckBox chkExER{&fraER, "Exception from", {120, 1065, 2055, 255}};
    ui::Frame fraHoliday{
        ui::Place(&SSTab1, SSTab1.page(1)), "Holiday Mark-up", {3735, 1695, 3495, 1455}};
    ui::Label lblHolidayRate{&fraHoliday, "Rate", {120, 300, 855, 255}};
    ui::TextBox txtHoliday{&fraHoliday, {1020, 255, 1095, 315}};
    ui::Label lblHolidayOperator{&fraHoliday, "Operator", {120, 705, 855, 255}};
    ui::TextBox txtHolidayOperator{&fraHoliday, {1020, 660, 495, 315}};
    ui::CheckBox chkExHoliday{&fraHoliday, "Exception from", {120, 1065, 2055, 255}};
    ui::Frame fraBeyond{ui::Place(&SSTab1, SSTab1.page(1)),
                        "Beyond Regular Hours Mark-up",
                        {120, 3270, 7110, 1455}};
    // fraBeyond spans two columns, from 120 to 120 + 7110 = 7230, which is the right edge of
    // fraHoliday (3735 + 3495). That width leaves room for the From/To pickers at 3480.
    ui::Label lblBeyondRate{&fraBeyond, "Rate", {120, 300, 855, 255}};
    ui::TextBox txtBRegHrsRate{&fraBeyond, {1020, 255, 1095, 315}};
    ui::Label lblBeyondOperator{&fraBeyond, "Operator", {120, 705, 855, 255}};
    ui::TextBox txtBRegHrsOperator{&fraBeyond, {1020, 660, 495, 315}};
    ui::CheckBox chkExBeyond{&fraBeyond, "Exception from Mark-up Limit", {120, 1065, 3255, 255}};
    ui::Label lblRegFrom{&fraBeyond, "From", {3480, 300, 615, 255}};
    ui::DTPicker dtRegFrom{&fraBeyond, {4140, 255, 2775, 315}};
    ui::Label lblRegTo{&fraBeyond, "To", {3480, 705, 615, 255}};
    ui::DTPicker dtRegTo{&fraBeyond, {4140, 660, 2775, 315}};
    // Placed 150 below the bottom of fraBeyond (3270 + 1455 = 4725).
    ui::Label lblZeroRate{ui::Place(&SSTab1, SSTab1.page(1)),
                          "*Zero rate value on Markups signifies that mark-up is "
                          "inactive/disabled.",
                          {120, 4875, 7110, 255}};

    // Requests.
    ui::Frame fraRequests{
        ui::Place(&SSTab1, SSTab1.page(2)), "Requests Options", {120, 120, 7110, 4935}};
    ui::CheckBox chkAddNurseRequests{&fraRequests,
                                     "Allow additional requests to be inputed in the "
                                     "communication/pending requests.",
                                     {120, 255, 6855, 255}};
    ui::CheckBox chkCancelRequestBy{
        &fraRequests, "Cancel Charged Request (by chargeslip / by item )", {120, 555, 6855, 255}};
    ui::CheckBox chkCashRequestForm{
        &fraRequests, "Allow Cash Patient Request Form printing.", {120, 855, 6855, 255}};
    ui::CheckBox chkAutoPrintForms{
        &fraRequests, "Autoprinting of Slip and Request Form.", {120, 1155, 6855, 255}};
    ui::CheckBox chkCompanyRates{&fraRequests, "Allow company rates.", {120, 1455, 3375, 255}};
    ui::CheckBox chkOPDRequestForm{&fraRequests, "Use OPD Request Form", {120, 1755, 3375, 255}};
    ui::CheckBox chkIPDRequestForm{
        &fraRequests, "IPD Request Form Printing", {120, 2055, 3375, 255}};
    ui::CheckBox chkFilm{&fraRequests, "Films", {120, 2355, 3375, 255}};
    ui::CheckBox chkFilmStockCard{&fraRequests, "Films Stockcard", {120, 2655, 3375, 255}};
    ui::CheckBox chkOutsideDoctors{&fraRequests, "Enable Outside Doctors", {120, 2955, 3375, 255}};
    ui::CheckBox chkSupplyNoPrice{&fraRequests, "Exclude Supplies Price", {120, 3255, 3375, 255}};
    ui::CheckBox chkWalkIn{&fraRequests, "Enable Walk-in Request Entry.", {120, 3555, 3375, 255}};
    ui::CheckBox chkClientForm{
        &fraRequests, "Use Client Forms (Charge Slips).", {120, 3855, 3375, 255}};
    ui::CheckBox chkItemPF{&fraRequests, "Professional Fee per Item.", {120, 4155, 3375, 255}};
    // The first four boxes are 6855 wide and fill the frame, so this second column at 3600 starts
    // only at 1455, below the fourth box, which ends at 1155 + 255 = 1410.
    ui::CheckBox chkItemReaderFee{&fraRequests, "Reader Fee per Item.", {3600, 1455, 3375, 255}};
    ui::CheckBox chkSuppliesZero{&fraRequests, "Zero-amount Supplies.", {3600, 1755, 3375, 255}};
    ui::CheckBox chkOPDRequesting{
        &fraRequests, "Enable OPD Module Requesting", {3600, 2055, 3375, 255}};
    ui::CheckBox chkPrepaidRequests{
        &fraRequests, "Enable Prepaid Requests", {3600, 2355, 3375, 255}};
    ui::CheckBox ChkSeparateCSforRF{
        &fraRequests, "Separate CS for Reader Fee", {3600, 2655, 3375, 255}};
    ui::CheckBox ChkSchedPerExam{&fraRequests, "Schedule per Exam", {3600, 2955, 3375, 255}};
    ui::CheckBox chkAllowZeroOnHand{&fraRequests, "Allow Zero On Hand", {3600, 3255, 3375, 255}};
    ui::Frame fraVelqora{
        ui::Place(&SSTab1, SSTab1.page(2)), "Velqora (Rate F)", {7350, 120, 3615, 1275}};
    ui::CheckBox chkVelqoraIn{&fraVelqora, "Admitted Patients.", {120, 255, 3375, 255}};
    ui::CheckBox chkVelqoraOut{&fraVelqora, "Regular Patients.", {120, 555, 3375, 255}};
    ui::CheckBox chkVelqoraCash{&fraVelqora, "Assessment.", {120, 855, 3375, 255}};
    ui::Frame fraERRate{
        ui::Place(&SSTab1, SSTab1.page(2)), "ER (Rate B)", {7350, 1515, 3615, 1275}};
    ui::CheckBox chkERIn{&fraERRate, "Admitted Patients.", {120, 255, 3375, 255}};
    ui::CheckBox chkEROut{&fraERRate, "Regular Patients", {120, 555, 3375, 255}};
    ui::CheckBox chkERCash{&fraERRate, "Assessment.", {120, 855, 3375, 255}};
    ui::Frame fraCancel{
        ui::Place(&SSTab1, SSTab1.page(2)), "Allow Cancel", {7350, 2910, 3615, 735}};
    ui::OptionButton optCancelStatusPending{&fraCancel, "Pending", {120, 300, 1575, 255}};
    ui::OptionButton optCancelStatusDraft{&fraCancel, "Draft", {1800, 300, 1575, 255}};

    // Result.
    ui::Frame fraResults{
        ui::Place(&SSTab1, SSTab1.page(3)), "Results Options", {120, 120, 7110, 4335}};
    ui::CheckBox chkResultsUpdateByRad{
        &fraResults, "Results are only verifiied by Radiologist.", {120, 255, 6855, 255}};
    ui::CheckBox chkThumbPrint{&fraResults, "Verify by thumb print", {120, 555, 3375, 255}};
    ui::CheckBox chkPassword{&fraResults, "Login Password.", {3600, 555, 3375, 255}};
    ui::CheckBox chkResultDLL{&fraResults, "Use Result Entry DLL.", {120, 855, 6855, 255}};
    ui::CheckBox chkNarrative{
        &fraResults, "Narrative Result (use newer version.)", {120, 1155, 6855, 255}};
    ui::CheckBox chkFormatted{&fraResults, "Results in Multiple Formats.", {120, 1455, 6855, 255}};
    ui::CheckBox chkSelectFormat{
        &fraResults, "Select Format on Result Entry.", {120, 1755, 6855, 255}};
    ui::CheckBox chkSignature{&fraResults, "Allow electronic signature.", {120, 2055, 6855, 255}};
    ui::CheckBox chkReason{&fraResults, "Enforce Imaging Reason input.", {120, 2355, 6855, 255}};
    ui::CheckBox chkReasonEdit{
        &fraResults, "Enforce reason for editing of result", {120, 2655, 6855, 255}};
    ui::CheckBox chkEditSameUser{
        &fraResults, "Edit && Verify Result by other Radiologist", {120, 2955, 6855, 255}};
    ui::CheckBox chkDraftBySameUser{
        &fraResults, "Print draft result by same user", {120, 3255, 6855, 255}};
    ui::Label lblResultEdit{&fraResults, "No. of Result Edits:", {120, 3705, 1935, 255}};
    // Must hold a whole number for the save to go ahead: "3" passes and "3.5" does not.
    ui::TextBox txtResultEdit{&fraResults, {2100, 3660, 1095, 315}};

    // PACS Settings.
    ui::CheckBox chkEnablePACS{ui::Place(&SSTab1, SSTab1.page(4)), "ENABLE", {120, 120, 2055, 255}};
    ui::CheckBox chkAutoPacs{
        ui::Place(&SSTab1, SSTab1.page(4)), "Auto Show PACS", {120, 420, 2055, 255}};
    ui::Frame fraProvider{ui::Place(&SSTab1, SSTab1.page(4)), "Provider", {120, 780, 3495, 735}};
    ui::OptionButton optVantor{&fraProvider, "Vantor", {120, 300, 1575, 255}};
    ui::OptionButton optSiemens{&fraProvider, "Siemens", {1800, 300, 1575, 255}};

    // Tab "Unit Accessibility / Registery".
    ui::SSTab SSTab3{ui::Place(&SSTab2, SSTab2.page(1)), {120, 120, 11100, 6795}, 7};
    // SSTab3 fills page 1 of SSTab2. All seven of its pages, 0 to 6, are used, the last by
    // fraEmail.
    ui::CheckBox chkServer{
        ui::Place(&SSTab3, SSTab3.page(0)), "Show Server Name", {240, 240, 5055, 255}};
    ui::CheckBox chkDisAbleNotice{ui::Place(&SSTab3, SSTab3.page(0)),
                                  "Enable notice/(BONZI && MERLIN)",
                                  {240, 600, 5055, 255}};
    ui::CheckBox chkAutoClose{ui::Place(&SSTab3, SSTab3.page(1)),
                              "Enable auto close PACS image viewer",
                              {240, 240, 5055, 255}};
    ui::CheckBox chkLineBreak{ui::Place(&SSTab3, SSTab3.page(1)),
                              "Show line break indicator at result entry",
                              {240, 600, 5055, 255}};
    ui::CheckBox chkResultDirectPrint{
        ui::Place(&SSTab3, SSTab3.page(1)), "Result Direct Printing", {240, 960, 5055, 255}};
    ui::Label lblTotalLineBreaks{ui::Place(&SSTab3, SSTab3.page(1)),
                                 "*Total Line Breaks per Page (Result Entry)",
                                 {240, 1365, 4095, 255}};
    // Keys typed here pass through txtTotalLineBreaks_KeyPress.
    ui::TextBox txtTotalLineBreaks{ui::Place(&SSTab3, SSTab3.page(1)), {4440, 1320, 855, 315}};
    ui::Label lblPrintCopies{
        ui::Place(&SSTab3, SSTab3.page(1)), "*Result Print Copies", {240, 1785, 4095, 255}};
    // Keys typed here pass through txtPrintCopies_KeyPress.
    ui::TextBox txtPrintCopies{ui::Place(&SSTab3, SSTab3.page(1)), {4440, 1740, 855, 315}};
    ui::CheckBox chkPendingRequest{
        ui::Place(&SSTab3, SSTab3.page(2)), "Auto Load PENDING REQUESTS", {240, 240, 5055, 255}};
    ui::CheckBox chkAllDateSearchRequest{
        ui::Place(&SSTab3, SSTab3.page(3)), "Enable -ALL DATE- Search", {240, 240, 5055, 255}};
    ui::CheckBox chkExcludeTaggedSupply{ui::Place(&SSTab3, SSTab3.page(3)),
                                        "Exclude tagged isSupply(from build_file)",
                                        {240, 600, 5055, 255}};
    ui::CheckBox chkEditProcPrice{ui::Place(&SSTab3, SSTab3.page(4)),
                                  "Enable Update Procedure/Exam Price Command",
                                  {240, 240, 5055, 255}};
    ui::CheckBox chkRequestStatus{ui::Place(&SSTab3, SSTab3.page(5)),
                                  "Enable All-Date searching at Request Status",
                                  {240, 240, 5055, 255}};
    ui::CheckBox chkPatientList{ui::Place(&SSTab3, SSTab3.page(5)),
                                "Enable Radiologist Patient List exporting",
                                {240, 600, 5055, 255}};
    ui::Frame fraEmail{
        ui::Place(&SSTab3, SSTab3.page(6)), "[Emailing Server Settings]", {240, 240, 10575, 5655}};
    ui::Label lblSender{&fraEmail, "Sender", {120, 345, 1695, 255}};
    ui::TextBox txtSender{&fraEmail, {1920, 300, 8415, 315}};
    ui::Label lblDefaultSubject{&fraEmail, "Default Subject", {120, 765, 1695, 255}};
    ui::TextBox txtDefaultSubject{&fraEmail, {1920, 720, 8415, 315}};
    ui::Label lblDefaultMessage{&fraEmail, "Default Message", {120, 1185, 1695, 255}};
    // The only multi-line box; at 3735 high it is much taller than the 315 of the single-line
    // boxes.
    ui::TextBox txtDefaultMessage{&fraEmail, {1920, 1140, 8415, 3735}, ui::MultiLine};
    // The three email fields have their own button, handled by cmdSMSEmailUpdate_Click.
    ui::CommandButton cmdSMSEmailUpdate{
        &fraEmail, "Update Email Settings", {7920, 5025, 2415, 435}};

    // Tab "Reports Enablities": shown, neither loaded nor saved.
    ui::Frame fraReportClass{
        ui::Place(&SSTab1, SSTab1.page(5)), "Report Classification Code", {120, 120, 10815, 5055}};
    ui::FlexGrid grdReportClass{&fraReportClass, {120, 300, 10575, 4635}};

    // Tab "Others": this workstation's access flags and the feature switches.
    WorkstationAccessTab tabOthers{ui::Place(&SSTab2, SSTab2.page(2))};
    // The main window's background picture, chosen and previewed by "Upload Main B.G.".
    department::BackgroundPicturePreview picturePreview{*this};

    // Stores the picture chosen last in this opening of the window as the site's background
    // picture; the logged-in user is recorded with the first picture stored.
    [[nodiscard]] bool SavePhoto();

protected:
    // Overrides the hook of ui::Form and stays protected, so only the class and classes derived
    // from it can call it directly.
    void Form_Load() override;

private:
    // Values of the record that the load keeps for the boxes it fills last, private to one run.
    struct Working {
        // Plain QString values own their text, so they stay usable after the recordset they were
        // read from has moved on or closed.
        QString ChargeSlipSetup;
        QString CashBasis;
        QString Pacs;
        QString company;
        QString CompanyMarkUp;
        QString FileNoSetup;
        QString FileNumber;
        QString FileNoPrefix;
    };

    void LoadSettings();
    // Reads rs without changing it and puts the values to apply later into w. Because w belongs to
    // the caller and no member of type Working exists, nothing from one load is left in the form
    // for the next.
    void LoadRecord(const db::Recordset& rs, Working& w);
    // Only declared here, so code that sees only this header cannot read an entry's fields; it
    // goes through switchBoxes() and switchBox().
    struct SwitchBox;
    static const std::vector<SwitchBox>& switchBoxes();
    // Returns a reference, so changes made through it reach the control itself rather than a copy.
    ui::CheckBox& switchBox(const SwitchBox& b);
    void LoadPreferences();
    // [[nodiscard]]: the compiler warns when a caller drops the bool, so the outcome of a save
    // cannot go unchecked without notice.
    [[nodiscard]] bool SaveSettings();
    // Works on this form through the rule's pointers to members and its follower function, which
    // is what lets one static rule table serve every frmSetup.
    void ApplyRule(const SetupOptionRule& rule);

    // Index names the optDepartment element that was clicked, and so the department whose record
    // is edited.
    void optDepartment_Click(int Index);
    void Command1_Click();
    void Command2_Click();
    void chkAddRevenue_Click();
    // Both KeyPress handlers take KeyAscii by reference, so they can change the key they were
    // given.
    void txtTotalLineBreaks_KeyPress(int& KeyAscii);
    void txtPrintCopies_KeyPress(int& KeyAscii);
    void cmdSMSEmailUpdate_Click();
    void cmdDeleteResult_Click();
};

} // namespace security
