#include "frmMain.h"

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
#include <department/ResultEntryWindows.h>
#include <department/SiteRecord.h>
#include <hospital/Schema.h>
#include <patients/frmPatientListOPD.h>
#include <patients/frmWalkInUpdate.h>
#include <reports/ReportWindows.h>
#include <billing/followup/frmAssessStatus.h>
#include <billing/followup/frmLedger.h>
#include <billing/followup/frmReprint.h>
#include <billing/receivables/frmReceivableSearch.h>
#include <requests/inpatient/frmInPatient.h>
#include <requests/outpatient/CashRequestHandOver.h>
#include <requests/outpatient/OutPatientOpening.h>
#include <requests/outpatient/frmRequestPrinting.h>
#include <requests/status/RequestStatusWindows.h>
#include <requests/status/frmRequestStatus.h>
#include <results/entry/ResultEntryHooks.h>
#include <results/history/ResultHistoryWindows.h>
#include <department/CancelResultWindow.h>
#include <platform/runtime/Constants.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/Format.h>
#include <platform/settings/Settings.h>
#include <platform/system/App.h>
#include <platform/system/Environment.h>
#include <platform/system/IdleTime.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/ControlMap.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <scheduling/SchedulingWindows.h>
#include <security/FingerprintWindows.h>
#include <security/ActingUser.h>
#include <security/UserRights.h>
#include <security/frmSetup.h>
#include <security/frmUserLogs.h>
#include <security/frmUserRights.h>
#include <security/frmVerifyRights.h>
#include <templates/TemplateWindows.h>
#include <templates/frmInterpretBuild.h>
#include <security/frmChangeTitle.h>
#include <security/frmRadiologist.h>
#include <shared/LoginSession.h>
#include <shared/ReportLauncher.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>
#include <ward/WardWindows.h>
#include <ward/frmClearPatient.h>
#include <ward/frmDischargeNotice.h>
#include <ward/frmNursingRequest.h>
#include <worklist/frmStatusPatientList.h>

#include <QDateTime>
#include <QLocale>
#include <QWidget>

#include <cmath>

namespace app {

RIS_WINDOW_CLASS(frmMain);

namespace rt = platform::runtime;
namespace scheme = shared::scheme;
using components::Registry;
using shared::prog;

namespace {

const QString kTitle = QStringLiteral("Raraderizi Vozevuv Uderav");
const QString kStore = QStringLiteral("VANTORDEDUVUROZ");

// The start-up's marks: which guarded step of CreateComponents was running when it failed.
enum class Mark {
    None,
    SupplyListCreation,
    StockCardCreation,
    Lookup,
    DiagnosisCodeCreation,
    SecondLoginCreation,
    AgentCharacters,
    SupplyListConnection,
    CodePicker,
    ExternalResultWindow,
};

QString notRegistered(const QString& library)
{
    return library + QStringLiteral(" is not properly registered.");
}

QString componentMessage(Mark mark, const platform::Error& e)
{
    switch (mark) {
    case Mark::SupplyListCreation:
        return notRegistered(components::SupplyListComponent::libraryName());
    case Mark::StockCardCreation:
        return notRegistered(components::StockCardComponent::libraryName());
    case Mark::Lookup:
        return notRegistered(components::LookupComponent::libraryName());
    case Mark::DiagnosisCodeCreation:
        return notRegistered(components::DiagnosisCodeComponent::libraryName());
    case Mark::SecondLoginCreation:
        return notRegistered(components::SecondLoginComponent::libraryName());
    case Mark::ExternalResultWindow:
        return notRegistered(components::ExternalResultWindow::libraryName()) +
               QStringLiteral(" ") + e.Description();
    case Mark::AgentCharacters:
        return QStringLiteral("Cannot Find Agent Resources (Merl_Bonz.Acs)");
    case Mark::SupplyListConnection:
        return QStringLiteral("Problem in ") + components::SupplyListComponent::libraryName() +
               QStringLiteral(".Initconnection");
    case Mark::CodePicker:
        return QStringLiteral("Problem in Createing Object ") +
               components::MasterFilePicker::libraryName();
    case Mark::None:
        break;
    }
    return QStringLiteral("Error ") + QString::number(e.Number());
}

QString characterFile(const QString& name)
{
    return platform::system::programFolder() + QStringLiteral("/resources/") + name;
}

} // namespace

frmMain::frmMain()
{
    setCaption(QStringLiteral("Diagnostic Imaging"));
    setWindowState(ui::vbMaximized);
    setBackColor(0x404040);
    setKeyPreview(true);
    Move(0, 0, 15360, 11520);

    cmdMain.add(0, &Frame1, QStringLiteral("&Results"), {240, 120, 1155, 1065});
    cmdMain.add(1, &Frame1, QStringLiteral("Re&quest"), {1440, 120, 1185, 1065});
    cmdMain.add(2, &Frame1, QStringLiteral("&Maintenance"), {2670, 120, 1245, 1065});
    cmdMain.add(3, &Frame1, QStringLiteral("Reports"), {3960, 120, 1185, 1065});
    for (ui::CommandButton* tab : cmdMain.elements())
        tab->setStyle(1);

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
    for (const auto& [button, command] : pictures) {
        button->setPicture(shared::commandPicture(QString::fromLatin1(command)));
        // Named by its command for screen readers: most picture buttons have no caption.
        button->widget()->setAccessibleName(QString::fromLatin1(command));
    }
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
        RIS_NAMED(mnuOutPatient),
        RIS_NAMED(mnuInPatient),
        RIS_NAMED(mnuPharmacyRequest),
        RIS_NAMED(mnuCSRRequest),
        RIS_NAMED(mnuResultEntry),
        RIS_NAMED(mnuCreditMemo),
        RIS_NAMED(cmdPF),
        RIS_NAMED(DoctorPF),
        RIS_NAMED(DoctorPFReport),
        RIS_NAMED(mnuTools),
        RIS_NAMED(cmbModifyRP),
        RIS_NAMED(cmbCathAdd),
        RIS_NAMED(inv),
        RIS_NAMED(cmdInventory),
        RIS_NAMED(invConsign),
        RIS_NAMED(cmbDp),
    });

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
    cmdCharge.Click = [this] { outpatient::OpenOutPatientRequest(this); };
    mnuOutPatient.Click = [this] { outpatient::OpenOutPatientRequest(this); };
    lblRequest.Click = [this] {
        ui::form<outpatient::frmRequestPrinting>().Show(ui::vbModal, this);
    };
    btnInRequest.Click = [this] { ui::form<inpatient::frmInPatient>().Show(ui::vbModal, this); };
    cmdReceivableEntry.Click = [this] { cmdReceivableEntry_Click(); };
    mnuInPatient.Click = [this] { ui::form<inpatient::frmInPatient>().Show(ui::vbModal, this); };
    mnuResultEntry.Click = [this] { cmdMain_Click(0); };
    mnuSetup.Click = [this] { mnuSetup_Click(); };
    cmdUserRights.Click = [this] { cmdUserRights_Click(); };
    cmdVerifyRights.Click = [this] { cmdVerifyRights_Click(); };
    cmdUserlogs.Click = [this] { cmdUserlogs_Click(); };
    cmdDeleteResult.Click = [this] { cmdDeleteResult_Click(); };
    cmdCensus.Click = [this] { reports::ShowCensus(this); };
    cmdAppoint.Click = [this] { scheduling::ShowAppointments(this); };
    DoctorPFReport.Click = [this] { reports::ShowDoctorPFReport(this); };
    mnuCancelResult.Click = [this] { mnuCancelResult_Click(); };
    btnDefault.Click = [this] { ui::form<security::frmRadiologist>().Show(ui::vbModal, this); };
    btnInterpretation.Click = [this] {
        ui::form<templates::frmInterpretBuild>().Show(ui::vbModal, this);
    };
    cmbDp.Click = [this] { ui::form<security::frmChangeTitle>().Show(ui::vbModal, this); };
    cmdPendingReq.Click = [this] { cmdPendingReq_Click(); };
    mnuPendingRequest.Click = [this] { mnuPendingRequest_Click(); };
    btnDischargePatient.Click = [this] { OpenDischargeNotices(); };
    btnRequestStat.Click = [this] {
        ui::WaitCursor busy(*this);
        ui::form<requests::status::frmRequestStatus>().Show(ui::vbModal, this);
    };
    btnRequestStatus.Click = [this] {
        ui::form<requests::status::frmRequestStatus>().Show(ui::vbModal, this);
    };
    btnAssessmentStatus.Click = [this] {
        ui::form<billing::frmAssessStatus>().Show(ui::vbModal, this);
    };
    cmdDuplicate.Click = [this] { ui::form<billing::frmReprint>().Show(ui::vbModeless, this); };
    mnuRequestForm.Click = [this] { ui::form<billing::frmReprint>().Show(ui::vbModeless, this); };
    cmdLedger.Click = [this] { ui::form<billing::frmLedger>().Show(ui::vbModal, this); };
    mnuPatientLedger.Click = [this] { ui::form<billing::frmLedger>().Show(ui::vbModal, this); };
    Agent1.DblClick = [this](const QString& character, int, int, int, int) {
        Agent1_DblClick(character);
    };
    tmrIdle.Tick = [this] { tmrIdle_Timer(); };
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
}

