/*
 * Drives the program's main window. The constructor lays out the tab buttons, panels and picture
 * buttons, names controls for the department's command map, and binds each click and timer to its
 * handler. Form_Load creates the user component and starts the log-in; if creation fails, it shows
 * the error and ends the program. ApplyCommandMap, applySiteCaptions, applyFeaturePanels and
 * ApplyMainColorScheme fit the window to rights, site, feature switches and colours. The person's
 * ways out ask through confirmExit; Form_Unload then closes the log-in row, runs the program
 * update, closes the connection and calls endProgram, which runs EndProgram at most once per load.
 */
#include "frmMain.h"
#include "frmMainText.h"

#include "ProgramUpdate.h"
#include "frmColorScheme.h"
#include "frmHelp.h"
#include "frmStandBy.h"

#include <platform/runtime/ErrorLog.h>
#include <platform/ui/WaitCursor.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/CommandPictures.h>
#include <shared/CommonLookups.h>
#include <shared/HospitalComponents.h>

#include <components/Registry.h>
#include <components/UserComponent.h>
#include <db/Connection.h>
#include <department/BackgroundPicture.h>
#include <department/Holiday.h>
#include <department/CommandMap.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/FeatureSwitches.h>
#include <department/LookupWindows.h>
#include <department/RadioSetup.h>
#include <department/ReportHooks.h>
#include <department/ResultEntrySlots.h>
#include <department/Site.h>
#include <department/SiteRecord.h>
#include <hospital/Schema.h>
#include <patients/frmPatientListOPD.h>
#include <patients/frmWalkInUpdate.h>
#include <reports/ReportWindows.h>
#include <billing/followup/frmAssessStatus.h>
#include <billing/followup/frmLedger.h>
#include <billing/followup/frmReprint.h>
#include <billing/receivables/frmReceivableSearch.h>
#include <billing/assessment/frmAssess.h>
#include <requests/inpatient/frmInPatient.h>
#include <requests/outpatient/CashRequestHandOver.h>
#include <requests/outpatient/OutPatientOpening.h>
#include <requests/outpatient/frmRequestPrinting.h>
#include <requests/status/RequestStatusWindows.h>
#include <requests/cancellation/RequestCancellationEntry.h>
#include <requests/status/frmChangeRequestDoc.h>
#include <requests/status/frmRequestStatus.h>
#include <results/entry/ResultEntryHooks.h>
#include <results/history/ResultHistoryWindows.h>
#include <department/ResultHistorySlots.h>
#include <platform/runtime/Constants.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/Format.h>
#include <platform/settings/Settings.h>
#include <platform/system/App.h>
#include <platform/system/Environment.h>
#include <platform/system/IdleTime.h>
#include <platform/ui/ControlMap.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <results/templates/TemplateWindows.h>
#include <results/templates/frmInterpretBuild.h>
#include <scheduling/SchedulingWindows.h>
#include <security/FingerprintWindows.h>
#include <security/ActingUser.h>
#include <security/UserRights.h>
#include <security/frmSetup.h>
#include <security/frmUserLogs.h>
#include <security/frmUserRights.h>
#include <security/frmVerifyRights.h>
#include <security/frmChangeTitle.h>
#include <security/frmRadiologist.h>
#include <shared/LoginSession.h>
#include <shared/ReportLauncher.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>
#include <ward/WardWindows.h>
#include <ward/frmAdmittedER.h>
#include <ward/frmCSEntry.h>
#include <ward/frmClearPatient.h>
#include <ward/frmDischargeNotice.h>
#include <ward/frmNursingRequest.h>
#include <ward/frmPHEntry.h>
#include <ward/frmRequestFormPackage.h>
#include <worklist/frmStatusPatientList.h>

#include <QDateTime>
#include <QLocale>
#include <QWidget>

#include <cmath>

