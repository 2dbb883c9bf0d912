#pragma once

#include <db/Catalog.h>

namespace db {
class Connection;
}

namespace hospital {

// The hospital databases as statements name them: every database of schemaDatabases(),
// `radiology` as another name of DEDUVUROZ, the objects read under a second name, and DEDUVUROZ
// as the database of a procedure called without one.
db::Catalog catalog();

// Gives the connection the hospital catalogue. Call it before registering procedures (as
// registerStandIns does) and before opening, or on a connection opened with CreateDatabases,
// which then makes every hospital database exist.
void registerCatalog(db::Connection& conn);

} // namespace hospital
