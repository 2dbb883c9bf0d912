#include "SingleInstance.h"

#include "Environment.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>

namespace platform::system {

namespace {

QString lockFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir())
        return runtime;
    return QDir::tempPath();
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

InstanceLock::InstanceLock(const QString& name)
    : m_fileName(QDir(lockFolder()).filePath(name + QStringLiteral(".lock"))),
      m_lock(std::make_unique<QLockFile>(m_fileName))
{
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
