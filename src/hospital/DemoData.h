#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

namespace db {
class Connection;
}

namespace hospital {

// What the demo installation holds that callers and tests refer to.
namespace demo {
inline constexpr char SiteCode[] = "DEMO";   // none of the customer sites' codes
inline constexpr char AdminCode[] = "ADMIN"; // password "admin", every right
inline constexpr char AdminPassword[] = "admin";
inline constexpr char RadiologistCode[] = "RAD001";  // password "radio", doctor D001
inline constexpr char ResidentCode[] = "RES001";     // password "resident", doctor D002
inline constexpr char TechnologistCode[] = "TEC001"; // password "tech"
inline constexpr char ClerkCode[] = "CLK001";        // password "clerk"
} // namespace demo

// Fills a database that has the schema and nothing else with the data of a new installation:
// the site record, departments of all seven group types (and one other) with their set-up
// records and section object names, feature switches 1 to 51, options, workstation access,
// employees with departments, rights and cipher passwords, doctors, rooms, company and HMO
// accounts, exams with rates, supplies and films with stock, patients admitted, out-patient and
// walk-in, ward requests and requests in every worklist status, a patient's fund (CDF), a
// scheduled exam and request forms to print again. One transaction; dates are
// relative to the server date. Throws platform::Error (nothing written) on a failure.
void createDemoData(db::Connection& conn);

// The page layout records and stored page pieces of a printed result (part of createDemoData).
void writeDemoPrintLayout(db::Connection& conn);

// The out-patient counter's fund patient, pending ward request, scheduled exam and request forms
// to reprint (part of createDemoData).
void writeDemoOutPatientCounter(db::Connection& conn);

// The CT section's bookings, an appointment of today and its procedure documents (part of
// createDemoData).
void writeDemoScheduling(db::Connection& conn);

// Inserts one row into `table` (DATABASE..object) with bound values; the column names are the
// caller's constants.
void insertRow(db::Connection& conn, const QString& table,
               const QList<std::pair<QString, QVariant>>& values);

} // namespace hospital
