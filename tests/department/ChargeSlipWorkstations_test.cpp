#include <support/hospital/DemoWorkstationsTest.h>

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Two workstations saving at once on one hospital database with the demo data, each drawing
// charge-slip numbers of the same department in its own process.
class ChargeSlipWorkstations : public hospital::tests::DemoWorkstationsTest {
protected:
    void SetUp() override
    {
        DemoWorkstationsTest::SetUp();
        if (HasFatalFailure())
            return;
        setup.execute("UPDATE DEDUVUROZ..tbXROpd SET CSlip = 1");
        setup.execute("UPDATE CLINICAL_AREA..tbchargeslipsetup SET IPDSlip = 1");
    }

    // Runs two workstations drawing `each` numbers with `arguments` (site, revenue counter,
    // revenue ID, form, suffix, in-patient) and returns what they printed.
    QStringList runTwo(int each, const QStringList& arguments)
    {
        return DemoWorkstationsTest::runTwo(RIS_DEPARTMENT_CHILD, each, arguments);
    }
};

TEST_P(ChargeSlipWorkstations, TwoWorkstationsDrawingAtOnceNeverGetOneNumber)
{
    constexpr int kEach = 5000;
    const struct {
        const char* name;
        QStringList arguments;
        const char* first;
        const char* last;
        const char* counter; // the counter after the draws
    } cases[] = {
        {"section counter",
         {"DEMO", "0", "XR", "XRAY", "X", "0"},
         "C1X",
         "C10000X",
         "SELECT CSlip FROM DEDUVUROZ..tbXROpd"},
        {"site counter of a department",
         {"TARVO", "0", "CT", "CTSCAN", "S", "1"},
         "CT1",
         "CT10000",
         "SELECT IPDSlip FROM CLINICAL_AREA..tbchargeslipsetup WHERE Revenueid = 'CT'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList printed = runTwo(kEach, c.arguments);
        const QSet<QString> numbers(printed.begin(), printed.end());
        EXPECT_EQ(printed.size(), 2 * kEach);
        EXPECT_EQ(numbers.size(), 2 * kEach);
        EXPECT_TRUE(numbers.contains(c.first) && numbers.contains(c.last));
        EXPECT_EQ(setup.query(c.counter).integer(0), 2 * kEach + 1);
        const db::Recordset saved =
            setup
                .prepare("SELECT COUNT(*) AS N, COUNT(DISTINCT RefNum) AS Numbers, "
                         "COUNT(DISTINCT EnteredBy) AS Workers "
                         "FROM DEDUVUROZ..tbDeduvurozRequests "
                         "WHERE RequestNum = 'SLIPTEST' AND RevenueID = ?")
                .bind(1, c.arguments.at(2))
                .query();
        EXPECT_EQ(saved.integer(u"N"), 2 * kEach);
        EXPECT_EQ(saved.integer(u"Numbers"), 2 * kEach);
        EXPECT_EQ(saved.integer(u"Workers"), 2);
    }
}

RIS_DB_INSTANTIATE_BACKENDS(ChargeSlipWorkstations);

} // namespace
