#include "Bookings.h"

#include <db/Connection.h>
#include <db/Transaction.h>

namespace scheduling {

namespace {
const QString kBookingDb = QStringLiteral("DEDUVUROZ");
}

void SaveBookings(db::Connection& conn, const BookingHeader& header, const QList<BookedExam>& exams)
{
    db::withImmediateTransaction(conn, [&] {
        for (const BookedExam& exam : exams)
            conn.call(kBookingDb, QStringLiteral("spRadio_SaveSchedule"),
                      {QString(), exam.date, exam.time, header.hospNum, header.idNum,
                       QStringLiteral("REFNNUM"), exam.examId, header.employee, header.revenueId,
                       header.doctorId});
    });
}

db::Recordset ListBookings(db::Connection& conn, const QString& revenueId, const QDate& first,
                           const QDate& last)
{
    return conn.call(kBookingDb, QStringLiteral("spRadio_GetSchedule"), {revenueId, first, last});
}

bool CancelBooking(db::Connection& conn, const QString& sequenceNum, const QString& revenueId)
{
    return conn.execute(QStringLiteral("UPDATE DEDUVUROZ..tbRadioSchedule SET status = 'C' "
                                       "WHERE sequencenum = ? AND revenueid = ? "
                                       "AND COALESCE(status, '') NOT IN ('C', 'X')"),
                        {sequenceNum.trimmed().toLongLong(), revenueId}) > 0;
}

} // namespace scheduling
