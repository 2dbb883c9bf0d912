/*
 * Tests out-patient registration. registerOutpatient draws the next free hospital and visit
 * numbers from the counters and writes a patient row and a visit row. spGlobal_RegisteredOPD lists
 * visits, and a failed registration leaves nothing written. The registration dialog is driven
 * through a ScriptedHost. Registration runs on each backend, while RegistrationFailure and
 * RegistrationDialog use the demo fixture; the dialog tests create the component through Registry,
 * hand it the connection and a search text, and let a script fill in the modal form that initsetup
 * shows.
 */
#include <components/OutpatientEnrolmentComponent.h>
#include <components/Registry.h>
#include <components/frmOutpatientRegistration.h>

#include <db/Connection.h>
#include <platform/runtime/Error.h>
#include <support/hospital/HospitalBackendTest.h>
#include <support/hospital/HospitalFixture.h>
#include <support/ui/Drive.h>
#include <support/ui/ScriptedHost.h>

#include <gtest/gtest.h>

using namespace components;
using components::frmOutpatientRegistration;

namespace {

// An empty subclass that gives the per-backend suite its own name.
class Registration : public hospital::tests::HospitalBackendTest {};

// The demo's counters stand at H000007 and OP000205B.
TEST_P(Registration, DrawsTheNextFreeNumbersAndWritesPatientAndVisit)
{
    // A number somebody else used already is skipped.
    conn.execute("INSERT INTO PATIENT_DATA..tbmaster (HospNum, LastName) VALUES ('H000008', 'X')");
    // Born 12/13/1990, one day after the 12/12/2026 stamped on the visit, so 2026 − 1990 = 36 less
    // one gives the age 35 checked below.
    NewOutpatient p{"O'Neil", "Ana", "", "F", QDate(1990, 12, 13), "1"};
    const components::Registration r = registerOutpatient(conn, p);
    // H000008 is already taken by the row inserted above, so the next free number is H000009; the
    // visit counter moves from OP000205B to OP000206B.
    EXPECT_EQ(r.HospNum, "H000009");
    EXPECT_EQ(r.IDNum, "OP000206B");
    const db::Recordset patient =
        conn.query("SELECT LastName, FirstName, Age, Sex, CivilStatus FROM PATIENT_DATA..tbmaster "
                   "WHERE HospNum = ?",
                   {r.HospNum});
    ASSERT_EQ(patient.RecordCount(), 1);
    // The typed apostrophe is stored as a backtick.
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
    // The visit is stamped with the demo database's time, 12/12/2026 09:30, and has no discharge
    // date yet.
    EXPECT_EQ(visit.dateTime(1), QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
    EXPECT_TRUE(visit.isNull(2));
    EXPECT_EQ(visit.text(3), "A");

    // The registration's list finds the new visit by the typed name, apostrophe and all.
    const db::Recordset listed =
        conn.call("DEDUVUROZ", "spGlobal_RegisteredOPD", {"1", "0", "o'ne"});
    ASSERT_EQ(listed.RecordCount(), 1);
    // Column names are compared in lower case, so their case as returned does not matter.
    QStringList leading = listed.columnNames().mid(0, 5);
    for (QString& name : leading)
        name = name.toLower();
    EXPECT_EQ(leading, QStringList({"idnum", "lastname", "firstname", "middlename", "admdate"}));
    EXPECT_EQ(listed.text(0), "OP000206B");
}

TEST_P(Registration, TheListTakesCurrentOrAllVisitsByNameOrNumber)
{
    const struct {
        // flag "1" keeps current visits only; type "0" searches by name and "1" by number.
        // OP000205B appears only when all visits are listed.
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

// These tests use the demo fixture only, not every backend.
class RegistrationFailure : public hospital::tests::DemoFixture {};

TEST_F(RegistrationFailure, AFailedRegistrationWritesNothingAndGivesTheNumbersBack)
{
    // Dropping the visit table makes the second write fail; the master row count staying at 10 and
    // LastHospNum staying at 7 show that the first write and the drawn numbers were undone.
    conn.execute("DROP TABLE PATIENT_DATA..tbOutPatient");
    EXPECT_THROW(registerOutpatient(conn, {"Cruz", "Ben", "", "M", QDate(), "1"}), platform::Error);
    EXPECT_EQ(rowCount("PATIENT_DATA..tbmaster"), 10);
    EXPECT_EQ(conn.query("SELECT LastHospNum, LastIDNum FROM PATIENT_DATA..tbLastOPDRegistration")
                  .integer(0),
              7);
}

TEST_F(RegistrationFailure, ADatabaseWithoutCountersStartsThem)
{
    // With the counters row gone, HospNum continues past the numbers already taken, while IDNum
    // starts at OP000001B, which no demo visit uses.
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
    // No InitDLLConnection was set, so initsetup throws.
    EXPECT_THROW(component->initsetup(), platform::Error);
}

} // namespace

namespace {

using platform::ui::tests::ScriptedHost;

// The registration dialog the component shows, on the demo database (server date 12/12/2026).
class RegistrationDialog : public hospital::tests::DemoFixture {
protected:
    // Resets the forms so that a form left loaded by one test does not reach the next.
    void TearDown() override { platform::ui::Forms::reset(); }

    // Runs the registration for the search text with `script` driving the dialog.
    void registerWith(const QString& searchText,
                      std::function<void(frmOutpatientRegistration&)> script)
    {
        auto component = Registry::create<OutpatientEnrolmentComponent>();
        component->InitDLLConnection = &conn;
        component->SearchCriteria = searchText;
        // The modal script must be registered before initsetup, which shows the dialog and runs
        // the script while it is open.
        host.expectModal<frmOutpatientRegistration>(std::move(script));
        component->initsetup();
    }

    ScriptedHost host;
};

TEST_F(RegistrationDialog, EachMissingOrWrongEntryIsToldAndNothingIsWritten)
{
    using namespace platform::ui::tests;
    // Each case has exactly one fault; sex -1 means no choice is made, a blank first name counts
    // as missing, and 12/13/2026 is one day after the server date.
    const struct {
        const char *last, *first;
        int sex;
        const char *birth, *message;
    } cases[] = {
        {"", "Ana", 1, "", "Please enter the patient's last name."},
        {"Cruz", " ", 1, "", "Please enter the patient's first name."},
        {"Cruz", "Ana", -1, "", "Please choose the patient's sex."},
        {"Cruz", "Ana", 0, "13/45/1990", "Please enter the birth date as mm/dd/yyyy."},
        {"Cruz", "Ana", 0, "12/13/2026", "The birth date cannot be after today."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        registerWith(c.last, [&](frmOutpatientRegistration& w) {
            // The search text becomes the last name, upper-cased.
            EXPECT_EQ(w.txtLastName.Text(), QString(c.last).toUpper());
            type(w.txtFirstName, c.first);
            if (c.sex >= 0)
                choose(w.cmbSex, c.sex);
            type(w.txtBirthDate, c.birth);
            host.expectMsgBox(c.message).title("Out-Patient Registration");
            click(w.cmdRegister);
            // After the message the dialog stays open, so the script has to cancel it.
            EXPECT_TRUE(w.isLoaded());
            click(w.cmdCancel);
        });
        // The visit count stays at the demo's 7 after every case.
        EXPECT_EQ(rowCount("PATIENT_DATA..tbOutPatient"), 7);
    }
}

TEST_F(RegistrationDialog, AFailedRegistrationIsToldAndTheEntriesStay)
{
    using namespace platform::ui::tests;
    conn.execute("DROP TABLE PATIENT_DATA..tbOutPatient");
    registerWith("cruz", [&](frmOutpatientRegistration& w) {
        type(w.txtFirstName, "ben");
        choose(w.cmbSex, 0);
        QString failure;
        try {
            // The same failing call is made here to get the description the dialog is expected to
            // quote in its message.
            registerOutpatient(conn, {"X", "Y", "", "M", QDate(), "1"});
        } catch (const platform::Error& e) {
            failure = e.Description();
        }
        host.expectMsgBox("The patient was not registered. " + failure + " Nothing was saved.");
        click(w.cmdRegister);
        // The entries stay in the form, upper-cased, and no visit number is recorded.
        EXPECT_EQ(w.txtFirstName.Text(), "BEN");
        EXPECT_EQ(w.RegisteredIDNum, "");
        click(w.cmdCancel);
    });
    // The master table still holds its 10 demo rows.
    EXPECT_EQ(rowCount("PATIENT_DATA..tbmaster"), 10);
}

} // namespace
