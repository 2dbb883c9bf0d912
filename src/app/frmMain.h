#pragma once

#include <db/ReadAhead.h>
#include <platform/devices/Agent.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Image.h>
#include <platform/ui/Label.h>
#include <platform/ui/Menu.h>
#include <platform/ui/PictureBox.h>
#include <platform/ui/Shape.h>
#include <platform/ui/Timer.h>
#include <platform/ui/WaitCursor.h>
#include <shared/RunAlive.h>

#include <QDate>
#include <QString>

#include <functional>
#include <optional>

namespace components {
class UserComponent;
}

namespace app {

namespace ui = platform::ui;

// The main window: the start-up of the program (its load), the log-in, the user set-up and the
// log-off, and the controls the commands, the rights and the site captions act on. Loading it
// logs the user in; the program ends when the log-in is not completed, when a start-up step
// fails (after its message) and when the window closes.
class frmMain : public ui::Form {
public:
    frmMain();

    // Called once when the program is to end (main leaves the event loop with it).
    std::function<void()> EndProgram;
    bool ProgramEnded() const { return m_programEnded; }

    // Shows the user component's log-in dialog (unless the component is connected already: a
    // user who logged in at the lock window); when the user gets connected, makes the first
    // department of his list current and runs UserSetup, otherwise closes the window (which ends
    // the program). Errors go to the caller. Answers what UserSetup read ahead for the rest of
    // the log-in.
    db::ReadAhead Login();
    // The set-up of a logged-in user: this run's log-in row, workstation access, rights, the
    // labels, the user's doctor record and his preferences. Errors go to the caller. Answers what
    // it read ahead for the rest of the log-in (see readLogInAhead), to be kept while it runs.
    db::ReadAhead UserSetup();
    // Shows the site's background picture in imgPhoto (the workstation's copy, fetched from the
    // database while it is missing); no picture when the site has none. Errors go to the caller.
    void GetPhoto();
    // exitProgram: closes this run's log-in row and ends the program. Otherwise logs the user
    // off and logs a user in again: every window of the log-in closes (with `ask`, a person
    // pressed for it and each window may ask about its unsaved work; a refusal keeps the log-in
    // as it is; without, nobody is there and they close whatever they hold), then the log-in
    // row is closed, what was read and made for the log-in is dropped with the user component
    // and its connection, and a new user component logs in as at start-up. Errors go to the
    // caller.
    void Logout(bool exitProgram, bool ask = true);
    // The re-login that guards "Cancel Result": asks for an employee through the second log-in
    // (the session's user and connection stay as they are) and answers whether one holding right
    // 35 logged in. An employee without it is refused as a wrong password is (with the
    // activity-log text): the dialog closes and "Access Denied!" is told under the program's
    // title; a cancel answers false without a word.
    bool PLogin();
    // True when the employee's rights hold the right "35" exactly.
    static bool GetPRights(const QString& employeeId);

    // Creates the hospital-system components in their order, each given the connection. On a
    // failure shows its message, closes the window and answers false.
    bool CreateComponents();
    // "Diagnostic Imaging - " hospital " : " section " v." major.minor.revision; without the
    // section part when the department's sections are unified.
    void SetMainCaption();
    void ResetTabPanels();
    // The tab buttons: a click closes both panels, then opens the Request panel (1) or the
    // Maintenance panel (2). A pointer moving onto a tab does the same once per tab reached
    // (LastHoveredTab); the other tabs only close an open panel.
    void cmdMain_Click(int index);
    void cmdMain_MouseMove(int index);
    // Switches the idle lock and the notice timers on or off (not the holiday label's fade).
    void SetTimers(bool on);
    // Runs the pending-request tick and the discharge-notice tick at once.
    void CheckTimers();
    // Pending requests and package charges; the holiday check again when the server's day has
    // changed or at 12:00. Errors are kept in TimerErrorText, never shown.
    void tmrTimer_Timer();
    // Shows the panel of tab `index` (1 request, 2 maintenance) and hides the other.
    void ShowTabPanel(int index);
    // The discharge-notice count; the timer is on again after the tick, also after a failure.
    void tmrNotice_Timer();
    // The department's appointments due today show or hide "Appoint- ments".
    void tmrAppointment_Timer();
    void tmrLight_Timer();
    void tmrLightRequest_Timer();
    void TimerLightAppt_Timer();
    void tmrHolidayNotice_Timer();
    // Asks the holiday service again (at start, on a new server day and at noon) and shows the
    // holiday label while the mark-up is on.
    void CheckHoliday();
    // Shows or hides the holiday label by the holiday service's answer.
    void showHoliday();
    // Paints the window in the user's colour scheme when the department's set-up switches the
    // scheme on; a colour that cannot be read leaves its controls as they are.
    void ApplyMainColorScheme();
    // The announcements of the notice characters.
    void ShowAgentNotice();
    void AnnounceDischargeNotice();

