// What the counter's follow-up of charges finds beside the demo's paid and unpaid assessments of
// today: the X-ray section's revoked, expired and cancelled assessments of today and earlier days.
#include "DemoData.h"

#include <db/Connection.h>

#include <QDateTime>

namespace hospital {

void writeDemoBillingFollowUp(db::Connection& conn)
{
    const QDate today = conn.serverDate();
    const auto at = [&](int daysAgo, int hour) {
        return QDateTime(today.addDays(-daysAgo), QTime(hour, 0));
    };

    // Grace Navarro's chest film revoked today before she paid and her cancelled one of twelve
    // days ago, Miguel Castro's chest film revoked ten days ago, Patricia O'Brien's that expired
    // unpaid three days ago.
    const struct {
        const char *refNum, *name, *hospNum, *idNum, *itemId, *status;
        double amount;
        int daysAgo, hour;
    } lines[] = {
        {"A-100206", "NAVARRO, GRACE YAP", "H000004", "OP000202B", "XR001", "R", 350, 0, 9},
        {"A-100151", "O`BRIEN, PATRICIA LEE", "H000006", "OP000204B", "XR001", "X", 350, 3, 11},
        {"A-100152", "CASTRO, MIGUEL ONG", "H000005", "OP000203B", "XR001", "R", 350, 10, 14},
        {"A-100153", "NAVARRO, GRACE YAP", "H000004", "OP000202B", "XR002", "C", 500, 12, 8},
    };
    for (const auto& l : lines)
        insertRow(conn, QStringLiteral("BILLING..tbCashAssessment"),
                  {{"AssessID", l.refNum},
                   {"refnum", l.refNum},
                   {"Name", l.name},
                   {"HospNum", l.hospNum},
                   {"IDNum", l.idNum},
                   {"ItemID", l.itemId},
                   {"RevenueID", "XR"},
                   {"DepartmentID", "XR"},
                   {"Quantity", 1},
                   {"Amount", l.amount},
                   {"RecordStatus", l.status},
                   {"TransDate", at(l.daysAgo, l.hour)},
                   {"ORNumber", ""},
                   {"UserID", "CSH001"},
                   {"Posted", ""}});
}

} // namespace hospital