void frmMain::disableUnbuiltCommands()
{
    static const char* const unbuilt[] = {
        "cmdPackage",
        "btnAssessment",
        "btnPHRequest",
        "btnCSRequest",
        "btnCancellation",
        "btnRequestEntry",
        "cmdSlip",
        "mnuRequestCancellation",
        "mnuConsolidated",
        "mnuAssessment",
        "mnuPharmacyRequest",
        "mnuCSRRequest",
        "mnuCreditMemo",
        "DoctorPF",
        "cmbModifyRP",
    };
    for (const char* name : unbuilt)
        ui::applyControlState(*this, QString::fromLatin1(name), {.Enabled = false});
}

void frmMain::ApplyCommandMap()
{
    ui::applyControlMap(*this, QStringLiteral("frmMain"), department::commands());
    disableUnbuiltCommands();
    reports::ApplyBrowserCommands();
}

void frmMain::Form_Load()
{
    m_programEnded = false;
    TimerErrorText.clear();
    department::resultEntryWindows().closed = [this] { tmrTimer.setEnabled(true); };
    try {
        m_creatingUser = true;
        prog().setUserComponent(Registry::create<components::UserComponent>());
        m_creatingUser = false;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // Without a user component there is no connection to close: the program just ends.
        ui::MsgBox(QStringLiteral("(CurrentUser)") + e.Description(), ui::vbCritical | ui::vbOKOnly,
                   kTitle);
        m_creatingUser = false;
        Unload();
        endProgram();
        return;
    }
    if (!loadSettingsAndComponents())
        return;
    try {
        finishLoad();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // A failed pending-request check of this start-up tells what went wrong first.
        ui::MsgBox(TimerErrorText + e.Description(), ui::vbCritical | ui::vbOKOnly, kTitle);
        closeAndEnd();
    }
}