namespace app {

RIS_WINDOW_CLASS(frmMain);

namespace scheme = shared::scheme;
using components::Registry;
using shared::prog;

frmMain::frmMain()
{
    setCaption(QStringLiteral("Diagnostic Imaging"));
    setWindowState(ui::vbMaximized);
    setBackColor(0x404040);
    setKeyPreview(true);
    Move(0, 0, 15360, 11520);

    // The four top tabs, indexes 0-3: cmdMain_Click and cmdMain_MouseMove switch on these indexes,
    // with 1 opening the request panel, 2 the maintenance panel, and 0 and 3 running commands.
    cmdMain.add(0, &Frame1, QStringLiteral("&Results"), {240, 120, 1155, 1065});
    cmdMain.add(1, &Frame1, QStringLiteral("Re&quest"), {1440, 120, 1185, 1065});
    cmdMain.add(2, &Frame1, QStringLiteral("&Maintenance"), {2670, 120, 1245, 1065});
    cmdMain.add(3, &Frame1, QStringLiteral("Reports"), {3960, 120, 1185, 1065});
    for (ui::CommandButton* tab : cmdMain.elements())
        tab->setStyle(1);

    // Label1's indexes do not follow placement order; applyFeaturePanels reaches captions 1, 2, 8
    // and 12 by index, so each index must keep its caption.
    Label1.add(0, &Frame2, QStringLiteral("Request Cancellation"), {90, 840, 2025, 375});
    Label1.add(3, &Frame2, QStringLiteral("Assessment Status"), {90, 2040, 2025, 375});
    Label1.add(9, &Frame2, QStringLiteral("Discharge Notice"), {90, 3240, 2025, 375});
    Label1.add(11, &Frame2, QStringLiteral("Manual Posting"), {90, 4440, 2025, 375});
    Label1.add(2, &Frame2, QStringLiteral("Film Inventory"), {90, 5640, 2025, 375});
    Label1.add(1, &Frame2, QStringLiteral("Film Adjustment"), {90, 6840, 2025, 375});
    Label1.add(7, &pctBuildFile, QStringLiteral("Exams/Charges"), {60, 1200, 1815, 375});
    Label1.add(6, &pctBuildFile, QStringLiteral("Interpretation"), {60, 2460, 1815, 375});
    Label1.add(4, &pctBuildFile, QStringLiteral("Doctor Tagging"), {60, 3720, 1815, 375});
    Label1.add(8, &pctBuildFile, QStringLiteral("Films"), {60, 4980, 1815, 375});
    Label1.add(12, &pctBuildFile, QStringLiteral("Verify Rights"), {60, 6240, 1815, 375});
    for (ui::Label* caption : Label1.elements())
        caption->setAlignment(ui::vbCenter);

    for (ui::CommandButton* button : {&cmdPendingReq,
                                      &btnRequestStat,
                                      &cmdPackage,
                                      &cmdAppoint,
                                      &btnInRequest,
                                      &cmdCharge,
                                      &btnAssessment,
                                      &btnPHRequest,
                                      &btnCSRequest,
                                      &btnCancellation,
                                      &btnAssessmentStatus,
                                      &btnDischargePatient,
                                      &btnRequestEntry,
                                      &btnWaste,
                                      &btnAdjust,
                                      &btnExam,
                                      &btnInterpretation,
                                      &btnDefault,
                                      &btnFilms,
                                      &cmdVerifyRights})
        button->setStyle(1);
    // The picture buttons show what their command does; the captions of the maintenance
    // panel's buttons are the labels below them.
    const std::initializer_list<std::pair<ui::CommandButton*, const char*>> pictures = {
        {&cmdMain(0), "Results"},
        {&cmdMain(1), "Request"},
        {&cmdMain(2), "Maintenance"},
        {&cmdMain(3), "Reports"},
        {&cmdPendingReq, "Pending Requests"},
        {&btnRequestStat, "Request Status"},
        {&cmdPackage, "Package Charges"},
        {&cmdAppoint, "Appointments"},
        {&btnCancellation, "Request Cancellation"},
        {&btnAssessmentStatus, "Assessment Status"},
        {&btnDischargePatient, "Discharge Notice"},
        {&btnRequestEntry, "Manual Posting"},
        {&btnWaste, "Film Inventory"},
        {&btnAdjust, "Film Adjustment"},
        {&btnExam, "Exams/Charges"},
        {&btnInterpretation, "Interpretation"},
        {&btnDefault, "Doctor Tagging"},
        {&btnFilms, "Films"},
        {&cmdVerifyRights, "Verify Rights"},
    };
    // Each command name serves both as the key for the button's picture and as its accessible
    // name, so renaming one entry changes both.
    for (const auto& [button, command] : pictures) {
        button->setPicture(shared::commandPicture(QString::fromLatin1(command)));
        // Named by its command for screen readers: most picture buttons have no caption.
        button->widget()->setAccessibleName(QString::fromLatin1(command));
    }
    // The bands start with a fixed fill; ApplyMainColorScheme replaces that fill only when the
    // scheme has a band colour.
    for (ui::Shape* band : {&Shape6, &shpMid, &shapeRight, &Shape1, &Shape3, &Shape5}) {
        band->setFillStyle(0);
        band->setFillColor(0x606060);
    }
    // The exit button is not the window's cancel button: the platform presses a cancel button
    // before the window's key preview sees Escape, and Escape closes the window at once.
    // Controls that nothing shows; the rights still switch them.
    for (ui::CommandButton* hidden : {&cmdPrepaid, &btnRequestStatus, &cmdAppointment})
        hidden->setVisible(false);
    cmdPendingReq.setVisible(false);
    cmdPackage.setVisible(false);
    cmdAppoint.setVisible(false);
    // pctRequest and pctMaintenance stay hidden until ShowTabPanel shows one of them.
    pctRequest.setVisible(false);
    pctMaintenance.setVisible(false);
    btnRequestEntry.setEnabled(false);
    btnExam.setEnabled(false);
    Picture2.setVisible(false);
    lblHoliday.setVisible(false);
    lblCaption.setToolTipText(QStringLiteral("Auto-Lock timer"));
    mnuPendingRequest.setEnabled(false);
    mnuChangeDepartment.setEnabled(false);

    // The names the command map uses for this window's controls.
    ui::nameControls({
        RIS_NAMED(cmdMain),
        RIS_NAMED(Label1),
        RIS_NAMED(cmdPrepaid),
        RIS_NAMED(cmdPendingReq),
        RIS_NAMED(btnRequestStat),
        RIS_NAMED(cmdPackage),
        RIS_NAMED(lblRequest),
        RIS_NAMED(cmdAppoint),
        RIS_NAMED(cmdLogOff),
        RIS_NAMED(cmdExit),
        RIS_NAMED(btnInRequest),
        RIS_NAMED(cmdCharge),
        RIS_NAMED(btnAssessment),
        RIS_NAMED(btnPHRequest),
        RIS_NAMED(btnCSRequest),
        RIS_NAMED(Frame3),
        RIS_NAMED(btnBorrow),
        RIS_NAMED(btnBorrowedFilmsStatus),
        RIS_NAMED(btnCancellation),
        RIS_NAMED(btnAssessmentStatus),
        RIS_NAMED(btnDischargePatient),
        RIS_NAMED(btnRequestEntry),
        RIS_NAMED(btnWaste),
        RIS_NAMED(btnAdjust),
        RIS_NAMED(btnRequestStatus),
        RIS_NAMED(cmdWalkInUpdate),
        RIS_NAMED(cmdDuplicate),
        RIS_NAMED(cmdSlip),
        RIS_NAMED(cmdLedger),
        RIS_NAMED(cmdFileNumbers),
        RIS_NAMED(cmdReceivableEntry),
        RIS_NAMED(cmdUserRights),
        RIS_NAMED(cmdUserlogs),
        RIS_NAMED(cmdDeleteResult),
        RIS_NAMED(cmdCensus),
        RIS_NAMED(cmdAppointment),
        RIS_NAMED(btnExam),
        RIS_NAMED(btnInterpretation),
        RIS_NAMED(btnDefault),
        RIS_NAMED(btnFilms),
        RIS_NAMED(cmdVerifyRights),
        RIS_NAMED(lblHoliday),
        RIS_NAMED(mnuFile),
        RIS_NAMED(mnuDefault),
        RIS_NAMED(mnuPendingRequest),
        RIS_NAMED(mnuRequestCancellation),
        RIS_NAMED(mnuLock),
        RIS_NAMED(mnuRequestForm),
        RIS_NAMED(mnuPatientLedger),
        RIS_NAMED(mnuCancelResult),
        RIS_NAMED(mnuTat),
        RIS_NAMED(mnuSetup),
        RIS_NAMED(mnuChangeDepartment),
        RIS_NAMED(mnuColorScheme),
        RIS_NAMED(mnuConsolidated),
        RIS_NAMED(mnuExit),
        RIS_NAMED(mnuRequest),
        RIS_NAMED(mnuAssessment),
        RIS_NAMED(mnuPaidAssessment),
        RIS_NAMED(mnuOutPatient),
        RIS_NAMED(mnuInPatient),
        RIS_NAMED(mnuPharmacyRequest),
        RIS_NAMED(mnuCSRRequest),
        RIS_NAMED(mnuResultEntry),
        RIS_NAMED(mnuCreditMemo),
        RIS_NAMED(cmdPF),
        RIS_NAMED(DoctorPF),
        RIS_NAMED(DoctorPFReport),
        RIS_NAMED(mnuOptions),
        RIS_NAMED(mnuPFStat),
        RIS_NAMED(mnuTools),
        RIS_NAMED(cmbModifyRP),
        RIS_NAMED(cmbCathAdd),
        RIS_NAMED(inv),
        RIS_NAMED(cmdInventory),
        RIS_NAMED(invConsign),
        RIS_NAMED(cmbDp),
    });

    // Each lambda captures its own index, so one pair of handlers serves all four tabs; the mouse
    // coordinates are dropped because only which tab is hovered matters.
    for (int i : cmdMain.indexes()) {
        cmdMain(i).Click = [this, i] { cmdMain_Click(i); };
        cmdMain(i).MouseMove = [this, i](int, int, double, double) { cmdMain_MouseMove(i); };
    }
    cmdLogOff.Click = [this] { cmdLogOff_Click(); };
    cmdExit.Click = [this] { cmdExit_Click(); };
    mnuExit.Click = [this] { mnuExit_Click(); };
    mnuLock.Click = [this] { mnuLock_Click(); };
    mnuColorScheme.Click = [this] { mnuColorScheme_Click(); };
    cmdWalkInUpdate.Click = [this] { cmdWalkInUpdate_Click(); };
    // The button and the menu item open the same window; several handlers below come in such
    // pairs, so a change to one route belongs on its twin too.
    cmdCharge.Click = [this] { requests::outpatient::OpenOutPatientRequest(this); };
    mnuOutPatient.Click = [this] { requests::outpatient::OpenOutPatientRequest(this); };
    lblRequest.Click = [this] {
        ui::form<requests::outpatient::frmRequestPrinting>().Show(ui::vbModal, this);
    };
    btnInRequest.Click = [this] {
        ui::form<requests::inpatient::frmInPatient>().Show(ui::vbModal, this);
    };
    cmdReceivableEntry.Click = [this] { cmdReceivableEntry_Click(); };
    mnuInPatient.Click = [this] {
        ui::form<requests::inpatient::frmInPatient>().Show(ui::vbModal, this);
    };
    btnAssessment.Click = [this] {
        ui::form<billing::assessment::frmAssess>().Show(ui::vbModal, this);
    };
    mnuAssessment.Click = [this] {
        ui::form<billing::assessment::frmAssess>().Show(ui::vbModal, this);
    };
    // The result-entry menu acts exactly like the Results tab: both panels are hidden and the
    // patient list is shown.
    mnuResultEntry.Click = [this] { cmdMain_Click(0); };
    mnuSetup.Click = [this] { mnuSetup_Click(); };
    cmdUserRights.Click = [this] { cmdUserRights_Click(); };
    cmdVerifyRights.Click = [this] { cmdVerifyRights_Click(); };
    cmdUserlogs.Click = [this] { cmdUserlogs_Click(); };
    cmdDeleteResult.Click = [this] { cmdDeleteResult_Click(); };
    cmdCensus.Click = [this] { reports::showCensus(this); };
    cmdAppoint.Click = [this] { scheduling::showAppointments(this); };
    DoctorPFReport.Click = [this] { reports::showDoctorPFReport(this); };
    mnuCancelResult.Click = [this] { mnuCancelResult_Click(); };
    btnDefault.Click = [this] { ui::form<security::frmRadiologist>().Show(ui::vbModal, this); };
    btnInterpretation.Click = [this] {
        ui::form<results::templates::frmInterpretBuild>().Show(ui::vbModal, this);
    };
    cmbDp.Click = [this] { ui::form<security::frmChangeTitle>().Show(ui::vbModal, this); };
    cmdPendingReq.Click = [this] { cmdPendingReq_Click(); };
    mnuPendingRequest.Click = [this] { mnuPendingRequest_Click(); };
    btnDischargePatient.Click = [this] { OpenDischargeNotices(); };
    btnPHRequest.Click = [this] { ui::form<ward::frmPHEntry>().Show(ui::vbModal, this); };
    mnuPharmacyRequest.Click = [this] { ui::form<ward::frmPHEntry>().Show(ui::vbModal, this); };
    btnCSRequest.Click = [this] { ui::form<ward::frmCSEntry>().Show(ui::vbModal, this); };
    mnuConsolidated.Click = [this] { ui::form<ward::frmAdmittedER>().Show(ui::vbModal, this); };
    cmdPackage.Click = [this] { ShowRequestForms(QStringLiteral("CLINICAL_MODULE")); };
    cmdPrepaid.Click = [this] { ShowRequestForms(QStringLiteral("PREPAID_MODULE")); };
    mnuCSRRequest.Click = [this] { ui::form<ward::frmCSEntry>().Show(ui::vbModal, this); };
    btnRequestStat.Click = [this] {
        // The wait cursor lives until the lambda ends, and Show with vbModal returns only after
        // the request-status window closes.
        ui::WaitCursor busy(*this);
        ui::form<requests::status::frmRequestStatus>().Show(ui::vbModal, this);
    };
    btnCancellation.Click = [this] { requests::cancellation::OpenRequestCancellation(this); };
    mnuRequestCancellation.Click = [this] {
        requests::cancellation::OpenRequestCancellation(this);
    };
    cmbModifyRP.Click = [this] {
        ui::form<requests::status::frmChangeRequestDoc>().Show(ui::vbModal, this);
    };
    btnRequestStatus.Click = [this] {
        ui::form<requests::status::frmRequestStatus>().Show(ui::vbModal, this);
    };
    btnAssessmentStatus.Click = [this] {
        ui::form<billing::followup::frmAssessStatus>().Show(ui::vbModal, this);
    };
    cmdDuplicate.Click = [this] {
        // Opened modeless, unlike its neighbours, so the main window stays usable while the
        // reprint window is open.
        ui::form<billing::followup::frmReprint>().Show(ui::vbModeless, this);
    };
    mnuRequestForm.Click = [this] {
        ui::form<billing::followup::frmReprint>().Show(ui::vbModeless, this);
    };
    cmdLedger.Click = [this] { ui::form<billing::followup::frmLedger>().Show(ui::vbModal, this); };
    mnuPatientLedger.Click = [this] {
        ui::form<billing::followup::frmLedger>().Show(ui::vbModal, this);
    };
    Agent1.DblClick = [this](const QString& character, int, int, int, int) {
        Agent1_DblClick(character);
    };
    tmrIdle.Tick = [this] { tmrIdle_Timer(); };
    tmrAlive.Tick = [this] { tmrAlive_Timer(); };
    tmrTimer.Tick = [this] { tmrTimer_Timer(); };
    tmrNotice.Tick = [this] { tmrNotice_Timer(); };
    tmrAppointment.Tick = [this] { tmrAppointment_Timer(); };
    tmrLight.Tick = [this] { tmrLight_Timer(); };
    tmrLightRequest.Tick = [this] { tmrLightRequest_Timer(); };
    TimerLightAppt.Tick = [this] { TimerLightAppt_Timer(); };
    tmrHolidayNotice.Tick = [this] { tmrHolidayNotice_Timer(); };
    lblHoliday.DblClick = [this] { lblHoliday_DblClick(); };
    ConnectMasterFileCommands();
    ConnectFilmCommands();
    ConnectAssessmentCommands();
    ConnectCreditAndFeeCommands();
}

void frmMain::ApplyCommandMap()
{
    // Applies the department's command map to the controls named in the constructor, under the key
    // "frmMain". openSettingsWindow runs this again after each settings window, so changed rights
    // show at once.
    ui::applyControlMap(*this, QStringLiteral("frmMain"), department::commands());
    // "Prepaid Requests" shows for the users who have its right.
    cmdPrepaid.setVisible(cmdPrepaid.Enabled());
    reports::applyBrowserCommands();
}

void frmMain::Form_Load()
{
    // Reset on every load so that endProgram can run its hook once for this run.
    m_programEnded = false;
    m_loggedInBefore = false;
    TimerErrorText.clear();
    // Closing result entry switches tmrTimer back on; Form_Unload clears this slot so it never
    // calls into an unloaded window.
    department::resultEntrySlots().closed = [this] { tmrTimer.setEnabled(true); };
    try {
        // m_creatingUser is true only while the component is being created, and both the success
        // and the failure paths clear it.
        m_creatingUser = true;
        prog().setUserComponent(Registry::create<components::UserComponent>());
        m_creatingUser = false;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // Without a user component there is no connection to close: the program just ends.
        ui::MsgBox(QStringLiteral("(CurrentUser)") + e.Description(), ui::vbCritical | ui::vbOKOnly,
                   kTitle);
        m_creatingUser = false;
        // Unload runs Form_Unload, which already calls endProgram; the call after it then returns
        // at once because m_programEnded is set.
        Unload();
        endProgram();
        return;
    }
    // Reached only once a user component exists.
    startLogIn();
}

void frmMain::applySiteCaptions()
{
    // Site WUBEL is checked before ZEL; any other site gets the default captions.
    if (department::atSite(department::Site::WUBEL)) {
        btnInRequest.setCaption(QStringLiteral("IPD Request Entry(F4)"));
        cmdCharge.setCaption(QStringLiteral("HMO Px Trans (F5)"));
        btnAssessment.setCaption(QStringLiteral("CASH Px Trans (F6)"));
    } else if (department::atSite(department::Site::ZEL)) {
        btnInRequest.setCaption(QStringLiteral("IPD Request Entry(F4)"));
        cmdCharge.setCaption(QStringLiteral("OUTPATIENT (ER,HMO) (F5)"));
        btnAssessment.setCaption(QStringLiteral("CASH Px Trans (F6)"));
    } else {
        btnInRequest.setCaption(QStringLiteral("InPatient Request (F4)"));
        cmdCharge.setCaption(QStringLiteral("OUTPATIENT (ER,HMO) (F5)"));
        btnAssessment.setCaption(QStringLiteral("Assessment (F6)"));
    }
}

void frmMain::applyFeaturePanels()
{
    const department::FeatureSwitches& features = department::featureSwitches();
    // One switch shows or hides the whole films panel: its frame, its buttons and Label1 captions
    // 1, 2 and 8. The three bands take height 4635 with the panel and 2925 without it.
    const bool films = features.FeatureFilmsPanel;
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &Frame3, &btnAdjust, &btnWaste, &btnFilms, &Label1(1), &Label1(2), &Label1(8)})
        control->setVisible(films);
    for (ui::Shape* band : {&Shape1, &Shape5, &Shape3})
        band->setHeight(films ? 4635 : 2925);
    // The Verify Rights button and its caption, Label1(12), follow the same switch.
    cmdVerifyRights.setVisible(features.FeatureVerifyRights);
    Label1(12).setVisible(features.FeatureVerifyRights);
}

