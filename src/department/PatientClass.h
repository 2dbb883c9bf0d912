#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace department {

// What kind of patient a visit (the IdNum of an admission or out-patient visit) is, for the
// pricing of the request windows. A visit without an answer row gives the neutral answer (empty
// text, false); database errors go to the caller, which stops pricing the row.

// The visit's class from DEDUVUROZ..Deduvuroz_CheckIfHMO (the number trimmed): "P" marks an HMO
// patient; empty when none.
QString CheckIfHMO(db::Connection& connection, const QString& visit);
// The code of the visit's special HMO (it keys GetSpecialHMORate); empty when none.
QString CheckIfSpecialHMO(db::Connection& connection, const QString& visit);
// Whether the visit's HMO class is "P".
bool IsHMOByClass(db::Connection& connection, const QString& visit);
// Whether the visit is an emergency-room patient: the server's answer is anything but "0"
// (trimmed), an empty answer included; false when no row came back.
bool IsERPatient(db::Connection& connection, const QString& visit);
// Whether the admission's room is in station "ICU", "NUR" or "PICU" (exact, case-sensitive); false
// for a patient without a room. The number is passed as given.
bool IsICUPatient(db::Connection& connection, const QString& admission);
// Whether the visit is a patient of the benefactor fund: that check is switched off in this
// installation, so no patient is.
bool CheckFundPatient(const QString& visit);
// Whether the out-patient visit is marked as the benefactor fund's (its Velqora flag is not 0);
// false for a number that is no out-patient visit. The number is passed as given.
bool isVelqoraVisit(db::Connection& connection, const QString& visit);

// The warning for an exam the visit was already charged with in department `revenueId`: the
// first row of DEDUVUROZ..sp_Check_CurrentCharges with an Amount above 0 gives "Patient was
// already charged with (<exam code>) <exam name> at <date charged>"; nothing otherwise. The
// window shows it titled CurrentChargesTitle with the information icon and goes on.
std::optional<QString> currentChargesWarning(db::Connection& connection, const QString& visit,
                                             const QString& revenueId, const QString& examCode,
                                             const QString& examName);
inline constexpr char CurrentChargesTitle[] = "WARNING!";

} // namespace department
