#include <db/Connection.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The program on an embedded database file in a child process of its own (print_child.cpp).
class Workstation {
public:
    explicit Workstation(const QString& database)
    {
        m_process.start(QStringLiteral(RIS_SHARED_CHILD), {database});
        EXPECT_EQ(answer(), "open") << m_process.readAllStandardError().toStdString();
    }
    ~Workstation()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }

    QString ask(const QString& command)
    {
        m_process.write(command.toUtf8() + '\n');
        return answer();
    }
    void quit()
    {
        m_process.write("quit\n");
        EXPECT_TRUE(m_process.waitForFinished(30000));
        EXPECT_EQ(m_process.exitCode(), 0);
    }
    // Ends it as the system ends a program at shutdown: SIGTERM, no clean-up of its own.
    void terminate()
    {
        m_process.terminate();
        EXPECT_TRUE(m_process.waitForFinished(30000));
        EXPECT_EQ(m_process.exitStatus(), QProcess::CrashExit);
    }

private:
    QString answer()
    {
        while (!m_process.canReadLine()) {
            if (!m_process.waitForReadyRead(60000))
                return QStringLiteral("(no answer)");
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

    QProcess m_process;
};

// The rows a fresh reader finds in the file: a connection of its own, opened and closed here.
QStringList keptRows(const QString& database)
{
    db::Connection reader;
    reader.addDatabase(QStringLiteral("DEDUVUROZ"));
    reader.Open(db::ConnectionInfo::file(database));
    QStringList rows;
    for (db::Recordset rs = reader.query("SELECT Text FROM DEDUVUROZ..tbKept ORDER BY Text");
         !rs.Eof(); rs.MoveNext())
        rows << rs.text(0);
    return rows;
}

// The print dialog ("Save Print Output As") shown on the database's own folder reads none of
// the database's files: the program keeps its locks on the file, so a second program that ends
// meanwhile leaves the database's WAL file alone, and the program's next save is seen by every
// fresh reader and outlives the program ended by SIGTERM.
TEST(DatabaseBesidePrint, APrintDialogOnTheDatabasesFolderLosesNoSave)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString database = dir.filePath(QStringLiteral("ris.db"));
    {
        db::Connection setup;
        setup.addDatabase(QStringLiteral("DEDUVUROZ"));
        setup.Open(db::ConnectionInfo::file(database));
        setup.executeScript(QStringLiteral("CREATE TABLE DEDUVUROZ..tbKept (Text TEXT)"));
    }
    // A file the dialog may list beside the database's.
    QFile notes(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("film counts\n");
    notes.close();

    Workstation program(database);
    auto second = std::make_unique<Workstation>(database);
    ASSERT_EQ(program.ask("save before the print"), "saved");
    ASSERT_EQ(program.ask("print"), "printed");
    // The second workstation ends while the first still works on the file.
    second->quit();
    second.reset();
    ASSERT_EQ(program.ask("save after the print"), "saved");

    EXPECT_EQ(keptRows(database), QStringList({"after the print", "before the print"}));
    program.terminate();
    EXPECT_EQ(keptRows(database), QStringList({"after the print", "before the print"}));
}

} // namespace