void frmMain::SetMainCaption()
{
    const platform::system::AppInfo info = platform::system::App();
    // For company C, section S and version 2.1.5 the caption reads "Diagnostic Imaging - C : S
    // v.2.1.5"; with unified sections the " : S" part is left out.
    QString caption =
        QStringLiteral("Diagnostic Imaging - ") + department::siteRecord().SiteCompany;
    if (!department::radioSetup().SetupUnifiedSections)
        caption += QStringLiteral(" : ") + department::departmentContext().CurrentSectionName;
    caption += QStringLiteral(" v.%1.%2.%3").arg(info.Major).arg(info.Minor).arg(info.Revision);
    setCaption(caption);
}

void frmMain::ResetTabPanels()
{
    // -1 matches no tab, so the next hover over any tab opens its panel.
    LastHoveredTab = -1;
    pctMaintenance.setLeft(2520);
}

void frmMain::ShowTabPanel(int index)
{
    // Both panels are hidden first, so at most one shows; indexes 0 and 3 leave both hidden.
    pctRequest.setVisible(false);
    pctMaintenance.setVisible(false);
    if (index == 1)
        pctRequest.setVisible(true);
    else if (index == 2)
        pctMaintenance.setVisible(true);
}

void frmMain::cmdMain_Click(int index)
{
    ShowTabPanel(index);
    // A click always switches panels; only tabs 0 and 3 also open a window, and the patient list
    // opens modeless.
    if (index == 0)
        ui::form<worklist::frmStatusPatientList>().Show();
    else if (index == 3)
        reports::showReportBrowser(this);
}

