/*
 * Checks the desktop helpers. addressToUrl turns text into a web or file URL, and openAddress
 * hands that URL to a replaceable opener. Shell starts a program without waiting for it, through a
 * replaceable starter, and reports the new process id or throws platform::Error. Tests that
 * install an opener or a starter set an empty one again before checking, because the lambdas
 * capture locals that go out of scope when the test ends.
 */
#include <platform/runtime/Error.h>
#include <platform/system/Desktop.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace platform::system;

namespace {

TEST(DesktopTest, AddressesBecomeUrlsOrFiles)
{
    // localFile is compared only for file URLs and query only for the others, so each case fills
    // in just one of them.
    const struct {
        const char* address;
        const char* scheme;
        QString localFile; // for file addresses
        const char* query; // for web addresses
    } kCases[] = {
        {"http://pacs/viewer?req=12&name=DELA CRUZ, JUAN",
         "http",
         {},
         "req=12&name=DELA CRUZ, JUAN"},
        {"https://pacs.local/oem?x='1'", "https", {}, "x='1'"},
        {"  https://pacs.local/a  ", "https", {}, ""},
        {"mailto:radiology@example.org", "mailto", {}, ""},
        {"file:///tmp/result%20one.pdf", "file", QStringLiteral("/tmp/result one.pdf"), ""},
        {"/tmp/result one.pdf", "file", QStringLiteral("/tmp/result one.pdf"), ""},
        {"Results_PDF/1.pdf", "file", QDir::current().absoluteFilePath("Results_PDF/1.pdf"), ""},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.address);
        const QUrl url = addressToUrl(QString::fromUtf8(c.address));
        EXPECT_TRUE(url.isValid());
        EXPECT_EQ(url.scheme(), QString::fromUtf8(c.scheme));
        if (url.isLocalFile())
            EXPECT_EQ(url.toLocalFile(), c.localFile);
        else
            EXPECT_EQ(url.query(QUrl::FullyDecoded), QString::fromUtf8(c.query));
    }
}

TEST(DesktopTest, OpeningGoesThroughTheReplaceableOpener)
{
    QList<QUrl> opened;
    bool accept = true;
    // The opener records each URL and returns whatever `accept` holds at that moment, and
    // openAddress is expected to pass that result on.
    setAddressOpener([&](const QUrl& url) {
        opened.append(url);
        return accept;
    });
    EXPECT_TRUE(openAddress(QStringLiteral("http://pacs/viewer?req=12")));
    accept = false;
    EXPECT_FALSE(openAddress(QStringLiteral("/tmp/x.pdf")));
    setAddressOpener({});
    // A plain path reaches the opener as a file URL.
    EXPECT_EQ(opened, (QList<QUrl>{QUrl(QStringLiteral("http://pacs/viewer?req=12")),
                                   QUrl::fromLocalFile(QStringLiteral("/tmp/x.pdf"))}));
}

TEST(DesktopTest, ShellStartsAProcessAndDoesNotWaitForIt)
{
    QTemporaryDir folder;
    const QString output = folder.filePath("started.txt");
    const QString gate = folder.filePath("gate");
    // The helper waits until the gate file exists, then writes its own process id to the output
    // file.
    const qint64 pid = Shell(QStringLiteral(SYSTEM_TEST_HELPER),
                             {QStringLiteral("write"), output, gate}, WindowStyle::MinimizedFocus);
    ASSERT_GT(pid, 0);
    // The helper writes only once the gate opens, so returning here means Shell did not wait.
    EXPECT_FALSE(QFile::exists(output));

    // Creating the gate file lets the helper go on.
    QFile(gate).open(QIODevice::WriteOnly);
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(output) && waited.elapsed() < 20000)
        QThread::msleep(10);
    // The file can appear before its contents are written, so a short extra wait lets the write
    // finish.
    QThread::msleep(20);
    QFile written(output);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the started process wrote nothing";
    // The id Shell returned is the id of the process that did the writing.
    EXPECT_EQ(written.readAll().toLongLong(), pid);
}

TEST(DesktopTest, ShellRunsInTheGivenFolder)
{
    QTemporaryDir folder;
    Shell(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("pwd > here.txt")},
          WindowStyle::Hide, folder.path());
    QElapsedTimer waited;
    waited.start();
    QFile here(folder.filePath("here.txt"));
    // The shell creates here.txt empty before pwd writes to it, so the loop waits for content
    // rather than for the file to exist.
    while (here.size() == 0 && waited.elapsed() < 20000)
        QThread::msleep(10);
    ASSERT_TRUE(here.open(QIODevice::ReadOnly));
    // Both sides are made canonical because pwd may print the temporary folder by a different path
    // to the same place, for example through a symlink.
    EXPECT_EQ(QDir(QString::fromLocal8Bit(here.readAll()).trimmed()).canonicalPath(),
              QDir(folder.path()).canonicalPath());
}

TEST(DesktopTest, AProgramThatCannotStartIsAnError)
{
    try {
        Shell(QStringLiteral("/nonexistent/tmpRISUpdate.sh"));
        FAIL() << "Shell reported success";
    } catch (const platform::Error& e) {
        // A program that cannot be found is reported as FileNotFound, and the description names
        // the path.
        EXPECT_EQ(e.Number(), platform::errnum::FileNotFound);
        EXPECT_TRUE(e.Description().contains("tmpRISUpdate.sh")) << e.what();
    }
}

TEST(DesktopTest, ShellGoesThroughTheReplaceableStarter)
{
    struct Request {
        QString program;
        QStringList arguments;
        WindowStyle style;
        QString folder;
    };
    QList<Request> started;
    setProcessStarter([&](const QString& program, const QStringList& arguments, WindowStyle style,
                          const QString& folder) {
        started.append({program, arguments, style, folder});
        return qint64(4242);
    });
    // Shell passes on the starter's value as its own result; called with no style or folder, it
    // uses MinimizedFocus and an empty folder.
    EXPECT_EQ(Shell(QStringLiteral("sh"), {QStringLiteral("update.sh")}), 4242);
    setProcessStarter({});
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0].program, QStringLiteral("sh"));
    EXPECT_EQ(started[0].arguments, QStringList{QStringLiteral("update.sh")});
    EXPECT_EQ(started[0].style, WindowStyle::MinimizedFocus);
    EXPECT_EQ(started[0].folder, QString());
}

} // namespace
