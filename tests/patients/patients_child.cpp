// A second workstation for the walk-in tests:
//   test_patients_child <where> <schema prefix or -> <count>
// registers <count> walk-ins on the hospital database, each named after this process, and
// prints each walk-in number drawn.
#include <patients/WalkIns.h>
#include <hospital/StandIns.h>

#include <db/Connection.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    db::ConnectionInfo info;
    info.where = QString::fromUtf8(argv[1]);
    if (std::strcmp(argv[2], "-") != 0)
        info.schemaPrefix = QString::fromUtf8(argv[2]);
    const int count = std::atoi(argv[3]);
    try {
        db::Connection conn;
        hospital::registerStandIns(conn);
        conn.Open(info);
        patients::WalkInEntry entry;
        entry.lastName = QStringLiteral("WORKSTATION");
        entry.firstName = QString::number(QCoreApplication::applicationPid());
        entry.birthDate = QStringLiteral("01/02/1990");
        entry.civilStatus = QStringLiteral("1");
        entry.sex = QStringLiteral("M");
        for (int i = 0; i < count; ++i) {
            const QString number = patients::RegisterWalkIn(conn, entry, QStringLiteral("EMP"),
                                                            QStringLiteral("XRAY"));
            std::printf("%s\n", number.toUtf8().constData());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
