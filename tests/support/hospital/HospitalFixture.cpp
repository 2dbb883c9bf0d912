/*
 * Opens in-memory hospital databases as copies of the ready schema or demo file, for the schema
 * and demo fixtures and for tests that open their own connection.
 */
#include "HospitalFixture.h"
#include "ReadyDatabase.h"

namespace hospital::tests {

namespace {

void openCopy(db::Connection& conn, Ready what)
{
    prepareConnection(conn);
    conn.Open(db::ConnectionInfo::memory());
    conn.loadCopy(readyDatabaseFile(what));
    learnSchema(conn);
}

} // namespace

void openHospitalDatabase(db::Connection& conn)
{
    openCopy(conn, Ready::Schema);
}

void openDemoDatabase(db::Connection& conn)
{
    openCopy(conn, Ready::Demo);
}

void SchemaFixture::SetUp()
{
    openHospitalDatabase(conn);
}

int SchemaFixture::rowCount(const QString& table)
{
    return int(conn.query(QStringLiteral("SELECT COUNT(*) FROM ") + table).integer(0));
}

void DemoFixture::SetUp()
{
    openDemoDatabase(conn);
}

} // namespace hospital::tests
