#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace shared {

struct ReportHooks;

// A printed result released, and who released it from which window.
struct ReleasedResult {
    QString requestNum, hospNum, idNum, resultTable, revenueId;
    QString userId, form;
};

// Marks the result released (the report hooks' markReleased) and writes the audit row of the
// release, in one transaction: both land or neither does. Database errors go to the caller once
// the transaction has ended.
void recordResultReleased(db::Connection& conn, const ReportHooks& hooks,
                          const ReleasedResult& result);

} // namespace shared
