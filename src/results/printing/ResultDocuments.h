#pragma once

#include "ResultDocument.h"
#include "ResultPieces.h"

namespace db {
class Connection;
}

// The two ways a printed result's twelve areas are filled: the program's own pieces from the
// user's print buffer row, or the stored page pieces of the template procedure. Each builds
// the whole document, the site's logos included, so nothing of an earlier print remains.
namespace results::printing {

// What identifies a printed result: the buffer row is keyed by request, hospital number and
// the user who filled it; the revenue code chooses the pieces' variants.
struct ResultKeys {
    QString requestNum;
    QString hospNum;
    QString userId;
    QString revenueId;
};

// The patient's name as the request stores it; empty parts when the request is unknown.
RequestPatientName requestPatientName(db::Connection& conn, const QString& requestNum,
                                      const QString& hospNum);

// The pieces built from the buffer row. `compact` is the page print's narrower heading; the
// preview of the print command uses the wider one. Throws platform::Error when the user has no
// buffer row for the result: nothing of another result can be printed instead.
ResultDocument pieceDocument(db::Connection& conn, const ResultKeys& keys, const SiteHeading& site,
                             const QString& siteCode, bool compact);

// The stored page pieces of the template procedure ("True" when printing, "False" for the
// preview). Throws platform::Error when it answers no row.
ResultDocument templateDocument(db::Connection& conn, const ResultKeys& keys, bool forPrint,
                                const QString& siteCode);

} // namespace results::printing
