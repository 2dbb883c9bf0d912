// What the main window's timers ask at start-up and every minute: holidays, pending ward
// requests, discharge notices and due appointments.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

namespace hospital::standin {
namespace {

// The server's day as the half-open range [midnight, next midnight), for comparing DATETIME
// columns the same way on both backends.
QVariantList today(db::Connection& c)
{
    const QDate d = c.serverDate();
    return {QDateTime(d, QTime(0, 0)), QDateTime(d.addDays(1), QTime(0, 0))};
}

} // namespace

void registerNoticeProcedures(db::Connection& conn)
{
    // () -> HolidayName of each active holiday falling on the server's date: a holiday of this
    // date, or a fixed one of this day and month in any year.
    addStatementReader(
        conn, Database::Deduvuroz, QStringLiteral("CheckIfHoliday"), {0},
        [](const QVariantList&) {
            return db::Read::statement(QStringLiteral("SELECT HolidayName, HolidayDate, "
                                                      "isFixed FROM BUILD_FILE..tbcoHolidays "
                                                      "WHERE Status = '1' "
                                                      "ORDER BY HolidayDate"));
        },
        [](db::Connection& c, db::Recordset all, const QVariantList&) {
            const QDate d = c.serverDate();
            db::Recordset out(QStringList{QStringLiteral("HolidayName")});
            for (; !all.Eof(); all.MoveNext()) {
                const QDate h = all.dateTime(1).date();
                const bool fixed = all.text(2).trimmed() == QLatin1String("1");
                if (h == d || (fixed && h.month() == d.month() && h.day() == d.day()))
                    out.addRow({all.value(0)});
            }
            return out;
        });

    // (department) -> TotalPending: the department's ward requests still open.
    addStatementReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_CheckPending"), {1},
                       [](const QVariantList& a) {
                           return db::Read::statement(
                               QStringLiteral("SELECT COUNT(*) AS TotalPending "
                                              "FROM STATION..tbNurseCommunicationFile "
                                              "WHERE RevenueID = ? "
                                              "AND COALESCE(RecordStatus, '') = ''"),
                               {text(a, 0).trimmed()});
                       });
    // () -> TotalPending of every active department.
    addStatementReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_CheckPending_AllSecs"),
                       {0}, [](const QVariantList&) {
                           return db::Read::statement(
                               QStringLiteral("SELECT COUNT(*) AS TotalPending "
                                              "FROM STATION..tbNurseCommunicationFile "
                                              "WHERE COALESCE(RecordStatus, '') = '' "
                                              "AND RevenueID IN (SELECT RevenueID FROM "
                                              "DEDUVUROZ..tbDeduvurozRevenues "
                                              "WHERE Active = '1')"));
                       });

    // (department) -> RecCount: discharge notices of patients with requests of the department
    // that the department has not cleared yet.
    addStatementReader(
        conn, Database::Deduvuroz, QStringLiteral("spRadio_LoadDischargeNoticeCount"), {1},
        [](const QVariantList& a) {
            return db::Read::statement(
                QStringLiteral("SELECT COUNT(*) AS RecCount "
                               "FROM STATION..tbnursedischargenotice n "
                               "WHERE EXISTS (SELECT 1 FROM DEDUVUROZ..tbDeduvurozRequests r "
                               "WHERE r.IdNum = n.idnum AND r.RevenueID = :rev) "
                               "AND NOT EXISTS (SELECT 1 FROM "
                               "DEDUVUROZ..tbRadioDischargeClearance k "
                               "WHERE k.IdNum = n.idnum AND k.RevenueID = :rev)"),
                {text(a, 0).trimmed()});
        });

    // (department) -> the department's appointments due today, in time order.
    addReader(
        conn, Database::Deduvuroz, QStringLiteral("spUltra_GetAppointment"), {1},
        [](db::Connection& c, const QVariantList& a) {
            return c
                .cached(DB_HERE,
                        QStringLiteral("SELECT PatientNo, PatientName, Procedure, Doctor, AppDate, "
                                       "Time, ContactNo FROM DEDUVUROZ..tbUltraAppointment "
                                       "WHERE RevenueID = ? AND AppDate >= ? AND AppDate < ? "
                                       "AND COALESCE(Status, '') = '' ORDER BY AppDate"))
                .bindAll(QVariantList{text(a, 0).trimmed()} + today(c))
                .query();
        });
}

} // namespace hospital::standin
