// A second workstation for the case-number tests:
//   test_requests_status_child <where> <schema prefix or -> <count>
// adds <count> X-ray request lines of its own to the demo hospital, gives each the case number
// the department proposes (asking again when another workstation took it first) and prints the
// number each line got.
#include <requests/status/CaseNumbers.h>

#include <db/Connection.h>
#include <db/Transaction.h>
#include <hospital/StandIns.h>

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
    const QString workstation = QString::number(QCoreApplication::applicationPid());
    try {
        db::Connection conn;
        hospital::registerStandIns(conn);
        conn.Open(info);
        QStringList requests;
        db::withImmediateTransaction(conn, [&] {
            for (int i = 0; i < count; ++i) {
                requests << QStringLiteral("W%1-%2").arg(workstation).arg(i);
                conn.execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests "
                             "(RequestNum, RevenueID, ItemID, RefNum, HospNum, swfin) "
                             "VALUES (?, 'XR', 'XR001', ?, 'H000004', 'X')",
                             {requests.back(), requests.back()});
            }
        });
        for (const QString& request : requests) {
            for (int attempt = 0;; ++attempt) {
                if (attempt > 4 * count) {
                    std::fprintf(stderr, "no case number for %s\n", qPrintable(request));
                    return 1;
                }
                const QString number =
                    requests::status::ProposeCaseNumber(conn, "XR", "XR001").value_or(QString());
                if (requests::status::SaveCaseNumber(conn, "DEDUVUROZ..tbXRRequest", request,
                                                     "XR001", number, "N/A") ==
                    requests::status::CaseNumberSaved::Saved) {
                    std::printf("%s\n", number.toUtf8().constData());
                    break;
                }
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
