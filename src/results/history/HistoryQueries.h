#pragma once

#include <db/Recordset.h>

#include <QString>

#include <optional>

namespace db {
class Connection;
}

// The reads of the result-history windows: a result's saved versions, a patient's earlier
// results and a patient's result files. Each takes the connection and returns the procedure's
// rows as they come (the windows read them by position); failures throw platform::Error.
namespace results::history {

// The saved versions of a patient's request in a department (spRadio_ResultHistory).
db::Recordset resultHistory(db::Connection& conn, const QString& revenueId, const QString& hospNum,
                            const QString& draftVerified, const QString& requestNum);
// The rich text of one version, apostrophes restored; none when the procedure finds no row.
std::optional<QString> resultHistoryText(db::Connection& conn, const QString& revenueId,
                                         const QString& hospNum, const QString& requestNum,
                                         const QString& version);

// A patient's stored results, of one department or (revenueId "") of all
// (spRadio_ListPreviousResults).
db::Recordset previousResults(db::Connection& conn, const QString& revenueId,
                              const QString& hospNum);
// The rich text of one of them by the key the list gives, apostrophes restored; none when the
// procedure finds no row.
std::optional<QString> previousResultText(db::Connection& conn, const QString& revenueId,
                                          const QString& hospNum, const QString& key);

// A patient's results in a department, only a radiologist's when radCode is not empty
// (spRadio_ResultFile).
db::Recordset resultFiles(db::Connection& conn, const QString& hospNum, const QString& revenueId,
                          const QString& radCode);

} // namespace results::history
