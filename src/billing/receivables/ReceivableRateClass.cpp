/*
 * Finds the rate class used to price a receivable, either from the admitted patient's room or from
 * the out-patient visit's account.
 */
#include "ReceivableRateClass.h"

#include <db/Connection.h>

namespace billing::receivables {

QString admissionRateClass(db::Connection& conn, const QString& roomId)
{
    const db::Recordset room = conn.query(
        QStringLiteral("SELECT RoomClassID FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?"), {roomId});
    return room.Eof() ? QString() : room.text(u"RoomClassID");
}

QString outPatientRateClass(db::Connection& conn, const QString& opdNumber)
{
    const db::Recordset visit =
        conn.query(QStringLiteral("SELECT HospNum, AccountNum FROM PATIENT_DATA..tbOutPatient "
                                  "WHERE IDNum = ?"),
                   {opdNumber});
    // A visit whose AccountNum equals its HospNum gets "A". A different account, or no visit row
    // at all, gets "H".
    return !visit.Eof() && visit.text(u"AccountNum") == visit.text(u"HospNum")
               ? QStringLiteral("A")
               : QStringLiteral("H");
}

} // namespace billing::receivables
