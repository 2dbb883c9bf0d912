#pragma once

#include <db/Recordset.h>

#include <QString>

namespace db {
class Connection;
}

namespace department {

// The earlier patients of department `revenueId` that match `searchText` (trimmed): admissions
// for `patientType` "I", out-patient visits otherwise; `option` 1 matches the beginning of a
// name ("LAST, FIRST"), hospital number or visit number, 2 a whole hospital or visit number.
// Columns HospNum, IdNum (always second), RoomID, AccountNum, FullName, LastName, FirstName,
// MiddleName, RequestDoctor, Age, AdmDate. Errors go to the caller.
db::Recordset searchPreviousPatient(db::Connection& conn, const QString& revenueId,
                                    const QString& patientType, int option,
                                    const QString& searchText);

} // namespace department