void frmMain::cmdMain_MouseMove(int index)
{
    // A repeated move over the same tab is ignored, so ShowTabPanel does not run on every mouse
    // move; after ResetTabPanels the first hover always passes.
    if (index == LastHoveredTab)
        return;
    LastHoveredTab = index;
    // Hovering only opens and closes the panels; it never runs a tab's command.
    ShowTabPanel(index);
}

void frmMain::Form_Resize()
{
    // A rule that would give a negative size is skipped and the others still apply, so a
    // window made very small keeps a usable layout once it grows again.
    const auto setWidthIfValid = [](ui::Control& control, int width) {
        if (width >= 0)
            control.setWidth(width);
    };
    const int width = Width();
    const int height = Height();
    // fraBottom is placed so that its bottom edge stays 900 above the bottom of the window.
    fraBottom.setTop(height - fraBottom.Height() - 900);
    setWidthIfValid(fraBottom, width);
    // lblOthers takes the width left after the four status labels: a window 15360 wide with four
    // labels of 2000 each gives 15360 - 8000 = 7360. If the labels are wider than the window, the
    // result is negative and the width is left as it was.
    setWidthIfValid(lblOthers, width - lblUser.Width() - lblCaption.Width() - lblServer.Width() -
                                   lblDate.Width());
    setWidthIfValid(Frame1, width);
    // Measured from Frame1's new width, shapeRight ends 200 inside its right edge, and shpMid
    // stretches to 500 short of that edge.
    shapeRight.setLeft(Frame1.Width() - shapeRight.Width() - 200);
    setWidthIfValid(shpMid, Frame1.Width() - shpMid.Left() - 500);
    // Centred by halving both sizes: a window 15360 wide and a picture 3000 wide give left 7680 -
    // 1500 = 6180.
    Picture2.setTop(height / 2 - Picture2.Height() / 2);
    Picture2.setLeft(width / 2 - Picture2.Width() / 2);
    // The log-off and exit buttons share one width and stay one above the other at the right.
    const int buttonsLeft = Frame1.Width() - cmdExit.Width() - 1100;
    cmdLogOff.setLeft(buttonsLeft);
    cmdExit.setLeft(buttonsLeft);
    Line2.setX1(cmdLogOff.Left() - 200);
    Line2.setX2(cmdLogOff.Left() - 200);
    imgPhoto.setLeft(width / 2 - imgPhoto.Width() / 2);
    imgPhoto.setTop(height / 2 - imgPhoto.Height() / 2);
}

