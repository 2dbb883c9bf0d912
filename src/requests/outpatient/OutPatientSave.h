#pragma once

#include <department/ChargeSlip.h>
#include <department/FileNumbers.h>
#include <department/PostingDepartment.h>
#include <platform/runtime/Currency.h>
#include <pricing/ChargeRows.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace components {
class StockCardComponent;
}
namespace db {
class Connection;
}

namespace requests::outpatient {

using pricing::ChargeRow;
using pricing::isDoctorDepartment;
using pricing::SupplyRow;

// Everything the out-patient save writes, read from the window at the click.
struct OutPatientRequest {
    QString opdNo, hospNo, accountNum, roomNo, lastName, firstName, middleName;
    QString doctorId, doctorName, radTechId;
    QString reason, briefHistory, remarks;
    QString media, creatinine, ekg, oximeter, particular, relevant, precaution;
    bool stat = false;
    bool portable = false;
    QString orNo;             // the official receipt box as typed
    bool paidReceipt = false; // orNo is the receipt the cashier handed the request over with
    QString fileNumber;       // the film file number box
    department::ProposedFileNumber fileNumberProposal; // what "*New" put into it
    QStringList emailAddresses;                        // the e-mail address boxes, index 0 first
    bool nursingRequest = false;
    bool schedRequest = false;
    QList<ChargeRow> rows;
    QList<SupplyRow> supplies;
};

// The program's state the save follows, taken at the click.
struct SaveContext {
    // The department current at the click and, under unified sections (SetupUnifiedSections),
    // the department each row's revenue posts under; each department's rows go under charge
    // slips of its own, its reader fees under a second one where its set-up separates them.
    department::PostingDepartments departments;
    QString siteCode;
    bool featureEmail = false; // FeatureEmail
    bool featureFileNumber = false;
    bool featureQueueNumber = false;
    QString queueNumber;    // QueueNumberValue
    bool siteFund = false;  // SitePDAF
    QString actingEmployee; // the one this save's own second log-in confirmed, else the user
    QString userCode;       // the logged-in user's employeecode
    QString auditAction;    // "SAVE OPD REQUEST; HOSPNUM:..." or "SAVE/PRINT OPD REQUEST; ..."
};

// Receipt mode: the request was handed over by the cashier under its receipt, or the receipt box
// begins with "OR" (upper case, as typed): the rows are posted under the receipt's number, never
// charged again, and the paid request is handed back to the cashier.
bool isReceiptMode(const OutPatientRequest& request);

// Why a save is refused before anything is written.
enum class Refusal {
    None,
    NoPatient,      // no patient is loaded (no hospital number)
    NoEntries,      // no row has a code
    ZeroQuantity,   // `row` has a zero quantity (or amount) and is no free item
    BadQuantity,    // `row`'s quantity is no number the request can hold
    EmailRequired,  // an e-mail charge without a first e-mail address
    UnknownReceipt, // a typed receipt number the cashier's records do not hold
    Unpostable,     // `unpostable` rows would be written nowhere under their department
};

struct SaveCheck {
    Refusal refusal = Refusal::None;
    int row = -1;             // index in OutPatientRequest::rows for the row refusals
    bool emailCharge = false; // at least one row is an e-mail charge (FeatureEmail on)
    // The coded rows no posting of their department writes (pricing::postsUnder): another
    // department's exam, or an item kept at no stock location.
    QList<int> unpostable;
};

// The checks of the save, in their order, before any number is drawn or row written: a patient
// (a hospital number); a coded row; every coded row's quantity a number within 32 bits and,
// outside receipt mode, the tested value (quantity for a ward or scheduled request, else amount)
// not zero unless the item is free; every coded row posting under the department
// `context.departments` gives it; a receipt typed in the box (not handed over) one the cashier
// issued to the department's group; with FeatureEmail on, a first address when a row is an
// e-mail charge. Database errors throw.
SaveCheck checkOutCharges(db::Connection& conn, const OutPatientRequest& request,
                          const SaveContext& context);

// The refusal naming the rows of `check.unpostable`, with the departments they would post under.
QString unpostableText(const OutPatientRequest& request, const SaveCheck& check,
                       const SaveContext& context);

// The revenues of the coded rows other than doctors' fees: the ones whose department is
// resolved before the save.
QStringList rowRevenues(const OutPatientRequest& request);

// The numbers a save was posted under: for each department its rows went to, in the order of
// its first row, the receipt or its charge slip and, when its set-up separates them, its
// reader-fee slip; `first` and `second` are the first department's. `slips` holds the charge
// slips drawn, to be kept for the forms. `fundUnposted` is what the patient's fund (CDF) did not
// cover of the lines posted to it.
struct SavedRequest {
    QString first;
    QString second;
    QList<department::PostedDepartment> departments;
    QList<department::ChargeSlip> slips;
    platform::runtime::Currency fundUnposted;
};

// Posts a checked request in one transaction without making any department current: draws
// each department's charge-slip numbers (none in receipt mode), replaces the patient's e-mail
// addresses when it holds an e-mail charge, posts every coded row (the department's exams with
// their reader and professional fees, doctors' fees, other departments' items with their stock
// card, the default supplies of each exam row), posts the exams, fees and items to the patient's
// fund when the site has one, closes the ward request lines and the schedule entry, hands a paid
// request back to the cashier, stores the film file number and writes the audit row. Any failure
// rolls everything back, numbers included, and throws platform::Error. `stock` posts the stock-card
// lines (nullptr: a row that needs one fails the save).
SavedRequest SaveOutCharges(db::Connection& conn, const OutPatientRequest& request,
                            const SaveContext& context, const SaveCheck& check,
                            components::StockCardComponent* stock);

} // namespace requests::outpatient
