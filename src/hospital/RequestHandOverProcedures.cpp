// Requests handed to the counter's request windows: a patient's pending ward requests and
// scheduled exams, read in the order of the windows' exam grid, and the revocation of a ward
// request line from a request window.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

namespace hospital::standin {
namespace {

// The request windows' exam grid has 42 columns after its fixed one; a handed-over request's
// rows come in that order, then the request's named values. `values` gives the columns that
// carry something (by grid column), every other one is empty.
QString gridSelect(const QList<std::pair<int, QString>>& values)
{
    static const QHash<int, QString> names{
        {1, QStringLiteral("Department")},   {2, QStringLiteral("Code")},
        {3, QStringLiteral("Exam")},         {4, QStringLiteral("Price")},
        {5, QStringLiteral("Quantity")},     {6, QStringLiteral("Amount")},
        {7, QStringLiteral("Classifiction")}};
    QStringList columns;
    for (int col = 1; col <= 42; ++col) {
        QString expression = QStringLiteral("''");
        for (const auto& [c, e] : values) {
            if (c == col)
                expression = e;
        }
        columns << expression + QStringLiteral(" AS ") +
                       names.value(col, QStringLiteral("Col%1").arg(col));
    }
    return columns.join(QStringLiteral(", "));
}

} // namespace

void registerRequestHandOverProcedures(db::Connection& conn)
{
    // (visit or admission, '0', department, item or '') -> the patient's waiting ward request
    // lines (a printed form still waits)
    // of the department (only the item's when one is given), in the columns of the exam grid of
    // the patient's request window, then RequestNum, DoctorID, DoctorName, isportable, Stat and
    // reason of the line. An admission's lines (a number ending in a digit) go to the in-patient
    // grid: column 10 the regular price, 11 and 22 to 27 no mark-up yet, 19 "False", 29 the ward
    // request number. A visit's go to the out-patient grid: column 22 the ward request number, 40
    // "Stat" or "Routine".
    addReader(
        conn, Database::Deduvuroz, QStringLiteral("spRadio_NurseRequestByIdNum_AllSecs"), {4},
        [](db::Connection& c, const QVariantList& a) {
            const QString idNum = text(a, 0).trimmed();
            const QString price = QStringLiteral("CASE WHEN COALESCE(n.Quantity, 0) > 0 THEN "
                                                 "COALESCE(n.Amount, 0) / n.Quantity "
                                                 "ELSE COALESCE(n.Amount, 0) END");
            QList<std::pair<int, QString>> columns{
                {1, QStringLiteral("n.RevenueID")},
                {2, QStringLiteral("n.ItemID")},
                {3, QStringLiteral("COALESCE(l.Description, '')")},
                {4, price},
                {5, QStringLiteral("COALESCE(n.Quantity, 1)")},
                {6, QStringLiteral("COALESCE(n.Amount, 0)")},
                {7, QStringLiteral("COALESCE(l.Classification, 'A')")},
            };
            const bool admission = !idNum.isEmpty() && idNum.back().isDigit();
            if (admission) {
                columns << std::pair{9, QStringLiteral("'N'")} << std::pair{10, price}
                        << std::pair{19, QStringLiteral("'False'")}
                        << std::pair{29, QStringLiteral("n.RequestNum")}
                        << std::pair{40, QStringLiteral("'Routine'")};
                for (int col : {11, 22, 23, 24, 25, 26, 27})
                    columns << std::pair{col, QStringLiteral("'0.00'")};
                for (int col : {34, 36, 37, 39})
                    columns << std::pair{col, QStringLiteral("'0'")};
            } else {
                columns << std::pair{22, QStringLiteral("n.RequestNum")}
                        << std::pair{40, QStringLiteral("CASE WHEN n.Stat = 'Y' THEN 'Stat' "
                                                        "ELSE 'Routine' END")};
            }
            return c
                .cached(DB_HERE,
                        QStringLiteral(
                            "SELECT %1, n.RequestNum AS RequestNum, "
                            "COALESCE(n.RequestDoctorID, '') AS DoctorID, "
                            "CASE WHEN d.DoctorID IS NULL THEN '' "
                            "ELSE d.LastName || ', ' || d.FirstName END AS DoctorName, "
                            "COALESCE(n.isPortable, 0) AS isportable, "
                            "COALESCE(n.Stat, '') AS Stat, COALESCE(n.Reason, '') AS reason "
                            "FROM STATION..tbNurseCommunicationFile n "
                            "LEFT JOIN DEDUVUROZ..tbBillExamListing l "
                            "ON l.RevenueID = n.RevenueID AND l.ItemID = n.ItemID "
                            "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = n.RequestDoctorID "
                            "WHERE n.IDNum = ?1 AND n.RevenueID = ?2 "
                            "AND COALESCE(n.RecordStatus, '') IN ('', 'P') "
                            "AND (?3 = '' OR n.ItemID = ?3) "
                            "ORDER BY n.RequestDate, n.RequestNum, n.ItemID")
                            .arg(gridSelect(columns)))
                .bind(1, idNum)
                .bind(2, text(a, 2).trimmed())
                .bind(3, text(a, 3).trimmed())
                .query();
        });

    // (visit, '0', department[, booking number]) -> the visit's open schedule entries of the
    // department (only the numbered one when a number is given), in the exam grid's columns at
    // the listed rate, then RequestNum (the schedule's reference, else its number), DoctorID,
    // DoctorName and isportable.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_SchedRequestByIdNum_AllSecs"),
              {3, 4}, [](db::Connection& c, const QVariantList& a) {
                  const QString rate = QStringLiteral("COALESCE(l.RateA, 0)");
                  const QString booking = QStringLiteral("CAST(s.sequencenum AS TEXT)");
                  QList<std::pair<int, QString>> columns{
                      {1, QStringLiteral("s.revenueid")},
                      {2, QStringLiteral("s.ItemID")},
                      {3, QStringLiteral("COALESCE(l.Description, '')")},
                      {4, rate},
                      {5, QStringLiteral("1")},
                      {6, rate},
                      {7, QStringLiteral("COALESCE(l.Classification, 'A')")},
                      {40, QStringLiteral("'Routine'")},
                  };
                  // The booking's number goes where each window keeps a handed-over line's.
                  const QString idNum = text(a, 0).trimmed();
                  if (!idNum.isEmpty() && idNum.back().isDigit()) {
                      columns << std::pair{9, QStringLiteral("'N'")} << std::pair{10, rate}
                              << std::pair{19, QStringLiteral("'False'")} << std::pair{29, booking};
                      for (int col : {11, 22, 23, 24, 25, 26, 27})
                          columns << std::pair{col, QStringLiteral("'0.00'")};
                      for (int col : {34, 36, 37, 39})
                          columns << std::pair{col, QStringLiteral("'0'")};
                  } else {
                      columns << std::pair{22, booking};
                  }
                  const QString select = gridSelect(columns);
                  return c
                      .cached(DB_HERE,
                              QStringLiteral(
                                  "SELECT %1, COALESCE(NULLIF(s.RefNum, ''), "
                                  "CAST(s.sequencenum AS TEXT)) AS RequestNum, "
                                  "COALESCE(s.DoctorID, '') AS DoctorID, "
                                  "CASE WHEN d.DoctorID IS NULL THEN '' "
                                  "ELSE d.LastName || ', ' || d.FirstName END AS DoctorName, "
                                  "0 AS isportable FROM DEDUVUROZ..tbRadioSchedule s "
                                  "LEFT JOIN DEDUVUROZ..tbBillExamListing l "
                                  "ON l.RevenueID = s.revenueid AND l.ItemID = s.ItemID "
                                  "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = s.DoctorID "
                                  "WHERE s.IDNum = :visit AND s.revenueid = :dept "
                                  "AND COALESCE(s.status, '') NOT IN ('C', 'X') "
                                  "AND (:booking = '' OR CAST(s.sequencenum AS TEXT) = :booking) "
                                  "ORDER BY s.ScheduleDate, s.sequencenum")
                                  .arg(select))
                      .bind(u"visit", text(a, 0).trimmed())
                      .bind(u"dept", text(a, 2).trimmed())
                      .bind(u"booking", text(a, 3).trimmed())
                      .query();
              });

    // (department, item, visit or admission): the patient's open ward request lines of the item
    // are revoked, in the communication file and the ward log book.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_RevokedStatusNurse"), {3},
        [](db::Connection& c, const QVariantList& a) {
            const QString revenueId = text(a, 0).trimmed();
            const QString itemId = text(a, 1).trimmed();
            const QString idNum = text(a, 2).trimmed();
            c.cached(DB_HERE, "UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'R', "
                              "ProcessDate = ? WHERE RevenueID = ? AND ItemID = ? AND IDNum = ? "
                              "AND COALESCE(RecordStatus, '') IN ('', 'P')")
                .bind(1, c.serverNow())
                .bind(2, revenueId)
                .bind(3, itemId)
                .bind(4, idNum)
                .execute();
            c.cached(DB_HERE, "UPDATE STATION..tbNurseLogBook SET RecordStatus = 'R' "
                              "WHERE Revenueid = ? AND ItemID = ? AND IDNum = ? "
                              "AND COALESCE(RecordStatus, '') IN ('', 'P')")
                .bind(1, revenueId)
                .bind(2, itemId)
                .bind(3, idNum)
                .execute();
            return db::Recordset();
        });
}

} // namespace hospital::standin