void frmMain::ApplyMainColorScheme()
{
    // With the scheme off, the constructor's colours stay. Each colour is applied only when
    // readColor returns one, so a missing stored colour leaves that part unchanged.
    if (!department::radioSetup().SetupColorScheme)
        return;
    // The back colour covers the form, Frame1 and both tab panels.
    if (const auto back = scheme::readColor(scheme::BackColor)) {
        setBackColor(*back);
        for (ui::Control* control :
             std::initializer_list<ui::Control*>{&Frame1, &pctMaintenance, &pctRequest})
            control->setBackColor(*back);
    }
    if (const auto band = scheme::readColor(scheme::BandColor)) {
        // The bands are drawn filled: their fill is what shows.
        for (ui::Shape* shape : {&shpMid, &Shape6, &shapeRight, &Shape1, &Shape5, &Shape3})
            shape->setFillColor(*band);
        // The band colour also becomes the background of the side panels and the status labels,
        // which is why the scheme's third colour sets their text.
        for (ui::Control* control :
             std::initializer_list<ui::Control*>{&Frame2, &pctOtherOptions, &pctBuildFile, &lblUser,
                                                 &lblCaption, &lblDate, &lblServer, &lblOthers})
            control->setBackColor(*band);
    }
    if (const auto other = scheme::readColor(scheme::OtherColor)) {
        for (ui::Control* control : std::initializer_list<ui::Control*>{
                 &lblUser, &lblCaption, &lblDate, &lblServer, &lblOthers})
            control->setForeColor(*other);
        // Every Label1 caption takes the third colour, over the band background of Frame2 and
        // pctBuildFile.
        for (ui::Label* caption : Label1.elements())
            caption->setForeColor(*other);
    }
}

