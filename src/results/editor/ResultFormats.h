#pragma once

#include <db/Recordset.h>

namespace db {
class Connection;
}

namespace results::editor {

// The result formats, every column, in the order of their names. Database errors throw
// platform::Error.
db::Recordset readResultFormats(db::Connection& conn);

} // namespace results::editor
