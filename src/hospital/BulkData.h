#pragma once

#include <functional>
#include <vector>

namespace db {
class Connection;
}

namespace hospital {

struct BulkOptions {
    double years = 1; // may be a fraction of a year
    int requestsPerYear = 200000;
    int patients = 150000;    // at most this many patients share the requests
    unsigned seed = 20261212; // the same options give the same rows
    // More sessions of the same server database, opened by the caller: the indexes are built
    // side by side on them. (None on SQLite, whose file takes one writer.)
    std::vector<db::Connection*> indexSessions;
};

// Adds synthetic years of a busy department to a demo database (createSchema with
// Indexes::Defer, then createDemoData): patients in the patient master, and for each day up to
// the server date its requests across the demo departments, each of an out-patient visit of its
// own and carrying its patient's names as the master has them, with result rows for those
// resulted and a charge line for each, then creates the deferred indexes and refreshes the
// planner's statistics. Rows go in
// a batch at a time, one transaction per batch (Connection::insertRows: COPY on PostgreSQL).
// `progress` (optional) is told the requests written so far after each batch. Its statements,
// and those of the index sessions, run without the statement time limit (db::withLongStatements).
void createBulkData(db::Connection& conn, const BulkOptions& options,
                    const std::function<void(long long requests)>& progress = {});

} // namespace hospital