void frmMain::Form_Activate()
{
    // hasUserComponent is checked first, so no component is read when none exists, for example
    // after a failed start-up or once Form_Unload has taken it.
    if (prog().hasUserComponent() && prog().UserComponent().Connected)
        ApplyMainColorScheme();
}

void frmMain::cmdWalkInUpdate_Click()
{
    ui::form<patients::frmWalkInUpdate>().Show(ui::vbModal, this);
}

void frmMain::mnuColorScheme_Click()
{
    ui::form<frmColorScheme>().Show(ui::vbModal, this);
    // The window may have stored new colours: paint them now rather than at the next activation.
    ApplyMainColorScheme();
}

void frmMain::mnuSetup_Click()
{
    // This is the same rights check as openSettingsWindow, but with its own message and icon, and
    // the command map is not applied again afterwards.
    if (!prog().UserComponent().CheckUserSettings()) {
        ui::MsgBox(QStringLiteral("System Settings Access Denied!"), ui::vbCritical | ui::vbOKOnly,
                   kTitle);
        return;
    }
    ui::form<security::frmSetup>().Show(ui::vbModal, this);
}

void frmMain::openSettingsWindow(ui::Form& window)
{
    if (!prog().UserComponent().CheckUserSettings()) {
        ui::MsgBox(QStringLiteral("Access Denied!"), ui::vbExclamation | ui::vbOKOnly, kTitle);
        return;
    }
    // Shown modal with no owner, unlike the other windows here; on return the command map is
    // applied again, so rights changed in the window take effect.
    window.Show(ui::vbModal);
    ApplyCommandMap();
}

