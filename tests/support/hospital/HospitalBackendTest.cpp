#include "HospitalBackendTest.h"

#include <hospital/DemoData.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>

namespace hospital::testing {

void HospitalBackendTest::SetUp()
{
    dbtest::BackendTest::SetUp();
    if (HasFatalFailure())
        return;
    conn.setClockFixed(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
    registerStandIns(conn);
    createSchema(conn);
    conn.createFunctionDefinitions();
    createDemoData(conn);
}

int HospitalBackendTest::rowCount(const QString& table)
{
    return int(conn.query(QStringLiteral("SELECT COUNT(*) FROM ") + table).integer(0));
}

} // namespace hospital::testing
