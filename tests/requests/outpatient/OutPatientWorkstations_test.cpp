/*
 * Runs two child processes that each save the given number of out-patient requests at once against
 * one database. It then checks that no two saves share a charge slip or a request number, and that
 * the slip counter moved once per save.
 */
#include <support/hospital/DemoWorkstationsTest.h>

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Two counter workstations saving out-patient requests at once on one hospital database, each
// in its own process.
class OutPatientWorkstations : public hospital::tests::DemoWorkstationsTest {
protected:
    QStringList runTwo(int each)
    {
        return DemoWorkstationsTest::runTwo(RIS_OUTPATIENT_CHILD, each);
    }
};

TEST_P(OutPatientWorkstations, TwoWorkstationsSavingAtOnceGetDifferentSlipNumbers)
{
    // With 100 saves each, 200 slips must come back, all distinct. The counter must end at its
    // starting value plus 200, and exactly 200 request rows must be saved, each with its own slip
    // and request number.
    constexpr int kEach = 100;
    const qlonglong first = setup.query("SELECT CSlip FROM DEDUVUROZ..tbXROpd").integer(0);
    const QStringList printed = runTwo(kEach);
    const QSet<QString> slips(printed.begin(), printed.end());
    EXPECT_EQ(printed.size(), 2 * kEach);
    EXPECT_EQ(slips.size(), 2 * kEach);
    EXPECT_EQ(setup.query("SELECT CSlip FROM DEDUVUROZ..tbXROpd").integer(0), first + 2 * kEach);
    const db::Recordset saved =
        setup.query("SELECT COUNT(*) AS N, COUNT(DISTINCT RefNum) AS Slips, "
                    "COUNT(DISTINCT RequestNum) AS Requests FROM DEDUVUROZ..tbDeduvurozRequests "
                    "WHERE IdNum = 'OP000203B' AND ItemID = 'XR001'");
    EXPECT_EQ(saved.integer(u"N"), 2 * kEach);
    EXPECT_EQ(saved.integer(u"Slips"), 2 * kEach);
    EXPECT_EQ(saved.integer(u"Requests"), 2 * kEach);
}

RIS_DB_INSTANTIATE_BACKENDS(OutPatientWorkstations);

} // namespace
