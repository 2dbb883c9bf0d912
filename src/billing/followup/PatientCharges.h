#pragma once

#include <db/Recordset.h>

#include <QString>
#include <QVariantList>

#include <optional>

namespace db {
class Connection;
}

// A patient's posted charges as the counter prints them again: the registration's details, the
// department's charges under one admission or visit, and the department ledger prepared for
// printing. Data routines: they take the connection and show nothing.
namespace billing::followup {

// The registration record of the statement of account (every field as text, Null empty; dates
// "mm/dd/yyyy", times "hh:mm AM/PM").
struct RegistrationRecord {
    QString AccountNum, PatientName, Address1, Address2, company, HospNum, AdmDate, DcrDate, RoomID,
        RoomRate, AdmTime, DcrTime;
    // Address1, a blank and Address2; Address1 alone when there is no second line.
    QString address() const;
};

// The record of an admission or visit of the patient; none when the registration is not found.
std::optional<RegistrationRecord> loadRegistration(db::Connection& conn, const QString& hospNum,
                                                   const QString& idNum);

// The department's charges of the patient under the number, cancelled lines left out, in the
// order they were posted: RefNum, TransDate, ItemID, Description, Quantity, Amount, UserID.
db::Recordset LoadPatientCharges(db::Connection& conn, const QString& revenueId,
                                 const QString& idNum);

// "I" for an admission (its number ends in a digit), "O" for an out-patient visit (any other
// number, an empty one included).
QString patientKind(const QString& idNum);

// Prepares the department ledger of the admission or visit for `employee` on the server.
void prepareLedger(db::Connection& conn, const QString& idNum, const QString& revenueId,
                   const QString& employee);

// The department ledger's parameters by name, from the registration record (empty when none was
// found): the hospital, the title of the current section's ledger and the patient's account.
struct LedgerHeading {
    QString hospital, address, sectionName, employeeCode, idNum;
};
QList<std::pair<QString, QString>>
ledgerParameters(const LedgerHeading& heading, const std::optional<RegistrationRecord>& record);

// The charge slip `number` as its verification shows it. Throws platform::Error.
db::Recordset verifiedSlip(db::Connection& conn, const QString& number);

} // namespace billing::followup
