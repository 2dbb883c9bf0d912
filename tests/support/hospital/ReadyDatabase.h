#pragma once

#include <support/db/DbTest.h>

#include <db/Connection.h>

#include <QDateTime>
#include <QString>

namespace hospital::tests {

// What a ready database holds: every object of every hospital database with the stand-ins'
// server functions, and with Demo the demo data of a new installation as well, its dates those
// of the tests' server clock.
enum class Ready { Schema, Demo };

// The server clock the tests' hospital databases are built and used with: 12/12/2026 09:30.
QDateTime testServerClock();

// A ready database is built once and then copied by every test that starts from it, so each test
// has a copy of its own that no other test has changed. The first test of a run that asks builds
// it; later runs use it again while its key holds. The key (readyDatabaseKey) is a hash of the
// sources that decide what it holds, those of this library and of every library it links as the
// build declares them (CMakeLists.txt beside it), so a change to the schema, the stand-ins, the
// demo data, the layers under them or a library they come to link builds it anew under a new
// name. It is built under a name of its own and renamed once complete, while a lock makes every
// other process that asks for it wait, so no test copies one half-built, and runs side by side
// share one only once it is complete.

// The SQLite file of `what`, under RIS_TEST_TMP (or the system's temporary folder).
QString readyDatabaseFile(Ready what);
// The template database of `what` on the server of RIS_PG_URL.
QString readyServerTemplate(Ready what);
// The origin of a test database of `kind` that starts as a copy of `what`.
db::tests::Origin readyOrigin(db::BackendKind kind, Ready what);

// Readies `conn` for a copy of a ready database, before it is opened: the hospital catalogue and
// the stand-ins, the tests' server clock.
void prepareConnection(db::Connection& conn);
// After it is open on the copy: what building the schema would have taught the connection (the
// spelling of the schema's names, in which the server gives back the columns of SELECT *).
void learnSchema(db::Connection& conn);

// The key of the ready databases, written at build time.
const char* readyDatabaseKey();

} // namespace hospital::tests
