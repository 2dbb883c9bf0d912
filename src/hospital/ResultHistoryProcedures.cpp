// Stand-ins of the procedures behind a request's result history: the versions of a result, a
// patient's earlier results, a patient's result files, and the cancellation of a wrong result.
#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <db/Errors.h>
#include <db/Statement.h>

#include <QHash>

namespace hospital::standin {

namespace {

// The history table of a department's form; the table of other forms for any other.
QString historyTableOfForm(const QString& form)
{
    static const QHash<QString, QString> tables{
        {QStringLiteral("XRAY"), QStringLiteral("tbXrResultHistory")},
        {QStringLiteral("ULTRA"), QStringLiteral("tbUltraResultHistory")},
        {QStringLiteral("CTSCAN"), QStringLiteral("tbCTResultHistory")},
        {QStringLiteral("MRI"), QStringLiteral("tbMRIResultHistory")},
        {QStringLiteral("MAMMO"), QStringLiteral("tbMAMMOResultHistory")},
        {QStringLiteral("OBULTRA"), QStringLiteral("tbOBResultHistory")},
        {QStringLiteral("NUCLEAR"), QStringLiteral("tbNUCResultHistory")}};
    return tables.value(form.trimmed().toUpper(), QStringLiteral("tbRadioResultHistory"));
}

QString historyTable(db::Connection& c, const QString& revenueId)
{
    db::Recordset row =
        c.cached(DB_HERE, "SELECT Form FROM DEDUVUROZ..tbDeduvurozRevenues WHERE RevenueID = ?")
            .bind(1, revenueId.trimmed())
            .query();
    return QStringLiteral("DEDUVUROZ..") + historyTableOfForm(row.Eof() ? QString() : row.text(0));
}

// "First Last" of a doctor of the master file, joined under the alias given.
QString doctorName(const char* alias)
{
    return QStringLiteral("NULLIF(TRIM(COALESCE(%1.FirstName, '') || ' ' || "
                          "COALESCE(%1.LastName, '')), '')")
        .arg(QLatin1String(alias));
}

} // namespace

void registerResultHistoryProcedures(db::Connection& conn)
{

    // List: (RevenueID, hospital number, kind of versions, request number) -> one row per saved
    // version of the patient's request in the department, oldest first: 1 Dept, 2 Ver. (the
    // version), 3 Hosp. No., 4 Verifier, 5 Verify Date, 6 Verified By, 7 RadCode,
    // 8 Radiologist, 9 RadCode2, 10 Category, 11 Remarks, 12 Request No., 13 Patient, 14 Exam,
    // 15 Exam Code, 16 Reason Code, 17 Reason.
    // Text: (RevenueID, hospital number, 'N', request number, version) -> Interpretation.
    addReader(
        conn, Database::Deduvuroz, QStringLiteral("spRadio_ResultHistory"), {4, 5},
        [](db::Connection& c, const QVariantList& a) {
            const QString table = historyTable(c, text(a, 0));
            const QString ofPatient =
                QStringLiteral(" EXISTS (SELECT 1 FROM DEDUVUROZ..tbDeduvurozRequests q "
                               "WHERE q.RequestNum = h.RequestNum AND q.RevenueID = ? "
                               "AND q.HospNum = ?) ");
            if (a.size() == 5) {
                if (text(a, 2) != QLatin1String("N"))
                    unknownMode(QStringLiteral("spRadio_ResultHistory"), text(a, 2));
                bool number = false;
                const int version = text(a, 4).trimmed().toInt(&number);
                if (!number)
                    return db::Recordset({QStringLiteral("Interpretation")});
                return c.query(
                    QStringLiteral("SELECT h.Interpretation FROM ") + table +
                        QStringLiteral(" h WHERE h.RequestNum = ? AND h.Version = ? "
                                       "AND") +
                        ofPatient + QStringLiteral("LIMIT 1"),
                    {text(a, 3).trimmed(), version, text(a, 0).trimmed(), text(a, 1).trimmed()});
            }
            return c.query(
                QStringLiteral("SELECT CAST(? AS TEXT) AS Dept, COALESCE(h.Version, 0) AS [Ver.], "
                               "CAST(? AS TEXT) AS [Hosp. No.], "
                               "h.VerifybyID AS Verifier, h.VerifyDate AS [Verify Date], ") +
                    doctorName("v") + QStringLiteral(" AS [Verified By], h.RadCode, ") +
                    doctorName("r") +
                    QStringLiteral(
                        " AS Radiologist, h.RadCode2, h.ReasonCategory AS Category, h.Remarks, "
                        "h.RequestNum AS [Request No.], "
                        "(SELECT q.[Patient Name] FROM DEDUVUROZ..tbDeduvurozRequests q "
                        "WHERE q.RequestNum = h.RequestNum AND q.RevenueID = ? "
                        "ORDER BY q.LineID LIMIT 1) AS Patient, "
                        "(SELECT q.Description FROM DEDUVUROZ..tbDeduvurozRequests q "
                        "WHERE q.RequestNum = h.RequestNum AND q.RevenueID = ? "
                        "ORDER BY q.LineID LIMIT 1) AS Exam, "
                        "(SELECT q.ItemID FROM DEDUVUROZ..tbDeduvurozRequests q "
                        "WHERE q.RequestNum = h.RequestNum AND q.RevenueID = ? "
                        "ORDER BY q.LineID LIMIT 1) AS [Exam Code], "
                        "h.ReasonCategory AS [Reason Code], h.Reason FROM ") +
                    table +
                    QStringLiteral(" h LEFT JOIN BUILD_FILE..tbCoDoctor v ON v.DoctorID = "
                                   "h.VerifybyID LEFT JOIN BUILD_FILE..tbCoDoctor r "
                                   "ON r.DoctorID = h.RadCode WHERE h.RequestNum = ? AND") +
                    ofPatient + QStringLiteral("ORDER BY h.Version"),
                {text(a, 0).trimmed(), text(a, 1).trimmed(), text(a, 0).trimmed(),
                 text(a, 0).trimmed(), text(a, 0).trimmed(), text(a, 3).trimmed(),
                 text(a, 0).trimmed(), text(a, 1).trimmed()});
        });

    // List: (RevenueID or '' for every department, hospital number) -> the patient's stored
    // results, newest first: 1 Request No., 2 Exam, 3 Radiologist, 4 Result Date, 5 Status,
    // 6 Hosp. No., 7 ID No., 8 Exam Code, 9 RadCode, 10 Section, 11 Verifier, 12 Ref. No.,
    // 13 File No., 14 Exam Date, 15 Transcribed By, 16 Edits, 17 Verify Date, 18 the result's
    // key. Text: (RevenueID or '', hospital number, 'N', the key) -> Interpretation.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_ListPreviousResults"), {2, 4},
              [](db::Connection& c, const QVariantList& a) {
                  const QString revenue = text(a, 0).trimmed();
                  const QString hospNum = text(a, 1).trimmed();
                  if (a.size() == 4) {
                      if (text(a, 2) != QLatin1String("N"))
                          unknownMode(QStringLiteral("spRadio_ListPreviousResults"), text(a, 2));
                      bool number = false;
                      const qint64 key = text(a, 3).trimmed().toLongLong(&number);
                      if (!number)
                          return db::Recordset({QStringLiteral("Interpretation")});
                      return c
                          .cached(DB_HERE,
                                  "SELECT Interpretation FROM DEDUVUROZ..tbDeduvurozResults "
                                  "WHERE ResultID = ?1 AND HospNum = ?2 "
                                  "AND (?3 = '' OR RevenueID = ?3)")
                          .bindAll({key, hospNum, revenue})
                          .query();
                  }
                  return c
                      .cached(DB_HERE,
                              "SELECT r.RequestNum AS [Request No.], q.Description AS Exam, "
                              "NULLIF(TRIM(COALESCE(d.FirstName, '') || ' ' || "
                              "COALESCE(d.LastName, '')), '') AS Radiologist, "
                              "r.ResultDate AS [Result Date], "
                              "CASE WHEN COALESCE(r.VerifyByID, '') = '' THEN 'Draft' "
                              "ELSE 'Verified' END AS Status, "
                              "r.HospNum AS [Hosp. No.], r.Idnum AS [ID No.], "
                              "r.ItemCode AS [Exam Code], r.RadCode, r.RevenueID AS Section, "
                              "r.VerifyByID AS Verifier, q.RefNum AS [Ref. No.], "
                              "r.FileNum AS [File No.], r.ExamDate AS [Exam Date], "
                              "r.TranscribedbyID AS [Transcribed By], "
                              "COALESCE(r.EditCount, 0) AS Edits, r.verifydate AS [Verify Date], "
                              "r.ResultID AS ResultKey "
                              "FROM DEDUVUROZ..tbDeduvurozResults r "
                              "LEFT JOIN DEDUVUROZ..tbDeduvurozRequests q ON q.LineID = "
                              "(SELECT MIN(l.LineID) FROM DEDUVUROZ..tbDeduvurozRequests l "
                              "WHERE l.RequestNum = r.RequestNum AND l.RevenueID = r.RevenueID "
                              "AND l.ItemID = r.ItemCode) "
                              "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = r.RadCode "
                              "WHERE r.HospNum = ?1 AND (?2 = '' OR r.RevenueID = ?2) "
                              "ORDER BY r.ResultDate DESC, r.ResultID DESC")
                      .bindAll({hospNum, revenue})
                      .query();
              });

