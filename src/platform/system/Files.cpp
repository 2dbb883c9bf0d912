/*
 * Thin wrappers over Qt's file classes that report what a path names and turn a failed create or
 * delete into platform::Error with errPathFileAccess. An empty path never counts as existing, and
 * it is refused when creating.
 */
#include "Files.h"

#include <platform/runtime/Error.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform::system {

bool FileExists(const QString& path)
{
    // QFileInfo sees dot files like any other; only the kind of entry matters.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool folderExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

void makeFolder(const QString& path)
{
    if (path.isEmpty() || !QDir().mkpath(path)) {
        throw Error(errPathFileAccess,
                    QStringLiteral("The folder %1 could not be created.").arg(path),
                    QStringLiteral("MakeFolder"));
    }
}

void deleteFile(const QString& path)
{
    const QFileInfo info(path);
    // A dangling symlink reports that it does not exist, yet it is still an entry that can be
    // removed, so it is kept.
    if (path.isEmpty() || (!info.exists() && !info.isSymLink()))
        return;
    QFile file(path);
    // Testing isDir first means a folder is reported as one rather than by QFile's message.
    if (info.isDir() || !file.remove()) {
        throw Error(
            errPathFileAccess,
            QStringLiteral("The file %1 could not be deleted: %2")
                .arg(path, info.isDir() ? QStringLiteral("it is a folder") : file.errorString()),
            QStringLiteral("DeleteFile"));
    }
}

QString temporaryFolder()
{
    return QDir::tempPath();
}

} // namespace platform::system
