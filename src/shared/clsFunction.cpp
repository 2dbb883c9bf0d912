#include "clsFunction.h"

#include "LoginSession.h"
#include "PendingWrites.h"
#include "Program.h"
#include "RunAlive.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>

#include <QHash>

namespace shared {
namespace {

// The departments' request objects read in this log-in, by revenue code in capitals: the
// department list is the log-in's.
struct RequestTables {
    QHash<QString, QString> byRevenue;
};

// The request object of a department (DEDUVUROZ..tbDeduvurozRevenues.RequestTableName), checked
// to be a plain name before it is put into a statement; empty when the department has none.
// Read once a log-in.
QString requestTableOf(db::Connection& conn, const QString& revenueId)
{
    QHash<QString, QString>& kept = prog().loginState<RequestTables>().byRevenue;
    const QString key = revenueId.trimmed().toUpper();
    if (const auto it = kept.constFind(key); it != kept.constEnd())
        return *it;
    db::Recordset rs = conn.cached(DB_HERE, QStringLiteral("SELECT RequestTableName FROM "
                                                           "DEDUVUROZ..tbDeduvurozRevenues "
                                                           "WHERE RevenueID = ?"))
                           .bind(1, revenueId)
                           .query();
    if (rs.Eof())
        return QString();
    const QString table = db::checkedIdentifier(rs.text(0).trimmed());
    kept.insert(key, table);
    return table;
}

// The common table's lines of one request, picked through the department's object; three
// parameters: hospital number, request number, department.
QString requestLines(const QString& table)
{
    return QStringLiteral(" WHERE LineID IN (SELECT LineID FROM DEDUVUROZ..") + table +
           QStringLiteral(" WHERE HospNum = ? AND RequestNum = ?) AND RevenueID = ? ");
}

// Clears `user`'s mark of run `run` (or of no run) from the request's lines in the department's
// object `table`; any other mark stays. Inside a transaction, with the next statement sent.
void clearMark(db::Connection& conn, const QString& table, const QString& requestNum,
               const QString& hospNum, const QString& revenueId, const QString& user,
               const QVariant& run)
{
    conn.executeLater(QStringLiteral("UPDATE DEDUVUROZ..tbDeduvurozRequests "
                                     "SET isResultOngoing = '', OngoingRun = NULL") +
                          requestLines(table) +
                          QStringLiteral("AND COALESCE(isResultOngoing, '') = ? "
                                         "AND (OngoingRun IS NULL OR OngoingRun = ?)"),
                      {hospNum, requestNum, revenueId, user, run});
}

// Writes `write` now, or keeps it to be tried again; answers whether it was written now.
bool writeForTheRecord(PendingWrites::Write write)
{
    const QString what = write.what;
    try {
        db::Connection& conn = prog().db();
        return pendingWrites().write(conn, std::move(write));
    } catch (const platform::Error& caught) {
        // No log-in, no connection: nothing to try it on again.
        RIS_LOG_CAUGHT(caught);
        platform::writeErrorLog(QStringLiteral("Not written: %1").arg(what), __FILE__, __LINE__);
        return false;
    }
}

} // namespace

LoginSession& loginSession()
{
    return prog().loginState<LoginSession>();
}

clsFunction& functions()
{
    return prog().state<clsFunction>();
}

bool clsFunction::Update_LogFile(const QString& employeeCode, const QString& remarks)
{
    const qint64 sequence = loginSession().LogSequence;
    PendingWrites::Write line;
    line.what = QStringLiteral("the activity-log line of %1 (log-in %2): %3")
                    .arg(employeeCode)
                    .arg(sequence)
                    .arg(remarks);
    line.run = [employeeCode, remarks, sequence](db::Connection& conn) {
        if (sequence > 0)
            conn.call(hospital::Database::Deduvuroz, QStringLiteral("sp_Radio_UpdateLogRemarks"),
                      {employeeCode, remarks, QString::number(sequence)});
        else
            conn.call(hospital::Database::Deduvuroz, QStringLiteral("sp_Radio_UpdateLogRemarks"),
                      {employeeCode, remarks});
    };
    // The trail is a by-product of the user's work and must never stop it: a line that cannot
    // be written now waits to be tried again.
    return writeForTheRecord(std::move(line));
}

bool clsFunction::NewLog_Update_LogFile(const QString& employeeCode, const QString& reqNum,
                                        const QString& idNum, const QString& hospNum,
                                        const QString& revenueId, const QString& itemId,
                                        const QString& remarks)
{
    PendingWrites::Write row;
    row.what = QStringLiteral("the request-log row of %1 for request %2 (%3): %4")
                   .arg(employeeCode, reqNum, revenueId, remarks);
    const QVariantList values{employeeCode, reqNum, idNum, hospNum, revenueId, itemId, remarks};
    row.run = [values](db::Connection& conn) {
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("sp_Radio_InsertLogRemarks"),
                  values);
    };
    // As Update_LogFile: a log row that cannot be written does not stop the print.
    return writeForTheRecord(std::move(row));
}

