/*
 * Finds the folder that holds the program's files and resolves Windows-style relative paths under
 * it. programFolder first answers any override set through setProgramFolder. Otherwise it applies
 * programFolderFor to the executable's folder and the compiled-in source tree, testing each for a
 * resources subfolder. programFile walks the suffix part by part, matching each part against
 * folder entries without regard to case until a part is missing.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform::system {

namespace {

QString& folderOverride()
{
    static QString folder;
    return folder;
}

bool hasResources(const QString& folder)
{
    return !folder.isEmpty() &&
           QFileInfo(QDir(folder).filePath(QStringLiteral("resources"))).isDir();
}

// The entry of `folder` named `part`, spelled as on disk; empty when there is none.
QString entryIgnoringCase(const QDir& folder, const QString& part)
{
    // Trying the exact spelling first avoids listing the folder when the name already matches.
    if (QFileInfo::exists(folder.filePath(part)))
        return part;
    const QStringList entries =
        folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(part, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

QString programFolderFor(const QString& executableFolder, const QString& sourceFolder)
{
    if (hasResources(executableFolder))
        return QDir::cleanPath(executableFolder);
    if (hasResources(sourceFolder))
        return QDir::cleanPath(sourceFolder);
    return QDir::cleanPath(executableFolder);
}

QString programFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return programFolderFor(QCoreApplication::applicationDirPath(), QStringLiteral(RIS_SOURCE_DIR));
}

QString setProgramFolder(const QString& folder)
{
    QString previous = folderOverride();
    folderOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
    return previous;
}

QString programFile(const QString& suffix)
{
    QString path = programFolder();
    const QString separators = QString(suffix).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList parts = separators.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    bool onDisk = true;
    for (const QString& part : parts) {
        QString name = part;
        // Once a part is missing, nothing below it can exist, so later parts are appended as
        // written without listing any folder. For example, "\Reports\New\x.rpt" with no New folder
        // gives ".../Reports/New/x.rpt".
        if (onDisk) {
            const QString found = entryIgnoringCase(QDir(path), part);
            onDisk = !found.isEmpty();
            if (onDisk)
                name = found;
        }
        path += QLatin1Char('/') + name;
    }
    if (separators.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace platform::system
