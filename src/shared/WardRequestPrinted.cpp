/*
 * Marks a ward request's waiting items printed in one update.
 */
#include "WardRequestPrinted.h"

#include <db/Connection.h>

namespace shared {

qint64 recordWardRequestPrinted(db::Connection& conn, const QString& requestNum)
{
    // COALESCE lets a null status match as empty; items with any other status stay untouched.
    return conn.execute(
        QStringLiteral("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'P' "
                       "WHERE RequestNum = ? AND COALESCE(RecordStatus, '') IN ('', 'P')"),
        {requestNum});
}

} // namespace shared
