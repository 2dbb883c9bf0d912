#include "SingleInstance.h"

#include "Environment.h"

#include <platform/runtime/PrivateFiles.h>

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QSysInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace platform::system {

namespace {

// A folder only the user may write in: his, and closed to the group's and the others' writes.
bool isOwnFolder(const QString& path)
{
    struct stat st {};
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 &&
           S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 022) == 0;
}

// The lock file of `name`: in the runtime folder the session gives the user, when it is his own,
// else in a private folder among his cached files (which may be shared by several machines, so
// the name holds the machine's). Never in a folder others may write in, such as the shared
// temporary folder, where anyone could plant a file under the lock's name. Empty when the user
// has no such folder.
QString lockFile(const QString& name)
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isOwnFolder(runtime))
        return QDir(runtime).filePath(name + QStringLiteral(".lock"));
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    const QString folder = QDir(cache).filePath(QStringLiteral("instance-locks"));
    if (cache.isEmpty() || !makePrivateFolder(folder) || !isOwnFolder(folder))
        return {};
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    const QString host = QSysInfo::machineHostName().replace(unsafe, QStringLiteral("_"));
    return QDir(folder).filePath(name + QLatin1Char('-') + host + QStringLiteral(".lock"));
}

} // namespace

QString instanceName(const QString& app)
{
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("WAYLAND_DISPLAY");
    QString name = QStringLiteral("%1-%2-%3").arg(app, userName(), display);
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    return name.replace(unsafe, QStringLiteral("_"));
}

InstanceLock::InstanceLock(const QString& name) : m_fileName(lockFile(name))
{
    // Without a folder of his own the user is not kept to one copy, rather than kept from all.
    if (m_fileName.isEmpty()) {
        qWarning("No private folder for the single-instance lock %s", qPrintable(name));
        return;
    }
    m_lock = std::make_unique<QLockFile>(m_fileName);
    // A copy may run for days: the age of the lock never makes it forgotten. A holder that died
    // is still recognised by its process id.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return;
    // Only a live holder means another copy; a folder we cannot write must not stop the program.
    m_prevInstance = m_lock->error() == QLockFile::LockFailedError;
    if (!m_prevInstance)
        qWarning("Cannot create the single-instance lock %s", qPrintable(m_fileName));
}

InstanceLock::~InstanceLock() = default;

} // namespace platform::system