    // (hospital number, RevenueID, radiologist code or '') -> the patient's results in the
    // department (only the radiologist's when one is given), newest first: 1 Request No.,
    // 2 Result Date, 3 Verify Date, 4 Exam, 5 Exam Code, 6 Status, 7 Radiologist, 8 Room,
    // 9 Requesting Doctor, 10 Co-Reader, 11 Edits (the count the rows are coloured by),
    // 12 Technologist, 13 Transcribed By.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_ResultFile"), {3},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(
                          DB_HERE,
                          "SELECT r.RequestNum AS [Request No.], r.ResultDate AS [Result Date], "
                          "r.verifydate AS [Verify Date], q.Description AS Exam, "
                          "r.ItemCode AS [Exam Code], "
                          "CASE WHEN COALESCE(r.VerifyByID, '') = '' THEN 'Draft' "
                          "ELSE 'Verified' END AS Status, "
                          "NULLIF(TRIM(COALESCE(d.FirstName, '') || ' ' || "
                          "COALESCE(d.LastName, '')), '') AS Radiologist, "
                          "q.RoomID AS Room, "
                          "NULLIF(TRIM(COALESCE(rq.FirstName, '') || ' ' || "
                          "COALESCE(rq.LastName, '')), '') AS [Requesting Doctor], "
                          "NULLIF(TRIM(COALESCE(co.FirstName, '') || ' ' || "
                          "COALESCE(co.LastName, '')), '') AS [Co-Reader], "
                          "COALESCE(r.EditCount, 0) AS Edits, r.RadTech AS Technologist, "
                          "r.TranscribedbyID AS [Transcribed By] "
                          "FROM DEDUVUROZ..tbDeduvurozResults r "
                          "LEFT JOIN DEDUVUROZ..tbDeduvurozRequests q ON q.LineID = "
                          "(SELECT MIN(l.LineID) FROM DEDUVUROZ..tbDeduvurozRequests l "
                          "WHERE l.RequestNum = r.RequestNum AND l.RevenueID = r.RevenueID "
                          "AND l.ItemID = r.ItemCode) "
                          "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = r.RadCode "
                          "LEFT JOIN BUILD_FILE..tbCoDoctor co ON co.DoctorID = r.RadCode2 "
                          "LEFT JOIN BUILD_FILE..tbCoDoctor rq "
                          "ON rq.DoctorID = q.RequestDoctorCode "
                          "WHERE r.HospNum = ?1 AND r.RevenueID = ?2 "
                          "AND (?3 = '' OR r.RadCode = ?3) "
                          "ORDER BY r.ResultDate DESC, r.ResultID DESC")
                      .bindAll({text(a, 0).trimmed(), text(a, 1).trimmed(), text(a, 2).trimmed()})
                      .query();
              });

    // (request number, RevenueID, hospital number, employee, reason): takes back the patient's
    // result of the request so that a new one can be entered. The result row is kept, with who
    // cancelled it and why, in tbRadioCancelledResults; the request lines go back to pending.
    // A request of that department and patient without a result is refused.
    add(conn, Database::Deduvuroz, QStringLiteral("Radio_DeleteWrongResult"), {5},
        [](db::Connection& c, const QVariantList& a) {
            const QVariantList key{text(a, 0).trimmed(), text(a, 1).trimmed(),
                                   text(a, 2).trimmed()};
            db::Recordset found = c.query(QStringLiteral("SELECT ResultID FROM "
                                                         "DEDUVUROZ..tbDeduvurozResults WHERE "
                                                         "RequestNum = ? AND RevenueID = ? "
                                                         "AND HospNum = ?"),
                                          key);
            if (found.Eof())
                throw platform::Error(
                    platform::errnum::InvalidProcedureCall,
                    QStringLiteral("Request %1 of hospital number %2 has no result in "
                                   "department %3.")
                        .arg(key[0].toString(), key[2].toString(), key[1].toString()),
                    QStringLiteral("Radio_DeleteWrongResult"));
            const QVariant result = found.value(0);
            c.execute(
                QStringLiteral("INSERT INTO DEDUVUROZ..tbRadioCancelledResults (RequestNum, "
                               "RevenueID, HospNum, Idnum, ItemCode, Interpretation, PlainText, "
                               "interpretationcode, EditCount, ResultDate, ExamDate, verifydate, "
                               "VerifyByID, RadCode, RadCode2, TranscribedbyID, isReleased, "
                               "CancelledBy, CancelReason, CancelDate) "
                               "SELECT RequestNum, RevenueID, HospNum, Idnum, ItemCode, "
                               "Interpretation, PlainText, interpretationcode, EditCount, "
                               "ResultDate, ExamDate, verifydate, VerifyByID, RadCode, RadCode2, "
                               "TranscribedbyID, isReleased, ?, ?, ? "
                               "FROM DEDUVUROZ..tbDeduvurozResults WHERE ResultID = ?"),
                {text(a, 3).trimmed(), text(a, 4), c.serverNow(), result});
            c.execute(
                QStringLiteral("DELETE FROM DEDUVUROZ..tbDeduvurozResults WHERE ResultID = ?"),
                {result});
            c.execute(QStringLiteral("UPDATE DEDUVUROZ..tbDeduvurozRequests SET Status = 'X', "
                                     "swfin = CASE WHEN swfin = 'Y' THEN 'X' ELSE swfin END, "
                                     "ResultDate = NULL, VerifyDate = NULL, verifiedby = NULL, "
                                     "editedby = NULL, transcribedby = NULL, isReleased = NULL, "
                                     "isResultOngoing = NULL, RadCode = NULL, "
                                     "CoRadiologist1 = NULL, CoRadiologist2 = NULL, "
                                     "resident = NULL "
                                     "WHERE RequestNum = ? AND RevenueID = ? AND HospNum = ?"),
                      key);
            return db::Recordset();
        });
}

} // namespace hospital::standin
