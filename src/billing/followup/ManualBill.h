#pragma once

#include <db/Connection.h>

#include <QDateTime>
#include <QString>

namespace billing::followup {

// A professional fee paid by hand, as the manual bill frame sends it.
struct ManualBill {
    QString idNum; // the patient's admission or OPD number
    QString doctorCode;
    QString orNumber;
    QString amount;    // as typed; the window has checked it is a number
    QString feeDate;   // the fee's transaction date as the list shows it
    QDateTime settled; // when the fee was settled
    QString encoder;   // the logged-in user's employee code
    QString sequence;  // the payment being corrected or removed; empty for a new bill
    QString insertNew; // the answer to the duplicate question: "1", "0" or "" when not asked
    QString remove;    // "1" to remove the payment of `sequence`
};

// Whether the patient number and receipt stand already in the department's manual bills or in
// the billing database's daily bills of admitted patients or of out-patients.
bool manualBillExists(db::Connection& conn, const QString& idNum, const QString& orNumber);

// Stores, corrects or removes the bill (one procedure call, in one transaction). The settlement
// date goes as "yyyy-MM-dd HH:mm:ss", which the server reads the same whatever the workstation's
// date settings. Throws platform::Error; nothing is then written.
void SaveManualBill(db::Connection& conn, const ManualBill& bill);

} // namespace billing::followup