    // The error of the last failed pending-request tick; emptied at the start of each.
    QString TimerErrorText;
    // The idle lock's tick: shows the idle seconds in lblCaption and logs the user off once they
    // reach the site's idle-lock minutes; a limit of "0" (or one that is not a whole number of
    // minutes) never locks.
    void tmrIdle_Timer();
    // Touches this run's log-in row; a failure is logged and the next tick tries again.
    void tmrAlive_Timer();
    // Applies the command map's entries of this window to its controls and menus.
    void ApplyCommandMap();
    // Opens result windows for the other windows and pauses the pending-request timer for them.
    // Fills every slot through which one window opens another (frmMainWiring.cpp).
    void installWindowSlots();
    void installAssessmentSlots();
    // The film windows that the result and report windows open, and the request picker of the
    // film commands (frmMainFilms.cpp).
    void installFilmSlots();

    int LastHoveredTab = -1;
    // The film command chosen last: 1 "Film Adjustment", 2 "Film Inventory".
    int FilmAdjustOrWaste = 0;

    // Tab bar
    ui::Frame Frame1{this, "", {0, 0, 15360, 1320}};
    ui::Shape Shape6{&Frame1, {120, 45, 3960, 1245}};
    ui::Shape shpMid{&Frame1, {5250, 45, 7755, 1245}};
    ui::Shape shapeRight{&Frame1, {13080, 45, 2160, 1245}};
    ui::Line Line2{&Frame1, 12990, 120, 12990, 1200};
    ui::Line Line1{&Frame1, 13005, 120, 13005, 1200};
    ui::ControlArray<ui::CommandButton> cmdMain{this};
    ui::CommandButton cmdPrepaid{&Frame1, "Prepaid Requests", {6570, 120, 945, 1065}};
    ui::CommandButton cmdPendingReq{&Frame1, "Pending Requests", {7650, 120, 1065, 1065}};
    ui::CommandButton btnRequestStat{&Frame1, "Request Status", {8850, 120, 1065, 1065}};
    ui::CommandButton cmdPackage{&Frame1, "Package Charges", {10080, 120, 945, 1065}};
    ui::CommandButton lblRequest{&Frame1, "Print Requests", {11160, 120, 945, 1065}};
    ui::CommandButton cmdAppoint{&Frame1, "Appoint- ments", {12210, 120, 945, 1065}};
    ui::CommandButton cmdLogOff{&Frame1, "Log &Off (Alt+O)", {13190, 120, 1875, 345}};
    ui::CommandButton cmdExit{&Frame1, "E&xit(Alt+X)", {13190, 480, 1875, 345}};

    // Request panel
    ui::PictureBox pctRequest{this, {120, 1320, 4215, 4635}};
    ui::Shape Shape1{&pctRequest, {60, 0, 1335, 4635}};
    ui::Shape Shape5{&pctRequest, {1440, 0, 1335, 4635}};
    ui::Shape Shape3{&pctRequest, {2820, 0, 1335, 4635}};
    ui::CommandButton btnInRequest{&pctRequest, "IPD Request Entry(F4)", {105, 210, 1245, 1155}};
    ui::CommandButton cmdCharge{&pctRequest, "OUTPATIENT (ER,HMO)  (F5)", {1485, 210, 1245, 1155}};
    ui::CommandButton btnAssessment{&pctRequest, "CASH Px Trans (F6)", {2865, 210, 1245, 1155}};
    ui::CommandButton btnPHRequest{&pctRequest, "&Pharmacy Request (F2)", {105, 1410, 1245, 1305}};
    ui::CommandButton btnCSRequest{&pctRequest, "CSR Request (F3)", {1485, 1410, 1245, 1305}};
    ui::Frame Frame3{&pctRequest, "", {240, 2910, 3825, 1275}};
    ui::Label Label4{&Frame3, "Films", {120, 120, 3585, 255}};
    ui::CommandButton btnBorrow{&Frame3, "&Borrow/Return", {240, 540, 1425, 525}};
    ui::CommandButton btnBorrowedFilmsStatus{&Frame3, "&Status", {2160, 540, 1425, 525}};

