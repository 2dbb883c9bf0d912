#pragma once

#include <QString>

#include <functional>
#include <map>
#include <optional>

namespace platform::ui {
class CommandButton;
class Timer;
} // namespace platform::ui

namespace components {

// Whose password an attempt tried: an employee's (by his code as stored), the site's out-patient
// password, or nobody's (a code that is no employee's).
class PasswordAccount {
public:
    PasswordAccount() = default;
    static PasswordAccount employee(const QString& code);
    static PasswordAccount sitePassword();

    bool isNobody() const { return m_key.isEmpty(); }
    // The name under which its refusals are kept (empty for nobody).
    const QString& key() const { return m_key; }
    bool operator==(const PasswordAccount&) const = default;

private:
    explicit PasswordAccount(QString key) : m_key(std::move(key)) {}
    QString m_key;
};

// What one attempt at a password came to, checked in one of these ways.
enum class PasswordOutcome {
    Admitted,
    // A wrong password, or a code that is no employee's.
    Refused,
    // The password was right, but the dialog does not admit its employee (department, right).
    RightButNotAdmitted,
};

// The password attempts refused in a row at this workstation, at whichever dialog asks for a
// password (the log-in, the unlock, the second log-in, "Password Verification", the out-patient
// password), and the wait they impose before the next attempt: none after the first two
// refusals, then 1, 2, 4 ... seconds, at most kLongestWaitMs.
//
// Two counts decide the wait before an attempt, the longer one holding:
// - the account's own: the refusals of that employee's password (or of the site's) since it was
//   last given right. Only a right password of that account forgets them: another person's
//   log-in does not.
// - the workstation's: every refusal here since the last admitted attempt, whoever's. It is all a
//   code that is no employee's counts on, and as every refusal counts on it, it is the longer
//   wait for anyone who has not logged in: the waits tell nobody which codes are employees'.
// A refusal whose password was right (an employee without the right or the department the dialog
// asks for) counts on the workstation's alone: it guessed nothing.
//
// Both are kept in the workstation's settings store, so a restart of the program neither forgets
// them nor shortens the wait. Each refusal is recorded in the log of caught errors with the
// employee code as typed and the workstation's count, never the password.
class LoginAttempts {
public:
    // The time in milliseconds since the epoch.
    using Clock = std::function<qint64()>;
    static constexpr qint64 kLongestWaitMs = 30000;

    // Reads what the settings store holds. Without a clock, the system's.
    explicit LoginAttempts(Clock clock = {});

    // A refused attempt at `dialog` ("Log-in") with `typedCode`, whose password counts against
    // `account` (nobody: the workstation's count alone), for `reason` (what the person was shown).
    void refused(const QString& dialog, const QString& typedCode, const PasswordAccount& account,
                 const QString& reason);
    // A right password of `account`: its refusals and the workstation's are forgotten.
    void admitted(const PasswordAccount& account);
    // The refusals in a row of `account`; of the workstation for nobody.
    int refusedInARow(const PasswordAccount& account = {}) const;
    // Milliseconds before the next attempt on `account` may be made (the workstation's wait for
    // nobody); 0 when it may be made now. Never more than the last refusal imposed, whatever the
    // clock did since.
    qint64 waitBeforeNext(const PasswordAccount& account = {}) const;
    // The wait after `refused` refusals in a row.
    static qint64 waitAfter(int refused);
    // What a refused attempt on `account` is told: `reason`, and how long the next attempt waits
    // when it must.
    QString refusalWithWait(const QString& reason, const PasswordAccount& account = {}) const;
    // Makes a dialog's OK unavailable, and its timer due to give it back, for as long as the next
    // attempt on `account` must wait; the timer's tick calls this again.
    void holdUntilNextAttempt(platform::ui::CommandButton& ok, platform::ui::Timer& timer,
                              const PasswordAccount& account = {}) const;
    // The account of the attempt tried last (tryPassword): whose wait a dialog holds its OK for
    // after a refusal.
    const PasswordAccount& lastTried() const { return m_lastTried; }

private:
    struct Count {
        int refused = 0;
        qint64 nextAllowed = 0;
    };

    qint64 waitOf(const Count& count) const;
    void keep(const PasswordAccount& account) const;

    Clock m_clock;
    Count m_workstation;
    std::map<QString, Count> m_accounts;
    PasswordAccount m_lastTried;

    friend std::optional<QString> tryPassword(const QString&, const QString&,
                                              const PasswordAccount&, const QString&,
                                              const std::function<PasswordOutcome()>&);
};

// What an attempt made `milliseconds` too early is told ("Please wait 4 seconds before trying
// again.").
QString waitMessage(qint64 milliseconds);

// The attempts of this workstation.
LoginAttempts& loginAttempts();
// Puts `attempts` in the place of the workstation's (nullptr: its own again) and returns the
// one in use before, so that a test counts from nothing on a clock of its own.
LoginAttempts* setLoginAttempts(LoginAttempts* attempts);

// The one way the program checks a password, whichever dialog asks: while the refusals before
// make the next attempt on `account` wait, the attempt is answered with the wait alone and not
// checked; otherwise `check` decides, a refusal is counted and logged as `dialog`'s, with the code
// as typed, and answered with `refusal` and the wait it imposes; an admitted attempt forgets the
// account's refusals. Returns the answer to show for a refused attempt, nothing when admitted.
// An error of `check` passes to the caller, counting nothing.
std::optional<QString> tryPassword(const QString& dialog, const QString& typedCode,
                                   const PasswordAccount& account, const QString& refusal,
                                   const std::function<PasswordOutcome()>& check);

} // namespace components
