#pragma once

#include <db/Recordset.h>

namespace db {
class Connection;
}

namespace results::editor {

// The quantitative measurements' table as the result tables window shows it: two sets of
// caption, value and normal values a row, the captions' headings blank. Database errors throw
// platform::Error.
db::Recordset readQuantitativeMeasurements(db::Connection& conn);

} // namespace results::editor
