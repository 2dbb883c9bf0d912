// risdb: the program's database tool.
//
//   risdb create PATH        a new, empty hospital database with the schema
//   risdb demo PATH          a new hospital database with the demo data of a new installation
//                            and the spelling dictionary of the word list beside the program
//   risdb upgrade PATH       adds what this program's schema has and the database lacks; keeps
//                            every row
//   risdb bulk PATH YEARS    a new demo database with YEARS (may be a fraction) of a busy
//                            department: about 200,000 requests a year with results and charges
//
// PATH is a file (the embedded database) or a postgresql:// URL; the server's password comes
// from the environment variable PGPASSWORD or is asked on the terminal, and is never stored. A
// server database that create, demo or bulk names and the server does not have is made first
// (by a user who may create databases; otherwise the message says how).
//
// Exit codes: 0 done; 1 usage; 2 a path problem (the path exists where a new database is made,
// is missing, is not a hospital database, or cannot be written); 3 a database error.

#include <hospital/BulkData.h>
#include <hospital/Catalog.h>
#include <db/Transaction.h>
#include <hospital/DemoData.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>
#include <platform/system/ProgramFolder.h>
#include <results/spelling/Dictionary.h>

#include <db/Connection.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cstdio>
#include <iostream>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace {

enum Exit { Ok = 0, Usage = 1, PathProblem = 2, DatabaseError = 3 };

void say(const QString& text)
{
    std::fprintf(stderr, "risdb: %s\n", qPrintable(text));
}

// The spelling dictionary of a new installation, from the word list beside the program (in a
// build, under resources/); none when neither is there.
void loadDictionary(db::Connection& conn)
{
    QString list = platform::system::programFile(QStringLiteral("\\dictionaries\\wl.txt"));
    if (!QFileInfo::exists(list))
        list = platform::system::programFile(QStringLiteral("\\resources\\dictionaries\\wl.txt"));
    if (!QFileInfo::exists(list)) {
        say(QStringLiteral("No word list at %1: the spelling dictionary stays empty.").arg(list));
        return;
    }
    const int words =
        results::spelling::recreateDictionary(conn, results::spelling::readWordList(list));
    std::printf("%d words in the spelling dictionary.\n", words);
}

int usage()
{
    std::fprintf(stderr,
                 "usage: risdb create PATH\n"
                 "       risdb demo PATH\n"
                 "       risdb upgrade PATH\n"
                 "       risdb bulk PATH YEARS\n"
                 "PATH is a database file or a postgresql:// URL (password from PGPASSWORD or\n"
                 "asked on the terminal). YEARS may be a fraction.\n"
                 "Exit codes: 0 done, 1 usage, 2 path problem, 3 database error.\n");
    return Usage;
}

bool isServer(const QString& path)
{
    return path.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           path.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

// The server's password: PGPASSWORD, else asked on the terminal without echo.
QString serverPassword()
{
    const QByteArray fromEnvironment = qgetenv("PGPASSWORD");
    if (!fromEnvironment.isEmpty())
        return QString::fromLocal8Bit(fromEnvironment);
    if (!isatty(STDIN_FILENO))
        return {};
    std::fprintf(stderr, "Password: ");
    termios old{};
    tcgetattr(STDIN_FILENO, &old);
    termios quiet = old;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    std::string line;
    std::getline(std::cin, line);
    tcsetattr(STDIN_FILENO, TCSANOW, &old);
    std::fprintf(stderr, "\n");
    return QString::fromStdString(line);
}

// A new database file may be made at `path`: it does not exist and its folder can be written.
int checkNewFile(const QString& path)
{
    const QFileInfo info(path);
    if (info.exists()) {
        say(QStringLiteral("%1 already exists; give a new path (risdb upgrade updates an existing "
                           "database).")
                .arg(path));
        return PathProblem;
    }
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir() || !folder.isWritable()) {
        say(QStringLiteral("%1 cannot be written: the folder %2 is missing or read-only.")
                .arg(path, folder.filePath()));
        return PathProblem;
    }
    return Ok;
}

db::ConnectionInfo where(const QString& path)
{
    return isServer(path) ? db::ConnectionInfo{path} : db::ConnectionInfo::file(path);
}

// The name of the database a server URL names ("" for the user's default one).
QString serverDatabaseName(const QString& path)
{
    return QUrl(path).path().mid(1);
}

