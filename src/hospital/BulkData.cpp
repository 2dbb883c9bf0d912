/*
 * Fills a database with synthetic imaging-department data. First comes a patient master; then each
 * request gets an out-patient visit, a request line, a result when it has one, a cashier charge
 * and, for some requests, a radiologist's fee line, fee charge and payment. A generator seeded
 * from the options makes every choice, so the same seed and server date give the same draws. Rows
 * are gathered in batches of 50000, and each batch is written in its own immediate transaction,
 * with progress reported after it. Indexes and statistics come only after all rows are in.
 * createBulkData runs the whole load in long-statement mode.
 */
#include "BulkData.h"

#include "Schema.h"

#include <db/Connection.h>
#include <db/LongStatements.h>
#include <db/Transaction.h>

#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <random>

namespace hospital {
namespace {

// One department's share of requests: its revenue code, the suffix on its charge-slip numbers, its
// weight, and three exams with rates that the same index picks together.
struct Share {
    const char* revenueId;
    const char* suffix;
    // The weights of the table add up to 100, which keeps the weighted pick in loadBulkData inside
    // the table for any draw from 0 to 99.
    int weight; // of 100
    // Repeating an exam raises its odds; for example, US001 is drawn two times in three within its
    // department.
    const char* exams[3];
    double rates[3];
};

// The demo departments and exams, weighted like a busy imaging service.
const Share kShares[] = {
    {"XR", "X", 50, {"XR001", "XR002", "XR003"}, {350, 500, 450}},
    {"US", "U", 20, {"US001", "US002", "US001"}, {1500, 900, 1500}},
    {"CT", "S", 12, {"CT001", "CT002", "CT001"}, {3500, 6500, 3500}},
    {"RI", "N", 5, {"MR001", "MR001", "MR001"}, {9000, 9000, 9000}},
    {"MM", "M", 5, {"MM001", "MM001", "MM001"}, {2000, 2000, 2000}},
    {"WH", "W", 5, {"OB001", "OB002", "OB001"}, {1000, 1200, 1000}},
    {"NU", "K", 2, {"NU001", "NU001", "NU001"}, {4000, 4000, 4000}},
    {"P4", "P", 1, {"PT001", "PT001", "PT001"}, {45000, 45000, 45000}},
};

// Eighteen names, matching pick(18) in loadBulkData; middle names are drawn from this list too.
const char* const kLastNames[] = {"Santos",  "Reyes",      "Cruz",    "Bautista", "Garcia",
                                  "Mendoza", "Torres",     "Navarro", "Ramos",    "Aquino",
                                  "Castro",  "Villanueva", "Lim",     "Tan",      "Gonzales",
                                  "Flores",  "Rivera",     "Domingo"};
// Fourteen names, matching pick(14); adding a name means changing that count as well.
const char* const kFirstNames[] = {"Juan",  "Maria",  "Jose", "Ana",  "Pedro",  "Elena", "Carlos",
                                   "Grace", "Miguel", "Rosa", "Luis", "Carmen", "Ramon", "Liza"};

// The number of rows per write for both patients and requests; each batch is one transaction.
constexpr int kBatch = 50000;

QString hospNum(int n)
{
    // Example: patient 42 becomes "B0000042", zero-padded to seven digits.
    return QStringLiteral("B%1").arg(n, 7, 10, QLatin1Char('0'));
}

// A patient of the master, as each of his request lines carries him.
struct Patient {
    QString last, first, middle, sex;
    QDateTime birth;
};

void loadBulkData(db::Connection& conn, const BulkOptions& options,
                  const std::function<void(long long)>& progress)
{
    // Loading on SQLite: no waiting for the disk after each batch (a bulk database that a crash
    // cut short is simply made again).
    if (conn.kind() == db::BackendKind::Sqlite)
        conn.executeScript(QStringLiteral("PRAGMA synchronous = OFF"));
    // Seeded from the options so that a run can be repeated.
    std::mt19937 random(options.seed);
    // An index from 0 to n-1 from the shared generator; the order of calls fixes every later
    // value.
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    // Every date is counted back from the server's date.
    const QDate today = conn.serverDate();

    // About thirteen requests per patient, as in a department with many returning patients.
    const long long total = std::llround(options.years * options.requestsPerYear);
    // Example: 10 years at 26000 a year gives 260000 requests, and 260000 / 13 gives 20000
    // patients, which is then held between 1000 and options.patients.
    const int patients = int(std::clamp<long long>(total / 13, 1000, options.patients));

    // The patients' master rows; each request line carries its patient's names, birth date and
    // sex from here, as a request saved at the counter copies them from the master.
    const QStringList patientColumns = {"HospNum",   "LastName", "FirstName", "MiddleName",
                                        "BirthDate", "Age",      "Sex",       "CivilStatus"};
    std::vector<Patient> people;
    people.reserve(std::size_t(patients));
    // Patients are numbered from 1, and each pass covers up to kBatch of them.
    for (int first = 1; first <= patients; first += kBatch) {
        QList<QVariantList> rows;
        for (int n = first; n < first + kBatch && n <= patients; ++n) {
            // Born between 365 and 365 + 32849 days before today, so every patient is at least one
            // year old.
            const QDate birth = today.addDays(-(365 + pick(365 * 90)));
            // A braced list evaluates in order, so the draws go last name, first name, middle
            // name, sex; reordering them changes every later row for the same seed.
            Patient p{QString::fromLatin1(kLastNames[pick(18)]),
                      QString::fromLatin1(kFirstNames[pick(14)]),
                      QString::fromLatin1(kLastNames[pick(18)]),
                      pick(2) ? QStringLiteral("M") : QStringLiteral("F"),
                      QDateTime(birth, QTime(0, 0))};
            // The age is whole years as days divided by 365; the last column is a number from 0 to
            // 5, stored as text.
            rows << QVariantList{hospNum(n), p.last,
                                 p.first,    p.middle,
                                 p.birth,    QString::number(birth.daysTo(today) / 365),
                                 p.sex,      QString::number(pick(6))};
            // Kept in memory so that request lines can copy this patient's details at index who -
            // 1.
            people.push_back(std::move(p));
        }
        db::withImmediateTransaction(
            conn, [&] { conn.insertRows("PATIENT_DATA..tbmaster", patientColumns, rows); });
    }

    // An exam's line carries its name from the exam master, as a request saved at the counter.
    QHash<QString, QString> examNames;
    // The key joins revenue and item with a bar; an exam missing from the listing gets an empty
    // description from value().
    for (db::Recordset rs = conn.query(QStringLiteral(
             "SELECT RevenueID, ItemID, Description FROM DEDUVUROZ..tbBillExamListing"));
         !rs.Eof(); rs.MoveNext())
        examNames.insert(rs.text(0) + QLatin1Char('|') + rs.text(1), rs.text(2));

    // Each request line is written with its constant columns: the room, the requesting doctor,
    // the quantity, the clerk and the stat and supply marks.
    const QStringList lineColumns = {"RequestNum", "RevenueID",
                                     "ItemID",     "Description",
                                     "RefNum",     "TransDate",
                                     "IdNum",      "HospNum",
                                     "LastName",   "FirstName",
                                     "MiddleName", "Birthdate",
                                     "Sex",        "Amount",
                                     "Status",     "swfin",
                                     "ResultDate", "VerifyDate",
                                     "isReleased", "RadCode",
                                     "RoomID",     "RequestDoctorCode",
                                     "Quantity",   "EnteredBy",
                                     "isStat",     "issupply"};
    // Each request is of an out-patient visit of its own, registered shortly before it; the
    // visits of the last two days are still open.
    const QStringList visitColumns = {"IDNum",   "HospNum",   "DoctorID1",   "Velqora",   "AdmDate",
                                      "DcrDate", "OPDStatus", "BillingDate", "AccountNum"};
    const QStringList resultColumns = {"RequestNum", "RevenueID",       "HospNum",    "Idnum",
                                       "ItemCode",   "Interpretation",  "ResultDate", "ExamDate",
                                       "verifydate", "VerifyByID",      "isReleased", "EditCount",
                                       "RadTech",    "TranscribedbyID", "RadCode"};
    const QStringList chargeColumns = {
        "refnum", "Name",         "HospNum",   "IDNum",    "ItemID",   "RevenueID", "DepartmentID",
        "Amount", "RecordStatus", "TransDate", "ORNumber", "Quantity", "UserID"};

    // Every fourth exam that stands carries a radiologist's fee: a line of its own right after
    // the exam, charged on the MD revenue; every other fee is paid by a manual bill.
    const QStringList feeChargeColumns = {"IDNum",  "RefNum",    "HospNum",  "RevenueID", "ItemID",
                                          "Amount", "TransDate", "Quantity", "UserID"};
    const QStringList feePaymentColumns = {"IDNum",       "RefNum",    "DoctorCode",
                                           "ORNum",       "Amount",    "TransDate",
                                           "DateSettled", "EncoderID", "SequenceNum"};

    // At least one day, so that every request falls on today or earlier.
    const long long days = std::max<long long>(1, std::llround(options.years * 365));
    // A null QVariant, written wherever a column stays empty.
    const QVariant null;
    long long written = 0;
    // The charge-slip counter. It numbers the reference, the receipt and the fee payment of each
    // request.
    long long slip = 0;
    while (written < total) {
        QList<QVariantList> visits, lines, results, charges, feeCharges, feePayments;
        {
            for (int n = 0; n < kBatch && written < total; ++n, ++written) {
                // Requests run from the oldest day up to today, evenly spread.
                const long long dayIndex = written * days / total;
                const QDate day = today.addDays(-(days - 1 - dayIndex));
                // Hours 7 to 19, any minute.
                const QDateTime trans(day, QTime(7 + pick(13), pick(60)));
                int w = pick(100);
                const Share* s = kShares;
                // Subtracts weights until the draw fits. Example: w = 75 passes XR leaving 25,
                // passes US leaving 5, and stops at CT.
                while (w >= s->weight) {
                    w -= s->weight;
                    ++s;
                }
                const int exam = pick(3);
                // Patients are drawn with repeats, which gives each one several requests.
                const int who = 1 + pick(patients);
                const QString hosp = hospNum(who);
                // Numbers come from the 1-based position; the first request gets "OP000000001B"
                // and "000000001".
                const QString idNum =
                    QStringLiteral("OP%1B").arg(written + 1, 9, 10, QLatin1Char('0'));
                const QString requestNum =
                    QStringLiteral("%1").arg(written + 1, 9, 10, QLatin1Char('0'));
                // The slip number followed by the department's suffix, e.g. "C1X" for the first
                // slip if it falls in XR.
                const QString refNum =
                    QStringLiteral("C%1%2").arg(++slip).arg(QLatin1String(s->suffix));
                const Patient& person = people[std::size_t(who - 1)];
                // Older requests are mostly verified and released; the last two days still
                // hold pending and draft ones; a few are cancelled.
                const bool recent = day.daysTo(today) < 2;
                // One roll sets both marks. Below 3 is cancelled. For recent days, 3 to 49 is X,
                // 50 to 74 is Y and the rest V; for older days, 3 and 4 are Y and the rest V.
                const int roll = pick(100);
                const bool cancelled = roll < 3;
                const char* status = cancelled ? "X"
                                     : recent  ? (roll < 50   ? "X"
                                                  : roll < 75 ? "Y"
                                                              : "V")
                                               : (roll < 5 ? "Y" : "V");
                // Only X lacks a result, and only V counts as verified, so a recent X that is not
                // cancelled still has no result row.
                const bool resulted = *status != 'X';
                const bool verified = *status == 'V';
                // The result comes one to three hours after the request, and verification half an
                // hour after that.
                const QDateTime resultDate = trans.addSecs(3600 + pick(7200));
                const QDateTime verifyDate = resultDate.addSecs(1800);
                // Released only when verified and more than a day old; otherwise the column holds
                // empty text.
                const char* released = verified && !recent ? "1" : "";
                // Closed visits are discharged and billed three hours after the request; recent
                // ones stay open with those dates null.
                const QDateTime discharged = trans.addSecs(3 * 3600);
                // Registered half an hour before the request; the hospital number also serves as
                // the account number.
                visits << QVariantList{idNum,
                                       hosp,
                                       QStringLiteral("D003"),
                                       0,
                                       trans.addSecs(-1800),
                                       recent ? null : QVariant(discharged),
                                       recent ? QStringLiteral("A") : QStringLiteral("I"),
                                       recent ? null : QVariant(discharged),
                                       hosp};
                // Values follow lineColumns in order; only a cancelled request carries C in swfin.
                lines << QVariantList{requestNum,
                                      QString::fromLatin1(s->revenueId),
                                      QString::fromLatin1(s->exams[exam]),
                                      examNames.value(QLatin1String(s->revenueId) +
                                                      QLatin1Char('|') +
                                                      QLatin1String(s->exams[exam])),
                                      refNum,
                                      trans,
                                      idNum,
                                      hosp,
                                      person.last,
                                      person.first,
                                      person.middle,
                                      person.birth,
                                      person.sex,
                                      s->rates[exam],
                                      QString::fromLatin1(status),
                                      cancelled ? QVariant(QStringLiteral("C")) : null,
                                      resulted ? QVariant(resultDate) : null,
                                      verified ? QVariant(verifyDate) : null,
                                      QString::fromLatin1(released),
                                      resulted ? QVariant(QStringLiteral("D001")) : null,
                                      QStringLiteral("OPD"),
                                      QStringLiteral("D003"),
                                      1,
                                      QStringLiteral("CLK001"),
                                      QStringLiteral("0"),
                                      QStringLiteral("0")};
                // Only requests with a result get a result row, verified or not.
                if (resulted)
                    results << QVariantList{requestNum,
                                            QString::fromLatin1(s->revenueId),
                                            hosp,
                                            idNum,
                                            QString::fromLatin1(s->exams[exam]),
                                            QStringLiteral("{\\rtf1\\ansi Normal study.\\par}"),
                                            resultDate,
                                            trans,
                                            verified ? QVariant(verifyDate) : null,
                                            verified ? QVariant(QStringLiteral("D001")) : null,
                                            QString::fromLatin1(released),
                                            0,
                                            QStringLiteral("TEC001"),
                                            QStringLiteral("RES001"),
                                            QStringLiteral("D001")};
                // Fees go on positions 0, 4, 8 and so on unless the request is cancelled.
                // Positions 0, 8, 16 and so on use D001 and also get a manual payment; the others
                // use D003 and get none.
                if (written % 4 == 0 && !cancelled) {
                    const QString doctor =
                        written % 8 == 0 ? QStringLiteral("D001") : QStringLiteral("D003");
                    const QDateTime feeTime = trans.addSecs(60);
                    // The fee's line reuses the request number with F appended and the same slip
                    // and patient, with the doctor as item, no description, status X and no
                    // result.
                    lines << QVariantList{requestNum + QStringLiteral("F"),
                                          QString::fromLatin1(s->revenueId),
                                          doctor,
                                          null,
                                          refNum,
                                          feeTime,
                                          idNum,
                                          hosp,
                                          person.last,
                                          person.first,
                                          person.middle,
                                          person.birth,
                                          person.sex,
                                          500,
                                          QStringLiteral("X"),
                                          QStringLiteral("X"),
                                          null,
                                          null,
                                          QString(),
                                          null,
                                          QStringLiteral("OPD"),
                                          QStringLiteral("D003"),
                                          1,
                                          QStringLiteral("CLK001"),
                                          QStringLiteral("0"),
                                          QStringLiteral("0")};
                    // The same fee charged on the MD revenue, with the doctor's code as the item.
                    feeCharges << QVariantList{
                        idNum, refNum,  hosp, QStringLiteral("MD"),    doctor,
                        500,   feeTime, 1,    QStringLiteral("CLK001")};
                    // "PF" plus the slip number serves as both reference and receipt number,
                    // settled one day after the fee.
                    if (written % 8 == 0)
                        feePayments << QVariantList{idNum,
                                                    QStringLiteral("PF%1").arg(slip),
                                                    doctor,
                                                    QStringLiteral("PF%1").arg(slip),
                                                    500,
                                                    feeTime,
                                                    feeTime.addDays(1),
                                                    QStringLiteral("CLK001"),
                                                    QString::number(written + 1)};
                }
                // Every request gets a charge; a cancelled one is marked C and has no receipt
                // number.
                charges << QVariantList{refNum,
                                        person.last + QStringLiteral(", ") + person.first,
                                        hosp,
                                        idNum,
                                        QString::fromLatin1(s->exams[exam]),
                                        QString::fromLatin1(s->revenueId),
                                        QString::fromLatin1(s->revenueId),
                                        s->rates[exam],
                                        cancelled ? QStringLiteral("C") : QStringLiteral("1"),
                                        trans,
                                        cancelled ? null
                                                  : QVariant(QStringLiteral("OR%1").arg(slip)),
                                        1,
                                        QStringLiteral("CLK001")};
            }
        }
        // All six tables of a batch go into one transaction, so a batch is either fully present or
        // absent.
        db::withImmediateTransaction(conn, [&] {
            conn.insertRows("PATIENT_DATA..tbOutPatient", visitColumns, visits);
            conn.insertRows("DEDUVUROZ..tbDeduvurozRequests", lineColumns, lines);
            conn.insertRows("DEDUVUROZ..tbDeduvurozResults", resultColumns, results);
            conn.insertRows("BILLING..tbCashAssessment", chargeColumns, charges);
            conn.insertRows("BILLING..tbBillOPDailyOut", feeChargeColumns, feeCharges);
            conn.insertRows("DEDUVUROZ..tbRadManualBill", feePaymentColumns, feePayments);
        });
        // progress may be empty; when set, it receives the running total after each committed
        // batch.
        if (progress)
            progress(written);
    }
    if (conn.kind() == db::BackendKind::Postgres) {
        // The server sorts each index's keys in memory when it may use this much, and builds
        // several indexes at once on the caller's other sessions.
        for (db::Connection* c : options.indexSessions) {
            // Each extra session is given the larger sort memory before createIndexes builds on
            // it.
            db::withLongStatements(*c, [c] {
                c->executeScript(QStringLiteral("SET maintenance_work_mem = '256MB'"));
            });
        }
        conn.executeScript(QStringLiteral("SET maintenance_work_mem = '256MB'"));
        createIndexes(conn, options.indexSessions);
    } else {
        createIndexes(conn);
    }
    // Gathers statistics over the new tables and indexes for the query planner.
    conn.executeScript(QStringLiteral("ANALYZE"));
    // Turns SQLite's disk waits back on now that the load is done.
    if (conn.kind() == db::BackendKind::Sqlite)
        conn.executeScript(QStringLiteral("PRAGMA synchronous = NORMAL"));
}

} // namespace

// Both the loading and the index building run inside this one long-statement scope.
void createBulkData(db::Connection& conn, const BulkOptions& options,
                    const std::function<void(long long)>& progress)
{
    // A batch of rows, an index over years of them and ANALYZE each run longer than a
    // workstation's statement may.
    db::withLongStatements(conn, [&] { loadBulkData(conn, options, progress); });
}

} // namespace hospital
