// A second workstation for the case-number tests (support/workstation/WorkstationMain.h):
//   test_requests_status_child <where> <schema prefix or -> <count>
// adds <count> X-ray request lines of its own to the demo hospital, gives each the case number
// the department proposes (asking again when another workstation took it first) and prints the
// number each line got.
#include <requests/status/CaseNumbers.h>
#include <support/workstation/WorkstationMain.h>

#include <db/Transaction.h>

#include <stdexcept>

using namespace hospital::tests;

int main(int argc, char** argv)
{
    return workstationMain(argc, argv, 0, [](Workstation& w) -> WorkstationSave {
        QStringList requests;
        db::withImmediateTransaction(w.conn, [&] {
            for (int i = 0; i < w.count; ++i) {
                requests << QStringLiteral("W%1-%2").arg(w.name).arg(i);
                w.conn.execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests "
                               "(RequestNum, RevenueID, ItemID, RefNum, HospNum, swfin) "
                               "VALUES (?, 'XR', 'XR001', ?, 'H000004', 'X')",
                               {requests.back(), requests.back()});
            }
        });
        return [&w, requests, next = 0]() mutable {
            const QString& request = requests.at(next++);
            for (int attempt = 0; attempt <= 4 * w.count; ++attempt) {
                const QString number =
                    requests::status::proposeCaseNumber(w.conn, "XR", "XR001").value_or(QString());
                if (requests::status::saveCaseNumber(w.conn, "DEDUVUROZ..tbXRRequest", request,
                                                     "XR001", number, "N/A") ==
                    requests::status::CaseNumberSaved::Saved)
                    return number;
            }
            throw std::runtime_error("no case number for " + request.toStdString());
        };
    });
}
