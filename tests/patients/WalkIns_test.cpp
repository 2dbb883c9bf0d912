#include <patients/WalkIns.h>
#include <patients/clsAssessInfo.h>
#include <support/program/ProgramBackendTest.h>

#include <db/Transaction.h>
#include <platform/runtime/Error.h>

#include <QProcess>
#include <QSet>

#include <memory>
#include <vector>

using namespace patients;

namespace {

TEST(completedYears, CountsOnlyBirthdaysReached)
{
    const struct {
        QDate birth, today;
        int years;
    } cases[] = {
        {{2000, 12, 31}, {2001, 1, 1}, 0},    // a new calendar year is no birthday
        {{2000, 12, 31}, {2001, 12, 30}, 0},  // the day before the first birthday
        {{2000, 12, 31}, {2001, 12, 31}, 1},  // the birthday itself
        {{1985, 12, 12}, {2026, 12, 11}, 40}, // the day before
        {{1985, 12, 12}, {2026, 12, 12}, 41}, // the day of
        {{1985, 12, 13}, {2026, 12, 12}, 40}, // the day after is still to come
        {{1985, 11, 30}, {2026, 12, 12}, 41}, // an earlier month
        {{1985, 1, 31}, {2026, 1, 30}, 40},   // a later day in the same month
        {{2000, 2, 29}, {2001, 2, 28}, 0},    // born on a leap day: not yet on Feb 28
        {{2000, 2, 29}, {2001, 3, 1}, 1},     {{2026, 12, 12}, {2026, 12, 12}, 0}, // born today
        {{2027, 1, 1}, {2026, 12, 12}, 0}, // a birth date still to come
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            (c.birth.toString(Qt::ISODate) + " on " + c.today.toString(Qt::ISODate)).toStdString());
        EXPECT_EQ(completedYears(c.birth, c.today), c.years);
    }
}

// The walk-in routines on the demo database of each backend: walk-ins W1 (Torres), W2
// (O`Neil), W3 (Santos), the counter at W3.
class WalkInsOnBothBackends : public shared::tests::ProgramBackendTest {
protected:
    QString lastopd()
    {
        return conn().query("SELECT lastopd FROM PATIENT_DATA..tbLastWalkInNum").text(0);
    }
    qlonglong transnum()
    {
        return conn().query("SELECT transnum FROM PATIENT_DATA..tbLastWalkInNum").integer(0);
    }
    qlonglong count(const QString& sql) { return conn().query(sql).integer(0); }
    void setCounter(const QString& last)
    {
        conn().execute("UPDATE PATIENT_DATA..tbLastWalkInNum SET lastopd = ?", {last});
    }
    QString draw()
    {
        return db::withImmediateTransaction(conn(), [&] { return drawWalkInNumber(conn()); });
    }
    static WalkInEntry entry(const QString& last)
    {
        WalkInEntry e;
        e.lastName = last;
        e.firstName = "ANA";
        e.middleName = "CRUZ";
        e.houseStreet = "5 RIZAL ST";
        e.barangay = "POBLACION";
        e.birthDate = "03/15/1990";
        e.civilStatus = "2";
        e.age = "36";
        e.sex = "F";
        return e;
    }
};

TEST_P(WalkInsOnBothBackends, TheNextNumberKeepsThePrefixAndSkipsTakenNumbers)
{
    const struct {
        const char* counter;
        const char* number;
        qlonglong transnum;
    } cases[] = {
        {"W41", "W42", 42}, {"W0099", "W100", 100}, // leading zeros are not kept
        {"T", "T1", 1},                             // a prefix alone counts from nothing
        {"W2", "W4", 4},  // W3 is a demo walk-in: skipped, the counter goes past it
        {"T7X", "T8", 8}, // only the leading digits count
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.counter);
        setCounter(c.counter);
        EXPECT_EQ(draw(), c.number);
        EXPECT_EQ(lastopd(), c.number);
        EXPECT_EQ(transnum(), c.transnum);
    }
}