bool frmMain::loadSettingsAndComponents()
{
    try {
        Login();
        if (m_programEnded)
            return false;
        prepareConnection();
        department::installReportHooks();
        patients::installPatientListWindow();
        outpatient::installCashRequestWindows();
        ward::installWardRequestWindows();
        scheduling::installSchedulingWindows();
        department::radioSetup().openSetupWindow = [this] {
            ui::form<security::frmSetup>().Show(ui::vbModal, this);
        };
        installResultWindows();
        security::installFingerprintWindows();
        templates::installTemplateWindows();
        try {
            department::LoadHospitalInfo(prog().db());
        } catch (const platform::Error& e) {
            RIS_LOG_CAUGHT(e);
            ui::MsgBox(QStringLiteral("Institution Information not set. (") + e.Description() +
                           QStringLiteral(" LoadHospitalInfo)"),
                       ui::vbCritical | ui::vbOKOnly);
        }
        setMousePointer(ui::vbHourglass);
        ui::DoEvents();
        department::workstationAccess().WindowsUserName =
            platform::system::userName().replace(QLatin1Char('\''), QLatin1Char('`'));
        ResetTabPanels();
        department::LoadFeatureSettings();
        ApplyCommandMap();
        if (!CreateComponents())
            return false;
        const QString revenueId = department::departmentContext().CurrentRevenueID;
        if (department::LoadDepartmentSetup(prog().db(), revenueId) ==
            department::SetupRecord::Missing) {
            ui::MsgBox(department::NoSetupRecordText(revenueId), ui::vbInformation | ui::vbOKOnly);
            if (!prog().UserComponent().CheckUserSettings()) {
                ui::MsgBox(QStringLiteral("System Settings Access Denied."),
                           ui::vbCritical | ui::vbOKOnly, kTitle);
                closeAndEnd();
                return false;
            }
            department::UseSetupDefaults();
            if (department::radioSetup().openSetupWindow)
                department::radioSetup().openSetupWindow();
        }
        department::LoadRadioOptions(prog().db(), revenueId);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description() + QStringLiteral(" Program Settings. "),
                   ui::vbCritical | ui::vbOKOnly, kTitle);
        closeAndEnd();
        return false;
    }
    return true;
}

void frmMain::finishLoad()
{
    department::LoadSectionOptions();
    SetMainCaption();
    ApplyCommandMap();
    CheckHoliday();
    if (prog().UserComponent().Connected)
        UserSetup();
    shared::mainState().RequestListOpened = QStringLiteral("0");
    department::radioSetup().AppointmentTimerOn = true;
    if (department::radioSetup().SetupBGImage)
        GetPhoto();
    else
        Picture2.setVisible(true);
    applySiteCaptions();
    applyFeaturePanels();
    CheckTimers();
    SetTimers(true);
    ApplyMainColorScheme();
    setMousePointer(ui::vbDefault);
    shared::commonState().InventorySwitchOn = shared::IsInventorySwitchOn(prog().db());
}

void frmMain::prepareConnection()
{
    db::Connection& conn = prog().db();
    conn.setCommandTimeout(120);
    // On PostgreSQL result columns come back in lower case; the schema gives their spelling.
    for (const QString& database : hospital::schemaDatabases())
        conn.learnSpellings(hospital::schemaText(database, conn.kind()));
}

