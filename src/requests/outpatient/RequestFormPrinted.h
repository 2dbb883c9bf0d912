#pragma once

#include <db/Recordset.h>

#include <QString>

namespace db {
class Connection;
}

namespace requests::outpatient {

// Marks the out-patient request form of `requestNum` for visit `idNum` printed, in a
// transaction of its own. Database errors go to the caller.
void markRequestFormPrinted(db::Connection& conn, const QString& idNum, const QString& requestNum);

// The department's out-patient request forms of `category` ("0" every one) that `text` finds, for
// printing. Database errors go to the caller.
db::Recordset listRequestForms(db::Connection& conn, const QString& category,
                               const QString& revenueId, const QString& text);

} // namespace requests::outpatient
