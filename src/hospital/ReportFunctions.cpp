// Scalar functions for the report templates' queries, and the procedures that prepare a
// report's rows.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <db/Transaction.h>
#include <platform/runtime/DateTime.h>
#include <platform/runtime/Error.h>

namespace hospital::standin {

namespace {

QDateTime reportDay(const QVariantList& a, int index, const QString& procedure)
{
    const QString typed = text(a, index).trimmed();
    if (!platform::runtime::IsDate(typed))
        throw platform::Error(platform::errnum::TypeMismatch,
                              QStringLiteral("\"%1\" is not a date.").arg(typed), procedure);
    return QDateTime(platform::runtime::CDate(typed).date(), QTime(0, 0));
}

// (from "mm/dd/yyyy", employee code, to "mm/dd/yyyy") -> no rows: replaces the employee's rows
// of DEDUVUROZ..tbRadioDailyRepWaste with every department's request lines of the period, and
// the employee's wasted-film rows of the daily film report with the period's.
db::Recordset prepareDailyLines(db::Connection& c, const QVariantList& a)
{
    const QString procedure = QStringLiteral("spRadio_InOutDailyRep_Waste");
    const QDateTime from = reportDay(a, 0, procedure);
    const QString user = text(a, 1);
    const QDateTime to = reportDay(a, 2, procedure).addDays(1);
    db::withImmediateTransaction(c, [&] {
        c.cached(DB_HERE, "DELETE FROM DEDUVUROZ..tbRadioDailyRepWaste WHERE UserID = ?")
            .bind(1, user)
            .execute();
        c.cached(DB_HERE,
                 "INSERT INTO DEDUVUROZ..tbRadioDailyRepWaste (UserID, RevenueID, RequestNum, "
                 "RefNum, ItemID, Description, TransDate, HospNum, PatientName, RoomID, Films, "
                 "Cancelled, Resulted, CancelReason) "
                 "SELECT ?, r.RevenueID, r.RequestNum, r.RefNum, r.ItemID, "
                 "COALESCE(r.Description, r.ItemID), r.TransDate, r.HospNum, r.[Patient Name], "
                 "r.RoomID, COALESCE(r.Film1, 0) + COALESCE(r.Film2, 0) + COALESCE(r.Film3, 0) + "
                 "COALESCE(r.Film4, 0) + COALESCE(r.Film5, 0) + COALESCE(r.Film6, 0) + "
                 "COALESCE(r.Film7, 0) + COALESCE(r.Film8, 0), "
                 "CASE WHEN r.swfin = 'C' THEN '1' ELSE '0' END, "
                 "CASE WHEN r.Status IN ('Y', 'V') THEN '1' ELSE '0' END, r.CancelReason "
                 "FROM DEDUVUROZ..tbDeduvurozRequests r "
                 "WHERE r.TransDate >= ? AND r.TransDate < ?")
            .bindAll({user, from, to})
            .execute();
    });
    // The film wastage report of the period reads the films of the cancelled lines.
    prepareFilmLines(c, user, QStringLiteral("W"), from.date(), to.date().addDays(-1));
    return db::Recordset();
}

} // namespace

void registerReportFunctions(db::Connection& conn)
{
    // fn_ReportDate(date text, days) -> the date the text is ("mm/dd/yyyy", as the report
    // windows' date boxes hold it), at midnight, `days` later. The report windows hand most
    // templates their period as the boxes' texts; a query compares its dates with these:
    //     WHERE TransDate >= DEDUVUROZ..fn_ReportDate(@From, 0)
    //       AND TransDate < DEDUVUROZ..fn_ReportDate(@To, 1)
    // Null for an empty text; a text that is no date fails the statement.
    // The templates of the daily discharge reports read the patient and billing databases only.
    for (const QString& database :
         {Database::Deduvuroz, Database::Billing, Database::PatientData}) {
        conn.registerFunction(db::ScalarFunction{
            database, QStringLiteral("fn_ReportDate"), 2,
            [](db::Connection&, const QVariantList& a) -> QVariant {
                const QString typed = text(a, 0).trimmed();
                if (typed.isEmpty())
                    return {};
                const QDate day = platform::runtime::CDate(typed).date();
                return QDateTime(day.addDays(a.value(1).toLongLong()), QTime(0, 0));
            },
            QStringLiteral("CREATE OR REPLACE FUNCTION %1..fn_ReportDate(d TEXT, days INTEGER) "
                           "RETURNS timestamp(3)\n"
                           "LANGUAGE sql STABLE\n"
                           "BEGIN ATOMIC\n"
                           "    SELECT CAST(to_date(NULLIF(TRIM(d), ''), 'MM/DD/YYYY') + "
                           "days * INTERVAL '1 day' AS timestamp(3));\n"
                           "END")
                .arg(database)});
    }
    // fn_ReportMonth(date) -> its month as "yyyy/MM", which reports of a year group their sums by.
    conn.registerFunction(db::ScalarFunction{
        Database::Deduvuroz, QStringLiteral("fn_ReportMonth"), 1,
        [](db::Connection&, const QVariantList& a) -> QVariant {
            const QVariant value = a.value(0);
            if (value.isNull())
                return {};
            QDateTime when = value.toDateTime();
            if (!when.isValid())
                when = platform::runtime::CDate(value.toString());
            return when.toString(QStringLiteral("yyyy/MM"));
        },
        QStringLiteral("CREATE OR REPLACE FUNCTION DEDUVUROZ..fn_ReportMonth(d timestamp(3)) "
                       "RETURNS text\n"
                       "LANGUAGE sql IMMUTABLE\n"
                       "BEGIN ATOMIC\n"
                       "    SELECT to_char(d, 'YYYY/MM');\n"
                       "END")});

    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_InOutDailyRep_Waste"), {3},
        prepareDailyLines);
}

} // namespace hospital::standin
