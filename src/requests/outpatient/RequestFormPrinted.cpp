#include "RequestFormPrinted.h"

#include <db/Connection.h>
#include <db/Transaction.h>

namespace requests::outpatient {

void MarkRequestFormPrinted(db::Connection& conn, const QString& idNum, const QString& requestNum)
{
    db::withImmediateTransaction(conn, [&] {
        conn.execute(QStringLiteral("UPDATE PATIENT_DATA..tbOPDCommunicationFile "
                                    "SET Printed = 'Y' WHERE IdNum = ? AND RequestNum = ?"),
                     {idNum, requestNum});
    });
}

} // namespace requests::outpatient
