#pragma once

#include <QString>

#include <functional>

namespace components {

// The log-ins refused in a row during this run, at whichever log-in dialog (the first log-in,
// one after a log-off, an unlock), and the wait they impose before the next attempt: none
// after the first two refusals, then 1, 2, 4 ... seconds, at most kLongestWaitMs. A successful
// log-in forgets them. Each refusal is recorded in the log of caught errors with the employee
// code as typed, never the password.
class LoginAttempts {
public:
    // A monotonic time in milliseconds.
    using Clock = std::function<qint64()>;
    static constexpr qint64 kLongestWaitMs = 30000;

    // Without a clock, the system's monotonic clock.
    explicit LoginAttempts(Clock clock = {});

    // A refused attempt of `employeeCode`, for `reason` (the message the person was shown).
    void refused(const QString& employeeCode, const QString& reason);
    void admitted();
    int refusedInARow() const { return m_refused; }
    // Milliseconds before the next attempt may be made; 0 when it may be made now.
    qint64 waitBeforeNext() const;
    // The wait after `refused` refusals in a row.
    static qint64 waitAfter(int refused);

private:
    Clock m_clock;
    int m_refused = 0;
    qint64 m_nextAllowed = 0;
};

// The attempts of this run.
LoginAttempts& loginAttempts();
// Puts `attempts` in the place of this run's (nullptr: this run's own again) and returns the
// one in use before, so that a test counts from nothing on a clock of its own.
LoginAttempts* setLoginAttempts(LoginAttempts* attempts);

} // namespace components
