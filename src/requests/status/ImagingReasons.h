#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace requests::status {

// The imaging reason of a department's request line (reference number and item code), an empty
// text when none is stored; none when the line is not there. Database errors go to the caller.
std::optional<QString> loadImagingReason(db::Connection& conn, const QString& refNum,
                                         const QString& itemId, const QString& revenueId);

// The request table a department form writes its lines' reasons to: tbXRRequest (XRAY),
// tbCTRequest (CTSCAN), tbULRequest (ULTRA), tbMammoMaster (MAMMO), tbMRIRequest (MRI),
// tbOBULRequest (OBULTRA), tbNucMaster (NUCLEAR), and tbrequestmaster, narrowed by the revenue
// ID, for any other form.
QString reasonTable(const QString& revenueForm);

// Stores the imaging reason of the line (reference number and item code) in the department's
// table. Throws platform::Error when no line of that table has them or a statement fails.
void saveImagingReason(db::Connection& conn, const QString& revenueForm, const QString& revenueId,
                       const QString& refNum, const QString& code, const QString& reason);

} // namespace requests::status