void frmMain::applySiteCaptions()
{
    const QString& site = department::siteRecord().SiteCode;
    if (site == QLatin1String("WUBEL")) {
        btnInRequest.setCaption(QStringLiteral("IPD Request Entry(F4)"));
        cmdCharge.setCaption(QStringLiteral("HMO Px Trans (F5)"));
        btnAssessment.setCaption(QStringLiteral("CASH Px Trans (F6)"));
    } else if (site == QLatin1String("ZEL")) {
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
    const bool films = features.FeatureFilmsPanel;
    for (ui::Control* control : std::initializer_list<ui::Control*>{
             &Frame3, &btnAdjust, &btnWaste, &btnFilms, &Label1(1), &Label1(2), &Label1(8)})
        control->setVisible(films);
    for (ui::Shape* band : {&Shape1, &Shape5, &Shape3})
        band->setHeight(films ? 4635 : 2925);
    cmdVerifyRights.setVisible(features.FeatureVerifyRights);
    Label1(12).setVisible(features.FeatureVerifyRights);
}

void frmMain::SetMainCaption()
{
    const platform::system::AppInfo info = platform::system::App();
    QString caption =
        QStringLiteral("Diagnostic Imaging - ") + department::siteRecord().SiteCompany;
    if (!department::radioSetup().SetupUnifiedSections)
        caption += QStringLiteral(" : ") + department::departmentContext().CurrentSectionName;
    caption += QStringLiteral(" v.%1.%2.%3").arg(info.Major).arg(info.Minor).arg(info.Revision);
    setCaption(caption);
}

void frmMain::ResetTabPanels()
{
    LastHoveredTab = -1;
    pctMaintenance.setLeft(2520);
}

void frmMain::ShowTabPanel(int index)
{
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
    if (index == 0)
        ui::form<worklist::frmStatusPatientList>().Show();
    else if (index == 3)
        reports::ShowReportBrowser(this);
}

void frmMain::cmdMain_MouseMove(int index)
{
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
    fraBottom.setTop(height - fraBottom.Height() - 900);
    setWidthIfValid(fraBottom, width);
    setWidthIfValid(lblOthers, width - lblUser.Width() - lblCaption.Width() - lblServer.Width() -
                                   lblDate.Width());
    setWidthIfValid(Frame1, width);
    shapeRight.setLeft(Frame1.Width() - shapeRight.Width() - 200);
    setWidthIfValid(shpMid, Frame1.Width() - shpMid.Left() - 500);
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

void frmMain::SetTimers(bool on)
{
    for (ui::Timer* timer : {&tmrIdle, &tmrTimer, &tmrNotice, &tmrAppointment, &tmrLight,
                             &tmrLightRequest, &TimerLightAppt})
        timer->setEnabled(on);
}

void frmMain::CheckTimers()
{
    tmrTimer_Timer();
    tmrNotice_Timer();
}

bool frmMain::noticesOn(bool setupSwitch) const
{
    return setupSwitch &&
           platform::settings::GetSetting(kStore, QStringLiteral("DISABLENOTICEMERLINBONZI"),
                                          QStringLiteral("ISENABLED"),
                                          QStringLiteral("0")) == QLatin1String("1");
}

void frmMain::hideCharacter(platform::devices::AgentCharacter* character)
{
    if (character && (character->Visible() || character->pending() > 0)) {
        character->StopAll();
        character->Hide();
    }
}

platform::devices::AgentCharacter* frmMain::merlin()
{
    const QString id = QStringLiteral("merlin");
    return Agent1.Characters().contains(id) ? &Agent1.Characters()(id) : nullptr;
}

void frmMain::installResultWindows()
{
    results::entry::installResultEntryWindows();
    results::entry::installResultPrinting();
    results::history::installResultHistoryWindows();
    requests::status::installRequestStatusWindows();
    department::cancelResultWindow().logOff = [this] { Logout(false); };
    auto& hooks = results::entry::resultEntryHooks();
    hooks.showShortcutKeys = [] {
        frmHelp& help = ui::form<frmHelp>();
        help.SSTab1.setTab(1);
        help.Show(ui::vbModal);
    };
    hooks.refreshPatientList = [] { worklist::RefreshPatientList(); };
}

void frmMain::tmrTimer_Timer()
{
    // The pending-request check rests while a result-entry window is open; closing one switches
    // the timer on again.
    if (department::resultEntryWindows().openWindows > 0) {
        tmrTimer.setEnabled(false);
        return;
    }
    TimerErrorText.clear();
    QString failure = QStringLiteral("error loading pending requests. ");
    try {
        const db::Recordset row = department::PendingCheck();
        if (row.Eof()) {
            tmrLight.setEnabled(false);
            cmdPendingReq.setVisible(false);
            mnuPendingRequest.setEnabled(false);
            hideCharacter(Bonzi);
        } else {
            // The user's right decides, not the menu item's state at this moment: an empty
            // check would otherwise keep the notice away for the rest of the session.
            const bool allowed = department::commands()
                                     .value(QStringLiteral("frmMain.mnuPendingRequest"))
                                     .Enabled.value_or(false);
            if (row.text(QStringLiteral("TotalPending")) != QLatin1String("0") && allowed) {
                tmrLight.setEnabled(true);
                cmdPendingReq.setVisible(true);
                if (noticesOn(department::radioSetup().SetupBonzi))
                    ShowAgentNotice();
                else
                    hideCharacter(Bonzi);
            } else {
                cmdPendingReq.setVisible(false);
                hideCharacter(Bonzi);
            }
        }
        if (department::featureSwitches().FeaturePackageNotice) {
            failure = QStringLiteral("error loading  package requests. ");
            cmdPackage.setVisible(department::PackageCount() != 0);
        }
        const QDateTime now = department::GetServerDate();
        if (now.date() != department::holiday().CheckedDate ||
            now.time().toString(QStringLiteral("hh:mm")) == QLatin1String("12:00"))
            CheckHoliday();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        TimerErrorText = failure + e.Description();
    }
}

void frmMain::tmrNotice_Timer()
{
    tmrNotice.setEnabled(false);
    // The timer is switched on again whatever the count does: one failed count must not end
    // the discharge notices for the session.
    struct Restart {
        ui::Timer& timer;
        ~Restart() { timer.setEnabled(true); }
    } restart{tmrNotice};
    const db::Recordset row = prog().db().call(QStringLiteral("DEDUVUROZ"),
                                               QStringLiteral("spRadio_LoadDischargeNoticeCount"),
                                               {department::departmentContext().CurrentRevenueID});
    const qlonglong count = row.Eof() ? 0 : row.integer(QStringLiteral("RecCount"));
    if (count > 0 && noticesOn(department::radioSetup().SetupMerlin))
        AnnounceDischargeNotice();
    else
        hideCharacter(merlin());
}

void frmMain::tmrAppointment_Timer()
{
    const db::Recordset rows =
        prog().db().call(QStringLiteral("DEDUVUROZ"), QStringLiteral("spUltra_GetAppointment"),
                         {department::departmentContext().CurrentRevenueID});
    TimerLightAppt.setEnabled(!rows.Eof());
    cmdAppoint.setVisible(!rows.Eof());
}

void frmMain::tmrLight_Timer()
{
    constexpr ui::OleColor grey = 0xE0E0E0;
    cmdPendingReq.setBackColor(cmdPendingReq.BackColor() == grey ? 0xFFFFFF : grey);
}

void frmMain::tmrLightRequest_Timer()
{
    // Grey, white, grey, white: one step a second.
    m_printRequestsPhase = (m_printRequestsPhase + 1) % 4;
    lblRequest.setBackColor(m_printRequestsPhase % 2 == 0 ? 0xE0E0E0 : 0xFFFFFF);
}

void frmMain::TimerLightAppt_Timer()
{
    // The button starts from its own colour, which is outside the cycle: it joins the cycle at
    // its first colour so that the button does blink.
    static const ui::OleColor cycle[] = {0x8080FF, 0x0080FF, 0x80C0FF, 0xC0C0FF};
    const ui::OleColor now = cmdAppoint.BackColor();
    ui::OleColor next = cycle[0];
    for (int i = 0; i < 4; ++i) {
        if (cycle[i] == now)
            next = cycle[(i + 1) % 4];
    }
    cmdAppoint.setBackColor(next);
}

void frmMain::tmrHolidayNotice_Timer()
{
    static const ui::OleColor fade[] = {0x404040, 0x808080, 0xC0C0C0, 0xE0E0E0, 0xFFFFFF, 0xFFFFFF,
                                        0xFFFFFF, 0xFFFFFF, 0xE0E0E0, 0xC0C0C0, 0x808080, 0x404040};
    lblHoliday.setBackColor(fade[m_holidayFadeStep]);
    m_holidayFadeStep = (m_holidayFadeStep + 1) % 12;
}

void frmMain::CheckHoliday()
{
    department::RefreshHoliday(true);
    showHoliday();
}

void frmMain::showHoliday()
{
    const bool active = department::HolidayMarkUpActive();
    if (active)
        lblHoliday.setCaption(QStringLiteral("Today is ") + department::holiday().HolidayName +
                              QStringLiteral("."));
    lblHoliday.setVisible(active);
    tmrHolidayNotice.setEnabled(active);
}

void frmMain::lblHoliday_DblClick()
{
    if (ui::MsgBox(QStringLiteral("Do you want to disable Holiday Mark-up?"),
                   ui::vbQuestion | ui::vbYesNo, kTitle) != ui::vbYes)
        return;
    department::DisableHolidayMarkUp();
    showHoliday();
}

void frmMain::ShowAgentNotice()
{
    if (!Bonzi)
        return;
    const QString pending = QStringLiteral("You have a pending request!");
    const QString check = QStringLiteral("Check your pending request list!");
    Bonzi->Play(QStringLiteral("Wave"));
    Bonzi->Hide();
    Bonzi->MoveTo(640, 125);
    Bonzi->Show();
    Bonzi->Play(QStringLiteral("MailCheckFull"));
    Bonzi->Speak(pending);
    Bonzi->Play(QStringLiteral("MailNext"));
    Bonzi->Speak(pending);
    Bonzi->Speak(pending);
    Bonzi->Play(QStringLiteral("MailReturn"));
    Bonzi->Play(QStringLiteral("GetAttention"));
    for (const QString& text : {pending, check, pending, check})
        Bonzi->Speak(text);
    Bonzi->setIdleOn(true);
}

void frmMain::AnnounceDischargeNotice()
{
    platform::devices::AgentCharacter* character = merlin();
    if (!character)
        return;
    character->Show();
    character->MoveTo(330, 1);
    character->Play(QStringLiteral("announce"));
    character->Speak(QStringLiteral("You have a discharge notice!"));
    character->Speak(QStringLiteral("Double Click on the wizard."));
}

void frmMain::tmrIdle_Timer()
{
    const double idle = platform::system::idleSeconds();
    bool isNumber = false;
    const int minutes = department::siteRecord().IdleLockMinutes.trimmed().toInt(&isNumber);
    // A limit that is not a whole number of minutes (or not above zero) never locks: reading it
    // as zero would log every user off at the first tick.
    if (!isNumber || minutes <= 0)
        return;
    const qlonglong seconds = std::llround(idle);
    lblCaption.setCaption(QLocale().toString(seconds));
    lblCaption.Refresh();
    if (seconds >= qlonglong(minutes) * 60)
        cmdLogOff_Click();
}

void frmMain::ApplyMainColorScheme()
{
    if (!department::radioSetup().SetupColorScheme)
        return;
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
        for (ui::Control* control :
             std::initializer_list<ui::Control*>{&Frame2, &pctOtherOptions, &pctBuildFile, &lblUser,
                                                 &lblCaption, &lblDate, &lblServer, &lblOthers})
            control->setBackColor(*band);
    }
    if (const auto other = scheme::readColor(scheme::OtherColor)) {
        for (ui::Control* control : std::initializer_list<ui::Control*>{
                 &lblUser, &lblCaption, &lblDate, &lblServer, &lblOthers})
            control->setForeColor(*other);
        for (ui::Label* caption : Label1.elements())
            caption->setForeColor(*other);
    }
}

void frmMain::Form_Activate()
{
    if (prog().hasUserComponent() && prog().UserComponent().Connected)
        ApplyMainColorScheme();
}

void frmMain::cmdPendingReq_Click()
{
    ui::WaitCursor busy(*this);
    mnuPendingRequest_Click();
}

void frmMain::mnuPendingRequest_Click()
{
    if (Bonzi)
        Bonzi->Stop();
    ui::form<ward::frmNursingRequest>().Show(ui::vbModal, this);
}

void frmMain::OpenDischargeNotices()
{
    // The notice count and its character rest while the notices and the clearance are open;
    // the tick at the end counts again and switches the timer on.
    tmrNotice.setEnabled(false);
    if (platform::devices::AgentCharacter* character = merlin()) {
        character->StopAll();
        character->Hide();
    }
    ward::frmDischargeNotice& notices = ui::form<ward::frmDischargeNotice>();
    notices.Show(ui::vbModal, this);
    if (notices.Valid()) {
        ward::frmClearPatient& clearance = ui::form<ward::frmClearPatient>();
        clearance.IdNum = notices.IdNum();
        clearance.Show(ui::vbModal, this);
    }
    tmrNotice_Timer();
}

void frmMain::Agent1_DblClick(const QString& character)
{
    if (character == QLatin1String("Bonzi"))
        cmdPendingReq_Click();
    else
        OpenDischargeNotices();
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
    if (!prog().UserComponent().CheckUserSettings()) {
        ui::MsgBox(QStringLiteral("System Settings Access Denied!"), ui::vbCritical | ui::vbOKOnly,
                   kTitle);
        return;
    }
    ui::form<security::frmSetup>().Show(ui::vbModal, this);
}

void frmMain::mnuLock_Click()
{
    SetTimers(false);
    showLockWindow(true);
    mnuLock.setChecked(false);
}

void frmMain::showLockWindow(bool owned)
{
    frmStandBy& lock = ui::form<frmStandBy>();
    lock.LogOff = [this] { cmdLogOff_Click(); };
    lock.ExitProgram = [this] { endProgram(); };
    lock.Show(ui::vbModal, owned ? this : nullptr);
}

bool frmMain::CreateComponents()
{
    shared::HospitalComponents& c = shared::hospitalComponents();
    components::UserComponent& user = prog().UserComponent();
    db::Connection& conn = user.SQLConnection();
    const department::SiteRecord& site = department::siteRecord();
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    Mark mark = Mark::None;
    auto refuse = [this](const QString& message) {
        ui::MsgBox(message, ui::vbCritical | ui::vbOKOnly);
        closeAndEnd();
        return false;
    };
    try {
        mark = Mark::SupplyListCreation;
        c.SupplyListComponent = Registry::create<components::SupplyListComponent>();
        mark = Mark::StockCardCreation;
        c.StockCardComponent = Registry::create<components::StockCardComponent>();
        mark = Mark::Lookup;
        c.LookupComponent = Registry::create<components::LookupComponent>();
        mark = Mark::DiagnosisCodeCreation;
        c.DiagnosisCodeComponent = Registry::create<components::DiagnosisCodeComponent>();
        mark = Mark::SecondLoginCreation;
        c.SecondLoginComponent = Registry::create<components::SecondLoginComponent>();
        mark = Mark::None;
        c.PatientIndexComponent = Registry::create<components::PatientIndexComponent>();
        // Every later component and window relies on the ones below being connected: a patient
        // index that refuses the connection ends the start-up instead of leaving them missing.
        if (!c.PatientIndexComponent->InitConnection(conn, QString()))
            return refuse(QStringLiteral("Cannot load patient index."));
        c.DiagnosisCodeComponent->setActiveConnection(conn);
        mark = Mark::AgentCharacters;
        Agent1.Characters().Load(QStringLiteral("merlin"),
                                 characterFile(QStringLiteral("merlin.acs")));
        Agent1.Characters().Load(QStringLiteral("Bonzi"),
                                 characterFile(QStringLiteral("Bonzi.acs")));
        Bonzi = &Agent1.Characters()(QStringLiteral("Bonzi"));
        mark = Mark::SupplyListConnection;
        if (!c.SupplyListComponent->InitConnection(conn))
            return refuse(QStringLiteral("Cannot load supplies list."));
        mark = Mark::None;
        if (!c.StockCardComponent->InitConnect(conn))
            return refuse(QStringLiteral("Cannot load supplies information."));
        mark = Mark::Lookup;
        c.LookupComponent->Initialize_Classes();
        c.LookupComponent->setHost(&department::programLookupHost());
        c.LookupComponent->setInitConnection(conn);
        c.LookupComponent->Hospital = site.SiteCompany;
        c.LookupComponent->RevenueID = revenueId;
        mark = Mark::CodePicker;
        c.MasterFilePicker = Registry::create<components::MasterFilePicker>();
        c.MasterFilePicker->MTS_Server = site.MtsServer;
        c.MasterFilePicker->SearchMode = true;
        c.MasterFilePicker->CompanyName = site.SiteCompany;
        c.MasterFilePicker->Initialize_Classes();
        c.MasterFilePicker->setHost(&department::programLookupHost());
        c.MasterFilePicker->setConnection(conn);
        c.MasterFilePicker->setHost(&department::programLookupHost());
        mark = Mark::None;
        if (department::featureSwitches().FeatureResultEntryDLL) {
            mark = Mark::ExternalResultWindow;
            c.ExternalResultWindow = Registry::create<components::ExternalResultWindow>();
            c.ExternalResultWindow->DataConnection = &user;
            c.ExternalResultWindow->UserID = user.employeecode;
            c.ExternalResultWindow->RevenueID = revenueId;
            c.ExternalResultWindow->HospitalName = site.SiteCompany;
            c.ExternalResultWindow->HospitalAddress = site.SiteAddress;
            mark = Mark::None;
        }
        if (department::featureSwitches().FeatureInventory &&
            security::userRights().RightInventory) {
            c.InventoryComponent = Registry::create<components::InventoryComponent>();
            c.InventoryComponent->setconnection(user);
        }
        c.VantorComponent = Registry::create<components::VantorComponent>();
        c.VantorComponent->EXEPath = platform::system::programFolder();
        c.VantorComponent->VANTORUser = &user;
        c.VantorComponent->reportOpener = [](const QString& path, const QString& caption,
                                             const QString& database,
                                             const QVariantList& parameters) {
            shared::OpenAndShowReport(database, path, caption, false, parameters);
        };
        c.SecondLoginComponent->setConnection(conn);
        security::actingUser().SecondLogin = c.SecondLoginComponent.get();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(componentMessage(mark, e), ui::vbInformation | ui::vbOKOnly);
        closeAndEnd();
        return false;
    }
    return true;
}

void frmMain::handComponentsTheSession()
{
    shared::HospitalComponents& c = shared::hospitalComponents();
    components::UserComponent& user = prog().UserComponent();
    db::Connection& conn = user.SQLConnection();
    const auto refused = [](const QString& component) {
        return platform::Error(platform::errnum::InvalidProcedureCall,
                               component + QStringLiteral(" refused the new connection."),
                               QStringLiteral("Logout"));
    };
    if (c.PatientIndexComponent && !c.PatientIndexComponent->InitConnection(conn, QString()))
        throw refused(components::PatientIndexComponent::libraryName());
    if (c.DiagnosisCodeComponent)
        c.DiagnosisCodeComponent->setActiveConnection(conn);
    if (c.SupplyListComponent && !c.SupplyListComponent->InitConnection(conn))
        throw refused(components::SupplyListComponent::libraryName());
    if (c.StockCardComponent && !c.StockCardComponent->InitConnect(conn))
        throw refused(components::StockCardComponent::libraryName());
    if (c.LookupComponent)
        c.LookupComponent->setInitConnection(conn);
    if (c.MasterFilePicker)
        c.MasterFilePicker->setConnection(conn);
    if (c.ExternalResultWindow) {
        c.ExternalResultWindow->DataConnection = &user;
        c.ExternalResultWindow->UserID = user.employeecode;
    }
    if (c.InventoryComponent)
        c.InventoryComponent->setconnection(user);
    if (c.VantorComponent)
        c.VantorComponent->VANTORUser = &user;
    if (c.SecondLoginComponent)
        c.SecondLoginComponent->setConnection(conn);
}

void frmMain::Login()
{
    components::UserComponent& user = prog().UserComponent();
    user.PasswordDeptCode = QStringLiteral("IMG");
    user.hwndParentForm = this;
    user.ShowMain();
    security::ResetUserRights();
    security::ClearActingUser();
    ApplyCommandMap();
    if (!user.Connected) {
        closeAndEnd();
        return;
    }
    department::LoadRevenueList(true);
    department::MakeCurrent(1);
    if (department::departmentContext().CurrentSectionName.endsWith(
            QLatin1String("[Default Department]"))) {
        ui::MsgBox(QStringLiteral("There is no department added to your account.") + rt::vbCrLf +
                       QStringLiteral("Please Contact IT Department to add "
                                      "department.[UserManager]") +
                       rt::vbCrLf + rt::vbCrLf + QStringLiteral("Default department activated."),
                   ui::vbInformation | ui::vbOKOnly, kTitle);
    }
    UserSetup();
    shared::mainState().LoginEmployeeCode = user.employeecode;
}

void frmMain::GetPhoto()
{
    imgPhoto.setPicture(department::GetPhoto(prog().db(), department::siteRecord().SiteCode));
    imgPhoto.setLeft(Width() / 2 - imgPhoto.Width() / 2);
    imgPhoto.setTop(Height() / 2 - imgPhoto.Height() / 2);
}

void frmMain::UserSetup()
{
    components::UserComponent& user = prog().UserComponent();
    shared::loginSession().CurrentEmployeeCode = user.employeecode;
    lblDate.setCaption(
        QStringLiteral(" Today is ") +
        rt::Format(QDateTime::currentDateTime(), QStringLiteral("dddd, dd mmmm yyyy")));
    if (platform::settings::GetSetting(kStore, QStringLiteral("MAINFORM"),
                                       QStringLiteral("SHOWSERVERNAME"),
                                       QStringLiteral("0")) == QLatin1String("1"))
        lblServer.setCaption(department::siteRecord().SiteCode + QStringLiteral("-") +
                             user.ServerName);
    writeLoginRow();
    department::LoadWorkstationAccess();
    security::LoadUserRights();
    ApplyCommandMap();
    // The loaders below keep what they had when the user has no record: start from nothing, so
    // the previous user's doctor record does not stay with the next one.
    department::userDoctor() = department::UserDoctor{};
    department::LoadDefaultRadiologist();
    QString userId;
    department::LoadUserDoctor(userId);
    QString label = user.Initial;
    if (!department::userDoctor().UserDoctorID.isEmpty())
        label += QStringLiteral(" - ") + QStringLiteral("DOCTOR");
    lblUser.setCaption(label);

    shared::MainState& state = shared::mainState();
    auto flag = [](const QString& section, const QString& key, const QString& byDefault) {
        return platform::settings::GetSetting(kStore, section, key, byDefault);
    };
    state.PendingRequestAutoLoad =
        flag(QStringLiteral("PENDINGNURSEREQUEST"), QStringLiteral("AUTOLOADPENDINGREQUEST"),
             QStringLiteral("0")) == QLatin1String("1");
    state.PacsViewerAutoClose = flag(QStringLiteral("FRMRESULTENTRY"),
                                     QStringLiteral("AUTOCLOSEPACS"), QStringLiteral("0"));
    state.WorklistAllDates =
        flag(QStringLiteral("FRMSTATUSPATIENTLIST"), QStringLiteral("SEARCHALLDATE"),
             QStringLiteral("1")) == QLatin1String("1");
}

void frmMain::writeLoginRow()
{
    db::Connection& conn = prog().db();
    shared::LoginSession& session = shared::loginSession();
    // A second set-up of the same log-in (the start-up runs it twice) supersedes the earlier
    // row, which is closed rather than left open for ever.
    closeLoginRow();
    session.CurrentEmployeeCode = prog().UserComponent().employeecode;
    // The database numbers the row; its number is this run's log-in, which the activity log
    // appends to and the log-off closes.
    const db::Recordset row = conn.call(
        QStringLiteral("DEDUVUROZ"), QStringLiteral("SP_Deduvuroz_UserLogin"),
        {QString(), session.CurrentEmployeeCode, QStringLiteral("LogIn:"),
         rt::Format(QDateTime::currentDateTime(), QStringLiteral("mm/dd/yyyy hh:nn:ss AM/PM")),
         QString()});
    session.LogSequence = row.Eof() ? 0 : row.integer(0);
    if (session.LogSequence <= 0)
        return;
    // The run's workstation; a request this user left open in a run that ended without
    // closing its result window (a crash, a power cut) is free again for everyone.
    const QString workstation = platform::system::computerName();
    try {
        conn.cached(DB_HERE, QStringLiteral("UPDATE DEDUVUROZ..tbDeduvuroz_UserLogin "
                                            "SET Workstation = ? WHERE LogSequence = ?"))
            .bindAll({workstation, session.LogSequence})
            .execute();
        shared::ClearMarksOfEndedRuns(conn, session.CurrentEmployeeCode, session.LogSequence,
                                      workstation);
    } catch (const platform::Error& caught) {
        RIS_LOG_CAUGHT(caught);
        // The log-in stands; the marks stay until the next log-in clears them (a database not
        // yet brought up to date by "risdb upgrade" has no place for the run's workstation).
    }
}

void frmMain::closeLoginRow()
{
    shared::LoginSession& session = shared::loginSession();
    if (session.LogSequence <= 0 || !prog().hasUserComponent())
        return;
    db::Connection& conn = prog().db();
    conn.cached(DB_HERE, QStringLiteral("UPDATE DEDUVUROZ..tbDeduvuroz_UserLogin "
                                        "SET LogOutDate = ? WHERE LogSequence = ?"))
        .bindAll({conn.serverNow(), session.LogSequence})
        .execute();
    session.LogSequence = 0;
}

void frmMain::Logout(bool exitProgram)
{
    SetTimers(false);
    closeLoginRow();
    if (exitProgram) {
        RunProgramUpdate(prog().db());
        endProgram();
        return;
    }
    security::ResetUserRights();
    security::ClearActingUser();
    ApplyCommandMap();
    shared::loginSession() = shared::LoginSession{};
    prog().UserComponent().Connected = false;
    // The previous component's connection is closed as it is released. The new component's
    // log-in dialog opens the place the user gives, so nothing is opened before it.
    prog().setUserComponent(Registry::create<components::UserComponent>());
    Login();
    if (!m_programEnded) {
        prepareConnection();
        handComponentsTheSession();
        SetTimers(true);
        // A failed first count does not undo a completed log-in: it is reported as a failed
        // tick is, and the timers try again at their next tick.
        ui::runHandler([this] { CheckTimers(); });
    }
}

void frmMain::openSettingsWindow(ui::Form& window)
{
    if (!prog().UserComponent().CheckUserSettings()) {
        ui::MsgBox(QStringLiteral("Access Denied!"), ui::vbExclamation | ui::vbOKOnly, kTitle);
        return;
    }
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
    if (!PLogin())
        return;
    if (const auto& show = department::cancelResultWindow().show)
        show(security::actingUser().SecondLogin->employeecode);
}

void frmMain::mnuCancelResult_Click()
{
    if (department::siteRecord().SiteCode != QLatin1String("ZUMB")) {
        cmdDeleteResult_Click();
        return;
    }
    if (!prog().UserComponent().CheckUserSettings()) {
        shared::LogActivity(QStringLiteral("Tried opening cancel result.; "));
        ui::MsgBox(QStringLiteral("Access Denied!"), ui::vbExclamation | ui::vbOKOnly, kTitle);
        return;
    }
    if (const auto& show = department::cancelResultWindow().show)
        show(prog().UserComponent().employeecode);
}

bool frmMain::GetPRights(const QString& employeeId)
{
    const QStringList rights = security::SavedRightIDs(employeeId);
    return rights.contains(QStringLiteral("35"));
}

bool frmMain::PLogin()
{
    components::SecondLoginComponent* second = security::actingUser().SecondLogin;
    if (!second)
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("The second log-in component is not created."),
                              QStringLiteral("PLogin"));
    second->setConnection(prog().db());
    second->PasswordDeptCode = QStringLiteral("IMG");
    second->Passwordtitle = QStringLiteral("Cancel Result");
    second->ShowMain();
    if (!second->Valid)
        return false;
    if (GetPRights(second->employeecode))
        return true;
    shared::functions().Update_LogFile(second->employeecode,
                                       QStringLiteral("Tried opening cancel result.; "));
    ui::MsgBox(QStringLiteral("Access Denied!"), ui::vbExclamation | ui::vbOKOnly, kTitle);
    return false;
}

