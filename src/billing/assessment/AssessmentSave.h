#pragma once

#include <department/PostingDepartment.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace db {
class Connection;
}

namespace billing::assessment {

// One line of the item grid as the save reads it.
struct AssessmentLine {
    QString department, code, particular, quantity, amount;
    QStringList films; // the seven film counts
    QString reader, readerFee;
};

// An assessment as the window holds it at the click.
struct AssessmentEntry {
    QString lastName, firstName, middleName;
    QString idNum, hospNum;
    QString doctorId, doctorName;
    QString reason, history, remarks;
    QString radTechId;
    QStringList emails; // the three address boxes, in order
    QList<AssessmentLine> lines;
};

// "Last, First Middle" as the cashier's rows carry it (each part trimmed, nothing around the
// whole).
QString PatientName(const AssessmentEntry& entry);

// The program's state the save follows, taken at the click.
struct SaveContext {
    // The department current at the click (the number's prefix) and, under unified sections,
    // the department each line of another revenue is written under.
    department::PostingDepartments departments;
    QString siteCode;        // QW and ZEL send the technologist; TARVO numbers by charge slip
    bool outPatient = false; // "&Out Patients" chosen: TARVO's out-patient slip counter
    bool featureEmail = false;
    bool featureQueueNumber = false;
    QString queueNumber;
    QString actingEmployee; // on every line, fee row and the audit row
};

// Why a save is refused before anything is written or numbered.
enum class Refusal {
    None,
    NoPatientName,  // "Please enter the patient's lastname."
    NoEntries,      // "There are no entries to be saved."
    UnknownDoctor,  // "Please enter patient's requesting doctor"
    ZeroQuantity,   // "Please enter the quantity for the exam " + particular + "."
    NoEmailAddress, // "Atleast 1 email address is required."
};
struct SaveCheck {
    Refusal refusal = Refusal::None;
    QString particular;       // the line of ZeroQuantity
    bool emailCharge = false; // an item is charged for e-mail (the e-mail feature on)
};
// The save's checks in their order; reads the doctor master and the items' e-mail flags.
// Database errors go to the caller.
SaveCheck checkAssessment(db::Connection& connection, const AssessmentEntry& entry,
                          const SaveContext& context);
// The message of a refusal.
QString refusalText(const SaveCheck& check);

// What the save is for: an assessment for the cashier, or a quotation, whose assessment is
// revoked in the same transaction so that the cashier can never take it.
enum class SaveKind { Assessment, Quotation };

// The number of an assessment: the department's revenue ID and the shared assessment counter,
// passing over numbers the cashier already holds; at site TARVO the department's next charge
// slip (out-patient or other) instead. Drawn inside the caller's transaction, so a save that
// fails gives it back. A missing counter throws platform::Error.
QString drawNumber(db::Connection& connection, const SaveContext& context);

// The revenues of the coded lines other than doctors' fees: the ones whose department is
// resolved before the save.
QStringList lineRevenues(const AssessmentEntry& entry);

// Writes an assessment in one transaction, after the checks of checkAssessment (a refusal throws
// platform::Error before anything is drawn or written): the number, the patient's e-mail
// addresses (replaced when an item is charged for e-mail), one cashier's row per coded line
// under the line's department, one fee row per line with a real reader and a fee, the audit
// row and, for a quotation, its revocation. It makes no department current. Returns the number.
// Any failure writes nothing, uses no number and throws platform::Error.
QString SaveAssessment(db::Connection& connection, const AssessmentEntry& entry,
                       const SaveContext& context, SaveKind kind = SaveKind::Assessment);
// The same with the checks already made (`check`, of checkAssessment on the same entry and
// context): a window that checked before it saves does not ask again.
QString SaveAssessment(db::Connection& connection, const AssessmentEntry& entry,
                       const SaveContext& context, SaveKind kind, const SaveCheck& check);

// The departments whose lines are doctors' fees.
bool isFeeDepartment(const QString& revenueId);

} // namespace billing::assessment
