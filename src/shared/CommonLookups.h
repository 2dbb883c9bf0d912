#pragma once

#include <db/ReadAhead.h>

#include <QDateTime>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace shared {

// Program-wide values of the common look-ups.
struct CommonState {
    // The server's date and time as the last GetServerDateTime read it.
    QDateTime ServerDateTime;
    // The hospital's inventory switch, read once at start-up.
    bool InventorySwitchOn = false;
};

CommonState& commonState();

// Small facts of the hospital databases. Each reads the first row of one statement or procedure
// on `conn` and answers the value below, or the value for no row; the codes are bound, never
// pasted into the statement. Database failures throw platform::Error to the window's handler.

// Whether the doctor code exists.
bool DoctorExists(db::Connection& conn, const QString& doctorId);
// "LAST, FIRST MIDDLE" in capitals; "" when there is no such doctor.
QString GetDoctorFullName(db::Connection& conn, const QString& doctorId);
// Whether the exam or item belongs to section "H" (compared exactly); false when unknown.
bool CheckSectionID(db::Connection& conn, const QString& code);
// The patient's film file number in the department (pass the current department and the
// hospital number trimmed); "" when the patient has none.
QString SearchFileNum(db::Connection& conn, const QString& revenueId, const QString& hospNum);
// False when the out-patient visit is priced at the cash rate ("A"); true for any other rate
// type and for a visit the classification does not know.
bool GetOPDRateType(db::Connection& conn, const QString& idNum);
// The name of a civil status code; "Unknown" when there is none.
QString GetCivilStatus(db::Connection& conn, const QString& civilStatusId);
// Whether the employee belongs to the imaging department ("IMG" or "00").
bool IsImagingEmployee(db::Connection& conn, const QString& employeeId);
// The amount of the patient's ward request line for the item that the department has not
// processed yet; 0 when there is none or it has no amount. The arguments are trimmed.
double GetNurseCommunicationAmount(db::Connection& conn, const QString& idNum,
                                   const QString& itemId, const QString& revenueId);
// The view of the interpretation templates of department `revenueId`'s section
// (DEDUVUROZ..tbXRInterpretation for "XR"; the templates' master for a department of no section).
QString interpretationObject(const QString& revenueId);
// The equipment of an interpretation template of the department's section; "" when none.
QString GetInterpretationEquipment(db::Connection& conn, const QString& code,
                                   const QString& revenueId);
// Reads the server's date and time into commonState().ServerDateTime and answers it.
QDateTime GetServerDateTime(db::Connection& conn);
// Whether the hospital's inventory is switched on (switch 89 non-zero); false without a row.
bool IsInventorySwitchOn(db::Connection& conn);
// What IsInventorySwitchOn reads, as data.
db::Read inventorySwitchRead();

// The name of the admission's executive package; "" without one.
QString GetExecutivePackage(db::Connection& conn, const QString& idNum);
// What the admitted patient still owes from other visits, as the warning shows it ("0" for an
// empty amount); nullopt when nothing is owed.
std::optional<QString> unpaidAccountsAmount(db::Connection& conn, const QString& idNum);
// Tells the person of the patient's unpaid bill, when there is one.
void WarnUnpaidAccounts(db::Connection& conn, const QString& idNum);

// The ward-request questions of the pharmacy and supply entry windows. The arguments are
// trimmed; revenueId is "PH" or "CS".
//
// When the item is already requested for the patient, asks whether to go on; true when the
// person declines (Cancel): the item is not to be added. False without a request, or on OK.
bool ConfirmAlreadyRequested(db::Connection& conn, const QString& idNum, const QString& itemId,
                             const QString& revenueId);
// When the item was processed for the patient today, asks whether to repeat it; true when the
// person answers No: the item is not to be added. False when it was not, or on Yes.
bool ConfirmNoRepeatPosting(db::Connection& conn, const QString& idNum, const QString& itemId,
                            const QString& revenueId);

// The date and time of the item's request (ConfirmAlreadyRequested) and of its processing today
// (ConfirmNoRepeatPosting) as the questions show them; nullopt when there is none.
std::optional<QString> alreadyRequestedAt(db::Connection& conn, const QString& idNum,
                                          const QString& itemId, const QString& revenueId);
std::optional<QString> processedTodayAt(db::Connection& conn, const QString& idNum,
                                        const QString& itemId, const QString& revenueId);

} // namespace shared
