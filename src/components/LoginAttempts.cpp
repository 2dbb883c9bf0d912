#include "LoginAttempts.h"

#include <platform/runtime/ErrorLog.h>
#include <platform/settings/Settings.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Timer.h>

#include <QDateTime>

#include <algorithm>

namespace components {

namespace {

constexpr char kAttemptsApp[] = "VANTORDEDUVUROZ";
constexpr char kAttemptsSection[] = "LOGINATTEMPTS";
constexpr char kRefusedKey[] = "REFUSEDINAROW";
constexpr char kNextKey[] = "NEXTATTEMPT";

qint64 systemMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

qint64 storedNumber(const char* key)
{
    return platform::settings::GetSetting(QLatin1String(kAttemptsApp),
                                          QLatin1String(kAttemptsSection), QLatin1String(key))
        .toLongLong();
}

LoginAttempts*& installed()
{
    static LoginAttempts* attempts = nullptr;
    return attempts;
}

} // namespace

LoginAttempts::LoginAttempts(Clock clock) : m_clock(clock ? std::move(clock) : Clock(systemMs))
{
    m_refused = int(std::clamp<qint64>(storedNumber(kRefusedKey), 0, 1000));
    m_nextAllowed = storedNumber(kNextKey);
}

void LoginAttempts::refused(const QString& dialog, const QString& employeeCode,
                            const QString& reason)
{
    ++m_refused;
    m_nextAllowed = m_clock() + waitAfter(m_refused);
    keep();
    // The code as typed, on one line and cut short: it is the person's text.
    platform::writeErrorLog(QStringLiteral("%1 refused for employee code \"%2\" (%3 in a row): %4")
                                .arg(dialog, employeeCode.simplified().left(40))
                                .arg(m_refused)
                                .arg(reason),
                            __FILE__, __LINE__);
}

void LoginAttempts::admitted()
{
    if (m_refused == 0 && m_nextAllowed == 0)
        return;
    m_refused = 0;
    m_nextAllowed = 0;
    keep();
}

void LoginAttempts::keep() const
{
    const auto save = [](const char* key, qint64 value) {
        platform::settings::SaveSetting(QLatin1String(kAttemptsApp),
                                        QLatin1String(kAttemptsSection), QLatin1String(key),
                                        QString::number(value));
    };
    try {
        save(kRefusedKey, m_refused);
        save(kNextKey, m_nextAllowed);
    } catch (const platform::Error& e) {
        // The count still holds for this run.
        RIS_LOG_CAUGHT(e);
    }
}

qint64 LoginAttempts::waitBeforeNext() const
{
    // A clock set back since the refusal must not make the wait longer than it was.
    return m_refused == 0 ? 0
                          : std::clamp<qint64>(m_nextAllowed - m_clock(), 0, waitAfter(m_refused));
}

qint64 LoginAttempts::waitAfter(int refused)
{
    if (refused <= 2)
        return 0;
    // 1 s after the third, doubling each time; the shift is kept small enough not to overflow.
    return std::min(kLongestWaitMs, qint64(1000) << std::min(refused - 3, 16));
}

QString LoginAttempts::refusalWithWait(const QString& reason) const
{
    const qint64 wait = waitBeforeNext();
    return wait > 0 ? reason + QStringLiteral("\n") + waitMessage(wait) : reason;
}

void LoginAttempts::holdUntilNextAttempt(platform::ui::CommandButton& ok,
                                         platform::ui::Timer& timer) const
{
    const qint64 wait = waitBeforeNext();
    ok.setEnabled(wait <= 0);
    timer.setInterval(int(wait));
    timer.setEnabled(wait > 0);
}

QString waitMessage(qint64 milliseconds)
{
    const qint64 seconds = (milliseconds + 999) / 1000;
    return QStringLiteral("Please wait %1 %2 before trying again.")
        .arg(seconds)
        .arg(seconds == 1 ? QStringLiteral("second") : QStringLiteral("seconds"));
}

LoginAttempts& loginAttempts()
{
    static LoginAttempts ofThisWorkstation;
    return installed() ? *installed() : ofThisWorkstation;
}

LoginAttempts* setLoginAttempts(LoginAttempts* attempts)
{
    LoginAttempts* previous = installed();
    installed() = attempts;
    return previous;
}

} // namespace components
