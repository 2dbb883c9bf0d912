#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace requests::status {

// When the examination of a request was started and done, as the department keeps it
// (DEDUVUROZ..tbRadioDateofProcedureDone, one row per request and department group type).
struct ProcedureTimes {
    QDateTime start; // invalid when not kept
    QDateTime done;  // invalid while the examination is under way
};

// The group type under which a department form keeps its procedure times: CTSCAN 1 to
// NUCLEAR 7; empty for any other form.
QString procedureDeptID(const QString& revenueForm);

// The times kept for the request; none when it has no row. Database errors go to the caller.
std::optional<ProcedureTimes> loadProcedureTimes(db::Connection& conn, const QString& requestNum,
                                                 const QString& deptId);

// Stores both times of the request (edit mode). Throws platform::Error.
void saveProcedureTimes(db::Connection& conn, const QString& requestNum, const QString& gtype,
                        const QString& hospNum, const QDateTime& done, const QDateTime& start);

// Stamps the start (`start` true) or the end of the request's examination with the server's
// time and the employee (step mode). Throws platform::Error.
void SaveProcedureStep(db::Connection& conn, const QString& requestNum, const QString& gtype,
                       const QString& hospNum, bool start, const QString& employee);

} // namespace requests::status