void frmMain::cmdUserRights_Click()
{
    openSettingsWindow(ui::form<security::frmUserRights>());
}

void frmMain::cmdVerifyRights_Click()
{
    openSettingsWindow(ui::form<security::frmVerifyRights>());
}

void frmMain::cmdUserlogs_Click()
{
    openSettingsWindow(ui::form<security::frmUserLogs>());
}

void frmMain::cmdDeleteResult_Click()
{
    // When PLogin succeeds, the window opens for the employee code of actingUser().SecondLogin
    // rather than the logged-in user's; if no cancel-result slot is set, nothing opens.
    if (!PLogin())
        return;
    if (const auto& show = department::resultHistorySlots().showCancelResult)
        show(security::actingUser().SecondLogin->employeecode);
}

void frmMain::mnuCancelResult_Click()
{
    // Only site ZUMB checks the logged-in user's settings right and logs a refused attempt; every
    // other site goes through cmdDeleteResult_Click and its PLogin step.
    if (!department::atSite(department::Site::ZUMB)) {
        cmdDeleteResult_Click();
        return;
    }
    if (!prog().UserComponent().CheckUserSettings()) {
        shared::logActivity(QStringLiteral("Tried opening cancel result.; "));
        ui::MsgBox(QStringLiteral("Access Denied!"), ui::vbExclamation | ui::vbOKOnly, kTitle);
        return;
    }
    if (const auto& show = department::resultHistorySlots().showCancelResult)
        show(prog().UserComponent().employeecode);
}

