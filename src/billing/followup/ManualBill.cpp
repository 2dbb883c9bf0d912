/*
 * Checks for and stores manual professional-fee bills. manualBillExists looks up the patient
 * number and receipt in three tables in turn. SaveManualBill sends the whole bill to one procedure
 * inside an immediate transaction.
 */
#include "ManualBill.h"

#include <db/Transaction.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Strings.h>

namespace billing::followup {

bool manualBillExists(db::Connection& conn, const QString& idNum, const QString& orNumber)
{
    const QString id = platform::runtime::toStored(idNum);
    const QString receipt = platform::runtime::toStored(orNumber);
    // Both keys are converted with toStored once and used for all three queries. The first table
    // with a match ends the search.
    for (const char* sql :
         {"SELECT 1 FROM DEDUVUROZ..tbRadManualBill WHERE IDNum = ? AND RefNum = ? LIMIT 1",
          "SELECT 1 FROM BILLING..tbBillDailyBill WHERE IDNum = ? AND RefNum = ? LIMIT 1",
          "SELECT 1 FROM BILLING..tbBillOPDailyOut WHERE IDNum = ? AND RefNum = ? LIMIT 1"}) {
        if (!conn.query(QString::fromLatin1(sql), {id, receipt}).Eof())
            return true;
    }
    return false;
}

void SaveManualBill(db::Connection& conn, const ManualBill& bill)
{
    namespace rt = platform::runtime;
    db::withImmediateTransaction(conn, [&] {
        // The amount goes trimmed, the settlement time is formatted here, and the remaining fields
        // pass as given.
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("Radio_ManualInsertBill"),
                  {rt::toStored(bill.idNum), rt::toStored(bill.doctorCode),
                   rt::toStored(bill.orNumber), bill.amount.trimmed(), bill.feeDate,
                   bill.settled.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), bill.encoder,
                   bill.sequence, bill.insertNew, bill.remove});
    });
}

} // namespace billing::followup
