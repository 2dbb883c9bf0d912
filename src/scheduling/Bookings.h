#pragma once

#include <db/Recordset.h>

#include <QDate>
#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace scheduling {

// One exam to book: its code, the day and the time as the workstation writes it ("h:mm:ss AM").
struct BookedExam {
    QString examId;
    QDate date;
    QString time;
};

// Who the bookings are for and who makes them.
struct BookingHeader {
    QString hospNum;
    QString idNum; // visit or admission number; may be empty
    QString doctorId;
    QString employee; // the recording employee
    QString revenueId;
};

// Books every exam, one row each, in one transaction: all of them or, when one fails, none.
// Throws platform::Error.
void saveBookings(db::Connection& conn, const BookingHeader& header,
                  const QList<BookedExam>& exams);

// The department's open bookings from `first` to `last`, both days included, in the columns of
// the schedule list (column k of the result is grid column k + 1). Throws platform::Error.
db::Recordset listBookings(db::Connection& conn, const QString& revenueId, const QDate& first,
                           const QDate& last);

// Marks the booking cancelled ('C') while it is still open (neither processed 'X' nor
// cancelled 'C'); false, and nothing written, when it is no longer open (another workstation
// processed or cancelled it meanwhile) or is not the department's. Throws platform::Error.
bool cancelBooking(db::Connection& conn, const QString& sequenceNum, const QString& revenueId);

// The department's appointments. Throws platform::Error.
db::Recordset listAppointments(db::Connection& conn, const QString& revenueId);

// Marks the appointment `number` present ("P") or revoked ("R"). Throws platform::Error.
void setAppointmentStatus(db::Connection& conn, const QString& status, const QString& number);

// The department's standard operating procedures that `text` finds. Throws platform::Error.
db::Recordset searchSops(db::Connection& conn, const QString& revenueId, const QString& text);

} // namespace scheduling
