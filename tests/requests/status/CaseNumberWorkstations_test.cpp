/*
 * Runs the status child program as two workstation processes on one database per backend and
 * checks that neither the printed nor the stored case numbers ever repeat.
 */
#include <support/hospital/DemoWorkstationsTest.h>

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Two workstations giving case numbers at once on one hospital database, each in its own
// process.
class CaseNumberWorkstations : public hospital::tests::DemoWorkstationsTest {};

TEST_P(CaseNumberWorkstations, TwoWorkstationsNeverGiveOneCaseNumberTwice)
{
    constexpr int kEach = 60;
    const QStringList printed = runTwo(RIS_STATUS_CHILD, kEach);
    const QSet<QString> numbers(printed.begin(), printed.end());
    EXPECT_EQ(printed.size(), 2 * kEach);
    EXPECT_EQ(numbers.size(), 2 * kEach);
    // 120 distinct numbers that include 1 and 120 show both processes drew from one series
    // starting at 1.
    EXPECT_TRUE(numbers.contains("1") && numbers.contains(QString::number(2 * kEach)));
    const db::Recordset saved =
        setup.query("SELECT COUNT(*) AS N, COUNT(DISTINCT AccessNum) AS Numbers "
                    "FROM DEDUVUROZ..tbDeduvurozRequests WHERE AccessNum IS NOT NULL");
    EXPECT_EQ(saved.integer(u"N"), 2 * kEach);
    EXPECT_EQ(saved.integer(u"Numbers"), 2 * kEach);
}

RIS_DB_INSTANTIATE_BACKENDS(CaseNumberWorkstations);

} // namespace
