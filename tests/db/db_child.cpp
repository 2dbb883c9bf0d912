// A second workstation for the database tests:
//   test_db_child save <where> <schema prefix or -> <count>   makes <count> saves, each drawing a
//       number from the counter DEDUVUROZ..tbCTOpd and writing a row DEDUVUROZ..tbSaved with it;
//       prints each number drawn
//   test_db_child maxplus <where> <schema prefix or -> <count> adds <count> rows numbered Max + 1
//   test_db_child hold <where> <schema prefix or ->           starts a save and waits to be killed
//   test_db_child along <where> <schema prefix or -> <count>  writes <count> rows
//       DEDUVUROZ..tbSaved (Text "line N") as writes nobody waits for, prints "written" and runs
//       its event loop until it is killed
#include <db/Counter.h>
#include <db/Transaction.h>

#include <QCoreApplication>
#include <QThread>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    db::ConnectionInfo info;
    info.where = QString::fromUtf8(argv[2]);
    if (std::strcmp(argv[3], "-") != 0)
        info.schemaPrefix = QString::fromUtf8(argv[3]);
    // The event loop a program's connection sends its waiting writes from.
    QCoreApplication app(argc, argv);
    try {
        db::Connection conn;
        conn.addDatabase(QStringLiteral("DEDUVUROZ"));
        conn.Open(info);
        const QString worker = QString::number(QCoreApplication::applicationPid());
        if (std::strcmp(argv[1], "save") == 0 && argc >= 5) {
            const int count = std::atoi(argv[4]);
            for (int i = 0; i < count; ++i) {
                const auto value = db::withImmediateTransaction(conn, [&] {
                    const auto slip = db::drawCounter(conn, QStringLiteral("DEDUVUROZ..tbCTOpd"),
                                                      QStringLiteral("CSlip"));
                    conn.execute("INSERT INTO DEDUVUROZ..tbSaved (Slip, Worker) VALUES (?, ?)",
                                 {slip.value_or(-1), worker});
                    return slip;
                });
                std::printf("%lld\n", value.value_or(-1));
            }
            return 0;
        }
        if (std::strcmp(argv[1], "maxplus") == 0 && argc >= 5) {
            const int count = std::atoi(argv[4]);
            for (int i = 0; i < count; ++i) {
                db::withSerializableTransaction(conn, [&] {
                    const qlonglong next =
                        conn.query("SELECT COALESCE(MAX(Seq), 0) + 1 FROM DEDUVUROZ..tbSeq")
                            .integer(0);
                    conn.execute("INSERT INTO DEDUVUROZ..tbSeq (Seq) VALUES (?)", {next});
                });
            }
            return 0;
        }
        if (std::strcmp(argv[1], "along") == 0 && argc >= 5) {
            const int count = std::atoi(argv[4]);
            for (int i = 1; i <= count; ++i) {
                conn.writeAlong(
                    [&] {
                        db::withImmediateTransaction(conn, [&] {
                            conn.executeLater("INSERT INTO DEDUVUROZ..tbSaved (Text) VALUES (?)",
                                              {QStringLiteral("line %1").arg(i)});
                        });
                    },
                    [](const platform::Error& e) { std::fprintf(stderr, "%s\n", e.what()); });
            }
            std::printf("written\n");
            std::fflush(stdout);
            return app.exec();
        }
        if (std::strcmp(argv[1], "hold") == 0) {
            db::Transaction t(conn);
            conn.execute("INSERT INTO DEDUVUROZ..tbSave (RefNum) VALUES ('half')");
            std::printf("ready\n");
            std::fflush(stdout);
            QThread::sleep(120);
            return 3;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 2;
}
