// The request searches of a department: by request or receipt number, by film file number, and
// the pick list's searches by last name and by charge slip; the requests master list of the
// current department and a patient's request file.
//
// Every search answers rows of one shape, so the pick list can show them by position and the
// request search can read them by name: RequestNum, RefNum, IdNum, LastName, FirstName,
// MiddleName, examid, Exam, TransDate, then HospNum, SectionID, DoctorID, Status.
#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <db/NamesBeginning.h>
#include <db/Statement.h>
#include <db/Values.h>

#include <QSet>

#include <algorithm>
#include <optional>

namespace hospital::standin {

namespace {

// The columns of every search, in the order the callers read them.
const QString kSearchColumns =
    QStringLiteral("q.RequestNum, q.RefNum, q.IdNum, q.LastName, q.FirstName, q.MiddleName, "
                   "q.ItemID AS examid, q.Description AS Exam, q.TransDate, q.HospNum, "
                   "q.RevenueID AS SectionID, q.RequestDoctorCode AS DoctorID, q.Status");

// The lines a cancellation may still take back, written as the condition of the index of these
// lines (ixRequestsDeptNameCancellable), so that the planner may read it.
const QString kCancellable =
    QStringLiteral(" AND COALESCE(q.swfin, '') <> 'C' AND COALESCE(q.Status, 'X') = 'X'");

const QString kNewestFirst = QStringLiteral(" ORDER BY q.TransDate DESC, q.RequestNum, q.LineID");

// The statement of one search; with `limited` the newest `:most` lines only.
QString searchSql(const QString& condition, bool cancellable, bool limited)
{
    return QStringLiteral("SELECT ") + kSearchColumns +
           QStringLiteral(" FROM DEDUVUROZ..tbDeduvurozRequests q WHERE q.RevenueID = :rev AND (") +
           condition + QStringLiteral(")") + (cancellable ? kCancellable : QString()) +
           kNewestFirst + (limited ? QStringLiteral(" LIMIT :most") : QString());
}

// The lines of the request or the receipt (or charge slip) numbered `:t`.
const QString kByNumber = QStringLiteral("q.RequestNum = :t OR q.RefNum = :t");
// The lines of the patients whose last name begins with `:t`.
// The pattern is bound whole (the text and '%'), so that the planner reads the name index.
const QString kByLastName = QStringLiteral("q.LastName LIKE :prefix");
// The lines of the charge slip `:t`.
const QString kBySlip = QStringLiteral("q.RefNum = :t");
// The lines of the patient whose film file number in the department is `:t`.
const QString kByFileNumber =
    QStringLiteral("q.HospNum IN (SELECT f.HospNum FROM DEDUVUROZ..tbRadioFileNumbers f "
                   "WHERE f.RevenueID = :rev AND f.FileNum = :t)");

// How many lines a search reads at most: its fourth argument, 0 (every line) when not given.
int mostLines(const QVariantList& a)
{
    return std::max(text(a, 3).trimmed().toInt(), 0);
}

db::Recordset runSearch(db::Connection& c, const QString& condition, bool cancellable,
                        const QVariantList& a)
{
    const int most = mostLines(a);
    db::Statement& search = c.cached(DB_HERE, searchSql(condition, cancellable, most > 0));
    search.bind(u"rev", text(a, 1).trimmed());
    if (condition.contains(QLatin1String(":t")))
        search.bind(u"t", db::toStored(text(a, 2)));
    if (condition.contains(QLatin1String(":prefix")))
        search.bind(u"prefix", db::toStored(text(a, 2)) + QLatin1Char('%'));
    if (most > 0)
        search.bind(u"most", most);
    return search.query();
}

// The department's stored last names that begin with `prefix`, each once (case aside), in one
// statement (db::namesBeginning): the newest lines of each are then read from its own range of
// the name index. Nothing (std::nullopt) for a prefix with a wildcard, or when more than a few
// names begin so.
std::optional<QStringList> lastNamesBeginning(db::Connection& c, const QString& revenueId,
                                              const QString& prefix)
{
    constexpr int kMostNames = 16;
    return db::namesBeginning(c,
                              {QStringLiteral("DEDUVUROZ..tbDeduvurozRequests"),
                               QStringLiteral("RevenueID"), revenueId, QStringLiteral("LastName")},
                              prefix, kMostNames);
}

// The newest `most` lines of the last-name or file-number search, read as the newest of each
// stored name that begins with the text (each from its own range of the name index, newest
// first) and of the patients of the file number, merged. Nothing (std::nullopt) where the names
// cannot be read so: the search then reads every line of the beginning.
std::optional<db::Recordset> newestByNameOrFile(db::Connection& c, bool cancellable,
                                                const QVariantList& a, int most)
{
    const QString revenueId = text(a, 1).trimmed();
    const QString typed = db::toStored(text(a, 2));
    const std::optional<QStringList> names = lastNamesBeginning(c, revenueId, typed);
    if (!names)
        return std::nullopt;
    const bool byFile = !c.cached(DB_HERE, "SELECT 1 FROM DEDUVUROZ..tbRadioFileNumbers "
                                           "WHERE RevenueID = ? AND FileNum = ? LIMIT 1")
                             .bind(1, revenueId)
                             .bind(2, typed)
                             .query()
                             .Eof();
    const QString only = cancellable ? kCancellable : QString();
    QStringList conditions;
    for (qsizetype i = 0; i < names->size(); ++i)
        conditions << QStringLiteral("q.LastName = :n%1").arg(i);
    // A patient of the file number whose name also begins so is among the names already.
    if (byFile)
        conditions << QStringLiteral("COALESCE(q.LastName, '') NOT LIKE :prefix AND ") +
                          kByFileNumber;
    if (conditions.isEmpty())
        return db::Recordset(
            {QStringLiteral("RequestNum"), QStringLiteral("RefNum"), QStringLiteral("IdNum"),
             QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("MiddleName"),
             QStringLiteral("examid"), QStringLiteral("Exam"), QStringLiteral("TransDate"),
             QStringLiteral("HospNum"), QStringLiteral("SectionID"), QStringLiteral("DoctorID"),
             QStringLiteral("Status")});
    const auto part = [&only](const QString& condition, const QString& extraColumns) {
        return QStringLiteral("SELECT ") + kSearchColumns + extraColumns +
               QStringLiteral(" FROM DEDUVUROZ..tbDeduvurozRequests q WHERE q.RevenueID = :rev "
                              "AND ") +
               condition + only + kNewestFirst + QStringLiteral(" LIMIT :most");
    };
    QString sql;
    if (conditions.size() == 1) {
        sql = part(conditions.front(), QString());
    } else {
        QStringList parts;
        for (qsizetype i = 0; i < conditions.size(); ++i)
            parts << QStringLiteral("SELECT * FROM (%1) p%2")
                         .arg(part(conditions.at(i), QStringLiteral(", q.LineID")))
                         .arg(i);
        sql = QStringLiteral("SELECT RequestNum, RefNum, IdNum, LastName, FirstName, MiddleName, "
                             "examid, Exam, TransDate, HospNum, SectionID, DoctorID, Status "
                             "FROM (") +
              parts.join(QStringLiteral(" UNION ALL ")) +
              QStringLiteral(") u ORDER BY TransDate DESC, RequestNum, LineID LIMIT :most");
    }
    db::Statement& s = c.cached(DB_HERE, sql);
    s.bind(u"rev", revenueId).bind(u"most", most);
    for (qsizetype i = 0; i < names->size(); ++i)
        s.bind(QStringLiteral("n%1").arg(i), names->at(i));
    if (byFile)
        s.bind(u"t", typed).bind(u"prefix", typed + QLatin1Char('%'));
    return s.query();
}

// A search procedure: (mode, RevenueID, text[, most]). Mode '0' finds by request or receipt
// number, '1' by last name or film file number, '2' by charge slip and '3' by film file number
// only; with `most` the newest `most` lines only.
db::Procedure searchProcedure(const QString& name, bool cancellable)
{
    return [name, cancellable](db::Connection& c, const QVariantList& a) {
        const QString mode = text(a, 0).trimmed();
        if (mode == QLatin1String("0"))
            return runSearch(c, kByNumber, cancellable, a);
        if (mode == QLatin1String("1")) {
            if (const int most = mostLines(a); most > 0) {
                if (std::optional<db::Recordset> page = newestByNameOrFile(c, cancellable, a, most))
                    return std::move(*page);
            }
            return runSearch(c, kByLastName + QStringLiteral(" OR ") + kByFileNumber, cancellable,
                             a);
        }
        if (mode == QLatin1String("2"))
            return runSearch(c, kBySlip, cancellable, a);
        if (mode == QLatin1String("3"))
            return runSearch(c, kByFileNumber, cancellable, a);
        unknownMode(name, mode);
    };
}

// The conditions of the requests master list on the lines of the department `:rev`, for the
// arguments `a` (see spRadio_RequestMaster_New): only those the arguments ask for, with the
// verified state written out, so that the planner may read the index of the lines without a
// verified result (ixRequestsDeptOpenDate, ixRequestsDeptRadOpen; their condition is written as
// here: change both together, under new index names).
QString masterConditions(const QVariantList& a)
{
    QString sql = QStringLiteral("q.RevenueID = :rev AND COALESCE(q.swfin, '') <> 'C' AND "
                                 "(CASE WHEN q.Status = 'V' THEN '1' ELSE '0' END) = ");
    sql +=
        text(a, 3).trimmed() == QLatin1String("1") ? QStringLiteral("'1'") : QStringLiteral("'0'");
    if (!text(a, 1).trimmed().isEmpty())
        sql += QStringLiteral(" AND (q.HospNum = :t OR q.LastName LIKE :t || '%')");
    if (!text(a, 2).isEmpty())
        sql += QStringLiteral(" AND q.RadCode = :rad");
    const QString type = text(a, 4).trimmed();
    if (type == QLatin1String("1"))
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient p "
                              "WHERE p.IdNum = q.IdNum)");
    else if (type == QLatin1String("2"))
        sql += QStringLiteral(" AND COALESCE(q.RefNum, '') NOT LIKE 'OR%'");
    else if (type == QLatin1String("3"))
        sql += QStringLiteral(" AND q.RefNum LIKE 'OR%'");
    else if (!type.isEmpty())
        sql += QStringLiteral(" AND 1 = 0");
    return sql;
}

db::Statement& bindMasterConditions(db::Statement& s, const QVariantList& a)
{
    s.bind(u"rev", text(a, 0).trimmed());
    if (const QString t = text(a, 1).trimmed(); !t.isEmpty())
        s.bind(u"t", db::toStored(t));
    if (const QString rad = text(a, 2); !rad.isEmpty())
        s.bind(u"rad", rad);
    return s;
}

db::Recordset masterRequests(db::Connection& c, const QVariantList& a)
{
    db::Statement& s =
        c.cached(DB_HERE, QStringLiteral("SELECT q.HospNum AS Code, MIN(q.LastName) AS Lastname, "
                                         "MIN(q.FirstName) AS Firstname, MIN(q.MiddleName) AS "
                                         "Middlename, q.RequestNum AS \"Request Number\" "
                                         "FROM DEDUVUROZ..tbDeduvurozRequests q WHERE ") +
                              masterConditions(a) +
                              QStringLiteral(" GROUP BY q.HospNum, q.RequestNum "
                                             "ORDER BY MIN(q.LastName), MIN(q.FirstName), "
                                             "q.HospNum, q.RequestNum"));
    return bindMasterConditions(s, a).query();
}

// The lines come newest first a page at a time; a request's first line names it. A page holds
// twice as many lines as requests are wanted: most requests have one or two lines, so one page
// is mostly enough, and no more lines are read than it needs.
db::Recordset newestMasterRequests(db::Connection& c, const QVariantList& a, int most)
{
    const int kPage = std::max(2 * most, 100);
    db::Recordset out({QStringLiteral("Code"), QStringLiteral("Lastname"),
                       QStringLiteral("Firstname"), QStringLiteral("Middlename"),
                       QStringLiteral("Request Number")});
    QSet<QString> seen;
    for (int offset = 0;; offset += kPage) {
        db::Statement& s = c.cached(
            DB_HERE, QStringLiteral("SELECT q.HospNum, q.LastName, q.FirstName, q.MiddleName, "
                                    "q.RequestNum FROM DEDUVUROZ..tbDeduvurozRequests q WHERE ") +
                         masterConditions(a) +
                         QStringLiteral(" ORDER BY q.TransDate DESC, q.LineID DESC LIMIT :page "
                                        "OFFSET :offset"));
        db::Recordset lines =
            bindMasterConditions(s, a).bind(u"page", kPage).bind(u"offset", offset).query();
        for (int row = 0; row < lines.rowCount(); ++row) {
            const QString key = lines.textAt(row, 0) + QChar(0) + lines.textAt(row, 4);
            if (seen.contains(key))
                continue;
            seen.insert(key);
            for (int column = 0; column < 5; ++column)
                out.appendCellOf(lines, row, column);
            if (out.rowCount() == most)
                return out;
        }
        if (lines.rowCount() < kPage)
            return out;
    }
}

} // namespace

