#include "HospitalBackendTest.h"
#include "ReadyDatabase.h"

namespace hospital::tests {

db::tests::Origin HospitalBackendTest::origin()
{
    return readyOrigin(kind(), Ready::Demo);
}

void HospitalBackendTest::SetUp()
{
    db::tests::BackendTest::SetUp();
    // A failed base setup ends SetUp before the connection is touched.
    if (HasFatalFailure())
        return;
    prepareConnection(conn);
    learnSchema(conn);
}

int HospitalBackendTest::rowCount(const QString& table)
{
    return int(conn.query(QStringLiteral("SELECT COUNT(*) FROM ") + table).integer(0));
}

} // namespace hospital::tests
