// The request searches of a department: by request or receipt number, by film file number, and
// the pick list's searches by last name and by charge slip; the requests master list of the
// current department and a patient's request file.
//
// Every search answers rows of one shape, so the pick list can show them by position and the
// request search can read them by name: RequestNum, RefNum, IdNum, LastName, FirstName,
// MiddleName, examid, Exam, TransDate, then HospNum, SectionID, DoctorID, Status.
#include "StandInSupport.h"

#include <db/Statement.h>
#include <db/Values.h>

#include <QSet>

namespace hospital::standin {

namespace {

QString searchSql(const QString& condition, bool cancellable)
{
    return QStringLiteral(
               "SELECT q.RequestNum, q.RefNum, q.IdNum, q.LastName, q.FirstName, q.MiddleName, "
               "q.ItemID AS examid, q.Description AS Exam, q.TransDate, q.HospNum, "
               "q.RevenueID AS SectionID, q.RequestDoctorCode AS DoctorID, q.Status "
               "FROM DEDUVUROZ..tbDeduvurozRequests q WHERE q.RevenueID = :rev AND (") +
           condition + QStringLiteral(")") +
           (cancellable ? QStringLiteral(" AND COALESCE(q.swfin, '') <> 'C' "
                                         "AND COALESCE(q.Status, 'X') = 'X'")
                        : QString()) +
           QStringLiteral(" ORDER BY q.TransDate DESC, q.RequestNum, q.LineID");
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

db::Recordset runSearch(db::Connection& c, const QString& condition, bool cancellable,
                        const QVariantList& a)
{
    db::Statement& search = c.cached(DB_HERE, searchSql(condition, cancellable));
    search.bind(u"rev", text(a, 1).trimmed());
    if (condition.contains(QLatin1String(":t")))
        search.bind(u"t", db::toStored(text(a, 2)));
    if (condition.contains(QLatin1String(":prefix")))
        search.bind(u"prefix", db::toStored(text(a, 2)) + QLatin1Char('%'));
    return search.query();
}

// A search procedure: (mode, RevenueID, text). Mode '0' finds by request or receipt number,
// '1' by last name or film file number, '2' by charge slip and '3' by film file number only.
db::Procedure searchProcedure(const QString& name, bool cancellable)
{
    return [name, cancellable](db::Connection& c, const QVariantList& a) {
        const QString mode = text(a, 0).trimmed();
        if (mode == QLatin1String("0"))
            return runSearch(c, kByNumber, cancellable, a);
        if (mode == QLatin1String("1"))
            return runSearch(c, kByLastName + QStringLiteral(" OR ") + kByFileNumber, cancellable,
                             a);
        if (mode == QLatin1String("2"))
            return runSearch(c, kBySlip, cancellable, a);
        if (mode == QLatin1String("3"))
            return runSearch(c, kByFileNumber, cancellable, a);
        unknownMode(name, mode);
    };
}

// The conditions of the requests master list on the lines of the department `:rev`.
const char kMasterConditions[] =
    "q.RevenueID = :rev AND COALESCE(q.swfin, '') <> 'C' "
    "AND (:t = '' OR q.HospNum = :t OR q.LastName LIKE :t || '%') "
    "AND (:rad = '' OR q.RadCode = :rad) "
    "AND (CASE WHEN q.Status = 'V' THEN '1' ELSE '0' END) = :verified "
    "AND (:type = '' "
    "OR (:type = '1' AND EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient p "
    "WHERE p.IdNum = q.IdNum)) "
    "OR (:type = '2' AND COALESCE(q.RefNum, '') NOT LIKE 'OR%') "
    "OR (:type = '3' AND q.RefNum LIKE 'OR%'))";

db::Statement& bindMasterConditions(db::Statement& s, const QVariantList& a)
{
    return s.bind(u"rev", text(a, 0).trimmed())
        .bind(u"t", db::toStored(text(a, 1).trimmed()))
        .bind(u"rad", text(a, 2))
        .bind(u"verified", text(a, 3).trimmed() == QLatin1String("1") ? QStringLiteral("1")
                                                                      : QStringLiteral("0"))
        .bind(u"type", text(a, 4).trimmed());
}

db::Recordset masterRequests(db::Connection& c, const QVariantList& a)
{
    db::Statement& s =
        c.cached(DB_HERE, QStringLiteral("SELECT q.HospNum AS Code, MIN(q.LastName) AS Lastname, "
                                         "MIN(q.FirstName) AS Firstname, MIN(q.MiddleName) AS "
                                         "Middlename, q.RequestNum AS \"Request Number\" "
                                         "FROM DEDUVUROZ..tbDeduvurozRequests q WHERE ") +
                              QLatin1String(kMasterConditions) +
                              QStringLiteral(" GROUP BY q.HospNum, q.RequestNum "
                                             "ORDER BY MIN(q.LastName), MIN(q.FirstName), "
                                             "q.HospNum, q.RequestNum"));
    return bindMasterConditions(s, a).query();
}

// The lines come newest first a page at a time; a request's first line names it.
db::Recordset newestMasterRequests(db::Connection& c, const QVariantList& a, int most)
{
    constexpr int kPage = 2000;
    db::Recordset out({QStringLiteral("Code"), QStringLiteral("Lastname"),
                       QStringLiteral("Firstname"), QStringLiteral("Middlename"),
                       QStringLiteral("Request Number")});
    QSet<QString> seen;
    for (int offset = 0;; offset += kPage) {
        db::Statement& s = c.cached(
            DB_HERE, QStringLiteral("SELECT q.HospNum, q.LastName, q.FirstName, q.MiddleName, "
                                    "q.RequestNum FROM DEDUVUROZ..tbDeduvurozRequests q WHERE ") +
                         QLatin1String(kMasterConditions) +
                         QStringLiteral(" ORDER BY q.TransDate DESC, q.LineID DESC LIMIT :page "
                                        "OFFSET :offset"));
        db::Recordset lines =
            bindMasterConditions(s, a).bind(u"page", kPage).bind(u"offset", offset).query();
        for (int row = 0; row < lines.rowCount(); ++row) {
            const QString key = lines.textAt(row, 0) + QChar(0) + lines.textAt(row, 4);
            if (seen.contains(key))
                continue;
            seen.insert(key);
            out.addRow({lines.at(row, 0), lines.at(row, 1), lines.at(row, 2), lines.at(row, 3),
                        lines.at(row, 4)});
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
    const QString dept = QStringLiteral("DEDUVUROZ");
    for (const auto& [name, cancellable] :
         {std::pair{QStringLiteral("spRadio_SearchRequest"), false},
          std::pair{QStringLiteral("spRadio_SearchRequestFileNum"), false},
          std::pair{QStringLiteral("spRadio_SearchRequestCancel_New"), true}})
        addReader(conn, dept, name, {3}, searchProcedure(name, cancellable));

    // (RevenueID, search text, radiologist code, verified '1'/'0', patient type[, most]) ->
    // Code, Lastname, Firstname, Middlename, Request Number: one row per request of the
    // department not cancelled, whose patient's hospital number is the text or whose last name
    // begins with it; of the radiologist when a code is given; with a verified result ('1') or
    // without ('0'); of admitted patients ('1'), charged ('2') or paid in cash ('3'), or all
    // (''). Without `most` every such request, by name; with it the newest `most` requests,
    // newest first, read through the department's date index and no further than needed.
    addReader(conn, dept, QStringLiteral("spRadio_RequestMaster_New"), {5, 6},
              [](db::Connection& c, const QVariantList& a) {
                  const int most = a.size() > 5 ? text(a, 5).trimmed().toInt() : 0;
                  return most > 0 ? newestMasterRequests(c, a, most) : masterRequests(c, a);
              });

    // (HospNum, RevenueID) -> the patient's requests in the department, newest first: Request
    // Number, Date, Slip #, Adm #, Exams (the request's exams joined by ", ").
    addReader(conn, dept, QStringLiteral("spRadio_RequestFile"), {2},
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
