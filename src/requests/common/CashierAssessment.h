#pragma once

#include <department/PostingDepartment.h>

#include <QList>
#include <QVariantList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace requests::common {

// One row of a request window's exam grid as the cashier route reads it.
struct AssessmentRow {
    QString department, code, quantity, amount;
    QStringList films; // the seven film cells (columns 12 to 18)
    QString readerCode, readerFee;
};

// What a request sent to the cashier carries, read from the window at the click.
struct AssessmentRequest {
    QString hospNo;
    QString visitNum; // the out-patient visit or the admission
    QString patientName, doctorId, doctorName, reason, briefHistory;
    QString wardRequestNum; // the ward or scheduled request the window loaded, if any
    QList<AssessmentRow> rows;
};

// The program's state the route follows, taken at the click.
struct AssessmentContext {
    // The department current at the click (the number's) and, under unified sections, the
    // department each row's revenue is sent under.
    department::PostingDepartments departments;
    bool featureQueueNumber = false;
    QString queueNumber;
    QString actingEmployee; // recorded on the items, the fee rows and the audit row
    QString userCode;       // closes the ward request lines
    QString auditAction;    // "ASSESSMENT ENTRY; HOSPNUM:" and the hospital number
};

// Under which number and on which day an item goes, and who makes it.
struct AssessmentStamp {
    QString number;
    QString day;         // the server's, "MM/dd/yyyy"
    QString employee;    // the acting employee
    QString queueNumber; // empty without the queue number feature
};

// What the cash assessment window's items carry beyond a request's.
struct AssessmentItemExtras {
    QString remarks;            // in its stored form
    bool emailCharge = false;   // the item is charged for a result sent by e-mail
    QVariantList siteArguments; // what a site's procedure takes after the others
};

// Writes the row as the cashier's item under the posting department (spRadio_AssessmentEntry),
// in the caller's transaction, and, when the row names a reader (neither empty nor "0") and a fee
// that is not empty, the reader's fee line (spRadio_AssessmentEntryDoctor); a reader and a fee
// both "0" stand for none. The request's wardRequestNum and rows are not read. Throws
// platform::Error.
void writeAssessmentItem(db::Connection& connection, const department::PostingDepartment& dept,
                         const AssessmentRequest& request, const AssessmentRow& row,
                         const AssessmentStamp& stamp, const AssessmentItemExtras& extras = {});

// Whether the request has a row with an item code, the only rows the cashier gets.
bool hasAssessableRows(const AssessmentRequest& request);

// Sends the request to the cashier in one transaction, making no department current: one
// assessment number, one cashier's item per coded row under the row's department, the loaded
// ward request's lines of the item closed under the number, and the audit row. A row's reader's
// fee is a cashier's line too when the row names a reader (neither empty nor "0") and a fee that
// is not empty; a reader and a fee both "0" stand for none. Returns the number. A request without
// a coded row, or any failure, writes nothing, uses no number and throws platform::Error.
QString sendToCashier(db::Connection& connection, const AssessmentRequest& request,
                      const AssessmentContext& context);

// Whether the cashier's lines of assessment `number` stand: a save or a route to the cashier whose
// commit went unanswered is looked up by its number.
bool assessmentStands(db::Connection& connection, const QString& number);

} // namespace requests::common
