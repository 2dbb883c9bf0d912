#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace shared {

// Small questions about doctors and patients that result entry, the request windows and the
// discharge clearance ask. Each runs on `conn` with its values bound. A look-up that finds nothing
// answers as said below; database failures throw platform::Error to the window's handler, except
// in GetDoctorTitle.

// Whether a visit number is an admission's (its last character is a digit: an in-patient);
// any other number, an empty one included, is an out-patient visit's.
bool isAdmissionNumber(const QString& idNum);
// The title printed after the doctor's name; "M.D." when the doctor has none, is unknown, or the
// database cannot be read.
QString GetDoctorTitle(db::Connection& conn, const QString& doctorId);
// The doctor's name and position as "Name|Position"; "" for an unknown doctor.
QString GetDoctorSpecialization(db::Connection& conn, const QString& doctorId);
// The attending doctor's code of an admission (a number ending in a digit) or of an out-patient
// visit (any other number); "" when the visit is unknown or has no doctor.
QString GetAttendingDoctor(db::Connection& conn, const QString& idNum);
// The doctor's display name; "" for an unknown doctor.
QString GetDoctorName(db::Connection& conn, const QString& doctorId);
// Whether the patient's visit has a request in the department that still waits for its exam;
// windows pass the current department's revenue ID.
bool HasPendingRequest(db::Connection& conn, const QString& idNum, const QString& revenueId);

} // namespace shared
