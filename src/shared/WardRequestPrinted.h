#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace shared {

// Marks ward request `requestNum` printed: every item of it that still waits (no status or
// already "P"); an item processed or refused meanwhile keeps its state. Answers the number of
// items marked, 0 when the request is not on file. Database errors go to the caller.
qint64 recordWardRequestPrinted(db::Connection& conn, const QString& requestNum);

} // namespace shared
