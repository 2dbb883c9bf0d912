#pragma once

#include <department/ChargeSlip.h>
#include <department/PostingDepartment.h>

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

namespace billing::receivables {

// One line of the receivable item grid as the save reads it: the cells' texts as they stand.
struct ReceivableLine {
    int gridRow = 0;
    QString department, code, description, quantity, amount;
    QStringList films; // the seven film counts
    QString location, inventoryCode;
};

// Everything the receivable save writes, read from the window at the click.
struct ReceivableRequest {
    QString idNo;  // txtOPDNo: the admission or out-patient registration number
    QString admNo; // txtAdmNo: the same number, as the issued items carry it
    QString hospNo, roomNo, doctorId, doctorName;
    QString reason, surgical;   // the chief complaint and the surgical history
    bool recordHistory = false; // the department asks for them: they are kept with the visit
    QString media, creatinine, ekg, oximeter, particular, relevant, precaution;
    bool portable = false;
    QList<ReceivableLine> lines;
};

// The program's state the save follows, taken at the click.
struct ReceivableContext {
    // The department current at the click and, under unified sections, the department each
    // exam line of another of the user's radiology departments posts under.
    department::PostingDepartments departments;
    // The user's radiology departments: under unified sections a line of one of them is an exam
    // of that department.
    QStringList radiologyDepartments;
    bool unifiedSections = false;
    QString actingEmployee; // the one the second log-in confirmed, else the logged-in user
    QString userCode;       // the logged-in user's employeecode
    QString auditAction;    // "SAVE OPD REQUEST; HOSPNUM:..." or "SAVE/PRINT OPD REQUEST; ..."
};

// Whether the ID number is an admission's: its last character is a digit.
bool isAdmission(const QString& idNo);

enum class LineKind { Exam, DoctorFee, Item };
// What a coded line is posted as: an exam of the current department (or, under unified
// sections, of another of the user's radiology departments), a doctor's fee, or an item issued
// from another revenue's stock.
LineKind kindOf(const ReceivableLine& line, const ReceivableContext& context);

// Why a save is refused before anything is written.
enum class Refusal {
    None,
    NoEntries,   // no line has a description
    ZeroAmount,  // `line` has a code and an amount of zero
    BadQuantity, // `line`'s quantity is no number a charge can hold
    NoLocation,  // `line` is an item of a revenue without a stock location: it cannot be posted
};
struct ReceivableCheck {
    Refusal refusal = Refusal::None;
    int line = -1; // index in ReceivableRequest::lines
};

// The checks of the save, in their order.
ReceivableCheck checkReceivableCharges(const ReceivableRequest& request,
                                       const ReceivableContext& context);

// The messages of the refusals, with the line they name.
QString refusalText(const ReceivableCheck& check, const ReceivableRequest& request);

// The exam lines' revenues that post under a department of their own (unified sections): the
// ones to resolve before the save.
QStringList examRevenues(const ReceivableRequest& request, const ReceivableContext& context);

// What a save posted: each department's charge slip, in the order of its first line, and the
// numbers drawn.
struct SavedCharges {
    QList<department::PostedDepartment> departments;
    QList<department::ChargeSlip> slips;
};

// Posts a checked request in one transaction: draws one charge-slip number for each department
// its lines post under (an exam line under its own department, doctors' fees and issued items
// under the department current at the click), posts every coded line under its department's
// number (exams through the in-patient or out-patient charge, doctors' fees, issued items with
// their stock-card line after the item's line), keeps the chief complaint and surgical history
// with the visit when the department asks for them, brings the visit's receivable up to date and
// writes the audit row. It makes no department current. Any failure rolls everything back, the
// numbers included, and throws platform::Error. `stock` posts the stock-card lines (nullptr: an
// item line fails the save).
SavedCharges saveReceivableCharges(db::Connection& conn, const ReceivableRequest& request,
                                   const ReceivableContext& context,
                                   components::StockCardComponent* stock);

} // namespace billing::receivables
