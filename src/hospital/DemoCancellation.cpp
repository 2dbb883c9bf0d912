// What the request cancellation takes back: two syringes charged on the admitted Dela Cruz's
// CT slip of today (C1S), taken out of the radiology stock room (the demo's stock on hand is
// what was left).
#include "DemoData.h"

#include <db/Connection.h>

#include <QDateTime>

namespace hospital {

// Writes nothing unless the CT line of the pending request is already there, so it has to run
// after the requests are written.
void writeDemoCancellation(db::Connection& conn)
{
    // Only the first row's slip number and date are read, so the supply line and the stock card
    // share the CT exam's slip and time.
    const db::Recordset exam =
        conn.query(QStringLiteral("SELECT RefNum, TransDate, Amount FROM "
                                  "DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = 'CT' "
                                  "AND RequestNum = ?"),
                   {QString::fromLatin1(demo::PendingRequest)});
    if (exam.Eof())
        return;
    const QString slip = exam.text(0);
    const QVariant when = exam.value(1);
    // Two syringes for 24 in all, which is 12 each, SYR010's out-patient selling price in the
    // stock table. The line carries the pending request's number and X in both Status and swfin.
    insertRequestLine(conn, QString::fromLatin1(demo::DelaCruzHospNum),
                      {{"RequestNum", "0000001"},
                       {"RevenueID", "CS"},
                       {"ItemID", "SYR010"},
                       {"Description", "SYRINGE 10 ML"},
                       {"RefNum", slip},
                       {"TransDate", when},
                       {"IdNum", demo::DelaCruzVisit},
                       {"RoomID", "101"},
                       {"RequestDoctorCode", "D003"},
                       {"Quantity", 2},
                       {"Amount", 24},
                       {"Status", "X"},
                       {"swfin", "X"},
                       {"EnteredBy", demo::ClerkCode},
                       {"isStat", "0"},
                       {"issupply", "1"}});
    // Same slip, item, quantity, amount and date as the request line above, at location 117 where
    // SYR010 is stocked, so the charge and the stock movement agree.
    insertRow(conn, QStringLiteral("INVENTORY..tbInvStockCard"),
              {{"RefNum", slip},
               {"ItemID", "SYR010"},
               {"RevenueID", "CS"},
               {"LocationID", "117"},
               {"Quantity", 2},
               {"Amount", 24},
               {"TransDate", when},
               {"HospNum", demo::DelaCruzHospNum},
               {"IdNum", demo::DelaCruzVisit},
               {"UserID", demo::ClerkCode},
               {"TransType", "PRN"},
               {"RoomID", "101"},
               {"InventoryCode", "CS"}});
}

} // namespace hospital
