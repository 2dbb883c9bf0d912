/*
 * Maps a department form to its group type and reads or writes the examination times kept for a
 * request. loadProcedureTimes reads the times table directly, keyed by the group type that
 * procedureDeptID gives. The two writes go through stored procedures. saveProcedureTimes sends
 * both times as formatted text. SaveProcedureStep sends a start or end flag and the employee.
 */
#include "ProcedureTime.h"

#include <db/Connection.h>
#include <db/Statement.h>
#include <hospital/names/Databases.h>

#include <QLocale>

namespace requests::status {

namespace {

QString stamp(const QDateTime& when)
{
    // The C locale keeps the 12-hour AM/PM marker and the digits in English whatever the user's
    // locale is.
    return QLocale::c().toString(when, QStringLiteral("MM/dd/yyyy hh:mm AP"));
}

} // namespace

QString procedureDeptID(const QString& revenueForm)
{
    const QString forms[] = {"CTSCAN", "XRAY", "ULTRA", "MRI", "MAMMO", "OBULTRA", "NUCLEAR"};
    // The ID is the form's position plus one: CTSCAN gives "1", XRAY "2", NUCLEAR "7"; the bound
    // of 7 matches the array's seven entries.
    for (int i = 0; i < 7; ++i) {
        if (revenueForm.trimmed().compare(forms[i], Qt::CaseInsensitive) == 0)
            return QString::number(i + 1);
    }
    return {};
}

std::optional<ProcedureTimes> loadProcedureTimes(db::Connection& conn, const QString& requestNum,
                                                 const QString& deptId)
{
    // Only the request number is trimmed; deptId is bound as given, so it must already be one of
    // procedureDeptID's texts.
    const db::Recordset row = conn.cached(DB_HERE, "SELECT StartDate, DateandTime FROM "
                                                   "DEDUVUROZ..tbRadioDateofProcedureDone "
                                                   "WHERE RequestNum = ? AND DeptID = ?")
                                  .bind(1, requestNum.trimmed())
                                  .bind(2, deptId)
                                  .query();
    if (row.Eof())
        return std::nullopt;
    return ProcedureTimes{db::Recordset::toDateTime(row.value(0)),
                          db::Recordset::toDateTime(row.value(1))};
}

void saveProcedureTimes(db::Connection& conn, const QString& requestNum, const QString& gtype,
                        const QString& hospNum, const QDateTime& done, const QDateTime& start)
{
    // The procedure receives the done time before the start time, each as text in the stamp
    // format.
    conn.call(hospital::Database::Deduvuroz, QStringLiteral("sp_saveDateandtimeofProcedure"),
              {requestNum, gtype, hospNum, stamp(done), stamp(start)});
}

void SaveProcedureStep(db::Connection& conn, const QString& requestNum, const QString& gtype,
                       const QString& hospNum, bool start, const QString& employee)
{
    // The employee fills two of the procedure's parameters; a start sends "1", an end "0".
    conn.call(hospital::Database::Deduvuroz, QStringLiteral("sp_saveProcedureExam"),
              {requestNum, gtype, hospNum, start ? QStringLiteral("1") : QStringLiteral("0"),
               employee, employee});
}

} // namespace requests::status
