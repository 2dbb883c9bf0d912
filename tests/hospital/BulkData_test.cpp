#include <support/hospital/HospitalBackendTest.h>

#include <hospital/BulkData.h>

#include <db/Connection.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// The request lines that do not carry their patient's names as the patient master holds them
// (a walk-in's as the walk-in list does), or whose visit is none of the patient's: neither an
// out-patient visit nor an admission of his. The worklist lists a request by the names it
// carries; "Select" opens the result window of the master's patient through the request's
// visit. One line each: "request, department, hospital number, visit: last, first middle".
std::string requestsNotOfTheirPatient(db::Connection& conn)
{
    QStringList found;
    for (db::Recordset rs = conn.query(
             "SELECT r.RequestNum, r.RevenueID, r.HospNum, r.IdNum, r.LastName, r.FirstName, "
             "r.MiddleName FROM DEDUVUROZ..tbDeduvurozRequests r "
             "LEFT JOIN PATIENT_DATA..tbmaster m ON m.HospNum = r.HospNum "
             "LEFT JOIN PATIENT_DATA..tbCashPatient w "
             "ON w.Hospnum = r.HospNum AND m.HospNum IS NULL "
             "WHERE COALESCE(r.LastName, '') <> COALESCE(m.LastName, w.LastName, '') "
             "OR COALESCE(r.FirstName, '') <> COALESCE(m.FirstName, w.FirstName, '') "
             "OR COALESCE(r.MiddleName, '') <> COALESCE(m.MiddleName, w.MiddleName, '') "
             "OR (NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbOutPatient o "
             "WHERE o.IDNum = r.IdNum AND o.HospNum = r.HospNum) "
             "AND NOT EXISTS (SELECT 1 FROM PATIENT_DATA..tbPatient p "
             "WHERE p.IDNum = r.IdNum AND p.HospNum = r.HospNum)) "
             "ORDER BY r.RequestNum LIMIT 10");
         !rs.Eof(); rs.MoveNext()) {
        found << QStringLiteral("%1, %2, %3, %4: %5, %6 %7")
                     .arg(rs.text(0), rs.text(1), rs.text(2), rs.text(3), rs.text(4), rs.text(5),
                          rs.text(6));
    }
    return found.join(QLatin1Char('\n')).toStdString();
}

class BulkData : public hospital::tests::HospitalBackendTest {};

// On the demo data and on a bulk department's days added to it, every request names the
// patient the master holds under its hospital number and points at one of his visits, and
// carries its exam's name.
TEST_P(BulkData, EveryRequestNamesItsPatientAndPointsAtOneOfHisVisits)
{
    EXPECT_EQ(requestsNotOfTheirPatient(conn), "") << "the demo data";
    hospital::BulkOptions options;
    options.years = 0.01;
    hospital::createBulkData(conn, options);
    ASSERT_GT(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozRequests "
                         "WHERE HospNum LIKE 'B%'")
                  .integer(0),
              1500);
    EXPECT_EQ(requestsNotOfTheirPatient(conn), "") << "the bulk data";
    // What the result window shows of them: the exam's name, the patient's age.
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozRequests r "
                         "JOIN DEDUVUROZ..tbBillExamListing e "
                         "ON e.RevenueID = r.RevenueID AND e.ItemID = r.ItemID "
                         "WHERE r.HospNum LIKE 'B%' AND COALESCE(r.Description, '') = ''")
                  .integer(0),
              0);
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM PATIENT_DATA..tbmaster "
                         "WHERE HospNum LIKE 'B%' AND COALESCE(Age, '') = ''")
                  .integer(0),
              0);
}

// What the rows hold does not depend on the backend; on the server the load's index builds and
// statistics alone take seconds (ABulkLoadIsNotCutByTheStatementTimeLimit loads one there).
INSTANTIATE_TEST_SUITE_P(Backends, BulkData, ::testing::Values(db::BackendKind::Sqlite),
                         db::tests::backendName);

} // namespace