void registerRequestSearchProcedures(db::Connection& conn)
{
    for (const auto& [name, cancellable] :
         {std::pair{QStringLiteral("spRadio_SearchRequest"), false},
          std::pair{QStringLiteral("spRadio_SearchRequestFileNum"), false},
          std::pair{QStringLiteral("spRadio_SearchRequestCancel_New"), true}})
        addReader(conn, Database::Deduvuroz, name, {3, 4}, searchProcedure(name, cancellable));

    // (RevenueID, search text, radiologist code, verified '1'/'0', patient type[, most]) ->
    // Code, Lastname, Firstname, Middlename, Request Number: one row per request of the
    // department not cancelled, whose patient's hospital number is the text or whose last name
    // begins with it; of the radiologist when a code is given; with a verified result ('1') or
    // without ('0'); of admitted patients ('1'), charged ('2') or paid in cash ('3'), or all
    // (''). Without `most` every such request, by name; with it the newest `most` requests,
    // newest first, read through the department's date index and no further than needed.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_RequestMaster_New"), {5, 6},
              [](db::Connection& c, const QVariantList& a) {
                  const int most = a.size() > 5 ? text(a, 5).trimmed().toInt() : 0;
                  return most > 0 ? newestMasterRequests(c, a, most) : masterRequests(c, a);
              });

    // (HospNum, RevenueID) -> the patient's requests in the department, newest first: Request
    // Number, Date, Slip #, Adm #, Exams (the request's exams joined by ", ").
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_RequestFile"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              "SELECT q.RequestNum AS \"Request Number\", MIN(q.TransDate) AS "
                              "\"Date\", MIN(q.RefNum) AS \"Slip #\", MIN(q.IdNum) AS \"Adm #\", "
                              "MIN(q.Description) AS Exam "
                              "FROM DEDUVUROZ..tbDeduvurozRequests q "
                              "WHERE q.HospNum = ? AND q.RevenueID = ? "
                              "AND COALESCE(q.swfin, '') <> 'C' "
                              "GROUP BY q.RequestNum ORDER BY MIN(q.TransDate) DESC, q.RequestNum")
                      .bind(1, text(a, 0).trimmed())
                      .bind(2, text(a, 1).trimmed())
                      .query();
              });
}

} // namespace hospital::standin
