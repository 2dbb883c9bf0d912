// Stand-ins of the procedures that save a result: the first save, the re-save, the version of a
// verified result and the film file number of a saved result. Each runs inside the caller's
// transaction (a savepoint of it), so a failure anywhere leaves nothing of the save behind.
#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <db/Statement.h>
#include <platform/runtime/Error.h>

namespace hospital::standin {

namespace {

QVariant dateValue(const QVariantList& a, int index)
{
    const QDateTime date = db::Recordset::toDateTime(a.value(index));
    return date.isValid() ? QVariant(date) : QVariant();
}

QVariant textOrNull(const QString& value)
{
    return value.trimmed().isEmpty() ? QVariant() : QVariant(value.trimmed());
}

[[noreturn]] void refuse(const QString& procedure, const QString& why)
{
    throw platform::Error(platform::errnum::DbStatement, why, procedure);
}

// The department (RevenueID) of a request among the departments of a group type, with what the
// procedures need of it in the same read: with `withResult`, its result's verifier and the
// department's result history table; without, whether it has a result already. One request
// number may be in use in two departments of one group type; the exam code, when given, tells
// them apart, and a number still ambiguous is refused rather than written into the wrong one.
struct RequestDepartment {
    QString revenueId;
    QString verifier; // with a result
    QString history;  // with a result
    bool hasResult = false;
};
RequestDepartment requestDepartment(db::Connection& c, const QString& procedure,
                                    const QString& gtype, const QString& requestNum,
                                    const QString& examCode, bool withResult)
{
    db::Recordset rows =
        withResult ? c.cached(DB_HERE,
                              "SELECT DISTINCT r.RevenueID, COALESCE(r.VerifyByID, ''), "
                              "COALESCE(v.HistoryTableName, ''), 1 "
                              "FROM DEDUVUROZ..tbDeduvurozResults r "
                              "JOIN DEDUVUROZ..tbDeduvurozRevenues v ON v.RevenueID = r.RevenueID "
                              "WHERE r.RequestNum = ? AND v.Gtype = ?")
                         .bindAll({requestNum.trimmed(), gtype.trimmed().toLongLong()})
                         .query()
                   : c.cached(DB_HERE,
                              "SELECT DISTINCT q.RevenueID, '', '', CASE WHEN EXISTS (SELECT 1 "
                              "FROM DEDUVUROZ..tbDeduvurozResults x WHERE x.RequestNum = "
                              "q.RequestNum AND x.RevenueID = q.RevenueID) THEN 1 ELSE 0 END "
                              "FROM DEDUVUROZ..tbDeduvurozRequests q "
                              "JOIN DEDUVUROZ..tbDeduvurozRevenues v ON v.RevenueID = q.RevenueID "
                              "WHERE q.RequestNum = ? AND v.Gtype = ? "
                              "AND (? = '' OR q.ItemID = ?)")
                         .bindAll({requestNum.trimmed(), gtype.trimmed().toLongLong(),
                                   examCode.trimmed(), examCode.trimmed()})
                         .query();
    if (rows.Eof())
        refuse(procedure,
               withResult
                   ? QStringLiteral("Request %1 has no saved result.").arg(requestNum.trimmed())
                   : QStringLiteral("Request %1 was not found.").arg(requestNum.trimmed()));
    if (rows.RecordCount() > 1)
        refuse(procedure, QStringLiteral("Request %1 is in more than one department of group "
                                         "type %2; nothing was saved.")
                              .arg(requestNum.trimmed(), gtype.trimmed()));
    return {rows.text(0), rows.text(1).trimmed(), rows.text(2).trimmed(), rows.integer(3) != 0};
}

// The request's lines follow their result: Y drafted, V verified with its date and verifier.
void markRequest(db::Connection& c, const QString& revenueId, const QString& requestNum,
                 const QString& verifier, const QVariant& resultDate, const QVariant& now,
                 const QString& acting, const QString& radCode, const QString& resident)
{
    const bool verified = !verifier.trimmed().isEmpty();
    // A processed line ('X') is resulted ('Y'); a cancelled one keeps its mark.
    c.cached(DB_HERE, "UPDATE DEDUVUROZ..tbDeduvurozRequests SET Status = ?, ResultDate = ?, "
                      "VerifyDate = ?, verifiedby = ?, transcribedby = ?, editedby = ?, "
                      "RadCode = ?, resident = ?, "
                      "swfin = CASE WHEN swfin = 'X' THEN 'Y' ELSE swfin END "
                      "WHERE RequestNum = ? AND RevenueID = ?")
        .bindAll({verified ? QStringLiteral("V") : QStringLiteral("Y"), resultDate,
                  verified ? now : QVariant(), textOrNull(verifier), acting, acting,
                  radCode.trimmed(), resident.trimmed(), requestNum.trimmed(), revenueId})
        .executeLater();
}

} // namespace

void registerResultSaveProcedures(db::Connection& conn)
{

    // The first save of a result (34 values; 13 to 17 unused, 23, 30 and 31 fixed words):
    // creates the result row of the request's department and marks the request's lines. A
    // request that has a result already is refused: the re-save is spRadio_SaveRetrieve.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_SaveResult"), {34},
        [](db::Connection& c, const QVariantList& a) {
            const QString name = QStringLiteral("spRadio_SaveResult");
            const QString request = text(a, 3).trimmed();
            const RequestDepartment found =
                requestDepartment(c, name, text(a, 0), request, text(a, 4), false);
            const QString& revenue = found.revenueId;
            if (found.hasResult)
                refuse(name, QStringLiteral("Request %1 already has a saved result.").arg(request));
            const QString verifier = text(a, 24).trimmed();
            const QVariant now = dateValue(a, 25).isValid() ? dateValue(a, 25) : c.serverNow();
            c.cached(DB_HERE,
                     "INSERT INTO DEDUVUROZ..tbDeduvurozResults (RequestNum, RevenueID, HospNum, "
                     "Idnum, ItemCode, Interpretation, PlainText, interpretationcode, EditCount, "
                     "ResultDate, ExamDate, verifydate, VerifyByID, RadTech, TranscribedbyID, "
                     "RadCode, RadCode2, CoRadiologist3, CoRadiologist4, FileNum, ControlNum, "
                     "NumCase) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                     "?, ?, ?)")
                .bindAll({request,
                          revenue,
                          text(a, 1).trimmed(),
                          text(a, 2).trimmed(),
                          text(a, 4).trimmed(),
                          text(a, 9),
                          text(a, 32),
                          textOrNull(text(a, 28)),
                          dateValue(a, 6),
                          dateValue(a, 23),
                          verifier.isEmpty() ? QVariant() : now,
                          textOrNull(verifier),
                          textOrNull(text(a, 31)),
                          text(a, 11).trimmed(),
                          textOrNull(text(a, 8)),
                          textOrNull(text(a, 21)),
                          textOrNull(text(a, 26)),
                          textOrNull(text(a, 27)),
                          textOrNull(text(a, 17)),
                          textOrNull(text(a, 18)),
                          textOrNull(text(a, 33))})
                .executeLater();
            markRequest(c, revenue, request, verifier, dateValue(a, 6), now, text(a, 11),
                        text(a, 8), text(a, 21));
            return db::Recordset();
        });

