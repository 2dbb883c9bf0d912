#include "ReadyDatabase.h"

#include <support/db/ServerDatabase.h>

#include <hospital/DemoData.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QUrl>

#include <cstdio>
#include <stdexcept>

namespace hospital::tests {

namespace {

QString suffix(Ready what)
{
    return what == Ready::Demo ? QStringLiteral("demo") : QStringLiteral("schema");
}

QString testFolder()
{
    QString dir = qEnvironmentVariable("RIS_TEST_TMP");
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QDir().mkpath(dir);
    return dir;
}

// What a ready database holds, written on `conn`, open on an empty database (Schema) or on a copy
// of the ready schema (Demo).
void fill(db::Connection& conn, Ready what)
{
    if (what == Ready::Schema) {
        createSchema(conn);
        conn.createFunctionDefinitions();
    } else {
        learnSchema(conn);
        createDemoData(conn);
    }
}

// Ready files of other keys left by earlier runs, once no run can still be using them.
void removeOldFiles(const QString& dir)
{
    const QString current = QString::fromLatin1(readyDatabaseKey());
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    for (const QFileInfo& f :
         QDir(dir).entryInfoList({QStringLiteral("ready-*")}, QDir::Files | QDir::Hidden)) {
        if (!f.fileName().contains(current) && f.lastModified() < hourAgo)
            QFile::remove(f.filePath());
    }
}

std::string text(const QString& s)
{
    return s.toStdString();
}

} // namespace

QDateTime testServerClock()
{
    return QDateTime(QDate(2026, 12, 12), QTime(9, 30));
}

void prepareConnection(db::Connection& conn)
{
    registerStandIns(conn);
    conn.setClockFixed(testServerClock());
}

void learnSchema(db::Connection& conn)
{
    for (const QString& database : schemaDatabases())
        conn.learnSpellings(schemaText(database, conn.kind()));
}

QString readyDatabaseFile(Ready what)
{
    const QString dir = testFolder();
    const QString path = QDir(dir).filePath(
        QStringLiteral("ready-%1-%2.sqlite").arg(QLatin1String(readyDatabaseKey()), suffix(what)));
    if (QFile::exists(path))
        return path;
    QLockFile lock(path + QStringLiteral(".lock"));
    // Only a holder that has died leaves the lock behind; building may take long on a busy machine.
    lock.setStaleLockTime(0);
    if (!lock.lock())
        throw std::runtime_error("cannot lock " + text(lock.fileName()));
    if (QFile::exists(path))
        return path;
    removeOldFiles(dir);

    db::Connection conn;
    prepareConnection(conn);
    conn.Open(db::ConnectionInfo::memory());
    if (what == Ready::Demo)
        conn.loadCopy(readyDatabaseFile(Ready::Schema));
    fill(conn, what);
    const QString building =
        path + QStringLiteral(".building-%1").arg(QCoreApplication::applicationPid());
    conn.saveCopy(building);
    conn.Close();
    // rename(2) puts the complete file in place at once, over nothing.
    if (std::rename(QFile::encodeName(building).constData(), QFile::encodeName(path).constData()) !=
        0) {
        QFile::remove(building);
        throw std::runtime_error("cannot rename " + text(building) + " to " + text(path));
    }
    return path;
}

QString readyServerTemplate(Ready what)
{
    const QString name =
        QStringLiteral("ris_ready_%1_%2").arg(QLatin1String(readyDatabaseKey()), suffix(what));
    const QString server = db::tests::testServerUrl();
    db::Connection admin;
    admin.Open(db::ConnectionInfo{server}, {}, db::Connection::OpenMode::ExistingOnly);
    const auto exists = [&] {
        return !admin.query(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?1"), {name})
                    .Eof();
    };
    if (exists())
        return name;
    // The server's own lock, held by this session until it ends, however it ends.
    admin.query(QStringLiteral("SELECT pg_advisory_lock(hashtext(?1))"), {name});
    if (exists())
        return name;

    const QString building = name + QStringLiteral("_b");
    admin.executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(building));
    admin.executeScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                            .arg(building, what == Ready::Demo ? readyServerTemplate(Ready::Schema)
                                                               : QStringLiteral("template1")));
    {
        QUrl url(server);
        url.setPath(QLatin1Char('/') + building);
        db::Connection conn;
        prepareConnection(conn);
        conn.Open(db::ConnectionInfo{url.toString()});
        fill(conn, what);
    }
    // A template is copied only while nobody is connected to it: the builder's session has ended.
    admin.executeScript(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(building, name));
    admin.query(QStringLiteral("SELECT pg_advisory_unlock(hashtext(?1))"), {name});
    return name;
}

db::tests::Origin readyOrigin(db::BackendKind kind, Ready what)
{
    if (kind == db::BackendKind::Sqlite)
        return db::tests::Origin{readyDatabaseFile(what), {}};
    return db::tests::Origin{{}, readyServerTemplate(what)};
}

} // namespace hospital::tests
