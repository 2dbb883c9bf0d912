#pragma once

#include <db/Recordset.h>

#include <QString>

namespace db {
class Connection;
}

namespace requests::inpatient {

// The discharge clearance of admission `admNo` by `department` (RecordStatus), or no row when
// there is none. Throws platform::Error.
db::Recordset admissionClearance(db::Connection& conn, const QString& admNo,
                                 const QString& department);

} // namespace requests::inpatient
