#include "HospitalFixture.h"

#include <hospital/DemoData.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>

namespace hospital::testing {

void openHospitalDatabase(db::Connection& conn)
{
    conn.Open(db::ConnectionInfo::memory());
    conn.setClockFixed(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
    registerStandIns(conn);
    createSchema(conn);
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
    SchemaFixture::SetUp();
    createDemoData(conn);
}

} // namespace hospital::testing
