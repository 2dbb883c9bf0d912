#pragma once

#include "OutPatientSave.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db {
class Connection;
}

namespace requests::outpatient {

// One row of the exam grid as the cashier route reads it.
struct AssessmentRow {
    QString department, code, quantity, amount;
    QStringList films; // the seven film cells (columns 12 to 18)
    QString readerCode, readerFee;
};

// What a request sent to the cashier carries, read from the window at the click.
struct AssessmentRequest {
    QString hospNo, opdNo, patientName, doctorId, doctorName, reason, briefHistory;
    QString handoverRequestNum; // the ward or scheduled request the window loaded, if any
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

// Whether the request has a row with an item code, the only rows the cashier gets.
bool HasAssessableRows(const AssessmentRequest& request);

// Sends the request to the cashier in one transaction, making no department current: one
// assessment number, one cashier's item per coded row under the row's department (and one per
// reader's fee of a real reader), the loaded ward request's lines closed under the number, and the
// audit row. Returns the number. A request without a coded row, or any failure, writes nothing,
// uses no number and throws platform::Error.
QString SaveAssessment(db::Connection& connection, const AssessmentRequest& request,
                       const AssessmentContext& context);

} // namespace requests::outpatient
