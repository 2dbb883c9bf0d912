#include <platform/runtime/DatabaseFiles.h>
#include <platform/runtime/PrivateFiles.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uid_t kSomeoneElse = 65534;

struct FileState {
    unsigned mode = 0;
    uid_t owner = 0;
};

std::optional<FileState> state(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileState{st.st_mode & 07777, st.st_uid};
}

// A file with `mode`, owned by `owner`; false when the owner cannot be given (not run as root).
bool makeFile(const QString& path, unsigned mode, uid_t owner, const QByteArray& content = "x")
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return false;
    file.close();
    const QByteArray name = QFile::encodeName(path);
    return ::chmod(name.constData(), mode) == 0 &&
           (owner == ::geteuid() || ::chown(name.constData(), owner, owner) == 0);
}

// A database file and the files SQLite keeps beside it are taken from the group and the others
// when the user owns them; another user's file is left as he made it.
TEST(PrivateFilesTest, TheUsersOwnDatabaseFilesAreKeptToHim)
{
    QTemporaryDir dir;
    const QString database = dir.filePath("hospital.db");
    const struct {
        const char* suffix;
        unsigned mode;
        bool someoneElses;
        unsigned after;
    } cases[] = {
        {"", 0644, false, 0600},          {"-wal", 0644, false, 0600},
        {"-shm", 0664, false, 0600},      {"-journal", 0640, false, 0600},
        {".copy-wal", 0644, false, 0644}, // not a file beside the database
    };
    for (const auto& c : cases)
        ASSERT_TRUE(makeFile(database + c.suffix, c.mode, ::geteuid()));
    platform::keepDatabaseFilesToOwner(database);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        EXPECT_EQ(state(database + c.suffix)->mode, c.after);
    }

    // Another user's file, where the test may make one.
    const QString theirs = dir.filePath("theirs.db");
    if (!makeFile(theirs + "-wal", 0644, kSomeoneElse))
        GTEST_SKIP() << "another user's file needs root to make";
    platform::keepDatabaseFilesToOwner(theirs);
    EXPECT_EQ(state(theirs + "-wal")->mode, 0644u);
    EXPECT_EQ(state(theirs + "-wal")->owner, kSomeoneElse);
    EXPECT_FALSE(state(theirs).has_value()) << "nothing is made";
}

// A file about to be written is the user's alone, whether it was there (its content kept until
// it is written over) or not.
TEST(PrivateFilesTest, AFileAboutToBeWrittenIsMadeTheUsersAlone)
{
    QTemporaryDir dir;
    const QString there = dir.filePath("there.pdf");
    ASSERT_TRUE(makeFile(there, 0644, ::geteuid(), "kept"));
    const QString missing = dir.filePath("missing.pdf");
    for (const QString& path : {there, missing}) {
        SCOPED_TRACE(path.toStdString());
        platform::makePrivateFile(path);
        ASSERT_TRUE(state(path).has_value());
        EXPECT_EQ(state(path)->mode, 0600u);
    }
    QFile kept(there);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "kept");
}

} // namespace
