// The main window's log-in and start-up: the session's components, the log-in row, log-off and
// the lock.

#include "frmMain.h"
#include "SessionRecords.h"
#include "frmMainText.h"
#include "ProgramUpdate.h"
#include "frmStandBy.h"

#include <components/Registry.h>
#include <components/UserComponent.h>
#include <db/Connection.h>
#include <department/CommandMap.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/FeatureSwitches.h>
#include <department/Holiday.h>
#include <department/LookupWindows.h>
#include <department/RadioSetup.h>
#include <department/ReportHooks.h>
#include <department/SetupRecordReads.h>
#include <department/SiteRecord.h>
#include <hospital/Schema.h>
#include <platform/runtime/Constants.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/Format.h>
#include <platform/settings/Settings.h>
#include <platform/system/App.h>
#include <platform/system/Environment.h>
#include <platform/system/ProgramFolder.h>
#include <platform/ui/Host.h>
#include <results/templates/TemplateWindows.h>
#include <scheduling/SchedulingWindows.h>
#include <security/ActingUser.h>
#include <security/FingerprintWindows.h>
#include <security/UserRights.h>
#include <security/frmSetup.h>
#include <shared/ColorScheme.h>
#include <shared/CommonLookups.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/PendingWrites.h>
#include <shared/Program.h>
#include <shared/ReportLauncher.h>
#include <shared/RunAlive.h>
#include <shared/clsFunction.h>
#include <worklist/frmStatusPatientList.h>

#include <QDateTime>
#include <QScopeGuard>

