#pragma once

#include <db/Recordset.h>

#include <QDate>
#include <QString>

namespace db {
class Connection;
}

// The cashier's assessment lines of a department as the counter follows them after the hand-over:
// the list with each line's payment state, the revoke of an unpaid assessment and the record of
// a reprint. Data routines: they take the connection, return values and show nothing.
namespace billing::followup {

// What the assessment list shows: the department's lines (charged to it or assessed by it), of
// the server's day or of every day, narrowed by the patient's name or hospital number.
struct AssessmentFilter {
    QString revenueId;
    QString namePrefix; // as typed; an apostrophe finds the stored grave accent
    QString hospNum;    // the whole number; empty: any
    bool showPrevious = false;
    QDate today; // the server's date
};

// The lines, ordered by patient name and date, with the columns TransNum, Name, ItemID,
// Description, RefNum, Amount, RecordStatus, RevenueID, TransDate, IDNum, ORNumber. An exam line
// is described by the department's exam listing, an item by the inventory master, a doctor's
// fee (MD, RS, RD, SN) as "DR. " with the first initial and last name, an other revenue by its
// name; a line with none of them by its revenue code.
db::Recordset loadAssessmentList(db::Connection& conn, const AssessmentFilter& filter);

// The Status column of a line: the transaction date (mm/dd/yyyy) while unpaid, the receipt once
// paid, "REVOKED", "CANCELLED", "EXPIRED"; empty for any other state.
QString assessmentStatusText(const QString& recordStatus, const QDateTime& transDate,
                             const QString& orNumber);

// Whether an assessment may be revoked: it has lines, none of them paid (a receipt number or the
// paid state), and at least one still waiting for payment.
enum class RevokeCheck { Revocable, NoLines, Paid, NothingUnpaid };
RevokeCheck checkRevoke(db::Connection& conn, const QString& assessmentNum);
inline bool CanRevokeAssessment(db::Connection& conn, const QString& assessmentNum)
{
    return checkRevoke(conn, assessmentNum) == RevokeCheck::Revocable;
}

struct RevokeRequest {
    QString transNum;       // the chosen line
    QString assessmentNum;  // its assessment number, as listed
    QString revenueId;      // the line's charge department
    QString actingEmployee; // who revokes (the audit row names him)
    QString revenueForm;    // the module of the audit row
};

// Revokes the assessment in one transaction: the check runs again inside it (a payment taken at
// the cashier since the list was read refuses the revoke), then the revoke procedure and the
// audit row. Anything but Revocable writes nothing. Database errors are thrown.
RevokeCheck revokeAssessment(db::Connection& conn, const RevokeRequest& request);

// Records the reprint of an assessment slip in the site's own form: reads the assessment's lines
// as the reprint procedure gives them and writes the audit row, both in one transaction.
void recordAssessmentReprint(db::Connection& conn, const QString& assessmentNum,
                             const QString& employee, const QString& revenueForm);

} // namespace billing::followup