    // Maintenance panel
    ui::PictureBox pctMaintenance{this, {4440, 1320, 7605, 7665}};
    ui::Frame Frame2{&pctMaintenance, "", {90, 180, 2205, 7410}};
    ui::CommandButton btnCancellation{&Frame2, "", {675, 120, 855, 705}};
    ui::CommandButton btnAssessmentStatus{&Frame2, "", {675, 1320, 855, 705}};
    ui::CommandButton btnDischargePatient{&Frame2, "", {675, 2520, 855, 705}};
    ui::CommandButton btnRequestEntry{&Frame2, "", {675, 3720, 855, 705}};
    ui::CommandButton btnWaste{&Frame2, "", {675, 4920, 855, 705}};
    ui::CommandButton btnAdjust{&Frame2, "", {675, 6120, 855, 705}};
    ui::CommandButton btnRequestStatus{&Frame2, "", {675, 7440, 855, 705}}; // below the frame
    // Tall enough for "&Inpatient Census", its last command shown.
    ui::PictureBox pctOtherOptions{&pctMaintenance, {2250, 120, 3165, 6300}};
    ui::CommandButton cmdWalkInUpdate{
        &pctOtherOptions, "&Walk-in Master File", {720, 300, 2175, 495}};
    ui::CommandButton cmdDuplicate{
        &pctOtherOptions, "Charge Slip &Duplicate", {720, 900, 2175, 495}};
    ui::CommandButton cmdSlip{&pctOtherOptions, "Slip &Verification", {720, 1500, 2175, 495}};
    ui::CommandButton cmdLedger{&pctOtherOptions, "Patient's &Ledger", {720, 2100, 2175, 495}};
    ui::CommandButton cmdFileNumbers{
        &pctOtherOptions, "&File Numbers Inquiry", {720, 2700, 2175, 495}};
    ui::CommandButton cmdReceivableEntry{
        &pctOtherOptions, "&Receivable Entry", {720, 3300, 2175, 495}};
    ui::CommandButton cmdUserRights{
        &pctOtherOptions, "&User Access Rights", {720, 3900, 2175, 495}};
    ui::CommandButton cmdUserlogs{&pctOtherOptions, "User Logs", {720, 4500, 2175, 495}};
    ui::CommandButton cmdDeleteResult{&pctOtherOptions, "Cancel Result", {720, 5100, 2175, 495}};
    ui::CommandButton cmdCensus{&pctOtherOptions, "&Inpatient Census", {720, 5700, 2175, 495}};
    ui::CommandButton cmdAppointment{&pctOtherOptions, "Scheduling", {720, 6300, 2175, 495}};
    ui::PictureBox pctBuildFile{&pctMaintenance, {5520, 120, 1935, 7095}};
    ui::Label Label5{&pctBuildFile, "Build File", {120, 60, 1695, 315}};
    ui::CommandButton btnExam{&pctBuildFile, "", {465, 480, 855, 705}};
    ui::CommandButton btnInterpretation{&pctBuildFile, "", {465, 1740, 855, 705}};
    ui::CommandButton btnDefault{&pctBuildFile, "", {465, 3000, 855, 705}};
    ui::CommandButton btnFilms{&pctBuildFile, "", {465, 4260, 855, 705}};
    ui::CommandButton cmdVerifyRights{&pctBuildFile, "", {465, 5520, 855, 705}};
    // Captions under the picture buttons of the maintenance panel.
    ui::ControlArray<ui::Label> Label1{this};

    // Status bar
    ui::Frame fraBottom{this, "", {0, 10200, 15360, 350}};
    ui::Label lblCaption{&fraBottom, "", {30, 45, 555, 255}};
    ui::Label lblUser{&fraBottom, " User : ", {570, 45, 2115, 255}};
    ui::Label lblDate{&fraBottom, "", {2670, 45, 4335, 255}};
    ui::Label lblServer{&fraBottom, "", {6990, 45, 4965, 255}};
    ui::Label lblOthers{&fraBottom, "", {11940, 45, 3420, 255}};

    // Centre and bottom left
    ui::PictureBox Picture2{this, {5400, 3960, 4560, 3000}};
    ui::Image imgPhoto{this, {5400, 3960, 4560, 3000}};
    ui::Label lblHoliday{this, "Holiday Mark-up Enabled", {120, 8160, 4995, 795}};

