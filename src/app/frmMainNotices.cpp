// The main window's notices: the timers, the pending-request and discharge characters, the
// holiday notice and the idle lock.

#include "frmMain.h"
#include "SessionRecords.h"
#include "frmMainText.h"

#include <db/Connection.h>
#include <department/CommandMap.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/FeatureSwitches.h>
#include <department/Holiday.h>
#include <department/RadioSetup.h>
#include <department/ResultEntrySlots.h>
#include <department/SiteRecord.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/settings/Settings.h>
#include <platform/system/App.h>
#include <platform/system/IdleTime.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <scheduling/Bookings.h>
#include <shared/PendingWrites.h>
#include <shared/Program.h>
#include <ward/frmClearPatient.h>
#include <ward/frmDischargeNotice.h>
#include <ward/frmNursingRequest.h>
#include <ward/frmRequestFormPackage.h>

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace app {

using shared::prog;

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

void frmMain::tmrTimer_Timer()
{
    // What a save or a window's close could not write for the record is tried again first,
    // also while the check rests.
    shared::retryPendingWrites();
    // The pending-request check rests while a result-entry window is open; closing one switches
    // the timer on again.
    if (department::resultEntrySlots().openWindows > 0) {
        tmrTimer.setEnabled(false);
        return;
    }
    TimerErrorText.clear();
    QString failure = QStringLiteral("error loading pending requests. ");
    try {
        const db::Recordset row = department::pendingCheck();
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
            cmdPackage.setVisible(department::packageCount() != 0);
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
    const qlonglong count =
        dischargeNoticeCount(prog().db(), department::departmentContext().CurrentRevenueID);
    if (count > 0 && noticesOn(department::radioSetup().SetupMerlin))
        AnnounceDischargeNotice();
    else
        hideCharacter(merlin());
}

void frmMain::tmrAppointment_Timer()
{
    const db::Recordset rows =
        scheduling::listAppointments(prog().db(), department::departmentContext().CurrentRevenueID);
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
    department::refreshHoliday(true);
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
    department::disableHolidayMarkUp();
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
        logOffUnattended();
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

void frmMain::ShowRequestForms(const QString& mode)
{
    ward::frmRequestFormPackage& forms = ui::form<ward::frmRequestFormPackage>();
    forms.Mode = mode;
    forms.Show(ui::vbModal, this);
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

} // namespace app
