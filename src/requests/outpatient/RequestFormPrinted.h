#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace requests::outpatient {

// Marks the out-patient request form of `requestNum` for visit `idNum` printed, in a
// transaction of its own. Database errors go to the caller.
void MarkRequestFormPrinted(db::Connection& conn, const QString& idNum, const QString& requestNum);

} // namespace requests::outpatient
