#pragma once

#include <db/Recordset.h>

#include <QString>

namespace db {
class Connection;
}

namespace ward {

// The two lists of request forms waiting to be recognised.
enum class RequestFormMode {
    Package, // the package requests of the ward log book
    Prepaid, // the prepaid charges
};

// The department's requests of the mode whose request form has not been printed yet:
// HospNum, Idnum, LastName, FirstName, MiddleName, ItemID, Description, Chargeslip, Status,
// RequestDate, RoomID, Age, BirthDate, PackageID. A package request is listed when its patient
// has a last name on file. Database failures throw platform::Error.
db::Recordset waitingRequestForms(db::Connection& conn, RequestFormMode mode,
                                  const QString& revenueId);

// Marks every request of the charge slip in the department as having its form printed (the
// package requests with the server's time and `employee`). Returns how many were marked; none
// is a failure the caller reports. Database failures throw platform::Error, with nothing marked.
int markRequestFormPrinted(db::Connection& conn, RequestFormMode mode, const QString& chargeSlip,
                           const QString& revenueId, const QString& employee);

} // namespace ward
