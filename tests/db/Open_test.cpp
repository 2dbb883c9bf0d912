#include <db/Connection.h>
#include <db/Errors.h>
#include <db/Transaction.h>
#include <support/db/DbTest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

class OpenTest : public db::tests::BackendTest {};

TEST_P(OpenTest, SharedDatabaseOpensFromItsAddress)
{
    db::ConnectionInfo info = database().sharedInfo();
    if (kind() == db::BackendKind::Postgres) {
        // The server named by its fields instead of a URL.
        const QUrl url(info.where);
        info.where.clear();
        info.host = url.host();
        info.port = url.port();
        info.database = url.path().mid(1);
        info.user = url.userName();
    }
    db::Connection c;
    c.setCatalog(db::tests::catalog());
    c.Open(info, QUrl(database().info().where).password());
    EXPECT_EQ(c.kind(), kind());
    c.executeScript("CREATE TABLE IF NOT EXISTS DEDUVUROZ..tbOpen (N INTEGER)");
    c.execute("INSERT INTO DEDUVUROZ..tbOpen VALUES (1)");
    if (kind() == db::BackendKind::Sqlite) {
        EXPECT_EQ(c.query("PRAGMA journal_mode").text(0), "wal");
    }
}

TEST_P(OpenTest, UnreachableDatabaseIsAConnectionError)
{
    QStringList addresses;
    if (kind() == db::BackendKind::Sqlite) {
        // A missing folder, and a file that is not a database.
        const QString notADatabase = database().sharedInfo().where;
        QFile file(notADatabase);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(4096, 'x'));
        file.close();
        addresses << QStringLiteral("/nonexistent-folder/hospital.sqlite") << notADatabase;
    } else {
        addresses << QStringLiteral("postgresql://nobody@127.0.0.1:1/none");
    }
    for (const QString& where : addresses) {
        SCOPED_TRACE(where.toStdString());
        db::Connection c;
        c.setCatalog(db::tests::catalog());
        try {
            c.Open(db::ConnectionInfo::file(where), QStringLiteral("pa55word"));
            FAIL() << "opened it";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Number(), db::errnum::Connection) << e.what();
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains("pa55word"));
        }
        EXPECT_EQ(c.State(), db::Connection::StateClosed);
    }
}

// The test server, written as a URL with an unencoded password and as keyword and value pairs,
// is reached (it trusts its loopback, so the password is taken and not checked); a spelling that
// cannot be read, or a server that does not answer, is refused without the password or the text.
TEST(OpenServerTest, EverySpellingOfTheAddressIsReadAndNoneIsShownWithItsPassword)
{
    const QUrl server(qEnvironmentVariable("RIS_PG_URL"));
    ASSERT_FALSE(server.isEmpty())
        << "PostgreSQL test server not available: run scripts/test or set RIS_PG_URL";
    const QString user = server.userName();
    const QString place = QStringLiteral("%1:%2").arg(server.host()).arg(server.port());
    const QString database = server.path().mid(1);
    const QString reached[] = {
        QStringLiteral("postgresql://%1:pw?Zq/7@%2/%3").arg(user, place, database),
        QStringLiteral("host=%1 port=%2 dbname=%3 user=%4 password='pw Zq\\'7'")
            .arg(server.host())
            .arg(server.port())
            .arg(database, user),
    };
    for (const QString& where : reached) {
        SCOPED_TRACE(where.toStdString());
        db::Connection c;
        c.Open(db::ConnectionInfo{where});
        EXPECT_EQ(c.kind(), db::BackendKind::Postgres);
        EXPECT_EQ(c.query("SELECT 7").integer(0), 7);
    }
    const QString refused[] = {
        QStringLiteral("postgresql://%1:pwZq7@%2/%3?sslmod=x").arg(user, place, database),
        QStringLiteral("host=127.0.0.1 port=1 password=pwZq7 dbname=%1").arg(database),
    };
    for (const QString& where : refused) {
        SCOPED_TRACE(where.toStdString());
        db::Connection c;
        try {
            c.Open(db::ConnectionInfo{where});
            ADD_FAILURE() << "opened it";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Number(), db::errnum::Connection);
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains("pwZq7")) << e.what();
            EXPECT_FALSE(QString::fromUtf8(e.what()).contains("sslmod")) << e.what();
        }
        EXPECT_EQ(c.State(), db::Connection::StateClosed);
    }
}

