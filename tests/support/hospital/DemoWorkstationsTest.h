#pragma once

#include <support/db/DbTest.h>

#include <db/Connection.h>

#include <QStringList>

namespace hospital::tests {

// Two workstations working at once on one hospital database with the demo data (a copy of the
// ready demo database, support/hospital/ReadyDatabase.h), each in its own process, a program
// written with workstationMain (support/workstation/WorkstationMain.h): derive, write TEST_P,
// and instantiate with RIS_DB_INSTANTIATE_BACKENDS. `setup` is a connection of the test's
// own on the shared database.
class DemoWorkstationsTest : public db::tests::BackendTest {
protected:
    void SetUp() override;
    void TearDown() override;
    db::tests::Origin origin() override;

    // Runs `program` twice at once with the database's place, its schema prefix ("-" for none),
    // `each` and `arguments`; expects both to end well and returns the lines they printed.
    QStringList runTwo(const QString& program, int each, const QStringList& arguments = {});

    db::ConnectionInfo shared;
    db::Connection setup;
};

} // namespace hospital::tests
