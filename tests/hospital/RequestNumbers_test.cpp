#include <support/hospital/HospitalBackendTest.h>

#include <hospital/RequestLines.h>

#include <gtest/gtest.h>

namespace {

// The request numbers a department draws for its new request lines (a fee line of the request
// entry, written through spRadio_SaveRequestOnly), with the X-ray department's own requests
// replaced by the ones each case stores.
class RequestNumbers : public hospital::tests::HospitalBackendTest {
protected:
    void SetUp() override
    {
        HospitalBackendTest::SetUp();
        if (HasFatalFailure())
            return;
        conn.execute("DELETE FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = 'XR'");
    }

    void store(const QString& revenueId, const QString& requestNum)
    {
        conn.execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, "
                     "ItemID, Status) VALUES (?, ?, 'XR001', 'X')",
                     {requestNum, revenueId});
    }

    // Writes one fee line in X-ray and answers the number it was given.
    QString draw()
    {
        conn.call("DEDUVUROZ", "spRadio_SaveRequestOnly",
                  {"XR", "H000001", "OP000201B", "D001", "D003", "1", "100", "OPD", "C1X", "XR",
                   "CLK001", "0", ""});
        return conn
            .query("SELECT RequestNum FROM DEDUVUROZ..tbDeduvurozRequests "
                   "WHERE RevenueID = 'XR' AND RefNum = 'C1X'")
            .text(0);
    }

    QVariant counter()
    {
        return conn
            .query("SELECT LastRequestNum FROM DEDUVUROZ..tbDeduvurozRevenues "
                   "WHERE RevenueID = 'XR'")
            .value(0);
    }
};

// The next number is one above the counter and above every number of digits the department
// holds, whoever wrote it; the counter keeps the number drawn.
TEST_P(RequestNumbers, TheNextNumberIsAboveTheCounterAndEveryStoredNumber)
{
    const struct {
        const char* name;
        QVariant counter;
        QStringList stored; // X-ray's
        QStringList otherDepartment;
        const char* expected;
    } cases[] = {
        {"a new department", {}, {}, {}, "0000001"},
        {"no number drawn yet", {}, {"0000004", "0000002"}, {}, "0000005"},
        {"numbers of another program, with leading zeros or longer",
         {},
         {"000000120", "0000007", "98"},
         {},
         "0000121"},
        {"texts that are no numbers",
         {},
         {"0000003", "SLIPTEST", "12AB", "", "1234567890123456789", " 77"},
         {},
         "0000004"},
        {"the counter", qlonglong(7), {"0000007", "0000005"}, {}, "0000008"},
        {"numbers written after the counter", qlonglong(7), {"0000008", "0000009"}, {}, "0000010"},
        {"a counter set above the stored numbers", qlonglong(50), {"0000009"}, {}, "0000051"},
        {"another department's numbers", {}, {"0000003"}, {"0000900"}, "0000004"},
        {"past seven digits", {}, {"9999999"}, {}, "10000000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        conn.execute("DELETE FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID IN ('XR', 'NU')");
        conn.execute("UPDATE DEDUVUROZ..tbDeduvurozRevenues SET LastRequestNum = ? "
                     "WHERE RevenueID = 'XR'",
                     {c.counter});
        for (const QString& n : c.stored)
            store("XR", n);
        for (const QString& n : c.otherDepartment)
            store("NU", n);
        EXPECT_EQ(draw(), c.expected);
        EXPECT_EQ(counter().toLongLong(), QString(c.expected).toLongLong());
    }
}

// The highest stored number is read from the end of the department's index of its numbers,
// not by reading the department's requests.
TEST_P(RequestNumbers, TheHighestNumberIsReadFromTheIndex)
{
    if (kind() != db::BackendKind::Sqlite)
        GTEST_SKIP() << "the plan is read on SQLite";
    QString plan;
    for (db::Recordset rs = conn.query(QStringLiteral("EXPLAIN QUERY PLAN ") +
                                           hospital::standin::HighestRequestNumberSql,
                                       {"XR"});
         !rs.Eof(); rs.MoveNext())
        plan += rs.text(rs.fieldCount() - 1) + "\n";
    EXPECT_TRUE(plan.contains("DEDUVUROZ__ixRequestsDeptNumber (RevenueID=?)"))
        << plan.toStdString();
}

RIS_DB_INSTANTIATE_BACKENDS(RequestNumbers);

} // namespace
