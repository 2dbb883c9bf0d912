#pragma once

#include <department/ChargeSlip.h>
#include <department/FileNumbers.h>
#include <department/PostingDepartment.h>
#include <pricing/ChargeRows.h>

#include <QList>
#include <QString>
#include <QStringList>

namespace components {
class StockCardComponent;
}
namespace db {
class Connection;
}

namespace requests::inpatient {

// Everything the in-patient save and the cashier route read from the window, at the click.
struct InPatientRequest {
    QString admNo, hospNo, lastName, firstName, middleName, roomNo;
    QString doctorId, doctorName, radTechId;
    QString reason, briefHistory, remarks;
    QString portable = QStringLiteral("0"); // the check boxes' values "0", "1" or "2"
    QString stat = QStringLiteral("0");
    QString fileNumber;
    department::ProposedFileNumber fileNumberProposal; // what "*New" put into the box
    QStringList emailAddresses;                        // the e-mail address boxes, index 0 first
    bool nursingRequest = false;
    bool schedRequest = false; // opened from a booking: its lines mark their booking processed
    QString loadedRequestNum;  // the ward request the window was opened on
    QList<pricing::ChargeRow> rows;
    QList<pricing::SupplyRow> supplies;
};

// The program's state the save follows, taken at the click.
struct InPatientContext {
    // The department current at the click and, under unified sections, the department each
    // row's revenue posts under (with its set-up's reader and professional fee switches).
    department::PostingDepartments departments;
    QString siteCode;
    bool featureEmail = false;      // FeatureEmail: the patient's addresses are replaced
    bool featureFileNumber = false; // FeatureFileNumber
    bool featureQueueNumber = false;
    QString queueNumber;           // QueueNumberValue
    QString featureCashBasisCheck; // FeatureCashBasisCheck, a number
    QString actingEmployee;        // the employee this action's own second log-in confirmed
    QString userCode;              // the logged-in user's employeecode
    QString auditAction;           // "SAVE IN-PATIENT REQUEST; HOSPNUM:..." and the like
};

// Why a save is refused before anything is written.
enum class Refusal {
    None,
    NoPatient,     // no admission is loaded
    CashBasis,     // the patient is on cash basis for the department's section
    DoctorUnknown, // the requesting doctor's code is neither "0" nor a doctor's
    NoEntries,     // no row has a code
    ZeroQuantity,  // `row`'s quantity (ward request) or amount (counter) is 0
    BadQuantity,   // `row`'s quantity is no number a request line can hold
    Unpostable,    // `unpostable` rows would be written nowhere under their department
};

struct SaveCheck {
    Refusal refusal = Refusal::None;
    int row = -1; // index in InPatientRequest::rows for the row refusals
    // The rows taken out because their items cannot be charged to a cash-basis patient (the
    // cash-basis feature on): their department and code are emptied in the request.
    QList<int> removedRows;
    // The coded rows no posting of their department writes (pricing::postsUnder): another
    // department's exam, or an item kept at no stock location.
    QList<int> unpostable;
};

// The checks of the save, in their order, before any number is drawn: an admission loaded, the
// patient's cash-basis status (with the cash-basis feature on, the refused items are taken out
// instead), the requesting doctor, at least one coded row, every coded row's quantity and
// amount, and every coded row posting under the department `context.departments` gives it.
// Rows taken out are emptied in `request`. Database errors throw platform::Error.
SaveCheck checkInCharges(db::Connection& conn, InPatientRequest& request,
                         const InPatientContext& context);

// The revenues of the coded rows other than doctors' fees: the ones whose department is
// resolved before a save or a cashier route.
QStringList rowRevenues(const InPatientRequest& request);

// What a save or a cashier route wrote, and the activity-log lines to append once it stands.
struct Posted {
    QString number; // the first department's charge slip, or the assessment number
    QStringList activityLines;
    // A save's departments, in the order of their first row, each with its charge slip, and
    // the numbers drawn (kept for the forms once the save stands).
    QList<department::PostedDepartment> departments;
    QList<department::ChargeSlip> slips;
};

// Posts a checked request in one transaction without making any department current: draws an
// in-patient charge-slip number for each department its rows post under, replaces the patient's
// e-mail addresses when one was entered, posts every coded row under its department's number
// (the department's exams with their reader and professional fees, doctors' fees, stocked items
// with their stock card), closes the ward request lines the rows came from, posts the default
// supplies of each exam row, stores the film file number and writes the audit row. Any failure
// rolls everything back, the numbers included, and throws platform::Error. `stock` posts the
// stock-card lines (nullptr: a row that needs one fails the save).
Posted saveInCharges(db::Connection& conn, const InPatientRequest& request,
                     const InPatientContext& context, const SaveCheck& check,
                     components::StockCardComponent* stock);

// Sends the request's coded rows to the cashier as the request windows do
// (requests::common::sendToCashier), the admission as the visit and the ward request the window
// was opened on as the one to close: one transaction, making no department current, with an
// assessment number, one cashier line per row under the row's department and one per reader's
// fee, and the audit row. A request without a coded row is refused (throws) before anything is
// drawn; any failure rolls everything back and throws platform::Error, so a retry cannot write
// the rows twice.
Posted sendToCashier(db::Connection& conn, const InPatientRequest& request,
                     const InPatientContext& context);

// The refusal naming the rows of `check.unpostable`, with the departments they would post under.
QString unpostableText(const InPatientRequest& request, const SaveCheck& check,
                       const InPatientContext& context);

// Whether any row of the request has a code: a request without one is refused.
bool hasCodedRow(const InPatientRequest& request);

// The text that refuses a request without a coded row.
inline constexpr char NoEntriesText[] = "There are no entries to be saved.";

} // namespace requests::inpatient
