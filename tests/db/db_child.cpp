// A second workstation for the database tests:
//   test_db_child draw <where> <schema prefix or -> <count>   draws <count> counter values
//   test_db_child maxplus <where> <schema prefix or -> <count> adds <count> rows numbered Max + 1
//   test_db_child hold <where> <schema prefix or ->           starts a save and waits to be killed
#include <db/Counter.h>
#include <db/Transaction.h>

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
    try {
        db::Connection conn;
        conn.Open(info);
        if (std::strcmp(argv[1], "draw") == 0 && argc >= 5) {
            const int count = std::atoi(argv[4]);
            for (int i = 0; i < count; ++i) {
                const auto value = db::withImmediateTransaction(conn, [&] {
                    return db::drawCounter(conn, QStringLiteral("DEDUVUROZ..tbCTOpd"),
                                           QStringLiteral("CSlip"));
                });
                std::printf("%lld\n", value.value_or(-1));
            }
            return 0;
        }
        if (std::strcmp(argv[1], "maxplus") == 0 && argc >= 5) {
            const int count = std::atoi(argv[4]);
            for (int i = 0; i < count; ++i) {
                db::withImmediateTransaction(conn, [&] {
                    const qlonglong next =
                        conn.query("SELECT COALESCE(MAX(Seq), 0) + 1 FROM DEDUVUROZ..tbSeq")
                            .integer(0);
                    conn.execute("INSERT INTO DEDUVUROZ..tbSeq (Seq) VALUES (?)", {next});
                });
            }
            return 0;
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
