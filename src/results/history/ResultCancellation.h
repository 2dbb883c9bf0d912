#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace db {
class Connection;
}

// What the verified-result cancellation reads and writes. Each routine takes the connection and
// returns values; none shows a message. Failures throw platform::Error.
namespace results::history {

// The details of a result as the cancellation window shows them.
struct RetrievedResult {
    QString examination;
    QString radiologist;
    QDateTime resultDate;
};

// The result of a request (spRadio_InquiryResult by the department's group type), but only when
// the request is the patient's and its result is stored in the department: a request number and
// a hospital number that do not belong together find nothing.
std::optional<RetrievedResult> findResult(db::Connection& conn, const QString& gtype,
                                          const QString& revenueId, const QString& requestNum,
                                          const QString& hospNum);

// One cancellation: the result taken back, who takes it back and why, and the audit row's
// acting employee and module.
struct Cancellation {
    QString requestNum;
    QString revenueId;
    QString hospNum;
    QString employee;
    QString reason;
    QString actingEmployee;
    QString module;
};

// Takes the result back (Deduvuroz..Radio_DeleteWrongResult, the reason stored with grave
// accents for apostrophes) and writes the audit row, in one transaction: both or neither. A
// request whose result another user than `employee` has open (its ongoing mark, of a run still
// going on) is refused with an error that names him, and nothing is written.
void cancelResult(db::Connection& conn, const Cancellation& cancellation);

} // namespace results::history
