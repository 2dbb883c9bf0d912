#include <platform/runtime/DatabaseFiles.h>
#include <platform/ui/QtHost.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::ui;

namespace {

// The program's file dialog on a folder, driven as a person does: `drive` runs once the
// dialog has listed and drawn the folder, and ends it.
std::optional<QString> chooseIn(const QString& folder,
                                const std::function<void(QFileDialog&)>& drive)
{
    QtHost qtHost;
    Host* previous = setHost(&qtHost);
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->setViewMode(QFileDialog::Detail);
        auto* files = dialog->findChild<QFileSystemModel*>();
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000 && files &&
               files->rowCount(files->index(folder)) < int(QDir(folder).count()) - 2)
            QApplication::processEvents(QEventLoop::AllEvents, 100);
        for (int i = 0; i < 5; ++i) {
            dialog->grab();
            QApplication::processEvents(QEventLoop::AllEvents, 100);
        }
        drive(*dialog);
    });
    FileDialogRequest request;
    request.save = true;
    request.dialogTitle = QStringLiteral("Save Print Output As");
    request.filter = QStringLiteral("PDF Document (*.pdf)|*.pdf|All Files|*");
    request.filterIndex = 2;
    request.initDir = folder;
    const std::optional<QString> chosen = host().fileDialog(request);
    setHost(previous);
    return chosen;
}

void write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Whether this process holds a record lock on the file, as the system lists its locks.
bool holdsLock(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return false;
    const QByteArray pid = QByteArray::number(qlonglong(::getpid()));
    const QByteArray inode = ':' + QByteArray::number(qulonglong(info.st_ino));
    for (const QByteArray& line : locks.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() >= 8 && f[1] == "POSIX" && f[4] == pid && f[5].endsWith(inode))
            return true;
    }
    return false;
}

QStringList listed(QFileDialog& dialog)
{
    auto* view = dialog.findChild<QAbstractItemView*>(QStringLiteral("treeView"));
    if (!view)
        return {};
    QStringList names;
    for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
        names << view->model()->index(row, 0, view->rootIndex()).data().toString();
    names.sort();
    return names;
}

// The locks a process holds on a file go when the process closes any descriptor of it. The
// dialog learns every file's type and icon from its name: it opens none of the files it lists,
// whatever their names, so locks held on them stay.
TEST(ProgramFileDialog, OpensNoFileItLists)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const char* const names[] = {"scan", "hospital.sqlite", "hospital.sqlite-wal", "notes.txt",
                                 "film.dat"};
    std::vector<int> held;
    for (const char* name : names) {
        const QString path = dir.filePath(QLatin1String(name));
        write(path, QByteArray("SQLite format 3") + QByteArray(100, '\0'));
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        struct flock lock {};
        lock.l_type = F_RDLCK;
        lock.l_whence = SEEK_SET;
        ASSERT_EQ(::fcntl(fd, F_SETLK, &lock), 0);
        held.push_back(fd);
        ASSERT_TRUE(holdsLock(path));
    }
    QStringList seen;
    chooseIn(dir.path(), [&](QFileDialog& dialog) {
        seen = listed(dialog);
        dialog.reject();
    });
    EXPECT_EQ(seen, QStringList({"film.dat", "hospital.sqlite", "hospital.sqlite-wal", "notes.txt",
                                 "scan"}));
    for (const char* name : names)
        EXPECT_TRUE(holdsLock(dir.filePath(QLatin1String(name)))) << name << " was opened";
    for (const int fd : held)
        ::close(fd);
}

// An open database's files are not listed, and typed by name they are refused with a message,
// the dialog staying open for another name.
TEST(ProgramFileDialog, LeavesTheOpenDatabasesFilesOutAndRefusesThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString database = dir.filePath(QStringLiteral("ris.db"));
    for (const char* name : {"ris.db", "ris.db-wal", "ris.db-shm", "notes.txt"})
        write(dir.filePath(QLatin1String(name)), "x");
    platform::addDatabaseFile(database);

    QStringList seen;
    QStringList refusals;
    const std::optional<QString> chosen = chooseIn(dir.path(), [&](QFileDialog& dialog) {
        seen = listed(dialog);
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_TRUE(name);
        // Each box that answers a typed name is read and closed as its close box does.
        QTimer boxes;
        QObject::connect(&boxes, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                refusals << box->text();
                if (QAbstractButton* close = box->escapeButton())
                    close->click();
                else
                    box->reject();
            }
        });
        boxes.start(20); // it goes with this scope
        for (const char* typed : {"ris.db", "ris.db-wal", "ris.db-journal"}) {
            name->setText(QLatin1String(typed));
            QMetaObject::invokeMethod(&dialog, "accept");
            if (!dialog.isVisible()) {
                ADD_FAILURE() << typed << " was taken";
                return;
            }
        }
        name->setText(QStringLiteral("report.pdf"));
        QMetaObject::invokeMethod(&dialog, "accept");
        if (dialog.isVisible()) {
            ADD_FAILURE() << "report.pdf was not taken";
            dialog.reject();
        }
    });
    platform::removeDatabaseFile(database);

    EXPECT_EQ(seen, QStringList({"notes.txt"}));
    ASSERT_EQ(refusals.size(), 3);
    EXPECT_EQ(refusals[0], QDir::toNativeSeparators(database) +
                               " is a file of the program's database and cannot be chosen. "
                               "Please choose another file.");
    EXPECT_EQ(chosen, dir.filePath(QStringLiteral("report.pdf")));
}

} // namespace
