#pragma once

#include <components/LoginAttempts.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/settings/Settings.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <optional>

namespace components::tests {

// The workstation the log-in dialogs count refused attempts on, while one lives: a settings store
// and a log of caught errors of its own, and the count read from that store on a clock the test
// moves.
class LoginWorkstation {
public:
    LoginWorkstation()
    {
        m_previousStore = platform::settings::setStoreFolder(m_store.path());
        m_previousLog = platform::errorLogFile();
        platform::setErrorLogFile(m_store.filePath("ris.log"));
        m_attempts.emplace([this] { return now; });
        m_previousAttempts = setLoginAttempts(&*m_attempts);
    }
    ~LoginWorkstation()
    {
        setLoginAttempts(m_previousAttempts);
        platform::setErrorLogFile(m_previousLog);
        platform::settings::setStoreFolder(m_previousStore);
    }
    LoginWorkstation(const LoginWorkstation&) = delete;
    LoginWorkstation& operator=(const LoginWorkstation&) = delete;

    LoginAttempts& attempts() { return *m_attempts; }
    // The count as the program started again reads it, put in place of the one in use.
    LoginAttempts& restart()
    {
        m_attempts.emplace([this] { return now; });
        setLoginAttempts(&*m_attempts);
        return *m_attempts;
    }

    QString logText() const
    {
        QFile log(m_store.filePath("ris.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }
    // Every settings file of the store, one after the other.
    QString storedText() const
    {
        QString all;
        for (const QFileInfo& file : QDir(m_store.path()).entryInfoList({"*.ini"})) {
            QFile f(file.filePath());
            if (f.open(QIODevice::ReadOnly))
                all += QString::fromUtf8(f.readAll());
        }
        return all;
    }

    qint64 now = 1000000;

private:
    QTemporaryDir m_store;
    QString m_previousStore;
    QString m_previousLog;
    std::optional<LoginAttempts> m_attempts;
    LoginAttempts* m_previousAttempts = nullptr;
};

} // namespace components::tests
