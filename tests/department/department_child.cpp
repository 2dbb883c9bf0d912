// A second workstation for the charge-slip tests:
//   test_department_child <where> <schema prefix or -> <count> <site> <revenue counter 0/1>
//                         <revenue ID> <form> <suffix> <in-patient 0/1>
// makes <count> saves on the hospital database, each drawing a charge-slip number of that
// department and writing a request line 'SLIPTEST' with it, and prints each number drawn.
#include <department/ChargeSlip.h>
#include <hospital/StandIns.h>

#include <db/Connection.h>
#include <db/Transaction.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 10)
        return 2;
    db::ConnectionInfo info;
    info.where = QString::fromUtf8(argv[1]);
    if (std::strcmp(argv[2], "-") != 0)
        info.schemaPrefix = QString::fromUtf8(argv[2]);
    const int count = std::atoi(argv[3]);
    const department::ChargeSlipDepartment d{
        QString::fromUtf8(argv[4]), std::strcmp(argv[5], "1") == 0, QString::fromUtf8(argv[6]),
        QString::fromUtf8(argv[7]), QString::fromUtf8(argv[8])};
    const bool inPatient = std::strcmp(argv[9], "1") == 0;
    try {
        db::Connection conn;
        hospital::registerStandIns(conn);
        conn.Open(info);
        const QString worker = QString::number(QCoreApplication::applicationPid());
        for (int i = 0; i < count; ++i) {
            const QString number = db::withImmediateTransaction(conn, [&] {
                const department::ChargeSlip slip = department::DrawChargeSlip(conn, d, inPatient);
                conn.execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, "
                             "RefNum, EnteredBy) VALUES ('SLIPTEST', ?, ?, ?)",
                             {d.revenueId, slip.number, worker});
                return slip.number;
            });
            std::printf("%s\n", number.toUtf8().constData());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
