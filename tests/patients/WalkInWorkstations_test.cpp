/*
 * Runs two workstations as separate processes registering walk-ins against one demo database on
 * each backend. Checks that no number is handed out twice and every registration is saved and
 * audited.
 */
#include <support/hospital/DemoWorkstationsTest.h>

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Two workstations registering walk-ins at once on one hospital database with the demo data
// (walk-ins W1 to W3, the counter at W3), each in its own process.
class WalkInWorkstations : public hospital::tests::DemoWorkstationsTest {
protected:
    // Passes RIS_PATIENTS_CHILD as the program each workstation runs; `each` is the count per
    // workstation.
    QStringList runTwo(int each) { return DemoWorkstationsTest::runTwo(RIS_PATIENTS_CHILD, each); }
};

TEST_P(WalkInWorkstations, TwoWorkstationsRegisteringAtOnceNeverGetOneNumber)
{
    constexpr int kEach = 300;
    const QStringList printed = runTwo(kEach);
    const QSet<QString> numbers(printed.begin(), printed.end());
    EXPECT_EQ(printed.size(), 2 * kEach);
    EXPECT_EQ(numbers.size(), 2 * kEach);
    // From the counter at W3, 600 registrations cover W4 to W603, which the counter must hold at
    // the end.
    EXPECT_TRUE(numbers.contains("W4") && numbers.contains(QString("W%1").arg(3 + 2 * kEach)));
    EXPECT_EQ(setup.query("SELECT lastopd FROM PATIENT_DATA..tbLastWalkInNum").text(0),
              QString("W%1").arg(3 + 2 * kEach));
    const db::Recordset saved =
        setup.query("SELECT COUNT(*) AS N, COUNT(DISTINCT Hospnum) AS Numbers, "
                    "COUNT(DISTINCT FirstName) AS Workers FROM PATIENT_DATA..tbCashPatient "
                    "WHERE LastName = 'WORKSTATION'");
    EXPECT_EQ(saved.integer(u"N"), 2 * kEach);
    EXPECT_EQ(saved.integer(u"Numbers"), 2 * kEach);
    // Two distinct first names among the WORKSTATION rows show that both workstations saved.
    EXPECT_EQ(saved.integer(u"Workers"), 2);
    EXPECT_EQ(setup
                  .query("SELECT COUNT(*) FROM BUILD_FILE..tbUserUpdateLog "
                         "WHERE Action LIKE 'SAVE WALK-IN MASTERFILE; WALKINNUM:%'")
                  .integer(0),
              2 * kEach);
}

RIS_DB_INSTANTIATE_BACKENDS(WalkInWorkstations);

} // namespace
