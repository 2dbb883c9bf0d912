#pragma once

#include "PickListQuery.h"

#include <db/Recordset.h>

#include <QString>

#include <functional>

namespace db {
class Connection;
}

namespace department {

// How one kind of typed code is looked up (a doctor, a revenue code, a section ...).
struct CodeLookup {
    // The rows whose code is exactly `code` (a procedure's record mode, or a SELECT by key).
    std::function<db::Recordset(db::Connection&, const QString& code)> record;
    // How the code chosen from the pick list is read again; when absent, by `record`.
    std::function<db::Recordset(db::Connection&, const QString& code)> requery;
    // How many rows the pick list would offer for the typed text; when absent, the pick list's
    // rows are counted.
    std::function<qlonglong(db::Connection&, const QString& text)> count;
    // The pick list: its title and its rows (the code in the second column).
    QString caption;
    PickListQuery list;
};

// What a look-up came to. The window acts on it: fills its fields from `record` when found(),
// shows its own message for NoMatch, does nothing for Cancelled.
struct LookupResult {
    enum Outcome {
        Found,     // the typed code is one record
        Picked,    // the person chose the record from the pick list
        NoMatch,   // nothing matches the typed text (or the chosen code is gone meanwhile)
        Cancelled, // the pick list was cancelled
    };
    Outcome outcome = NoMatch;
    db::Recordset record; // on its first row when found()
    QString code;         // the code looked up last: the typed one, or the one picked

    bool found() const { return outcome == Found || outcome == Picked; }
};

// Looks up a typed code: exactly one record is Found; otherwise, when the pick list has rows
// for the typed text, the pick list (frmSearch) opens modally through the host with the typed
// text as its first search text, and the chosen code is looked up again (Picked); NoMatch when
// nothing matches. Shows no message of its own. Database failures throw platform::Error to the
// window's handler.
LookupResult lookUpCode(db::Connection& connection, const CodeLookup& lookup, const QString& typed);

} // namespace department