    // The re-save of a result (19 values): the text, staff and dates over the request's result
    // row; a verifier (value 11) verifies it, an empty one keeps the row's verifier. Value 15,
    // a rich text the caller does not fill, is not stored.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_SaveRetrieve"), {19},
        [](db::Connection& c, const QVariantList& a) {
            const QString name = QStringLiteral("spRadio_SaveRetrieve");
            const QString request = text(a, 1).trimmed();
            const RequestDepartment found =
                requestDepartment(c, name, text(a, 0), request, {}, true);
            const QString& revenue = found.revenueId;
            const QString verifier = text(a, 10).trimmed();
            const QVariant now = dateValue(a, 11).isValid() ? dateValue(a, 11) : c.serverNow();
            c.cached(DB_HERE,
                     "UPDATE DEDUVUROZ..tbDeduvurozResults SET Interpretation = ?, PlainText = ?, "
                     "RadCode = ?, RadCode2 = ?, CoRadiologist3 = ?, CoRadiologist4 = ?, "
                     "ResultDate = COALESCE(?, ResultDate), ExamDate = ?, RadTech = ?, "
                     "TranscribedbyID = ?, NumCase = ?, "
                     "VerifyByID = CASE WHEN ? = '' THEN VerifyByID ELSE ? END, "
                     "verifydate = CASE WHEN ? = '' THEN verifydate ELSE ? END "
                     "WHERE RequestNum = ? AND RevenueID = ?")
                .bindAll({text(a, 4), text(a, 17), textOrNull(text(a, 2)), textOrNull(text(a, 6)),
                          textOrNull(text(a, 12)), textOrNull(text(a, 13)), dateValue(a, 7),
                          dateValue(a, 8), textOrNull(text(a, 16)), text(a, 9).trimmed(),
                          textOrNull(text(a, 18)), verifier, verifier, verifier, now, request,
                          revenue})
                .executeLater();
            // The row's verifier after the update: the new one, or the one it kept.
            const QString stored = verifier.isEmpty() ? found.verifier : verifier;
            markRequest(c, revenue, request, stored, dateValue(a, 7), now, text(a, 9), text(a, 2),
                        text(a, 6));
            return db::Recordset();
        });

    // One version of a verified result (17 values) in the history table of the request's
    // department: the superseded text (value 5) under the next version number, with the reason,
    // the categories (value 16) and the other category's text, kept as the version's remarks.
    // The caller runs it after counting the edit, which holds the result row, so two
    // workstations never draw one version number.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_SaveVersion"), {17},
        [](db::Connection& c, const QVariantList& a) {
            const QString name = QStringLiteral("spRadio_SaveVersion");
            const QString request = text(a, 1).trimmed();
            const RequestDepartment found =
                requestDepartment(c, name, text(a, 0), request, {}, true);
            const QString& revenue = found.revenueId;
            const QString& history = found.history;
            // The table name comes from the department list, never from the caller's values.
            if (history.isEmpty() || !c.hasObjects({QStringLiteral("DEDUVUROZ..") + history}))
                refuse(name,
                       QStringLiteral("Department %1 has no result history table.").arg(revenue));
            const QString table = QStringLiteral("DEDUVUROZ..") + history;
            const QVariant now = dateValue(a, 11).isValid() ? dateValue(a, 11) : c.serverNow();
            // The next version number drawn by the insert itself, under the held result row.
            c.executeLater(
                QStringLiteral("INSERT INTO ") + table +
                    QStringLiteral(" (RequestNum, Version, VerifyDate, VerifybyID, "
                                   "Interpretation, Remarks, RadCode, RadCode2, Reason, "
                                   "ReasonCategory) VALUES (?1, (SELECT "
                                   "COALESCE(MAX(Version), 0) + 1 FROM ") +
                    table +
                    QStringLiteral(" WHERE RequestNum = ?1), ?2, ?3, ?4, ?5, ?6, ?7, ?8, "
                                   "?9)"),
                {request, now, textOrNull(text(a, 10)), text(a, 4), textOrNull(text(a, 16)),
                 textOrNull(text(a, 2)), textOrNull(text(a, 6)), text(a, 5), text(a, 15)});
            return db::Recordset();
        });

    // (hospital number, file number, group type, request number): the film file number of a
    // saved result.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_UpdateFileNumber"), {4},
        [](db::Connection& c, const QVariantList& a) {
            const QString request = text(a, 3).trimmed();
            const QString revenue = requestDepartment(c, QStringLiteral("spRadio_UpdateFileNumber"),
                                                      text(a, 2), request, {}, true)
                                        .revenueId;
            c.cached(DB_HERE, "UPDATE DEDUVUROZ..tbDeduvurozResults SET FileNum = ? "
                              "WHERE RequestNum = ? AND RevenueID = ? AND HospNum = ?")
                .bindAll({textOrNull(text(a, 1)), request, revenue, text(a, 0).trimmed()})
                .execute();
            return db::Recordset();
        });
}

} // namespace hospital::standin
