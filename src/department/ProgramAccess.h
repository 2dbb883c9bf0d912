#pragma once

#include <db/Recordset.h>

#include <QString>

namespace db {
class Connection;
}

namespace department {

// The program's access settings: the numbered rights the user-rights window offers, each with a
// description and a status.

// The items whose description holds `searchText` (trimmed) or whose code it is, every item for
// an empty text: ItemID, Description, Status ("A" active, "I" inactive), in that order. Errors go
// to the caller.
db::Recordset searchProgramAccess(db::Connection& conn, const QString& searchText);

// One item as the window edits it: `code` as the code box holds it ("(NEW)" or empty for a new
// item).
struct ProgramAccessItem {
    QString code;
    QString description;
    bool active = true;
};

// Adds the item (a code that is not a number) under a code the database draws, or changes the
// item with that code. The description is stored with ` in place of '. Errors (also an item
// that no longer exists) go to the caller; nothing is written then.
void saveProgramSettings(db::Connection& conn, const ProgramAccessItem& item);

} // namespace department
