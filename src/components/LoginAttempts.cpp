#include "LoginAttempts.h"

#include <platform/runtime/ErrorLog.h>

#include <algorithm>
#include <chrono>

namespace components {

namespace {

qint64 steadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

LoginAttempts*& installed()
{
    static LoginAttempts* attempts = nullptr;
    return attempts;
}

} // namespace

LoginAttempts::LoginAttempts(Clock clock) : m_clock(clock ? std::move(clock) : Clock(steadyMs)) {}

void LoginAttempts::refused(const QString& employeeCode, const QString& reason)
{
    ++m_refused;
    m_nextAllowed = m_clock() + waitAfter(m_refused);
    // The code as typed, on one line and cut short: it is the person's text.
    platform::writeErrorLog(QStringLiteral("Log-in refused for employee code \"%1\" (%2 in a "
                                           "row): %3")
                                .arg(employeeCode.simplified().left(40))
                                .arg(m_refused)
                                .arg(reason),
                            __FILE__, __LINE__);
}

void LoginAttempts::admitted()
{
    m_refused = 0;
    m_nextAllowed = 0;
}

qint64 LoginAttempts::waitBeforeNext() const
{
    return m_refused == 0 ? 0 : std::max<qint64>(0, m_nextAllowed - m_clock());
}

qint64 LoginAttempts::waitAfter(int refused)
{
    if (refused <= 2)
        return 0;
    // 1 s after the third, doubling each time; the shift is kept small enough not to overflow.
    return std::min(kLongestWaitMs, qint64(1000) << std::min(refused - 3, 16));
}

LoginAttempts& loginAttempts()
{
    static LoginAttempts ofThisRun;
    return installed() ? *installed() : ofThisRun;
}

LoginAttempts* setLoginAttempts(LoginAttempts* attempts)
{
    LoginAttempts* previous = installed();
    installed() = attempts;
    return previous;
}

} // namespace components
