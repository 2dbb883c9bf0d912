#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace requests::status {

// The request table that keeps the case numbers and periods of a department form:
// DEDUVUROZ..tbXRRequest (XRAY), tbCTRequest (CTSCAN) or tbULRequest (ULTRA); empty for any other
// form, which keeps none.
QString caseNumberTable(const QString& revenueForm);

// A request line's case number and the patient's period, as stored.
struct StoredCaseNumber {
    QString caseNum;
    QString period;
};

// The case number and period of the line (request number and exam code) in `table`, an empty
// text for each that is not stored; none when the line is not there. Database errors go to the
// caller.
std::optional<StoredCaseNumber> loadCaseNumber(db::Connection& conn, const QString& table,
                                               const QString& requestNum, const QString& code);

// The case number the department would give next (DEDUVUROZ..spRadio_CaseNum); none when it
// gives none. Database errors go to the caller.
std::optional<QString> proposeCaseNumber(db::Connection& conn, const QString& revenueId,
                                         const QString& itemCode);

enum class CaseNumberSaved { Saved, Taken };

// Gives the line (request number and exam code) of `table` the case number and period, both
// trimmed, unless a line of that table already has this number (Taken: nothing is written).
// The look-up and the write run in one serializable transaction, so two workstations never
// give one number to two lines. Throws platform::Error for an empty case number, a line that
// is not there or a statement that fails; nothing is written then.
CaseNumberSaved saveCaseNumber(db::Connection& conn, const QString& table,
                               const QString& requestNum, const QString& code,
                               const QString& caseNum, const QString& period);

} // namespace requests::status
