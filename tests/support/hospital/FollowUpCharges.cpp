/*
 * Seeds the demo database with billing history for tests. addLedgerPatient adds one patient's two
 * past admissions, their exam requests, bill lines and a cashier payment, then two more recent
 * charges. addPaidAssessments adds cashier assessments for two other patients. Every date is
 * computed from the server's date, so the rows keep the same age relative to today whenever the
 * tests run.
 */
#include "FollowUpCharges.h"

#include <db/Connection.h>
#include <hospital/DemoData.h>

#include <QDateTime>

namespace hospital::tests {

void addLedgerPatient(db::Connection& conn)
{
    // The server's date, not the client's, so these rows line up with what the program reads as
    // today.
    const QDate today = conn.serverDate();
    // at(2, 9, 30) is two days before the server's today at 09:30; minute defaults to 0.
    const auto at = [&](int daysAgo, int hour, int minute = 0) {
        return QDateTime(today.addDays(-daysAgo), QTime(hour, minute));
    };

    // Juan Dela Cruz's two earlier admissions, discharged.
    const struct {
        const char* idNum;
        // Only the year follows today. The first stay runs March 10 to 14 two years back and the
        // second January 20 to 25 last year, so both end before today whatever the date.
        QDate admitted, discharged;
    } admissions[] = {
        {"2024000342", QDate(today.year() - 2, 3, 10), QDate(today.year() - 2, 3, 14)},
        {"2025000117", QDate(today.year() - 1, 1, 20), QDate(today.year() - 1, 1, 25)},
    };
    // He paid his own account; the sections took his exams on a cash basis, so the counter's
    // patient picker offers these admissions.
    for (const auto& a : admissions) {
        // Both admissions share HospNum, AccountNum and Company H000001, one patient, admitted at
        // 09:00 and discharged at 15:00.
        insertRow(conn, QStringLiteral("PATIENT_DATA..tbPatient"),
                  {{"IDNum", a.idNum},
                   {"HospNum", "H000001"},
                   {"AttendingDR1", "D003"},
                   {"RoomID", "101"},
                   {"AdmDate", QDateTime(a.admitted, QTime(9, 0))},
                   {"DcrDate", QDateTime(a.discharged, QTime(15, 0))},
                   {"AccountNum", "H000001"},
                   {"Company", "H000001"}});
        // Each tbPatient row gets its tbPatient2 row under the same IDNum.
        insertRow(conn, QStringLiteral("PATIENT_DATA..tbPatient2"),
                  {{"IDNum", a.idNum},
                   {"OkeyCT", 0},
                   {"OkeyXRay", 0},
                   {"OkeyUltra", 0},
                   {"OkeyMRI", 0},
                   {"OkeyMM", 0},
                   {"OkeyOB", 0},
                   {"OkeyNU", 0},
                   {"Askcashbasis", 0},
                   {"OkeyPH", 0},
                   {"AdmissionTypeID", "1"}});
    }

    // His charges under each admission, posted to his bill; the exams are also the sections'
    // request lines, done and released long ago. A doctor's fee is on the bill only.
    const struct {
        // An empty requestNum marks a line that goes on the bill only.
        const char *requestNum, *idNum, *revenueId, *itemId, *description, *slip;
        double amount;
        // when falls within the matching admission for the first six charges; the last two are
        // dated by at() from today.
        QDateTime when;
    } charges[] = {
        {"XR900001", "2024000342", "XR", "XR001", "CHEST PA", "C9342X", 350,
         QDateTime(admissions[0].admitted, QTime(10, 15))},
        {"XR900002", "2024000342", "XR", "XR003", "SKULL APL", "C9342X", 450,
         QDateTime(admissions[0].admitted, QTime(10, 15))},
        {"US900001", "2024000342", "US", "US002", "KUB ULTRASOUND", "C9343U", 900,
         QDateTime(admissions[0].admitted.addDays(1), QTime(8, 40))},
        {"", "2024000342", "MD", "D001", "", "C9344X", 300,
         QDateTime(admissions[0].admitted.addDays(1), QTime(16, 0))},
        {"XR900003", "2025000117", "XR", "XR002", "CHEST PA-LATERAL", "C9117X", 500,
         QDateTime(admissions[1].admitted, QTime(11, 5))},
        {"XR900004", "2025000117", "XR", "XR001", "CHEST PA", "C9118X", 350,
         QDateTime(admissions[1].admitted.addDays(3), QTime(9, 20))},
        {"XR900005", "2026000101", "XR", "XR002", "CHEST PA-LATERAL", "C9201X", 500, at(2, 9, 30)},
        {"", "2026000101", "MD", "D003", "", "C9202X", 250, at(2, 17)},
    };
    // The first admission's two X-ray charges, 350 and 450, add up to the 800 paid at the cashier
    // below. That payment is dated on discharge day at 14:00, an hour before discharge.
    for (const auto& c : charges) {
        // Tests the first character, so an empty requestNum skips the request table; the doctor
        // fees D001 and D003 are the two such lines.
        if (*c.requestNum)
            insertRow(conn, QStringLiteral("DEDUVUROZ..tbDeduvurozRequests"),
                      {{"RequestNum", c.requestNum},
                       {"RevenueID", c.revenueId},
                       {"ItemID", c.itemId},
                       {"Description", c.description},
                       {"RefNum", c.slip},
                       {"TransDate", c.when},
                       {"IdNum", c.idNum},
                       {"HospNum", "H000001"},
                       {"LastName", "Dela Cruz"},
                       {"FirstName", "Juan"},
                       {"MiddleName", "Perez"},
                       {"Patient Name", "Dela Cruz, Juan Perez"},
                       {"RoomID", "101"},
                       {"RequestDoctorCode", "D003"},
                       {"Quantity", 1},
                       {"Amount", c.amount},
                       {"Status", "V"},
                       {"swfin", "Y"},
                       {"EnteredBy", demo::ClerkCode},
                       {"isReleased", "1"},
                       {"isStat", "0"},
                       {"issupply", "0"}});
        // Every charge, requests and doctor fees alike, gets a bill line carrying its slip number
        // as RefNum.
        insertRow(conn, QStringLiteral("BILLING..tbBillDailyBill"),
                  {{"IDNum", c.idNum},
                   {"RefNum", c.slip},
                   {"HospNum", "H000001"},
                   {"RevenueID", c.revenueId},
                   {"ItemID", c.itemId},
                   {"Quantity", 1},
                   {"Amount", c.amount},
                   {"TransDate", c.when},
                   {"UserID", demo::ClerkCode}});
    }
    // What he paid at the cashier for his first admission's X-ray exams.
    insertRow(conn, QStringLiteral("BILLING..tbCashAssessment"),
              {{"AssessID", "A-090342"},
               {"refnum", "A-090342"},
               {"Name", "DELA CRUZ, JUAN PEREZ"},
               {"HospNum", "H000001"},
               {"IDNum", "2024000342"},
               {"ItemID", "XR001"},
               {"RevenueID", "XR"},
               {"DepartmentID", "XR"},
               {"Quantity", 1},
               {"Amount", 800},
               {"RecordStatus", "1"},
               {"TransDate", QDateTime(admissions[0].discharged, QTime(14, 0))},
               {"ORNumber", "OR-090342"},
               {"UserID", "CSH001"},
               {"Posted", "1"}});
}

void addPaidAssessments(db::Connection& conn)
{
    // Dates again come from the server, with daysAgo 0 meaning today.
    const QDate today = conn.serverDate();
    const struct {
        const char *refNum, *name, *hospNum, *idNum, *revenueId, *itemId, *status, *orNumber;
        double amount;
        // A-100207's two lines form one assessment today: an X-ray with an OR number and a doctor
        // fee with empty status and OR. A-100150, three days old, has its OR.
        int daysAgo, hour;
    } lines[] = {
        {"A-100207", "LIM, KEVIN SY", "H000003", "OP000201B", "XR", "XR002", "1", "OR-100207", 500,
         0, 10},
        {"A-100207", "LIM, KEVIN SY", "H000003", "OP000201B", "MD", "D001", "", "", 150, 0, 10},
        {"A-100150", "CASTRO, MIGUEL ONG", "H000005", "OP000203B", "XR", "XR003", "1", "OR-100150",
         450, 3, 9},
    };
    // The OR number decides two columns: lines with one go under CSH001 with Posted "1", lines
    // without under the demo clerk with Posted empty. DepartmentID is "XR" on every line, the
    // doctor fee's too.
    for (const auto& l : lines)
        insertRow(conn, QStringLiteral("BILLING..tbCashAssessment"),
                  {{"AssessID", l.refNum},
                   {"refnum", l.refNum},
                   {"Name", l.name},
                   {"HospNum", l.hospNum},
                   {"IDNum", l.idNum},
                   {"ItemID", l.itemId},
                   {"RevenueID", l.revenueId},
                   {"DepartmentID", "XR"},
                   {"Quantity", 1},
                   {"Amount", l.amount},
                   {"RecordStatus", l.status},
                   {"TransDate", QDateTime(today.addDays(-l.daysAgo), QTime(l.hour, 0))},
                   {"ORNumber", l.orNumber},
                   {"UserID", *l.orNumber ? "CSH001" : demo::ClerkCode},
                   {"Posted", *l.orNumber ? "1" : ""}});
}

} // namespace hospital::tests
