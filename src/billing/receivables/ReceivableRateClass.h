#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace billing::receivables {

// The rate class the receivable window prices by: an admitted patient's is the class of the
// room (`roomId`), empty for a room not on file; an out-patient's (`opdNumber`) is "A" when the
// visit is billed to the patient's own account (its account is its hospital number), "H"
// otherwise, a visit not on file included. Database errors throw platform::Error.
QString admissionRateClass(db::Connection& conn, const QString& roomId);
QString outPatientRateClass(db::Connection& conn, const QString& opdNumber);

} // namespace billing::receivables
