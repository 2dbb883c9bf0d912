#pragma once

#include <db/Recordset.h>

#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <optional>

namespace db {
class Connection;
}

// The discharge clearance of an admitted patient by one department: the ward's discharge
// notices, the check for what is still pending, the clearance itself and the patient's ledger.
// Each routine runs on the connection it is given with its values bound; database failures
// throw platform::Error to the window's handler.
namespace ward {

// The department's discharge notices (PatientName, RoomID, IdNum, DischargeNurse, NoticeDate,
// ClearDate; a Null ClearDate: not cleared by the department yet).
db::Recordset dischargeNotices(db::Connection& conn, const QString& revenueId);

// Whether the admission still has something pending with the department, as the notice list
// refuses a patient: the first row's Total of LABORATORY..Lab_CheckWithPending above 0. The
// number is trimmed.
bool hasPendingForDischarge(db::Connection& conn, const QString& idNum, const QString& revenueId);

// The notice of one admission as the clearance window shows it; texts with Null read as empty.
struct DischargeNotice {
    QString LastName, FirstName, MiddleName, HospNum, IdNum;
    QDateTime AdmDate;
    QString Doctor, RoomID;
    QDateTime NoticeDate, OrderedDate;
    QString DischargeNurse, Remarks;
    QString UserID; // who cleared the patient; empty while not cleared
    QDateTime ClearDate;
    QString ClearRemarks;

    bool cleared() const { return ClearDate.isValid(); }
};
std::optional<DischargeNotice> loadDischargeNotice(db::Connection& conn, const QString& idNum,
                                                   const QString& revenueId);

// Clears the admission for discharge by the department: the clearance (the remarks stored with
// the grave accent in place of an apostrophe) and its audit row under the department's form
// code, both or neither.
void clearPatientForDischarge(db::Connection& conn, const QString& idNum, const QString& revenueId,
                              const QString& revenueForm, const QString& actingEmployee,
                              const QString& remarks);

// The fourteen parameter values of the patient-ledger report, in order: patient type ("I" for
// an admission, "O" otherwise; empty without a ledger record), the admission number, the
// hospital's name and address, "", the patient's name, "", "", the account, the company, the
// hospital number, the admission and discharge dates as texts, the room.
QVariantList patientLedgerParameters(db::Connection& conn, const QString& hospNum,
                                     const QString& idNum, const QString& hospitalName,
                                     const QString& hospitalAddress);

} // namespace ward