// A workstation waits for another's lock up to CommandTimeout, then reports a time-out.
TEST_P(OpenTest, LockWaitEndsAfterTheCommandTimeout)
{
    const db::ConnectionInfo info = database().sharedInfo();
    db::Connection holder, waiter;
    holder.setCatalog(db::tests::catalog());
    waiter.setCatalog(db::tests::catalog());
    holder.Open(info);
    holder.executeScript("CREATE TABLE IF NOT EXISTS DEDUVUROZ..tbLock (N INTEGER)");
    holder.execute("INSERT INTO DEDUVUROZ..tbLock VALUES (1)");
    waiter.Open(info);
    waiter.setCommandTimeout(1);

    db::Transaction held(holder);
    holder.execute("UPDATE DEDUVUROZ..tbLock SET N = 2");
    QElapsedTimer timer;
    timer.start();
    try {
        db::withImmediateTransaction(waiter,
                                     [&] { waiter.execute("UPDATE DEDUVUROZ..tbLock SET N = 3"); });
        FAIL() << "wrote through another workstation's lock";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), db::errnum::Timeout) << e.what();
    }
    EXPECT_GE(timer.elapsed(), 900);
    EXPECT_LT(timer.elapsed(), 10000);
    held.commit();
    EXPECT_EQ(waiter.query("SELECT N FROM DEDUVUROZ..tbLock").integer(0), 2);
}

// A file held exclusively by another program: the open itself waits only CommandTimeout.
TEST(OpenLockedFile, WaitsNoLongerThanTheCommandTimeout)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const db::ConnectionInfo info = db::ConnectionInfo::file(dir.filePath("locked.sqlite"));
    db::Connection holder;
    holder.setCatalog(db::tests::catalog());
    holder.Open(info);
    holder.executeScript(
        "PRAGMA locking_mode=EXCLUSIVE; CREATE TABLE DEDUVUROZ..tbLock (N INTEGER)");
    holder.execute("INSERT INTO DEDUVUROZ..tbLock VALUES (1)");

    db::Connection waiter;
    waiter.setCatalog(db::tests::catalog());
    waiter.setCommandTimeout(1);
    QElapsedTimer timer;
    timer.start();
    EXPECT_THROW(waiter.Open(info), platform::Error);
    EXPECT_LT(timer.elapsed(), 10000);
    EXPECT_EQ(waiter.State(), db::Connection::StateClosed);
}

// A database that cannot be read for a lock is not a database without the object.
TEST(OpenLockedFile, AskingForAnObjectUnderALockIsATimeout)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const db::ConnectionInfo info = db::ConnectionInfo::file(dir.filePath("held.sqlite"));
    // Opened as an existing database, the file keeps SQLite's rollback journal, in which a
    // writer about to commit shuts readers out.
    db::Connection holder, asker;
    for (db::Connection* c : {&holder, &asker}) {
        c->setCatalog(db::tests::catalog());
        c->Open(info, {}, db::Connection::OpenMode::ExistingOnly);
    }
    holder.executeScript("CREATE TABLE DEDUVUROZ..tbHeld (N INTEGER)");
    asker.setCommandTimeout(1);
    holder.executeScript("BEGIN EXCLUSIVE");
    try {
        asker.hasObject("DEDUVUROZ..tbHeld");
        ADD_FAILURE() << "answered through another connection's exclusive lock";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), db::errnum::Timeout) << e.what();
    }
    holder.executeScript("ROLLBACK");
    EXPECT_TRUE(asker.hasObject("DEDUVUROZ..tbHeld"));
}

RIS_DB_INSTANTIATE_BACKENDS(OpenTest);

} // namespace
