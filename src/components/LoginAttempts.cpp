/*
 * Counts refused password attempts per workstation and per account and turns those counts into a
 * wait before the next attempt. Both counts persist in the settings store under one application
 * name: the workstation's as two numbers, each account's as one hex-named key. `tryPassword` is
 * the entry point: it records the account tried, answers early attempts with the wait, and
 * otherwise routes the outcome of `check` to `refused` or `admitted`. Each of those updates memory
 * first and then writes through `keep`. `loginAttempts` returns either an installed replacement or
 * the workstation's own instance.
 */
#include "LoginAttempts.h"

#include <platform/runtime/ErrorLog.h>
#include <platform/settings/Settings.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Timer.h>

#include <QDateTime>

#include <algorithm>

namespace components {

namespace {

// The application name under which every count in this file is stored.
constexpr char kAttemptsApp[] = "VANTORDEDUVUROZ";
// The workstation's count, where it has always been kept.
constexpr char kAttemptsSection[] = "LOGINATTEMPTS";
constexpr char kRefusedKey[] = "REFUSEDINAROW";
constexpr char kNextKey[] = "NEXTATTEMPT";
// The accounts' counts: one key per account (its name in hexadecimal, as a code may hold any
// character), "refused next" as its value.
constexpr char kAccountsSection[] = "LOGINATTEMPTSBYACCOUNT";

qint64 systemMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

QString app()
{
    return QLatin1String(kAttemptsApp);
}

// A missing or non-numeric setting converts to 0, so a fresh store starts with no refusals and no
// wait.
qint64 storedNumber(const char* key)
{
    return platform::settings::GetSetting(app(), QLatin1String(kAttemptsSection),
                                          QLatin1String(key))
        .toLongLong();
}

// Clamping to 0..1000 stops a negative or huge stored value from producing a negative count or
// overflowing later increments.
int boundedCount(qint64 stored)
{
    return int(std::clamp<qint64>(stored, 0, 1000));
}

// The key becomes the hex of its UTF-8 bytes: "employee ab" is stored as "656d706c6f796565206162".
// `accountOfKey` reverses this when loading.
QString storedKey(const QString& account)
{
    return QString::fromLatin1(account.toUtf8().toHex());
}

QString accountOfKey(const QString& key)
{
    return QString::fromUtf8(QByteArray::fromHex(key.toLatin1()));
}

// The instance installed by `setLoginAttempts`; null means the workstation's own instance is used.
LoginAttempts*& installed()
{
    static LoginAttempts* attempts = nullptr;
    return attempts;
}

} // namespace

// The "employee " prefix keeps employee keys apart from the site-password key. A code that is
// blank after trimming yields the nobody account.
PasswordAccount PasswordAccount::employee(const QString& code)
{
    // Codes compare without regard to case or surrounding blanks, as the employee table does.
    const QString key = code.trimmed().toCaseFolded();
    return key.isEmpty() ? PasswordAccount() : PasswordAccount(QStringLiteral("employee ") + key);
}

PasswordAccount PasswordAccount::sitePassword()
{
    return PasswordAccount(QStringLiteral("site out-patient password"));
}

// An empty clock falls back to the system time. The stored `nextAllowed` is taken unclamped;
// `waitOf` caps it when the wait is computed.
LoginAttempts::LoginAttempts(Clock clock) : m_clock(clock ? std::move(clock) : Clock(systemMs))
{
    m_workstation.refused = boundedCount(storedNumber(kRefusedKey));
    m_workstation.nextAllowed = storedNumber(kNextKey);
    const platform::settings::SettingList accounts =
        platform::settings::GetAllSettings(app(), QLatin1String(kAccountsSection));
    for (const auto& [key, value] : accounts) {
        // Each value reads as "refused next"; a missing part converts to 0.
        const QStringList parts = value.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        Count count;
        count.refused = boundedCount(parts.value(0).toLongLong());
        count.nextAllowed = parts.value(1).toLongLong();
        const QString account = accountOfKey(key);
        // Entries with no refusals, or whose key decodes to an empty name, are not loaded.
        if (!account.isEmpty() && count.refused > 0)
            m_accounts[account] = count;
    }
}

void LoginAttempts::refused(const QString& dialog, const QString& typedCode,
                            const PasswordAccount& account, const QString& reason)
{
    // Both counts use the same instant, so their waits end together when their counts are equal.
    const qint64 now = m_clock();
    const auto count = [now](Count& c) {
        ++c.refused;
        c.nextAllowed = now + waitAfter(c.refused);
    };
    count(m_workstation);
    keep({});
    if (!account.isNobody()) {
        // `operator[]` creates a zero count the first time an account is refused.
        count(m_accounts[account.key()]);
        keep(account);
    }
    // The code as typed, on one line and cut short: it is the person's text. The count is the
    // workstation's, which says nothing of whether the code is an employee's.
    const QString whose =
        account == PasswordAccount::sitePassword()
            ? QStringLiteral("the site's out-patient password")
            : QStringLiteral("employee code \"%1\"").arg(typedCode.simplified().left(40));
    // The message carries the dialog, whose attempt it was, the workstation's count and the reason
    // shown, never the password.
    platform::writeErrorLog(QStringLiteral("%1 refused for %2 (%3 in a row): %4")
                                .arg(dialog, whose)
                                .arg(m_workstation.refused)
                                .arg(reason),
                            __FILE__, __LINE__);
}

// The workstation's count is reset and saved only when it holds something, so ordinary log-ins do
// not write the store.
void LoginAttempts::admitted(const PasswordAccount& account)
{
    if (m_workstation.refused != 0 || m_workstation.nextAllowed != 0) {
        m_workstation = Count{};
        keep({});
    }
    // After the erase, `keep` no longer finds the account and deletes its stored entry.
    if (!account.isNobody() && m_accounts.erase(account.key()) > 0)
        keep(account);
}

// The nobody account saves the workstation's two numbers. Any other account saves its entry, or
// deletes it once it is gone from the map. A settings error is logged and swallowed, so the count
// in memory still holds for this run.
void LoginAttempts::keep(const PasswordAccount& account) const
{
    namespace settings = platform::settings;
    try {
        if (account.isNobody()) {
            const auto save = [](const char* key, qint64 value) {
                settings::SaveSetting(app(), QLatin1String(kAttemptsSection), QLatin1String(key),
                                      QString::number(value));
            };
            save(kRefusedKey, m_workstation.refused);
            save(kNextKey, m_workstation.nextAllowed);
            return;
        }
        const QString key = storedKey(account.key());
        const auto it = m_accounts.find(account.key());
        if (it == m_accounts.end())
            settings::DeleteSetting(app(), QLatin1String(kAccountsSection), key);
        else
            settings::SaveSetting(
                app(), QLatin1String(kAccountsSection), key,
                QStringLiteral("%1 %2").arg(it->second.refused).arg(it->second.nextAllowed));
    } catch (const platform::Error& e) {
        // The count still holds for this run.
        RIS_LOG_CAUGHT(e);
    }
}

int LoginAttempts::refusedInARow(const PasswordAccount& account) const
{
    if (account.isNobody())
        return m_workstation.refused;
    const auto it = m_accounts.find(account.key());
    return it == m_accounts.end() ? 0 : it->second.refused;
}

// Refused 4 gives `waitAfter` 2000 ms. If `nextAllowed` is t+2000 and the clock was set back 10 s,
// the difference becomes 12000, which is clamped to 2000. A time already past gives a negative
// difference, clamped to 0.
qint64 LoginAttempts::waitOf(const Count& count) const
{
    // A clock set back since the refusal must not make the wait longer than it was.
    return count.refused == 0
               ? 0
               : std::clamp<qint64>(count.nextAllowed - m_clock(), 0, waitAfter(count.refused));
}

// The longer of the workstation's wait and the account's own wait holds.
qint64 LoginAttempts::waitBeforeNext(const PasswordAccount& account) const
{
    qint64 wait = waitOf(m_workstation);
    if (!account.isNobody()) {
        const auto it = m_accounts.find(account.key());
        if (it != m_accounts.end())
            wait = std::max(wait, waitOf(it->second));
    }
    return wait;
}

// Refused 3 waits 1000 ms, 4 waits 2000, 5 waits 4000, 7 waits 16000. Refused 8 would give 32000
// and is capped at 30000. The shift never exceeds 16, and 1000<<16 fits easily in 64 bits.
qint64 LoginAttempts::waitAfter(int refused)
{
    if (refused <= 2)
        return 0;
    // 1 s after the third, doubling each time; the shift is kept small enough not to overflow.
    return std::min(kLongestWaitMs, qint64(1000) << std::min(refused - 3, 16));
}

QString LoginAttempts::refusalWithWait(const QString& reason, const PasswordAccount& account) const
{
    // Called after the refusal is recorded, so the wait includes the one this refusal just
    // imposed.
    const qint64 wait = waitBeforeNext(account);
    return wait > 0 ? reason + QStringLiteral("\n") + waitMessage(wait) : reason;
}

void LoginAttempts::holdUntilNextAttempt(platform::ui::CommandButton& ok,
                                         platform::ui::Timer& timer,
                                         const PasswordAccount& account) const
{
    // Because the wait never exceeds `kLongestWaitMs`, the int cast below cannot overflow. With no
    // wait, OK is enabled and the timer is switched off.
    const qint64 wait = waitBeforeNext(account);
    ok.setEnabled(wait <= 0);
    timer.setInterval(int(wait));
    timer.setEnabled(wait > 0);
}

QString waitMessage(qint64 milliseconds)
{
    // Rounds up, so any remaining fraction still shows as a whole second: 1500 ms reads "2
    // seconds" and 1 ms reads "1 second".
    const qint64 seconds = (milliseconds + 999) / 1000;
    return QStringLiteral("Please wait %1 %2 before trying again.")
        .arg(seconds)
        .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds"));
}

LoginAttempts& loginAttempts()
{
    // Constructed on the first call, reading the settings store, even when a replacement is
    // already installed.
    static LoginAttempts ofThisWorkstation;
    return installed() ? *installed() : ofThisWorkstation;
}

LoginAttempts* setLoginAttempts(LoginAttempts* attempts)
{
    // Only the pointer is kept; the caller must keep `attempts` alive for as long as it is
    // installed.
    LoginAttempts* previous = installed();
    installed() = attempts;
    return previous;
}

std::optional<QString> tryPassword(const QString& dialog, const QString& typedCode,
                                   const PasswordAccount& account, const QString& refusal,
                                   const std::function<PasswordOutcome()>& check)
{
    LoginAttempts& attempts = loginAttempts();
    // Recorded before the wait check, so a dialog answered only with the wait still holds its OK
    // for this account. If `check` throws, this is the only thing that changes.
    attempts.m_lastTried = account;
    if (const qint64 wait = attempts.waitBeforeNext(account); wait > 0)
        return waitMessage(wait);
    switch (check()) {
    case PasswordOutcome::Admitted:
        attempts.admitted(account);
        return std::nullopt;
    case PasswordOutcome::Refused:
        attempts.refused(dialog, typedCode, account, refusal);
        break;
    case PasswordOutcome::RightButNotAdmitted:
        // A right password the dialog does not admit counts only on the workstation's count, under
        // the nobody account.
        attempts.refused(dialog, typedCode, PasswordAccount(), refusal);
        break;
    }
    // The wait shown after a refusal is the tried account's, which is never shorter than the
    // workstation's.
    return attempts.refusalWithWait(refusal, account);
}

} // namespace components
