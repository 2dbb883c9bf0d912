#include <components/OutpatientEnrolmentComponent.h>
#include <components/Registry.h>

#include <db/Connection.h>
#include <platform/runtime/Error.h>
#include <support/hospital/HospitalBackendTest.h>
#include <support/hospital/HospitalFixture.h>

#include <gtest/gtest.h>

using namespace components;

namespace {

class Registration : public hospital::testing::HospitalBackendTest {};

// The demo's counters stand at H000007 and OP000205B.
TEST_P(Registration, DrawsTheNextFreeNumbersAndWritesPatientAndVisit)
{
    // A number somebody else used already is skipped.
    conn.execute("INSERT INTO PATIENT_DATA..tbmaster (HospNum, LastName) VALUES ('H000008', 'X')");
    NewOutpatient p{"O'Neil", "Ana", "", "F", QDate(1990, 12, 13), "1"};
    const components::Registration r = registerOutpatient(conn, p);
    EXPECT_EQ(r.HospNum, "H000009");
    EXPECT_EQ(r.IDNum, "OP000206B");
    const db::Recordset patient =
        conn.query("SELECT LastName, FirstName, Age, Sex, CivilStatus FROM PATIENT_DATA..tbmaster "
                   "WHERE HospNum = ?",
                   {r.HospNum});
    ASSERT_EQ(patient.RecordCount(), 1);
    EXPECT_EQ(patient.text(0), "O`Neil");
    // Completed years: the birthday is tomorrow.
    EXPECT_EQ(patient.text(2), "35");
    EXPECT_EQ(patient.text(3), "F");
    const db::Recordset visit =
        conn.query("SELECT HospNum, AdmDate, DcrDate, OPDStatus FROM PATIENT_DATA..tbOutPatient "
                   "WHERE IDNum = ?",
                   {r.IDNum});
    ASSERT_EQ(visit.RecordCount(), 1);
    EXPECT_EQ(visit.text(0), r.HospNum);
    EXPECT_EQ(visit.dateTime(1), QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
    EXPECT_TRUE(visit.isNull(2));
    EXPECT_EQ(visit.text(3), "A");

    // The registration's list finds the new visit by the typed name, apostrophe and all.
    const db::Recordset listed =
        conn.call("DEDUVUROZ", "spGlobal_RegisteredOPD", {"1", "0", "o'ne"});
    ASSERT_EQ(listed.RecordCount(), 1);
    QStringList leading = listed.columnNames().mid(0, 5);
    for (QString& name : leading)
        name = name.toLower();
    EXPECT_EQ(leading, QStringList({"idnum", "lastname", "firstname", "middlename", "admdate"}));
    EXPECT_EQ(listed.text(0), "OP000206B");
}

TEST_P(Registration, TheListTakesCurrentOrAllVisitsByNameOrNumber)
{
    const struct {
        const char *flag, *type, *criteria;
        QStringList visits;
    } cases[] = {
        {"1", "0", "", {"OP000203B", "OP000201B", "OP000202B", "OP000204B"}},
        {"0", "0", "s", {"OP000205B"}},
        {"1", "0", "s", {}},
        {"0", "1", "OP000205", {"OP000205B"}},
        {"0", "1", "OP00020", {"OP000203B", "OP000201B", "OP000202B", "OP000204B", "OP000205B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.flag) + c.type + c.criteria);
        const db::Recordset rs =
            conn.call("DEDUVUROZ", "spGlobal_RegisteredOPD", {c.flag, c.type, c.criteria});
        QStringList visits;
        for (int row = 0; row < rs.rowCount(); ++row)
            visits << rs.textAt(row, 0);
        EXPECT_EQ(visits, c.visits);
    }
}

RIS_DB_INSTANTIATE_BACKENDS(Registration);

class RegistrationFailure : public hospital::testing::DemoFixture {};

TEST_F(RegistrationFailure, AFailedRegistrationWritesNothingAndGivesTheNumbersBack)
{
    conn.execute("DROP TABLE PATIENT_DATA..tbOutPatient");
    EXPECT_THROW(registerOutpatient(conn, {"Cruz", "Ben", "", "M", QDate(), "1"}), platform::Error);
    EXPECT_EQ(rowCount("PATIENT_DATA..tbmaster"), 7);
    EXPECT_EQ(conn.query("SELECT LastHospNum, LastIDNum FROM PATIENT_DATA..tbLastOPDRegistration")
                  .integer(0),
              7);
}

TEST_F(RegistrationFailure, ADatabaseWithoutCountersStartsThem)
{
    conn.execute("DELETE FROM PATIENT_DATA..tbLastOPDRegistration");
    const components::Registration r =
        registerOutpatient(conn, {"Cruz", "Ben", "", "M", QDate(), "1"});
    // H000001 to H000007 and OP000201B to OP000205B are taken.
    EXPECT_EQ(r.HospNum, "H000008");
    EXPECT_EQ(r.IDNum, "OP000001B");
}

TEST_F(RegistrationFailure, TheComponentNeedsAConnection)
{
    auto component = Registry::create<OutpatientEnrolmentComponent>();
    EXPECT_THROW(component->initsetup(), platform::Error);
}

} // namespace
