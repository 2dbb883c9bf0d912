// What the request status window asks of the server beyond its list: the next case number of a
// department, and the clinical texts of a patient's CT request with his contact number.
#include "RequestStatusProcedures.h"
#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <db/Statement.h>
#include <platform/runtime/Error.h>

#include <algorithm>

namespace hospital::standin {

// The highest case number of digits only (up to 18, leading zeros or not) on a department's
// request lines, in the very expression that indexes them (ixRequestsDeptCaseNum in the schema),
// so it is read from the end of the index however many lines the department holds.
const char* const HighestCaseNumberSql =
    "SELECT MAX(CASE WHEN LENGTH(AccessNum) BETWEEN 1 AND 18 "
    "AND TRIM(AccessNum, '0123456789') = '' THEN CAST(AccessNum AS INTEGER) END) "
    "FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = ?";

namespace {

// The department forms whose request lines keep case numbers.
bool numbersCases(const QString& form)
{
    for (const char* numbered : {"XRAY", "CTSCAN", "ULTRA"}) {
        if (form.trimmed().compare(QLatin1String(numbered), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// The widest stored text of case number `number` in the department: "0041" beside "41" keeps
// the leading zeros of the department's numbering.
int widthOf(db::Connection& c, const QString& revenueId, qlonglong number)
{
    const db::Recordset width =
        c.cached(DB_HERE, "SELECT MAX(LENGTH(AccessNum)) FROM DEDUVUROZ..tbDeduvurozRequests "
                          "WHERE RevenueID = ? AND (CASE WHEN LENGTH(AccessNum) BETWEEN 1 AND 18 "
                          "AND TRIM(AccessNum, '0123456789') = '' "
                          "THEN CAST(AccessNum AS INTEGER) END) = ?")
            .bind(1, revenueId)
            .bind(2, number)
            .query();
    return width.Eof() || width.isNull(0) ? 0 : int(width.integer(0));
}

} // namespace

void registerRequestStatusProcedures(db::Connection& conn)
{
    // (revenue ID, exam code) -> AccessNum: the case number the department would give next.
    // Case numbers are kept by the request tables of the X-ray, CT and ultrasound forms, one
    // series per form: every department of the revenue's form numbers in it. The next number is
    // one above the highest number of digits stored on the series' lines, as wide as that
    // number was written ("0041" gives "0042"), "1" for the first; numbers with other
    // characters are no part of the series. The exam code does not change the series. No row
    // for a department of any other form, or an unknown one: it has no case numbers to give.
    addReader(
        conn, Database::Deduvuroz, QStringLiteral("spRadio_CaseNum"), {1, 2},
        [](db::Connection& c, const QVariantList& a) {
            db::Recordset proposal(QStringList{QStringLiteral("AccessNum")});
            const QString revenueId = text(a, 0).trimmed();
            const db::Recordset dept =
                c.cached(DB_HERE, "SELECT Form FROM DEDUVUROZ..tbDeduvurozRevenues "
                                  "WHERE RevenueID = ?")
                    .bind(1, revenueId)
                    .query();
            if (dept.Eof() || !numbersCases(dept.text(0)))
                return proposal;
            QStringList series{revenueId};
            for (db::Recordset same =
                     c.cached(DB_HERE, "SELECT RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues "
                                       "WHERE Form = ? ORDER BY RevenueID")
                         .bind(1, dept.text(0))
                         .query();
                 !same.Eof(); same.MoveNext()) {
                if (!series.contains(same.text(0), Qt::CaseInsensitive))
                    series << same.text(0);
            }
            qlonglong highest = 0;
            int width = 1;
            for (const QString& id : series) {
                const db::Recordset top =
                    c.cached(DB_HERE, HighestCaseNumberSql).bind(1, id).query();
                if (top.Eof() || top.isNull(0))
                    continue;
                const qlonglong number = top.integer(0);
                const int written = widthOf(c, id, number);
                if (number > highest || (number == highest && written > width)) {
                    highest = number;
                    width = written;
                }
            }
            if (highest >= 999999999999999999LL)
                throw platform::Error(
                    platform::errnum::Overflow,
                    QStringLiteral("The case numbers of department %1 are used up.").arg(revenueId),
                    QStringLiteral("spRadio_CaseNum"));
            proposal.addRow(
                {QStringLiteral("%1").arg(highest + 1, std::max(width, 1), 10, QLatin1Char('0'))});
            return proposal;
        });

    // (hospital number, contrast media, creatinine, EKG, pulse oximeter, particular clinical
    // attention, relevant clinical data, precaution, contact number): the seven clinical texts
    // go on every line of the patient's newest CT request (the one the request status window
    // reads them from), the contact number into the patient master, where vwPatientMaster
    // reads it. Texts are stored as sent. A patient without a CT request has nowhere to keep
    // the texts: that is an error, and nothing is written.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_RequestFormDiag"), {9},
        [](db::Connection& c, const QVariantList& a) {
            const QString hospNum = text(a, 0).trimmed();
            const db::Recordset newest =
                c.cached(DB_HERE, "SELECT RequestNum FROM DEDUVUROZ..tbCTRequest "
                                  "WHERE HospNum = ? ORDER BY TransDate DESC, LineID DESC LIMIT 1")
                    .bind(1, hospNum)
                    .query();
            if (newest.Eof())
                throw platform::Error(
                    platform::errnum::InvalidProcedureCall,
                    QStringLiteral("Patient %1 has no CT request to keep these texts.")
                        .arg(hospNum),
                    QStringLiteral("spRadio_RequestFormDiag"));
            c.cached(DB_HERE, "UPDATE DEDUVUROZ..tbCTRequest SET media = ?, creatinine = ?, "
                              "ekg = ?, oximeter = ?, particular = ?, relevant = ?, "
                              "precaution = ? WHERE HospNum = ? AND RequestNum = ?")
                .bindAll({text(a, 1), text(a, 2), text(a, 3), text(a, 4), text(a, 5), text(a, 6),
                          text(a, 7), hospNum, newest.text(0)})
                .execute();
            c.cached(DB_HERE, "UPDATE PATIENT_DATA..tbmaster SET TelNum = ? WHERE HospNum = ?")
                .bind(1, text(a, 8))
                .bind(2, hospNum)
                .execute();
            return db::Recordset();
        });
}

} // namespace hospital::standin