namespace app {

namespace rt = platform::runtime;
using components::Registry;
using shared::prog;

namespace {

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

// The site and the server in `label`, where the workstation shows them.
void showServerName(ui::Label& label, const components::UserComponent& user)
{
    if (platform::settings::GetSetting(kStore, QStringLiteral("MAINFORM"),
                                       QStringLiteral("SHOWSERVERNAME"),
                                       QStringLiteral("0")) == QLatin1String("1"))
        label.setCaption(department::siteRecord().SiteCode + QStringLiteral("-") + user.ServerName);
}

} // namespace

bool frmMain::startLogIn()
{
    // No command of this window works for anyone until a log-in is complete.
    setEnabled(false);
    // What the log-in reads ahead answers its reads, and goes with it.
    db::ReadAhead logInReads;
    std::optional<ui::WaitCursor> busy;
    if (!loadSettingsAndComponents(busy, logInReads))
        return false;
    try {
        finishLoad();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        busy.reset();
        // A failed pending-request check of this start-up tells what went wrong first.
        ui::MsgBox(TimerErrorText + e.Description(), ui::vbCritical | ui::vbOKOnly, kTitle);
        closeAndEnd();
        return false;
    }
    setEnabled(true);
    // Every log-in starts at the same place, whichever road led to it.
    focusFirstControl();
    return true;
}

bool frmMain::loadSettingsAndComponents(std::optional<ui::WaitCursor>& busy,
                                        db::ReadAhead& logInReads)
{
    try {
        logInReads = Login();
        if (m_programEnded)
            return false;
        prepareConnection();
        installWindowSlots();
        try {
            department::LoadHospitalInfo(prog().db());
        } catch (const platform::Error& e) {
            RIS_LOG_CAUGHT(e);
            ui::MsgBox(QStringLiteral("Institution Information not set. (") + e.Description() +
                           QStringLiteral(" LoadHospitalInfo)"),
                       ui::vbCritical | ui::vbOKOnly);
        }
        busy.emplace(*this);
        ui::DoEvents();
        ResetTabPanels();
        department::LoadFeatureSettings();
        ApplyCommandMap();
        if (!CreateComponents())
            return false;
        const QString revenueId = department::departmentContext().CurrentRevenueID;
        if (department::LoadDepartmentSetup(prog().db(), revenueId) ==
            department::SetupRecord::Missing) {
            ui::MsgBox(department::noSetupRecordText(revenueId), ui::vbInformation | ui::vbOKOnly);
            if (!prog().UserComponent().CheckUserSettings()) {
                ui::MsgBox(QStringLiteral("System Settings Access Denied."),
                           ui::vbCritical | ui::vbOKOnly, kTitle);
                closeAndEnd();
                return false;
            }
            department::useSetupDefaults();
            if (department::setupWindow().openSetupWindow)
                department::setupWindow().openSetupWindow();
        }
        department::loadRadioOptions(prog().db(), revenueId);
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
    // The log-in's user set-up ran before the site record was read: its server name now, and
    // the user's rights over what the section options switched off.
    if (prog().UserComponent().Connected) {
        showServerName(lblServer, prog().UserComponent());
        security::applyUserRights();
        ApplyCommandMap();
    }
    shared::mainState().RequestListOpened = QStringLiteral("0");
    department::radioSetup().AppointmentTimerOn = true;
    if (department::radioSetup().SetupBGImage)
        GetPhoto();
    else
        Picture2.setVisible(true);
    applySiteCaptions();
    applyFeaturePanels();
    if (m_loggedInBefore) {
        // A failed first count does not undo a completed log-in after a log-off: it is
        // reported as a failed tick is, and the timers try again at their next tick.
        SetTimers(true);
        ui::runHandler([this] { CheckTimers(); });
    } else {
        CheckTimers();
        SetTimers(true);
    }
    ApplyMainColorScheme();
    shared::commonState().InventorySwitchOn = shared::IsInventorySwitchOn(prog().db());
}

void frmMain::prepareConnection()
{
    db::Connection& conn = prog().db();
    conn.setCommandTimeout(120);
    // On PostgreSQL result columns come back in lower case; the schema gives their spelling.
    // The embedded file keeps the spelling itself.
    if (conn.kind() != db::BackendKind::Postgres)
        return;
    for (const QString& database : hospital::schemaDatabases())
        conn.learnSpellings(hospital::schemaText(database, conn.kind()));
}

void frmMain::mnuLock_Click()
{
    SetTimers(false);
    showLockWindow(true);
    mnuLock.setChecked(false);
}

void frmMain::showLockWindow(bool owned)
{
    // What the workstation writes for the record reaches the server before it is left.
    shared::retryPendingWrites();
    // Behind the lock window nothing of this window works; the log-in the lock window leads to
    // gives the commands back. The user's other windows are out of sight meanwhile, as behind the
    // log-in dialog of a log-off, and come back as they were when he is back himself.
    setEnabled(false);
    frmStandBy& lock = ui::form<frmStandBy>();
    lock.LogOff = [this] { logOffUnattended(); };
    lock.ExitProgram = [this] { exitUnattended(); };
    const ui::ConcealedWindows concealed(windowsOfTheRun());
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

db::ReadAhead frmMain::Login()
{
    components::UserComponent& user = prog().UserComponent();
    user.PasswordDeptCode = QStringLiteral("IMG");
    user.hwndParentForm = this;
    // A user who logged in at the lock window has had his dialog.
    if (!user.Connected)
        user.ShowMain();
    security::ResetUserRights();
    security::clearActingUser();
    ApplyCommandMap();
    if (!user.Connected) {
        closeAndEnd();
        return {};
    }
    department::LoadRevenueList(true);
    department::makeCurrent(1);
    if (department::departmentContext().CurrentSectionName.endsWith(
            QLatin1String("[Default Department]"))) {
        ui::MsgBox(QStringLiteral("There is no department added to your account.") + rt::vbCrLf +
                       QStringLiteral("Please Contact IT Department to add "
                                      "department.[UserManager]") +
                       rt::vbCrLf + rt::vbCrLf + QStringLiteral("Default department activated."),
                   ui::vbInformation | ui::vbOKOnly, kTitle);
    }
    // The workstation's access row is read by the Windows user's name.
    department::workstationAccess().WindowsUserName =
        platform::system::userName().replace(QLatin1Char('\''), QLatin1Char('`'));
    db::ReadAhead reads = UserSetup();
    shared::mainState().LoginEmployeeCode = user.employeecode;
    return reads;
}

void frmMain::GetPhoto()
{
    imgPhoto.setPicture(department::GetPhoto(prog().db(), department::siteRecord().SiteCode));
    imgPhoto.setLeft(Width() / 2 - imgPhoto.Width() / 2);
    imgPhoto.setTop(Height() / 2 - imgPhoto.Height() / 2);
}

db::ReadAhead frmMain::readLogInAhead()
{
    // What the rest of the log-in reads, asked of the server in one exchange: the
    // workstation's access, the user's rights and doctor record, the site, the department's
    // set-up and options, the holiday and the notices' first look. A read whose values differ
    // when it comes (the section options may choose another department) asks for itself.
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    return prog().db().readAhead({
        department::workstationAccessRead(),
        security::savedRightsRead(prog().UserComponent().employeecode),
        department::defaultRadiologistRead(),
        department::userDoctorRead(QString()),
        department::hospitalInfoRead(),
        department::featureTableRead(),
        department::setupRecordRead(revenueId),
        department::radioOptionsRead(revenueId),
        department::holidayRead(),
        department::pendingCheckRead(),
        department::packageCountRead(),
        dischargeNoticeCountRead(revenueId),
        shared::inventorySwitchRead(),
    });
}

db::ReadAhead frmMain::UserSetup()
{
    components::UserComponent& user = prog().UserComponent();
    shared::loginSession().CurrentEmployeeCode = user.employeecode;
    lblDate.setCaption(
        QStringLiteral(" Today is ") +
        rt::Format(QDateTime::currentDateTime(), QStringLiteral("dddd, dd mmmm yyyy")));
    showServerName(lblServer, user);
    // The other workstations see who holds what they wait for: this workstation and its user.
    nameSessions(prog().db(), user.employeecode);
    writeLoginRow();
    db::ReadAhead reads = readLogInAhead();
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
    return reads;
}

void frmMain::writeLoginRow(qint64 previousRun)
{
    db::Connection& conn = prog().db();
    shared::LoginSession& session = shared::loginSession();
    // One row a log-in: the start-up's second set-up of the same log-in keeps the first one's.
    if (session.LogSequence > 0)
        return;
    session.CurrentEmployeeCode = prog().UserComponent().employeecode;
    // The database numbers the row; its number is this run's log-in, which the activity log
    // appends to and the log-off closes.
    session.LogSequence = recordLogIn(
        conn, session.CurrentEmployeeCode,
        rt::Format(QDateTime::currentDateTime(), QStringLiteral("mm/dd/yyyy hh:nn:ss AM/PM")));
    if (session.LogSequence <= 0)
        return;
    // The run's workstation; a request this user left open in a run that ended without
    // closing its result window (a crash, a power cut) is free again for everyone.
    // Nobody waits for it: it goes with the log-in's next reads.
    const QString workstation = platform::system::computerName();
    conn.writeAlong(
        [&] {
            shared::startLoginRun(conn, session.CurrentEmployeeCode, session.LogSequence,
                                  workstation, previousRun);
        },
        [](const platform::Error& caught) {
            RIS_LOG_CAUGHT(caught);
            // The log-in stands; the marks stay until the next log-in clears them (a database
            // not yet brought up to date by "risdb upgrade" has no place for the run's
            // workstation).
        });
    tmrAlive.setEnabled(true);
}

void frmMain::closeLoginRow()
{
    tmrAlive.setEnabled(false);
    shared::LoginSession& session = shared::loginSession();
    if (session.LogSequence <= 0 || !prog().hasUserComponent())
        return;
    // The last try of what the log-in could not write for the record.
    shared::retryPendingWrites();
    shared::writeLogOff(prog().db(), session.LogSequence);
    session.LogSequence = 0;
}

void frmMain::tmrAlive_Timer()
{
    const qint64 run = shared::loginSession().LogSequence;
    if (run <= 0 || !prog().hasUserComponent())
        return;
    try {
        shared::touchLoginRow(prog().db(), run);
    } catch (const platform::Error& caught) {
        RIS_LOG_CAUGHT(caught);
        // Nothing to tell the user: the next tick tries again. Meanwhile other workstations may
        // count this run ended and open its requests; a save here then asks before it replaces
        // a text saved there.
    }
}

void frmMain::Logout(bool exitProgram, bool ask)
{
    if (exitProgram) {
        SetTimers(false);
        closeLoginRow();
        RunProgramUpdate(prog().db());
        endProgram();
        return;
    }
    if (ask) {
        if (!ui::Forms::closeAll(windowsOfTheRun(), true))
            return; // a window kept its unsaved work: the log-in goes on
        SetTimers(false);
        endLogIn();
        prog().setUserComponent(Registry::create<components::UserComponent>());
        m_loggedInBefore = true;
        startLogIn();
        return;
    }
    // Nobody is there to answer for the windows of the log-in: they wait out of sight until the
    // log-in dialog says who comes. The same user on the same database finds them as he left
    // them; anyone else never sees them.
    SetTimers(false);
    std::unique_ptr<components::UserComponent> next = Registry::create<components::UserComponent>();
    setEnabled(false);
    {
        ui::ConcealedWindows concealed(windowsOfTheRun());
        next->PasswordDeptCode = QStringLiteral("IMG");
        next->hwndParentForm = this;
        next->ShowMain();
        if (next->Connected && sameLogIn(prog().UserComponent(), *next)) {
            next.reset();
            logInAgain();
            SetTimers(true);
            return;
        }
        ui::Forms::closeAll(windowsOfTheRun(), false);
    }
    endLogIn();
    const bool connected = next->Connected;
    prog().setUserComponent(std::move(next));
    if (!connected) {
        // The log-in was not completed: the program ends, as at start-up.
        closeAndEnd();
        return;
    }
    m_loggedInBefore = true;
    startLogIn();
}

void frmMain::exitUnattended()
{
    SetTimers(false);
    ui::Forms::closeAll(windowsOfTheRun(), false);
    try {
        closeLoginRow();
    } catch (const platform::Error& e) {
        // The run ends all the same; its row counts as ended once it is no longer touched.
        RIS_LOG_CAUGHT(e);
    }
    endProgram();
}

void frmMain::logInAgain()
{
    // His windows stay as he left them, on the same connection; the time away is on the record
    // as any log-off and log-in are, and his rights are read anew.
    shared::LoginSession& session = shared::loginSession();
    const qint64 previous = session.LogSequence;
    session.LogSequence = 0;
    try {
        writeLoginRow(previous);
    } catch (const platform::Error& caught) {
        RIS_LOG_CAUGHT(caught);
    }
    if (session.LogSequence <= 0) {
        // No new row: the run goes on under the one it had.
        session.LogSequence = previous;
        tmrAlive.setEnabled(previous > 0);
    }
    security::LoadUserRights();
    ApplyCommandMap();
    setEnabled(true);
    focusFirstControl();
}

bool frmMain::sameLogIn(const components::UserComponent& now, const components::UserComponent& next)
{
    return now.employeecode.compare(next.employeecode, Qt::CaseInsensitive) == 0 &&
           now.ServerName == next.ServerName && now.UserID == next.UserID &&
           now.Database == next.Database;
}

void frmMain::endLogIn()
{
    closeLoginRow();
    security::ResetUserRights();
    security::clearActingUser();
    ApplyCommandMap();
    Bonzi = nullptr;
    prog().endLogin();
}

QList<const ui::Form*> frmMain::windowsOfTheRun()
{
    return {this, &ui::form<frmStandBy>()};
}

bool frmMain::GetPRights(const QString& employeeId)
{
    const QStringList rights = security::savedRightIDs(employeeId);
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
    // The right is asked with the password, and an employee without it is refused as a wrong
    // password is, so that the answer never tells whether his password was right. Either
    // refusal ends the dialog and is told over the main window.
    second->ShowMain(
        [this](const QString& employee) {
            if (GetPRights(employee))
                return true;
            shared::functions().Update_LogFile(employee,
                                               QStringLiteral("Tried opening cancel result.; "));
            return false;
        },
        QStringLiteral("Access Denied!"), components::SecondLoginComponent::OnRefusal::Close);
    if (!second->Valid && !second->refusal().isEmpty())
        ui::MsgBox(second->refusal(), ui::vbExclamation | ui::vbOKOnly, kTitle);
    return second->Valid;
}

void frmMain::logOffUnattended()
{
    logOff(false);
}

void frmMain::cmdLogOff_Click()
{
    logOff(true);
}

void frmMain::logOff(bool ask)
{
    try {
        Logout(false, ask);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // Half logged off, the session cannot go on: say why and end.
        ui::MsgBox(e.Description(), ui::vbCritical | ui::vbOKOnly, kTitle);
        closeAndEnd();
    }
}

} // namespace app