// A name as a quoted SQL identifier: CREATE DATABASE takes no bound value.
QString quotedIdentifier(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// How to make the database by hand, for a message.
QString howToCreate(const QString& path)
{
    const QUrl url(path);
    return QStringLiteral("create it with: psql -h %1 -p %2 -U %3 -d postgres -c 'CREATE DATABASE "
                          "%4' (a user who may create databases), then run this again.")
        .arg(url.host(), QString::number(url.port(5432)),
             url.userName().isEmpty() ? QStringLiteral("postgres") : url.userName(),
             quotedIdentifier(serverDatabaseName(path)));
}

// A new database on a server that has none of that name: made there, through the server's own
// database "postgres", when the user may. Nothing is done when the server cannot be asked: the
// opening that follows says why.
int makeServerDatabase(const QString& path, const QString& password)
{
    const QString name = serverDatabaseName(path);
    if (name.isEmpty())
        return Ok;
    QUrl server(path);
    // The database layer writes names in lower case, as the server folds them.
    const bool plain = name == name.toLower();
    server.setPath(QStringLiteral("/postgres"));
    db::Connection admin;
    try {
        admin.Open(db::ConnectionInfo{server.toString()}, password,
                   db::Connection::OpenMode::ExistingOnly);
        if (!admin.query(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {name})
                 .Eof())
            return Ok;
    } catch (const platform::Error&) {
        return Ok;
    }
    const auto refused = [&](const QString& why) {
        say(QStringLiteral("The server has no database %1 and it cannot be made here (%2): %3")
                .arg(name, why, howToCreate(path)));
        return PathProblem;
    };
    if (!plain)
        return refused(QStringLiteral("its name is not in lower case"));
    try {
        admin.executeScript(QStringLiteral("CREATE DATABASE ") + quotedIdentifier(name));
    } catch (const platform::Error& e) {
        return refused(e.Description());
    }
    std::printf("Database %s made on the server.\n", qPrintable(name));
    return Ok;
}

int run(const QString& command, const QString& path, const QString& years)
{
    const bool server = isServer(path);
    const bool makesNew = command != QLatin1String("upgrade");
    if (!server) {
        if (makesNew) {
            if (const int problem = checkNewFile(path))
                return problem;
        } else if (!QFileInfo::exists(path)) {
            say(QStringLiteral("%1 does not exist.").arg(path));
            return PathProblem;
        } else if (!QFileInfo(path).isWritable()) {
            say(QStringLiteral("%1 cannot be written.").arg(path));
            return PathProblem;
        }
    }

    db::Connection conn;
    // A bulk load on a server builds its indexes on two more sessions at the same time.
    db::Connection indexSessions[2];
    try {
        QString password = server ? serverPassword() : QString();
        if (server && makesNew) {
            if (const int problem = makeServerDatabase(path, password))
                return problem;
        }
        // An upgrade changes nothing until the database shows it is a hospital database.
        conn.Open(where(path), password,
                  makesNew ? db::Connection::OpenMode::CreateDatabases
                           : db::Connection::OpenMode::ExistingOnly);
        if (server && command == QLatin1String("bulk")) {
            for (db::Connection& session : indexSessions) {
                hospital::registerCatalog(session);
                session.Open(where(path), password, db::Connection::OpenMode::ExistingOnly);
            }
        }
        password.fill(QLatin1Char('\0'));
    } catch (const platform::Error& e) {
        say(makesNew || server
                ? QStringLiteral("%1 cannot be opened: %2").arg(path, e.Description())
                : QStringLiteral("%1 is not a hospital database: %2").arg(path, e.Description()));
        if (server && e.Description().contains(QLatin1String("does not exist")))
            say(howToCreate(path));
        return PathProblem;
    }
    bool created = makesNew && !server;
    try {
        hospital::registerStandIns(conn);
        const int version = hospital::schemaVersion(conn);
        if (makesNew && version != 0) {
            created = false;
            say(QStringLiteral("%1 already holds a hospital database.").arg(path));
            return PathProblem;
        }
        if (!makesNew && version == 0) {
            say(QStringLiteral("%1 is not a hospital database.").arg(path));
            return PathProblem;
        }

        QElapsedTimer clock;
        clock.start();
        if (command == QLatin1String("upgrade")) {
            conn.createDatabases();
            const QStringList changes = hospital::upgradeSchema(conn);
            // Functions added since the database was made (each replaces its older self).
            conn.createFunctionDefinitions();
            for (const QString& change : changes)
                std::printf("%s\n", qPrintable(change));
            std::printf("%s is at schema version %d (%lld changes).\n", qPrintable(path),
                        hospital::SchemaVersion, static_cast<long long>(changes.size()));
            return Ok;
        }
        const bool bulk = command == QLatin1String("bulk");
        hospital::createSchema(conn, bulk ? hospital::Indexes::Defer : hospital::Indexes::Create);
        conn.createFunctionDefinitions();
        if (command != QLatin1String("create")) {
            hospital::createDemoData(conn);
            db::withImmediateTransaction(conn, [&] { hospital::writeDemoCreditMemoAndFees(conn); });
            loadDictionary(conn);
        }
        if (bulk) {
            hospital::BulkOptions options;
            options.years = years.toDouble();
            if (server) {
                for (db::Connection& session : indexSessions)
                    options.indexSessions.push_back(&session);
            }
            hospital::createBulkData(conn, options, [&](long long requests) {
                std::printf("%lld requests (%.1f s)\n", requests, clock.elapsed() / 1000.0);
                std::fflush(stdout);
            });
        }
        std::printf("%s created (%s) in %.1f s.\n", qPrintable(path), qPrintable(command),
                    clock.elapsed() / 1000.0);
        return Ok;
    } catch (const platform::Error& e) {
        say(e.Description());
        conn.Close();
        // A new file that did not get its schema is no database of ours: leave nothing behind.
        if (created) {
            for (const QString& suffix :
                 {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(path + suffix);
        }
        return DatabaseError;
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.at(0);
    const bool bulk = command == QLatin1String("bulk");
    const bool known = bulk || command == QLatin1String("create") ||
                       command == QLatin1String("demo") || command == QLatin1String("upgrade");
    if (!known || args.size() != (bulk ? 3 : 2) || args.at(1).isEmpty())
        return usage();
    if (bulk) {
        bool number = false;
        const double years = args.at(2).toDouble(&number);
        if (!number || years <= 0 || years > 100) {
            say(QStringLiteral("YEARS must be a number above 0 and at most 100, not \"%1\".")
                    .arg(args.at(2)));
            return Usage;
        }
    }
    return run(command, args.at(1), bulk ? args.at(2) : QString());
}
