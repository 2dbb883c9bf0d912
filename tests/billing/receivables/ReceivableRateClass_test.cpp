/*
 * Tests how a billing rate class is chosen for a visit. An out-patient whose account number equals
 * their hospital number gets class A; a visit billed to another account, with no account, or
 * unknown gets class H. An admission takes the class of its room, and an unknown room gives an
 * empty class.
 */
#include <billing/receivables/ReceivableRateClass.h>

#include <support/hospital/HospitalFixture.h>

#include <gtest/gtest.h>

using namespace billing::receivables;

namespace {

class ReceivableRateClassTest : public hospital::tests::SchemaFixture {};

TEST_F(ReceivableRateClassTest, AnOutPatientOnTheOwnAccountIsClassAAnyOtherH)
{
    // The three visits cover an own account, a company account and a NULL account.
    conn.execute("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, AccountNum) VALUES "
                 "('OWN', 'H1', 'H1'), ('COMPANY', 'H2', 'C9'), ('NOACCOUNT', 'H3', NULL)");
    const struct {
        const char* visit;
        const char* rateClass;
    } cases[] = {{"OWN", "A"}, {"COMPANY", "H"}, {"NOACCOUNT", "H"}, {"UNKNOWN", "H"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.visit);
        EXPECT_EQ(outPatientRateClass(conn, c.visit), c.rateClass);
    }
}

TEST_F(ReceivableRateClassTest, AnAdmissionTakesTheClassOfItsRoom)
{
    // Room 999 is not inserted, so its lookup finds no class.
    conn.execute("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, RoomClassID) VALUES ('301', 'C')");
    EXPECT_EQ(admissionRateClass(conn, "301"), "C");
    EXPECT_EQ(admissionRateClass(conn, "999"), "");
}

} // namespace
