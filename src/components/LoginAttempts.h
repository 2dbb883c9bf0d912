#pragma once

#include <QString>

#include <functional>

namespace platform::ui {
class CommandButton;
class Timer;
} // namespace platform::ui

namespace components {

// The password attempts refused in a row at this workstation, at whichever dialog (the log-in,
// one after a log-off, an unlock, the second log-in), and the wait they impose before the next
// attempt: none after the first two refusals, then 1, 2, 4 ... seconds, at most kLongestWaitMs.
// A successful attempt forgets them. They are kept in the workstation's settings store, so a
// restart of the program neither forgets them nor shortens the wait. Each refusal is recorded in
// the log of caught errors with the employee code as typed, never the password.
class LoginAttempts {
public:
    // The time in milliseconds since the epoch.
    using Clock = std::function<qint64()>;
    static constexpr qint64 kLongestWaitMs = 30000;

    // Reads what the settings store holds. Without a clock, the system's.
    explicit LoginAttempts(Clock clock = {});

    // A refused attempt of `employeeCode` at `dialog` ("Log-in"), for `reason` (the message
    // the person was shown).
    void refused(const QString& dialog, const QString& employeeCode, const QString& reason);
    void admitted();
    int refusedInARow() const { return m_refused; }
    // Milliseconds before the next attempt may be made; 0 when it may be made now. Never more
    // than the last refusal imposed, whatever the clock did since.
    qint64 waitBeforeNext() const;
    // The wait after `refused` refusals in a row.
    static qint64 waitAfter(int refused);
    // What a refused attempt is told: `reason`, and how long the next attempt waits when it
    // must.
    QString refusalWithWait(const QString& reason) const;
    // Makes a dialog's OK unavailable, and its timer due to give it back, for as long as the next
    // attempt must wait; the timer's tick calls this again.
    void holdUntilNextAttempt(platform::ui::CommandButton& ok, platform::ui::Timer& timer) const;

private:
    void keep() const;

    Clock m_clock;
    int m_refused = 0;
    qint64 m_nextAllowed = 0;
};

// What an attempt made `milliseconds` too early is told ("Please wait 4 seconds before trying
// again.").
QString waitMessage(qint64 milliseconds);

// The attempts of this workstation.
LoginAttempts& loginAttempts();
// Puts `attempts` in the place of the workstation's (nullptr: its own again) and returns the
// one in use before, so that a test counts from nothing on a clock of its own.
LoginAttempts* setLoginAttempts(LoginAttempts* attempts);

} // namespace components
