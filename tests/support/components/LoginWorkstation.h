#pragma once

#include <components/LoginAttempts.h>
#include <QTemporaryDir>

#include <optional>

namespace components::tests {

// The workstation the log-in dialogs count refused attempts on, while one lives: a settings store
// and a log of caught errors of its own, and the count read from that store on a clock the test
// moves.
class LoginWorkstation {
public:
    LoginWorkstation();
    ~LoginWorkstation();
    LoginWorkstation(const LoginWorkstation&) = delete;
    LoginWorkstation& operator=(const LoginWorkstation&) = delete;

    LoginAttempts& attempts() { return *m_attempts; }
    // The count as the program started again reads it, put in place of the one in use.
    LoginAttempts& restart();

    QString logText() const;
    // Every settings file of the store, one after the other.
    QString storedText() const;

    qint64 now = 1000000;

private:
    QTemporaryDir m_store;
    QString m_previousStore;
    QString m_previousLog;
    std::optional<LoginAttempts> m_attempts;
    LoginAttempts* m_previousAttempts = nullptr;
};

} // namespace components::tests