void frmMain::Form_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        if (confirmExit())
            Unload();
    } else if (KeyCode == ui::vbKeyL && Shift == (ui::vbCtrlMask | ui::vbShiftMask)) {
        // This road leaves the timers running: the idle lock may still log the user off.
        KeyCode = 0;
        showLockWindow(false);
    }
}

void frmMain::Form_Unload(int& /*Cancel*/)
{
    department::resultEntryWindows().closed = nullptr;
    department::cancelResultWindow().logOff = nullptr;
    if (prog().hasUserComponent()) {
        components::UserComponent& user = prog().UserComponent();
        if (user.Connected && user.SQLConnection().State() != db::Connection::StateClosed) {
            closeLoginRow();
            RunProgramUpdate(user.SQLConnection());
        }
        if (user.SQLConnection().State() != db::Connection::StateClosed)
            user.SQLConnection().Close();
        prog().takeUserComponent();
    }
    department::ClearUserDoctor();
    endProgram();
}

void frmMain::closeAndEnd()
{
    if (isLoaded())
        Unload();
    endProgram();
}

void frmMain::endProgram()
{
    if (m_programEnded)
        return;
    m_programEnded = true;
    if (EndProgram)
        EndProgram();
}

void frmMain::cmdExit_Click()
{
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

void frmMain::cmdLogOff_Click()
{
    try {
        Logout(false);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // Half logged off, the session cannot go on: say why and end.
        ui::MsgBox(e.Description(), ui::vbCritical | ui::vbOKOnly, kTitle);
        closeAndEnd();
    }
}

void frmMain::cmdReceivableEntry_Click()
{
    components::UserComponent& user = prog().UserComponent();
    if (!user.HAVE_RIGHTS(QStringLiteral("A")) && !user.HAVE_RIGHTS(QStringLiteral("S"))) {
        ui::MsgBox(QStringLiteral("Unauthorized Access."), ui::vbCritical, kTitle);
        return;
    }
    ui::form<receivables::frmReceivableSearch>().Show(ui::vbModal, this);
}

} // namespace app