bool clsFunction::ValidEmail(const QString& address)
{
    if (address.contains(QLatin1Char('"')) || address.contains(QLatin1String("..")))
        return false;
    static const QString forbidden = QStringLiteral("!#$%^&*()=+{}[]|\\;:'/?>,< ");
    for (const QChar c : forbidden) {
        if (address.contains(c))
            return false;
    }
    const qsizetype at = address.indexOf(QLatin1Char('@'));
    if (at < 1)
        return false;
    const QString domain = address.mid(at + 1);
    if (domain.contains(QLatin1Char('@')))
        return false;
    // The host name has a dot after its first letter and ends in a letter, never a dot.
    const qsizetype dot = domain.indexOf(QLatin1Char('.'));
    return dot >= 1 && dot + 1 < domain.size() && !domain.endsWith(QLatin1Char('.'));
}

QString clsFunction::isRequestOngoing(const QString& requestNum, const QString& hospNum,
                                      const QString& revenueId, const QString& userId)
{
    // The request is looked for in its own department's object, whatever department is current.
    const QString table = requestTableOf(prog().db(), revenueId);
    if (table.isEmpty())
        return QStringLiteral("N");
    db::Recordset rs =
        prog().db().query(QStringLiteral("SELECT COALESCE(isResultOngoing, '') AS isResultOngoing "
                                         "FROM DEDUVUROZ..") +
                              table +
                              QStringLiteral(" WHERE HospNum = ? AND RequestNum = ? "
                                             "AND COALESCE(isResultOngoing, '') = ?"),
                          {hospNum, requestNum, userId});
    return rs.Eof() ? QStringLiteral("N") : rs.text(0);
}

void clsFunction::UpdateRequestAsOngoingResult(const QString& requestNum, const QString& hospNum,
                                               const QString& revenueId, QString& tag)
{
    const QString me = loginSession().CurrentEmployeeCode;
    if (tag != me)
        tag.clear();
    db::Connection& conn = prog().db();
    const QString table = requestTableOf(conn, revenueId);
    if (table.isEmpty() || me.isEmpty())
        return;
    // Setting takes a free request, one this run of the user already has, or one whose mark a
    // run left that has ended; clearing takes only the user's own mark of this run (or of none),
    // so that closing a window never frees a request another user, or the same user at another
    // workstation, has open, and two workstations of one user never both hold it. The mark
    // keeps this run's log-in, so that a run that ends without clearing it can be told apart.
    // The department's object picks the lines, the common table is written.
    const QString lines = requestLines(table);
    const QVariant run =
        loginSession().LogSequence > 0 ? QVariant(loginSession().LogSequence) : QVariant();
    if (tag.isEmpty()) {
        clearMark(conn, table, requestNum, hospNum, revenueId, me, run);
        return;
    }
    // Inside a transaction it goes with the next statement (the read that checks the mark).
    conn.executeLater(QStringLiteral("UPDATE DEDUVUROZ..tbDeduvurozRequests "
                                     "SET isResultOngoing = ?, OngoingRun = ?") +
                          lines +
                          QStringLiteral("AND (COALESCE(isResultOngoing, '') = '' OR "
                                         "(isResultOngoing = ? AND COALESCE(OngoingRun, 0) = ?) "
                                         "OR NOT ") +
                          liveRunCondition(QStringLiteral("OngoingRun")) + QStringLiteral(")"),
                      {tag, run, hospNum, requestNum, revenueId, me,
                       loginSession().LogSequence > 0 ? loginSession().LogSequence : 0,
                       aliveCutOff(conn)});
}

