// When the examination of a request was started and done: the procedure times of a request in
// a department group type, with the request lines' ExamStart and ExamEnd kept alike.
#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <db/Statement.h>
#include <platform/runtime/Error.h>

#include <QLocale>

namespace hospital::standin {
namespace {

// Parses argument `index` as "MM/dd/yyyy hh:mm AP" under the C locale, so the AM/PM marker is
// matched in English whatever the machine's locale; for example "… 02:30 PM" gives 14:30.
QDateTime procedureStampOf(const QVariantList& a, int index, const QString& procedure)
{
    const QString text = standin::text(a, index).trimmed();
    const QDateTime when = QLocale::c().toDateTime(text, QStringLiteral("MM/dd/yyyy hh:mm AP"));
    // An empty or malformed text gives an invalid QDateTime, so the error names the procedure that
    // received it.
    if (!when.isValid())
        throw platform::Error(platform::errnum::TypeMismatch,
                              QStringLiteral("\"%1\" is no date and time.").arg(text), procedure);
    return when;
}

// The request's lines in the departments of the group type get the times as well.
void markExamTimes(db::Connection& c, const QString& requestNum, const QString& gtype,
                   const QVariant& start, const QVariant& end)
{
    // COALESCE keeps the stored value where a null is passed, so a start call touches only
    // ExamStart and an end call only ExamEnd. Gtype is cast to text because the group type arrives
    // as a string.
    c.cached(DB_HERE, "UPDATE DEDUVUROZ..tbDeduvurozRequests "
                      "SET ExamStart = COALESCE(:start, ExamStart), "
                      "ExamEnd = COALESCE(:end, ExamEnd) WHERE RequestNum = :req "
                      "AND RevenueID IN (SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues "
                      "WHERE CAST(Gtype AS TEXT) = :gtype)")
        .bind(u"start", start)
        .bind(u"end", end)
        .bind(u"req", requestNum)
        .bind(u"gtype", gtype)
        .execute();
}

// DeptID of the procedure-time table holds the group type, so a request has at most one row per
// group type through these writers.
bool hasProcedureTimeRow(db::Connection& c, const QString& requestNum, const QString& gtype)
{
    return !c.cached(DB_HERE, "SELECT 1 FROM DEDUVUROZ..tbRadioDateofProcedureDone "
                              "WHERE RequestNum = ? AND DeptID = ?")
                .bind(1, requestNum)
                .bind(2, gtype)
                .query()
                .Eof();
}

} // namespace

void registerProcedureTimeProcedures(db::Connection& conn)
{
    // (request, group type, hospital number, done "MM/dd/yyyy hh:mm AM", started): both times.
    add(conn, Database::Deduvuroz, QStringLiteral("sp_saveDateandtimeofProcedure"), {5},
        [](db::Connection& c, const QVariantList& a) {
            const QString procedure = QStringLiteral("sp_saveDateandtimeofProcedure");
            const QString requestNum = text(a, 0).trimmed();
            const QString gtype = text(a, 1).trimmed();
            // Both stamps are parsed before anything is written, so a bad date leaves every table
            // unchanged. Argument 3 is the end and argument 4 the start.
            const QDateTime done = procedureStampOf(a, 3, procedure);
            const QDateTime start = procedureStampOf(a, 4, procedure);
            // An existing row is overwritten, not duplicated; StartedBy and EndedBy are left as
            // they were.
            if (hasProcedureTimeRow(c, requestNum, gtype))
                c.cached(DB_HERE, "UPDATE DEDUVUROZ..tbRadioDateofProcedureDone "
                                  "SET StartDate = ?, DateandTime = ?, HospNum = ? "
                                  "WHERE RequestNum = ? AND DeptID = ?")
                    .bindAll({start, done, text(a, 2), requestNum, gtype})
                    .execute();
            else
                c.cached(DB_HERE, "INSERT INTO DEDUVUROZ..tbRadioDateofProcedureDone "
                                  "(RequestNum, DeptID, HospNum, StartDate, DateandTime) "
                                  "VALUES (?, ?, ?, ?, ?)")
                    .bindAll({requestNum, gtype, text(a, 2), start, done})
                    .execute();
            // The request lines get the same times as the procedure-time row.
            markExamTimes(c, requestNum, gtype, start, done);
            return db::Recordset();
        });

    // (request, group type, hospital number, '1' start or '0' end, employee, employee): the
    // step is stamped with the server's time. An end needs a start and comes once.
    add(conn, Database::Deduvuroz, QStringLiteral("sp_saveProcedureExam"), {6},
        [](db::Connection& c, const QVariantList& a) {
            const QString requestNum = text(a, 0).trimmed();
            const QString gtype = text(a, 1).trimmed();
            const QDateTime now = c.serverNow();
            // Any flag other than "1", blank included, is taken as an end.
            if (text(a, 3).trimmed() == QLatin1String("1")) {
                // A repeated start keeps the first row and its StartDate, yet the call below still
                // moves ExamStart on the request lines to now.
                if (!hasProcedureTimeRow(c, requestNum, gtype))
                    c.cached(DB_HERE, "INSERT INTO DEDUVUROZ..tbRadioDateofProcedureDone "
                                      "(RequestNum, DeptID, HospNum, StartDate, StartedBy) "
                                      "VALUES (?, ?, ?, ?, ?)")
                        .bindAll({requestNum, gtype, text(a, 2), now, text(a, 4)})
                        .execute();
                markExamTimes(c, requestNum, gtype, now, QVariant());
                return db::Recordset();
            }
            // The DateandTime IS NULL condition makes the end stick once; a second end matches no
            // row. execute() returns the count of changed rows.
            const qint64 ended =
                c.cached(DB_HERE, "UPDATE DEDUVUROZ..tbRadioDateofProcedureDone "
                                  "SET DateandTime = ?, EndedBy = ? WHERE RequestNum = ? "
                                  "AND DeptID = ? AND DateandTime IS NULL")
                    .bindAll({now, text(a, 4), requestNum, gtype})
                    .execute();
            // Zero means no start row exists or the exam was already ended. Throwing here skips
            // markExamTimes, so the lines get no ExamEnd.
            if (ended == 0)
                throw platform::Error(
                    platform::errnum::InvalidProcedureCall,
                    QStringLiteral("The examination of request %1 was not started or is done.")
                        .arg(requestNum),
                    QStringLiteral("sp_saveProcedureExam"));
            // The null start leaves ExamStart as the start call set it.
            markExamTimes(c, requestNum, gtype, QVariant(), now);
            return db::Recordset();
        });
}

} // namespace hospital::standin
