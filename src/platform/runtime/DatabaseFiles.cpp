#include "DatabaseFiles.h"

#include "PrivateFiles.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <map>
#include <optional>
#include <utility>

#include <sys/stat.h>

namespace platform {

namespace {

using FileId = std::pair<dev_t, ino_t>;

struct OpenDatabases {
    QMutex mutex;
    std::map<QString, int> paths;
};

// Never destroyed: a connection closed by another object of static lifetime, in whatever order
// those go at the program's end, still finds it.
OpenDatabases& openDatabases()
{
    static auto* databases = new OpenDatabases;
    return *databases;
}

// The file a path names, by stat (which opens nothing); nothing for a path that names none.
std::optional<FileId> fileId(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileId{info.st_dev, info.st_ino};
}

constexpr const char* kBeside[] = {"-journal", "-wal", "-shm"};

} // namespace

void addDatabaseFile(const QString& path)
{
    OpenDatabases& d = openDatabases();
    const QMutexLocker lock(&d.mutex);
    ++d.paths[path];
}

void removeDatabaseFile(const QString& path)
{
    OpenDatabases& d = openDatabases();
    const QMutexLocker lock(&d.mutex);
    const auto it = d.paths.find(path);
    if (it != d.paths.end() && --it->second <= 0)
        d.paths.erase(it);
}

bool isDatabaseFile(const QString& path)
{
    OpenDatabases& d = openDatabases();
    const QMutexLocker lock(&d.mutex);
    if (d.paths.empty() || path.isEmpty())
        return false;
    // The files beside a database may not exist yet: they are known by the database's name.
    QString database = path;
    for (const char* suffix : kBeside) {
        if (path.endsWith(QLatin1String(suffix))) {
            database.chop(qsizetype(qstrlen(suffix)));
            break;
        }
    }
    const std::optional<FileId> asked = fileId(database);
    for (const auto& [open, count] : d.paths) {
        if (database == open)
            return true;
        if (asked && fileId(open) == asked)
            return true;
    }
    return false;
}

void keepDatabaseFilesToOwner(const QString& path)
{
    keepToOwner(path);
    for (const char* suffix : kBeside)
        keepToOwner(path + QLatin1String(suffix));
}

} // namespace platform
