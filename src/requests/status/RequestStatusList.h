#pragma once

#include <db/Recordset.h>

#include <QDate>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace requests::status {

// What the request status list shows: the requests of the department `revenueId` (never the
// doctor-fee revenues RS, RD, SN and MD) dated from `from` to `to`, whose patient's last name
// begins with `lastName` (every name when empty). With `allDates` the dates are not read.
struct RequestStatusFilter {
    QDate from;
    QDate to;
    bool allDates = false;
    QString lastName;
    QString revenueId;
    bool siteColumns = false; // the case number and name columns of one site
};

// The list's columns, read by position by the window's actions.
enum RequestStatusColumn {
    colHospNum = 1,
    colRegNum = 2,
    colPatientName = 3,
    colItemCode = 4,
    colItemDescription = 5,
    colTransactionDate = 6,
    colRequestStatus = 7,
    colRoomID = 8,
    colRequestDoctorCode = 9,
    colBirthdate = 10,
    colAge = 11,
    colSex = 12,
    colRefNum = 13,
    colRequestNum = 14,
    colRevenueID = 15,
    colAccessNum = 16,
};

// The rows, one per request line, with the columns named as the grid heads them: "Hosp #",
// "Reg. #", "Patient Name", "Item Code", "Item Description", "Transaction Date" (MM/dd/yyyy),
// "Request Status" (X processed, Y draft, V verified, S no status yet, R cancelled), "RoomID"
// ("OPD/ER" for an emergency out-patient), "RequestDoctorCode", "Birthdate", "Age" (completed
// years at `today`), "Sex", "refnum", "requestnum", "RevenueID", and with the site columns
// "AccessNum", "LastName", "FirstName", "MiddleName", "Payment". Database errors go to the
// caller.
db::Recordset requestStatusList(db::Connection& conn, const RequestStatusFilter& filter,
                                const QDate& today);

// The reference number that follows `refNum`: its first character, the number between its first
// and last characters plus one at the same width (wider only when it carries over), and its
// last character: C1234X gives C1235X, C0099X C0100X. None for a number shorter than three
// characters or whose middle is not a whole number.
std::optional<QString> NextRefNum(const QString& refNum);

// The colour of a status letter's row text; nullopt leaves the grid's own colour.
std::optional<quint32> statusColor(const QString& letter);

} // namespace requests::status