TEST_P(WalkInsOnBothBackends, ACounterWithoutANumberRefusesTheDraw)
{
    for (const char* counter : {"", "   "}) {
        SCOPED_TRACE(counter);
        setCounter(counter);
        try {
            draw();
            ADD_FAILURE() << "drew a number from an empty counter";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Number(), platform::errnum::NoCounter);
        }
    }
    conn().execute("DELETE FROM PATIENT_DATA..tbLastWalkInNum");
    EXPECT_THROW(draw(), platform::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PATIENT_DATA..tbLastWalkInNum"), 0);
}

TEST_P(WalkInsOnBothBackends, RegisteringStoresThePatientAndItsAuditRowUnderTheNewNumber)
{
    const QString number = registerWalkIn(conn(), entry("O'HARA"), "EMP9", "XRAY");
    EXPECT_EQ(number, "W4");
    EXPECT_EQ(lastopd(), "W4");
    db::Recordset row =
        conn().query("SELECT LastName, FirstName, BirthDate, CivilStatusId, Age, Sex, HouseStreet "
                     "FROM PATIENT_DATA..tbCashPatient WHERE Hospnum = 'W4'");
    ASSERT_FALSE(row.Eof());
    EXPECT_EQ(row.text(u"LastName"), "O`HARA"); // stored the way the other programs store it
    EXPECT_EQ(row.dateTime(u"BirthDate").date(), QDate(1990, 3, 15));
    EXPECT_EQ(row.text(u"CivilStatusId"), "2");
    EXPECT_EQ(row.text(u"Age"), "36");
    EXPECT_EQ(row.text(u"Sex"), "F");
    EXPECT_EQ(count("SELECT COUNT(*) FROM BUILD_FILE..tbUserUpdateLog WHERE EmployeeID = 'EMP9' "
                    "AND Module = 'XRAY' AND Action = 'SAVE WALK-IN MASTERFILE; WALKINNUM:W4'"),
              1);

    // Read back through the list and the load in the shown form.
    db::Recordset list = listWalkIns(conn(), "0", "O'H");
    ASSERT_EQ(list.RecordCount(), 1);
    EXPECT_EQ(list.text(0), "W4");
    EXPECT_EQ(listWalkIns(conn(), "1", "W").RecordCount(), 4);
    const std::optional<WalkInRecord> loaded = LoadWalkIn(conn(), "W4");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->entry.lastName, "O'HARA");
    EXPECT_EQ(loaded->entry.birthDate, "03/15/1990");
    EXPECT_FALSE(LoadWalkIn(conn(), "W99"));
}

TEST_P(WalkInsOnBothBackends, AFailedRegistrationWritesNothingAndUsesNoNumber)
{
    conn().registerProcedure("BUILD_FILE", "spBuild_LogUserUpdate", 3,
                             [](db::Connection&, const QVariantList&) -> db::Recordset {
                                 throw platform::Error(platform::errnum::DbStatement,
                                                       "audit table full");
                             });
    EXPECT_THROW(registerWalkIn(conn(), entry("REYES"), "EMP9", "XRAY"), platform::Error);
    EXPECT_EQ(lastopd(), "W3");
    EXPECT_EQ(count("SELECT COUNT(*) FROM PATIENT_DATA..tbCashPatient"), 3);
}

TEST_P(WalkInsOnBothBackends, CorrectionsAreStoredWithTheirAuditRowAndAnUnknownNumberFails)
{
    WalkInEntry e = entry("SANTOS-CRUZ");
    e.birthDate = "";
    e.civilStatus = "0";
    e.sex = "M";
    updateWalkIn(conn(), "W3", e, "EMP9", "XRAY");
    db::Recordset row = conn().query("SELECT LastName, BirthDate, CivilStatusId, Sex "
                                     "FROM PATIENT_DATA..tbCashPatient WHERE Hospnum = 'W3'");
    EXPECT_EQ(row.text(u"LastName"), "SANTOS-CRUZ");
    EXPECT_TRUE(row.value(u"BirthDate").isNull());
    EXPECT_EQ(row.text(u"Sex"), "M");
    EXPECT_EQ(count("SELECT COUNT(*) FROM BUILD_FILE..tbUserUpdateLog "
                    "WHERE Action = 'SAVE EDITED WALK-IN DATA; WALKINNUM:W3'"),
              1);

    EXPECT_THROW(updateWalkIn(conn(), "W99", e, "EMP9", "XRAY"), platform::Error);
    EXPECT_EQ(count("SELECT COUNT(*) FROM BUILD_FILE..tbUserUpdateLog "
                    "WHERE Action LIKE '%WALKINNUM:W99'"),
              0);
}

