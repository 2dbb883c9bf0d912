#pragma once

#include <db/Recordset.h>

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

namespace ward {

// The emergency-room requests of patients who have an admission, requested from `start` to
// `end` (whole days), of department `revenueId` ("" for every department), whose name
// ("LAST, FIRST MIDDLE") begins with `criteria` as typed: PatientName, Admission #, ERNum,
// Itemdesc, DateRequest, Amount, DRName, AdmDate, RoomID, Stat. The dates go to the database as
// dates. Database failures throw platform::Error.
db::Recordset admittedERRequests(db::Connection& conn, const QString& criteria, const QDate& start,
                                 const QDate& end, const QString& revenueId);

} // namespace ward
