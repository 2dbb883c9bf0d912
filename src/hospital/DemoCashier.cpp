// What the cash assessment's back office finds: a CT charge slip of two exams the cashier took
// the money for while the department could not post it, for "Manual Posting".
#include "DemoData.h"

#include <db/Connection.h>

#include <QDateTime>

namespace hospital {

void writeDemoCashier(db::Connection& conn)
{
    const QDateTime morning(conn.serverDate(), QTime(9, 15));
    const struct {
        const char* item;
        double amount;
    } lines[] = {{"CT001", 3500}, {"CT002", 4200}};
    for (const auto& l : lines)
        insertRow(conn, QStringLiteral("BILLING..tbCashAssessment"),
                  {{"AssessID", "A-100901"},
                   {"refnum", "A-100901"},
                   {"Name", "NAVARRO, GRACE YAP"},
                   {"HospNum", "H000004"},
                   {"IDNum", "OP000202B"},
                   {"ItemID", l.item},
                   {"RevenueID", "CT"},
                   {"DepartmentID", "CT"},
                   {"Quantity", 1},
                   {"Amount", l.amount},
                   {"RecordStatus", ""},
                   {"TransDate", morning},
                   {"ORNumber", ""},
                   {"UserID", "CSH001"}});
}

} // namespace hospital
