#include <support/hospital/DemoWorkstationsTest.h>

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Two cashier counters saving assessments at once on one hospital database, each in its own
// process.
class AssessmentWorkstations : public hospital::tests::DemoWorkstationsTest {};

TEST_P(AssessmentWorkstations, TwoWorkstationsSavingAtOnceGetDifferentNumbers)
{
    constexpr int kEach = 50;
    const qlonglong first =
        setup.query("SELECT AssessmentNum FROM BILLING..tbAssessmentNum").integer(0);
    const QStringList numbers = runTwo(RIS_ASSESSMENT_CHILD, kEach);
    const QSet<QString> distinct(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers.size(), 2 * kEach);
    EXPECT_EQ(distinct.size(), 2 * kEach);
    EXPECT_GE(setup.query("SELECT AssessmentNum FROM BILLING..tbAssessmentNum").integer(0),
              first + 2 * kEach);
    const db::Recordset saved =
        setup.query("SELECT COUNT(*) AS N, COUNT(DISTINCT refnum) AS Numbers "
                    "FROM BILLING..tbCashAssessment WHERE IDNum = 'OP000203B' "
                    "AND ItemID = 'CT001' AND refnum LIKE 'CT%'");
    EXPECT_EQ(saved.integer(u"N"), 2 * kEach);
    EXPECT_EQ(saved.integer(u"Numbers"), 2 * kEach);
}

RIS_DB_INSTANTIATE_BACKENDS(AssessmentWorkstations);

} // namespace