    // Timers (all off until SetTimers switches them on).
    ui::Timer tmrIdle{&Frame1, 1000, false};
    ui::Timer tmrTimer{&Frame1, 60000, false};
    ui::Timer tmrNotice{&Frame1, 60000, false};
    ui::Timer tmrAppointment{&Frame1, 60000, false};
    ui::Timer tmrLight{&Frame1, 1000, false};
    ui::Timer tmrLightRequest{&Frame1, 1000, false};
    ui::Timer TimerLightAppt{&Frame1, 1000, false};
    ui::Timer tmrHolidayNotice{&Frame1, 1000, false};
    // Shows other workstations that this run goes on (shared/RunAlive.h): on from the log-in to
    // the log-off, the screen lock included, apart from SetTimers.
    ui::Timer tmrAlive{&Frame1, shared::AliveTouchSeconds * 1000, false};

    // The notice characters "merlin" and "Bonzi"; Bonzi is kept once loaded.
    platform::devices::Agent Agent1;
    platform::devices::AgentCharacter* Bonzi = nullptr;

    // Menu bar
    ui::Menu mnuFile{this, "&File"};
    ui::Menu mnuDefault{&mnuFile, "Default Radiologist"};
    ui::Menu mnuPendingRequest{&mnuFile, "Pending Request", QKeySequence(Qt::Key_F7)};
    ui::Menu mnuRequestCancellation{&mnuFile, "Request Cancellation", QKeySequence(Qt::Key_F8)};
    ui::Menu mnuLock{&mnuFile, "Lock Window", QKeySequence(Qt::CTRL | Qt::Key_L)};
    ui::Menu mnuRequestForm{&mnuFile, "Request Form/Chargeslip Duplicate",
                            QKeySequence(Qt::CTRL | Qt::Key_R)};
    ui::Menu mnuPatientLedger{&mnuFile, "Patient Ledger"};
    ui::Menu mnuCancelResult{&mnuFile, "Cancel Result"};
    ui::Menu mnuTat{&mnuFile, "Build Deduvuroz Turn Around Time"};
    ui::Menu mnuSetup{&mnuFile, "Deduvuroz Setup", QKeySequence(Qt::Key_F12)};
    ui::Menu mnuChangeDepartment{&mnuFile, "Change Default Department"};
    ui::Menu mnuColorScheme{&mnuFile, "Color Scheme"};
    ui::Menu mnuConsolidated{&mnuFile, "Consolidated Patient Search"};
    ui::Menu mnuExit{&mnuFile, "E&xit"};
    ui::Menu mnuRequest{this, "&Request"};
    ui::Menu mnuAssessment{&mnuRequest, "Assessment Entry", QKeySequence(Qt::Key_F6)};
    ui::Menu mnuPaidAssessment{&mnuRequest, "Paid Assessment"};
    ui::Menu mnuOutPatient{&mnuRequest, "Out Patient Entry", QKeySequence(Qt::Key_F5)};
    ui::Menu mnuInPatient{&mnuRequest, "In Patient Entry", QKeySequence(Qt::Key_F4)};
    ui::Menu mnuPharmacyRequest{&mnuRequest, "Pharmacy Request", QKeySequence(Qt::Key_F2)};
    ui::Menu mnuCSRRequest{&mnuRequest, "CSR Request", QKeySequence(Qt::Key_F3)};
    ui::Menu mnuResultEntry{&mnuRequest, "Result Entry", QKeySequence(Qt::Key_F11)};
    ui::Menu mnuCreditMemo{&mnuRequest, "Credit Memo"};
    ui::Menu cmdPF{this, "Professional Fee"};
    ui::Menu DoctorPF{&cmdPF, "Doctor PF"};
    ui::Menu DoctorPFReport{&cmdPF, "Doctor PF Report"};
    ui::Menu mnuOptions{this, "Options"};
    ui::Menu mnuPFStat{&mnuOptions, "Professional Fee Status"};
    ui::Menu mnuTools{this, "Tools"};
    ui::Menu cmbModifyRP{&mnuTools, "Edit Reffering Physician"};
    ui::Menu cmbCathAdd{&mnuTools, "Add Consignment (CathLab)"};
    ui::Menu inv{&mnuTools, "Inventory"};
    ui::Menu cmdInventory{&inv, "Inventory Adjust Physical Count"};
    ui::Menu invConsign{&inv, "Inventory Add Consignment to Report"};
    ui::Menu cmbDp{this, "Doctor Title"};

protected:
    void Form_Load() override;
    void Form_KeyDown(int& KeyCode, int Shift) override;
    void Form_QueryUnload(int& Cancel, int UnloadMode) override;
    void Form_Unload(int& Cancel) override;
    void Form_Resize() override;
    void Form_Activate() override;

private:
    // The log-in and everything read and made for it, at start-up and after a log-off; false
    // when the program is to end.
    bool startLogIn();
    // The start-up steps after the log-in; false when the program is to end. `busy` holds the
    // hourglass from where the settings load to the end of the start.
    // `logInReads` receives what the log-in reads ahead.
    bool loadSettingsAndComponents(std::optional<ui::WaitCursor>& busy, db::ReadAhead& logInReads);
    void finishLoad();
    // The log-in's end: its row closed, its rights and acting user cleared, what was read and
    // made for it dropped with the user component.
    void endLogIn();
    // The windows that outlive a log-in: this one and the lock window.
    QList<const ui::Form*> windowsOfTheRun();
    void applySiteCaptions();
    void applyFeaturePanels();
    // Connection settings of a newly logged-in user, and the column spellings of the schema.
    void prepareConnection();
    // The log-in row of this log-in; for the same user's return (`previousRun`), that run's row is
    // closed and the requests it holds open pass to the new one.
    void writeLoginRow(qint64 previousRun = 0);
    // Sends what the rest of a log-in reads to the server ahead, in one exchange; the answers
    // live as long as what it returns.
    db::ReadAhead readLogInAhead();
    // The same user logs in again at the log-in dialog of an unattended log-off.
    void logInAgain();
    void closeLoginRow();
    // Closes the window when it is loaded and ends the program.
    void closeAndEnd();
    void endProgram();

