#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace requests::status {

// The charge recorded under a charge-slip or receipt number in a department, as the doctor
// change shows it: names and dates as stored (grave accents turned back into apostrophes).
struct ChargeDoctor {
    QString patientName;
    QString transDate;
    QString doctorName;
};

// The first request line of the number in the department; none when it has no line there.
// Database errors go to the caller.
std::optional<ChargeDoctor> lookUpChargeDoctor(db::Connection& conn, const QString& number,
                                               const QString& revenueId);

// What one change of requesting doctor writes.
struct DoctorChange {
    QString number; // the charge-slip or receipt number
    QString revenueId;
    QString revenueForm;
    QString doctorCode; // the doctor's code; 0 for a doctor without one
    QString doctorName; // sent only with the code 0
    QString employee;   // who is recorded in the audit row
    QString action;     // the audit row's text
};

// True for the code 0 (as a number) of a doctor who has none: his name is typed.
bool isTypedDoctor(const QString& doctorCode);

// Gives the number's requests the new doctor and writes the audit row, in one transaction:
// both land or neither does. A code other than 0 must be a doctor on file. Throws
// platform::Error.
void changeRequestDoctor(db::Connection& conn, const DoctorChange& change);

} // namespace requests::status
