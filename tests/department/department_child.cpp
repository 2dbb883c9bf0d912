// A second workstation for the charge-slip tests (support/workstation/WorkstationMain.h):
//   test_department_child <where> <schema prefix or -> <count> <site> <revenue counter 0/1>
//                         <revenue ID> <form> <suffix> <in-patient 0/1>
// makes <count> saves on the hospital database, each drawing a charge-slip number of that
// department and writing a request line 'SLIPTEST' with it, and prints each number drawn.
#include <department/ChargeSlip.h>
#include <support/workstation/WorkstationMain.h>

#include <db/Transaction.h>

using namespace hospital::tests;

int main(int argc, char** argv)
{
    return workstationMain(argc, argv, 6, [](Workstation& w) -> WorkstationSave {
        const QStringList& a = w.arguments;
        const department::ChargeSlipDepartment d{a[0], a[1] == u"1", a[2], a[3], a[4]};
        const bool inPatient = a[5] == u"1";
        return [&w, d, inPatient] {
            return db::withCounterTransaction(w.conn, [&] {
                const department::ChargeSlip slip =
                    department::drawChargeSlip(w.conn, d, inPatient);
                w.conn.execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, "
                               "RevenueID, RefNum, EnteredBy) VALUES ('SLIPTEST', ?, ?, ?)",
                               {d.revenueId, slip.number, w.name});
                return slip.number;
            });
        };
    });
}
