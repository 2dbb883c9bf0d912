#pragma once

#include <db/Recordset.h>

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace billing::cashier {

// Posting a paid cash assessment after the fact: its charge slip (the assessment's reference
// number in the cashier's file) and the official receipt number the cashier gave.

// The assessment a charge slip stands for: its first line in the cashier's file, in any
// department of the radiology revenues (AssessID, HospNum, Patient Name, TransDate,
// DepartmentID). No row: the slip is unknown. Database errors go to the caller.
db::Recordset findChargeSlip(db::Connection& connection, const QString& chargeSlip);

// The message for a slip findChargeSlip does not know (the slip as the person typed it).
QString chargeSlipNotFoundText(const QString& typed);

// What a posting is refused for before anything is written; the receipt number is asked first.
// A number of blanks is no number.
enum class BackLogRefusal { None, NoReceiptNumber, NoChargeSlip };
BackLogRefusal checkBackLog(const QString& chargeSlip, const QString& receiptNumber);
QString refusalText(BackLogRefusal refusal);

struct BackLogPosting {
    QString chargeSlip;     // as typed: the audit text carries it so
    QString receiptNumber;  // as typed
    QString actingEmployee; // the logged-in user: the posting asks for no second log-in
    QString revenueForm;    // the current department's form code, for the audit row
};
// Posts the slip under the receipt number (spRadio_BackEntry, both numbers trimmed) and writes
// the audit row, in one transaction: a failure leaves neither. The caller has checked the entry
// with checkBackLog. Database errors go to the caller.
void postBackLog(db::Connection& connection, const BackLogPosting& posting);

} // namespace billing::cashier
