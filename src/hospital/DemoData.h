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

// The patients: hospital number and the visit (admission or out-patient number) of their
// requests.
inline constexpr char DelaCruzHospNum[] = "H000001"; // admitted to room 101
inline constexpr char DelaCruzVisit[] = "2026000101";
inline constexpr char RamosHospNum[] = "H000002"; // admitted to the ICU
inline constexpr char RamosVisit[] = "2026000102";
inline constexpr char LimHospNum[] = "H000003"; // out-patient
inline constexpr char LimVisit[] = "OP000201B";
inline constexpr char NavarroHospNum[] = "H000004"; // emergency room
inline constexpr char NavarroVisit[] = "OP000202B";
inline constexpr char CastroHospNum[] = "H000005"; // out-patient
inline constexpr char CastroVisit[] = "OP000203B";
inline constexpr char OBrienHospNum[] = "H000006"; // out-patient, charged to a company
inline constexpr char OBrienVisit[] = "OP000204B";

// The requests of the X-ray and CT sections, one in each worklist status, all of today but the
// cancelled one (yesterday's).
inline constexpr char PendingRequest[] = "0000001";      // Dela Cruz
inline constexpr char ExamUnderWayRequest[] = "0000002"; // Lim, pending, the exam started
inline constexpr char DraftedRequest[] = "0000003";      // Navarro
inline constexpr char VerifiedRequest[] = "0000004";     // Castro
inline constexpr char ReleasedRequest[] = "0000005";     // O`Brien, verified and released
inline constexpr char CancelledRequest[] = "0000006";    // cancelled, of yesterday
inline constexpr char OpenDraftRequest[] = "0000007";    // Ramos, drafted, open at RAD001 (X-ray)
// A CT exam asked for Flores, admitted from the emergency room and still lying there.
inline constexpr char AdmittedERRequest[] = "0000008";
inline constexpr char FloresHospNum[] = "H000103";
inline constexpr char FloresAdmission[] = "2026000106";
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

// The dosages and the pharmacy's and central supply's items of the ward item requests (part of
// createDemoData).
void writeDemoWardItems(db::Connection& conn);

// The emergency number of an admission through the emergency room and the CT asked for the
// patient there (part of createDemoData).
void writeDemoAdmittedER(db::Connection& conn);

// A package request of the ward whose request form waits to be recognised, and a prepaid
// charge whose request form waits to be printed (part of createDemoData).
void writeDemoPackageRequest(db::Connection& conn);

// A CT charge slip the cashier was paid for while the department's posting was down, waiting for
// its back-log posting (part of createDemoData).
void writeDemoCashier(db::Connection& conn);

// The cash assessment counter's walk-in switches (part of createDemoData).
void writeDemoAssessment(db::Connection& conn);

// A supply charged on the admitted patient's CT slip, taken out of stock, for the request
// cancellation to take back (part of createDemoData).
void writeDemoCancellation(db::Connection& conn);

// The clinical texts of the admitted patient's pending CT request, for the request status
// window's additional-information panel (part of createDemoData).
void writeDemoRequestStatus(db::Connection& conn);

// A receipt of two paid X-ray exams to credit, and X-ray slips with radiologists' fees, one fee
// paid by a manual bill. Not part of createDemoData, whose rows the tests count: a new
// installation's demo (risdb demo) adds them after it, and the tests of those windows add them
// to their own copy.
void writeDemoCreditMemoAndFees(db::Connection& conn);

// The X-ray section's revoked, expired and cancelled cashier's assessments of today and earlier
// days (part of createDemoData).
void writeDemoBillingFollowUp(db::Connection& conn);

// Inserts one row into `table` (DATABASE..object) with bound values; the column names are the
// caller's constants.
void insertRow(db::Connection& conn, const QString& table,
               const QList<std::pair<QString, QVariant>>& values);

// Inserts one line into DEDUVUROZ..tbDeduvurozRequests: `values`, and the patient's columns as the
// patient master holds them (HospNum, the names, "Patient Name", Birthdate, Sex).
void insertRequestLine(db::Connection& conn, const QString& hospNum,
                       QList<std::pair<QString, QVariant>> values);

} // namespace hospital