TEST_P(WalkInsOnBothBackends, ThePatientListOfEachKindAndField)
{
    auto column = [&](int kind, int field, const QString& text, int col) {
        QStringList out;
        for (db::Recordset rs = queryPatientList(conn(), kind, field, text); !rs.Eof();
             rs.MoveNext())
            out << rs.text(col);
        return out;
    };
    // Walk-ins only; "CASH" stands where the admission number would.
    EXPECT_EQ(column(1, 1, "", 1), QStringList({"W2", "W3", "W1"}));
    EXPECT_EQ(column(1, 1, "", 0), QStringList({"CASH", "CASH", "CASH"}));
    EXPECT_EQ(column(1, 2, "W3", 2), QStringList({"Santos"}));
    // Admissions: all of them, and those not discharged.
    EXPECT_EQ(column(6, 3, "", 0),
              QStringList({"2026000104", "2026000101", "2026000106", "2026000105", "2026000102"}));
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET DcrDate = AdmDate "
                   "WHERE IDNum = '2026000102'");
    EXPECT_EQ(column(3, 3, "", 0),
              QStringList({"2026000104", "2026000101", "2026000106", "2026000105"}));
    // Out-patients with the walk-ins (the demo's seven visits, two of them O`Brien's earlier
    // ones, and three walk-ins); the current ones only with kind 4.
    EXPECT_EQ(column(5, 3, "", 1).size(), 7 + 3);
    conn().execute("UPDATE PATIENT_DATA..tbOutPatient SET DcrDate = AdmDate "
                   "WHERE IDNum = 'OP000201B'");
    EXPECT_FALSE(column(4, 3, "", 0).contains("OP000201B"));
    EXPECT_TRUE(column(5, 3, "", 0).contains("OP000201B"));
    // By number and by last name; an apostrophe goes in as the stored grave accent.
    EXPECT_EQ(column(5, 2, "OP000202B", 2), QStringList({"Navarro"}));
    EXPECT_EQ(column(5, 1, "H000003", 0), QStringList({"OP000201B"}));
    EXPECT_EQ(column(5, 3, "O'", 1), QStringList({"H000006", "H000006", "H000006", "W2"}));
    EXPECT_EQ(queryPatientList(conn(), 6, 1, "").fieldCount(), 17);
    EXPECT_THROW(queryPatientList(conn(), 9, 1, ""), platform::Error);
}

TEST_P(WalkInsOnBothBackends, TheCashBasisCheckRefusesOnlyAnAdmissionWhoseChargesArePosted)
{
    conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyXRay = 0 WHERE IDNum = '2026000102'");
    const struct {
        const char *idNum, *form;
        VisitCheck check;
    } cases[] = {
        {"2026000101", "XRAY", VisitCheck::NotCashBasis},
        {"2026000101", "NUCLEAR", VisitCheck::NotCashBasis},
        {"2026000101", "DENTAL", VisitCheck::Accepted}, // a department without the rule
        {"2026000102", "XRAY", VisitCheck::Accepted},   // under cash basis in the X-ray
        {"2026000102", "CTSCAN", VisitCheck::NotCashBasis},
        {"OP000201B", "XRAY", VisitCheck::Accepted},
        {"NOSUCH", "XRAY", VisitCheck::NotFound},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.idNum) + " " + c.form);
        EXPECT_EQ(checkVisit(conn(), c.idNum, c.form), c.check);
    }
}

RIS_DB_INSTANTIATE_BACKENDS(WalkInsOnBothBackends);

} // namespace
