/*
 * Wraps the scheduling reads and writes on the Deduvuroz database: each function makes one
 * stored-procedure call or, for cancelling, one conditional UPDATE, and lets platform::Error from
 * the connection reach the caller.
 */
#include "Bookings.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <hospital/names/Databases.h>

namespace scheduling {

namespace {
}

void saveBookings(db::Connection& conn, const BookingHeader& header, const QList<BookedExam>& exams)
{
    // The immediate transaction wraps every call, so a failure on any exam undoes those already
    // booked; an empty list writes nothing.
    db::withImmediateTransaction(conn, [&] {
        for (const BookedExam& exam : exams)
            conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveSchedule"),
                      {QString(), exam.date, exam.time, header.hospNum, header.idNum,
                       QStringLiteral("REFNNUM"), exam.examId, header.employee, header.revenueId,
                       header.doctorId});
    });
}

db::Recordset listBookings(db::Connection& conn, const QString& revenueId, const QDate& first,
                           const QDate& last)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_GetSchedule"),
                     {revenueId, first, last});
}

bool cancelBooking(db::Connection& conn, const QString& sequenceNum, const QString& revenueId)
{
    // The status test in the WHERE clause makes check and write one statement, so a booking
    // processed or cancelled meanwhile matches no row and false is returned. The number is trimmed
    // and converted first, e.g. " 42 " becomes 42.
    return conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbRadioSchedule SET status = 'C' "
                                       "WHERE sequencenum = ? AND revenueid = ? "
                                       "AND COALESCE(status, '') NOT IN ('C', 'X')"),
                        {sequenceNum.trimmed().toLongLong(), revenueId}) > 0;
}

db::Recordset listAppointments(db::Connection& conn, const QString& revenueId)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spUltra_GetAppointment"),
                     {revenueId});
}

void setAppointmentStatus(db::Connection& conn, const QString& status, const QString& number)
{
    conn.call(hospital::Database::Deduvuroz, QStringLiteral("spUltra_AppointmentStatus"),
              {status, number});
}

db::Recordset searchSops(db::Connection& conn, const QString& revenueId, const QString& text)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_LoadSOP"),
                     {revenueId, text, QStringLiteral("1")});
}

} // namespace scheduling
