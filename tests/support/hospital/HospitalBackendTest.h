#pragma once

#include <support/db/DbTest.h>

namespace hospital::tests {

// A hospital database with the schema, the stand-ins and the demo data on each backend (the
// PostgreSQL half uses the server of RIS_PG_URL), a copy of the ready demo database
// (support/hospital/ReadyDatabase.h) with the server clock at 12/12/2026 09:30: derive, write
// TEST_P, and instantiate with RIS_DB_INSTANTIATE_BACKENDS.
class HospitalBackendTest : public db::tests::BackendTest {
protected:
    void SetUp() override;
    db::tests::Origin origin() override;
    int rowCount(const QString& table);
};

} // namespace hospital::tests
