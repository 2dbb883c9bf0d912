/*
 * Points the settings store and the error log at a temporary folder, and installs a LoginAttempts
 * clocked by the member now, for as long as a LoginWorkstation lives; the destructor restores each
 * previous value in reverse order.
 */
#include "LoginWorkstation.h"

#include <platform/runtime/ErrorLog.h>
#include <platform/settings/Settings.h>

#include <QDir>
#include <QFile>

namespace components::tests {

LoginWorkstation::LoginWorkstation()
{
    m_previousStore = platform::settings::setStoreFolder(m_store.path());
    m_previousLog = platform::errorLogFile();
    platform::setErrorLogFile(m_store.filePath("ris.log"));
    // The clock reads now through this at every call, so a test that moves now moves the count's
    // time.
    m_attempts.emplace([this] { return now; });
    m_previousAttempts = setLoginAttempts(&*m_attempts);
}

LoginWorkstation::~LoginWorkstation()
{
    setLoginAttempts(m_previousAttempts);
    platform::setErrorLogFile(m_previousLog);
    platform::settings::setStoreFolder(m_previousStore);
}

LoginAttempts& LoginWorkstation::restart()
{
    m_attempts.emplace([this] { return now; });
    setLoginAttempts(&*m_attempts);
    return *m_attempts;
}

QString LoginWorkstation::logText() const
{
    QFile log(m_store.filePath("ris.log"));
    // Empty when nothing has been logged yet and the file does not exist.
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

QString LoginWorkstation::storedText() const
{
    QString all;
    for (const QFileInfo& file : QDir(m_store.path()).entryInfoList({"*.ini"})) {
        QFile f(file.filePath());
        if (f.open(QIODevice::ReadOnly))
            all += QString::fromUtf8(f.readAll());
    }
    return all;
}

} // namespace components::tests