    void cmdLogOff_Click();
    // The log-off of the idle lock and the lock window: nobody is there to answer for the
    // windows of the log-in.
    void logOffUnattended();
    void logOff(bool ask);
    // Whether `next` is the log-in `now` again: the same employee on the same database.
    static bool sameLogIn(const components::UserComponent& now,
                          const components::UserComponent& next);
    // Whether a log-in of this run came before the one now starting.
    bool m_loggedInBefore = false;
    void cmdExit_Click();
    void lblHoliday_DblClick();
    // Whether the user switched the notice characters on and the set-up lets `character` speak.
    bool noticesOn(bool setupSwitch) const;
    static void hideCharacter(platform::devices::AgentCharacter* character);
    platform::devices::AgentCharacter* merlin();
    void mnuExit_Click();
    // A person's way out: the windows of the log-in close first, each asking its own questions
    // (one that keeps its work keeps the program), then "Want to Exit Program?"; true when the
    // program is to end.
    bool confirmExit();
    // The lock window's way out: nobody is asked; the windows of the log-in close as at an
    // unattended log-off (their marks on requests released), the log-in row is closed and the
    // program ends.
    void exitUnattended();
    void mnuLock_Click();
    void mnuColorScheme_Click();
    void cmdWalkInUpdate_Click();
    // The pending ward-request list; the button also shows the hourglass while it is open.
    void cmdPendingReq_Click();
    void mnuPendingRequest_Click();
    // The discharge notices, then the clearance of the patient chosen there.
    void OpenDischargeNotices();
    // The request forms of package requests ("CLINICAL_MODULE") or prepaid charges
    // ("PREPAID_MODULE") waiting to be recognised.
    void ShowRequestForms(const QString& mode);
    // "Bonzi" opens the pending requests, any other character the discharge notices.
    void Agent1_DblClick(const QString& character);
    void mnuSetup_Click();
    // The administrator windows: opened modally when the user may change settings, otherwise
    // "Access Denied!"; the rights their saves load again are applied to the commands afterwards.
    void cmdReceivableEntry_Click();
    void cmdUserRights_Click();
    void cmdVerifyRights_Click();
    // The exam master, film master, default radiologist and turnaround-time commands
    // (frmMainMasters.cpp).
    void ConnectMasterFileCommands();
    void mnuTat_Click();
    // The film, film folder, file number and consignment commands (frmMainFilms.cpp).
    void ConnectFilmCommands();
    // The back-log posting and the paid-assessment list (frmMainAssessment.cpp).
    void ConnectAssessmentCommands();
    // The commands of credit memos, slip verification and professional fees.
    void ConnectCreditAndFeeCommands();
    void mnuPFStat_Click();
    void cmdInventory_Click();
    void cmdUserlogs_Click();
    // "Cancel Result": the cancellation window for an employee who holds right 35 (the re-login);
    // the menu item at one site asks the user component's settings right instead.
    void cmdDeleteResult_Click();
    void mnuCancelResult_Click();
    void openSettingsWindow(ui::Form& window);
    // Shows the lock window modally; owned by this window when `owned`.
    void showLockWindow(bool owned);

    bool m_creatingUser = false;
    int m_holidayFadeStep = 0;
    int m_printRequestsPhase = 0; // the blink of "Print Requests", 0 to 3
    bool m_programEnded = false;
};

} // namespace app
