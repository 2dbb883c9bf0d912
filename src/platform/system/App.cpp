/*
 * Gathers facts about the running program into an AppInfo and keeps the single-instance lock in a
 * function-local static. claimSingleInstance creates that lock, App only reads it, and the lock
 * lives until the program ends.
 */
#include "App.h"

#include "ProgramFolder.h"
#include "SingleInstance.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>

#include <memory>

namespace platform::system {

namespace {

std::unique_ptr<InstanceLock>& programLock()
{
    static std::unique_ptr<InstanceLock> lock;
    return lock;
}

// Missing or non-numeric parts give 0; "2.7" yields Major 2, Minor 7, Revision 0.
int versionPart(const QStringList& parts, qsizetype index)
{
    return index < parts.size() ? parts[index].trimmed().toInt() : 0;
}

} // namespace

AppInfo App()
{
    AppInfo app;
    app.Path = programFolder();
    app.EXEName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QStringList version = QCoreApplication::applicationVersion().split(QLatin1Char('.'));
    app.Major = versionPart(version, 0);
    app.Minor = versionPart(version, 1);
    app.Revision = versionPart(version, 2);
    app.Title = QCoreApplication::applicationName();
    // False until claimSingleInstance has made the lock.
    app.PrevInstance = programLock() && programLock()->PrevInstance();
    return app;
}

bool claimSingleInstance()
{
    if (!programLock())
        programLock() =
            std::make_unique<InstanceLock>(instanceName(QCoreApplication::applicationName()));
    return programLock()->PrevInstance();
}

} // namespace platform::system