void frmMain::Form_KeyDown(int& KeyCode, int Shift)
{
    // Escape asks through confirmExit before unloading; clearing KeyCode stops the key from going
    // any further, even when the answer is no.
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        if (confirmExit())
            Unload();
    } else if (KeyCode == ui::vbKeyL && Shift == (ui::vbCtrlMask | ui::vbShiftMask)) {
        // This road leaves the timers running: the idle lock may still log the user off.
        KeyCode = 0;
        // Only Ctrl+Shift+L with no other modifier reaches this call, because Shift is compared
        // for equality with both masks.
        showLockWindow(false);
    }
}

void frmMain::Form_Unload(int& /*Cancel*/)
{
    // Both slots are cleared first, so callbacks from result entry or result history cannot reach
    // this window after it unloads.
    department::resultEntrySlots().closed = nullptr;
    department::resultHistorySlots().logOff = nullptr;
    if (prog().hasUserComponent()) {
        components::UserComponent& user = prog().UserComponent();
        // The log-in row is closed and the program update runs only while connected with an open
        // connection; either way, a still-open connection is then closed and the component is
        // released.
        if (user.Connected && user.SQLConnection().State() != db::Connection::StateClosed) {
            closeLoginRow();
            RunProgramUpdate(user.SQLConnection());
        }
        if (user.SQLConnection().State() != db::Connection::StateClosed)
            user.SQLConnection().Close();
        prog().takeUserComponent();
    }
    // endProgram comes last, so its hook runs after the connection and the user doctor are
    // cleared.
    department::ClearUserDoctor();
    endProgram();
}

void frmMain::closeAndEnd()
{
    // Unloads only a window that is still loaded; endProgram covers the case where no unload took
    // place, and does nothing if Form_Unload already ran it.
    if (isLoaded())
        Unload();
    endProgram();
}

void frmMain::endProgram()
{
    // m_programEnded makes repeated calls harmless, since Form_Unload and closeAndEnd can both
    // reach here; an empty EndProgram is skipped.
    if (m_programEnded)
        return;
    m_programEnded = true;
    if (EndProgram)
        EndProgram();
}

void frmMain::cmdExit_Click()
{
    // The exit button ends through Logout(true), while the Exit menu unloads directly; both
    // confirm first.
    if (confirmExit())
        Logout(true);
}

void frmMain::mnuExit_Click()
{
    if (confirmExit())
        Unload();
}

bool frmMain::confirmExit()
{
    // The run's other windows are closed first; if closeAll returns false, the question is never
    // asked and the exit stops.
    if (!ui::Forms::closeAll(windowsOfTheRun(), true))
        return false;
    return ui::MsgBox(QStringLiteral("Want to Exit Program?"), ui::vbQuestion | ui::vbYesNo,
                      kTitle) == ui::vbYes;
}

void frmMain::Form_QueryUnload(int& Cancel, int UnloadMode)
{
    // The person's own ways out ask first: one stray key or click must not end every open
    // window of the program. The program's own closes (a failed start-up) do not ask.
    if (UnloadMode == ui::vbFormControlMenu && !confirmExit())
        Cancel = 1;
}

void frmMain::cmdReceivableEntry_Click()
{
    components::UserComponent& user = prog().UserComponent();
    // Either right "A" or right "S" is enough; a user with neither gets the message and nothing
    // opens.
    if (!user.HAVE_RIGHTS(QStringLiteral("A")) && !user.HAVE_RIGHTS(QStringLiteral("S"))) {
        ui::MsgBox(QStringLiteral("Unauthorized Access."), ui::vbCritical, kTitle);
        return;
    }
    ui::form<billing::receivables::frmReceivableSearch>().Show(ui::vbModal, this);
}

} // namespace app