void releaseOngoingResult(const QString& requestNum, const QString& hospNum,
                          const QString& revenueId)
{
    const LoginSession& session = loginSession();
    const QString me = session.CurrentEmployeeCode;
    if (me.isEmpty())
        return;
    const QVariant run = session.LogSequence > 0 ? QVariant(session.LogSequence) : QVariant();
    PendingWrites::Write clear;
    clear.what = QStringLiteral("the clearing of %1's open mark of request %2 (%3, %4)")
                     .arg(me, requestNum, revenueId, hospNum);
    clear.run = [=](db::Connection& conn) {
        const QString table = requestTableOf(conn, revenueId);
        if (!table.isEmpty())
            db::withImmediateTransaction(
                conn, [&] { clearMark(conn, table, requestNum, hospNum, revenueId, me, run); });
    };
    // Clearing one's own mark again changes nothing.
    clear.repeatable = true;
    writeForTheRecord(std::move(clear));
}

void markOngoingResult(db::Connection& conn, const QString& requestNum, const QString& hospNum,
                       const QString& revenueId)
{
    db::withImmediateTransaction(conn, [&] {
        QString tag = loginSession().CurrentEmployeeCode;
        functions().UpdateRequestAsOngoingResult(requestNum, hospNum, revenueId, tag);
    });
}

bool takeOverOngoingResult(db::Connection& conn, const QString& requestNum, const QString& hospNum,
                           const QString& revenueId, const QString& holder, const QString& module)
{
    const LoginSession& session = loginSession();
    const QString table = requestTableOf(conn, revenueId);
    if (table.isEmpty() || session.CurrentEmployeeCode.isEmpty() || holder.isEmpty())
        return false;
    const QVariant run = session.LogSequence > 0 ? QVariant(session.LogSequence) : QVariant();
    return db::withImmediateTransaction(conn, [&] {
        const qint64 taken = conn.execute(
            QStringLiteral("UPDATE DEDUVUROZ..tbDeduvurozRequests "
                           "SET isResultOngoing = ?, OngoingRun = ?") +
                requestLines(table) + QStringLiteral("AND isResultOngoing = ?"),
            {session.CurrentEmployeeCode, run, hospNum, requestNum, revenueId, holder});
        if (taken == 0)
            return false;
        conn.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
                  {session.CurrentEmployeeCode, module,
                   QStringLiteral("TAKE OVER OPEN RESULT OF ") + holder +
                       QStringLiteral("; REQUEST:") + requestNum + QStringLiteral(" ;HOSPNUM:") +
                       hospNum});
        return true;
    });
}

namespace {

db::Statement& clearMarksOfEndedRuns(db::Connection& conn, const QString& employeeCode,
                                     qint64 currentRun, const QString& workstation)
{
    return conn
        .cached(DB_HERE, "UPDATE DEDUVUROZ..tbDeduvurozRequests "
                         "SET isResultOngoing = '', OngoingRun = NULL "
                         "WHERE isResultOngoing = ? AND OngoingRun <> ? "
                         "AND OngoingRun IN (SELECT LogSequence "
                         "FROM DEDUVUROZ..tbDeduvuroz_UserLogin "
                         "WHERE EmployeeID = ? AND (LogOutDate IS NOT NULL OR Workstation = ?))")
        .bindAll({employeeCode, currentRun, employeeCode, workstation});
}

} // namespace

qint64 clearEndedRunMarks(db::Connection& conn, const QString& employeeCode, qint64 currentRun,
                          const QString& workstation)
{
    return clearMarksOfEndedRuns(conn, employeeCode, currentRun, workstation).execute();
}

void startLoginRun(db::Connection& conn, const QString& employeeCode, qint64 currentRun,
                   const QString& workstation, qint64 previousRun)
{
    // The writes go to the server with the end of their transaction, in one exchange. The
    // marks of a run handed over move before the marks of ended runs are cleared.
    db::withImmediateTransaction(conn, [&] {
        startLoginRow(conn, currentRun, workstation);
        if (previousRun > 0)
            handOverRun(conn, employeeCode, previousRun, currentRun);
        clearMarksOfEndedRuns(conn, employeeCode, currentRun, workstation).executeLater();
    });
}

} // namespace shared
