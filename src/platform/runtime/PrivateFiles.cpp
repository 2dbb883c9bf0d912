/*
 * Makes folders and files open to their owner alone through POSIX calls. Folders are made from the
 * top down with mode 0700, and files are created exclusively with mode 0600. keepToOwner strips
 * the group and other bits from a regular file that the effective user owns.
 */
#include "PrivateFiles.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

bool makePrivateFolder(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QString folder = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(folder).isDir())
        return true;
    const QString parent = QFileInfo(folder).path();
    // Parents are made first, recursing until the path is its own parent at the root.
    if (parent != folder && !makePrivateFolder(parent))
        return false;
    // Made by another process in the meantime counts as made.
    return ::mkdir(QFile::encodeName(folder).constData(), 0700) == 0 || errno == EEXIST
               ? QFileInfo(folder).isDir()
               : false;
}

bool createPrivateFile(const QString& path)
{
    // O_EXCL never opens an existing file, so a file already there is neither truncated nor
    // changed.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    return errno == EEXIST && QFileInfo(path).isFile();
}

void keepToOwner(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    // The mask 07700 keeps the owner's bits and the special bits and clears the group and other
    // bits.
    struct stat st {};
    // Another user's file is left as he made it.
    if (::stat(name.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 077) != 0)
        (void)::chmod(name.constData(), st.st_mode & 07700);
}

void makePrivateFile(const QString& path)
{
    createPrivateFile(path);
    keepToOwner(path);
}

} // namespace platform
