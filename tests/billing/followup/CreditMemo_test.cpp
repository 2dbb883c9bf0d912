#include <billing/followup/CreditMemo.h>

#include <db/Connection.h>
#include <hospital/DemoData.h>
#include <platform/runtime/Error.h>
#include <support/program/ProgramBackendTest.h>

#include <gtest/gtest.h>

using namespace billing::followup;

namespace {

// The credit memo on each backend, on the demo hospital: Miguel Castro paid a chest PA (XR001,
// 350) and a skull APL (XR003, 450) under OR-100310; a CT line of the same receipt is added
// here so that one memo spans two departments.
class CreditMemoTest : public shared::tests::ProgramBackendTest {
protected:
    void SetUp() override
    {
        ProgramBackendTest::SetUp();
        hospital::writeDemoCreditMemoAndFees(conn());
        conn().execute("UPDATE BILLING..tbAssessmentNum SET CMAdvisenum = 57");
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, "
                       "ItemID, Description, RefNum, IdNum, HospNum, Quantity, Amount, Status, "
                       "swfin) VALUES ('0000931', 'CT', 'CT001', 'CT BRAIN PLAIN', 'OR-100310', "
                       "'OP000203B', 'H000005', 2, 7000, 'X', 'X')");
        // Another user's memo form of another receipt, and the issuing user's own of an older one.
        conn().execute("INSERT INTO DEDUVUROZ..tbRadCreditMemo VALUES ('CLK002', 'X1', 'XR001', "
                       "'CHEST PA', 'XR', 350, 1, 'OR-9')");
        conn().execute("INSERT INTO DEDUVUROZ..tbRadCreditMemo VALUES ('ADMIN', 'X2', 'XR001', "
                       "'CHEST PA', 'XR', 350, 1, 'OR-8')");
    }

    CreditMemoIssue issue(QList<CreditMemoLine> marked) const
    {
        return {"OR-100310", "Castro, Miguel Ong", "ADMIN", std::move(marked)};
    }
    static CreditMemoLine chest() { return {"OR-100310", "XR001", "CHEST PA", "XR", 350, 1}; }
    static CreditMemoLine brain()
    {
        return {"OR-100310", "CT001", "CT BRAIN PLAIN", "CT", 7000, 2};
    }

    qlonglong counter()
    {
        const db::Recordset rs = conn().query("SELECT CMAdvisenum FROM BILLING..tbAssessmentNum");
        return rs.Eof() ? -1 : rs.integer(0);
    }
    int cancelled(const char* item)
    {
        return count("DEDUVUROZ..tbDeduvurozRequests",
                     "RefNum = 'OR-100310' AND ItemID = ? "
                     "AND swfin = 'C'",
                     {item});
    }
    // Everything an issue writes, to see that a refused one wrote nothing.
    QList<int> written()
    {
        return {count("BILLING..tbCashCreditAdvise"), count("DEDUVUROZ..tbRadCreditMemo"),
                count("DEDUVUROZ..tbDeduvurozRequests", "swfin = 'C'"), int(counter())};
    }
};

TEST_P(CreditMemoTest, AnIssueDrawsOneNumberAndWritesEveryMarkedExam)
{
    const CreditMemoOutcome out = issueCreditMemo(conn(), issue({chest(), brain()}));
    ASSERT_EQ(out.kind, CreditMemoOutcome::Issued);
    EXPECT_EQ(out.memoNumber, "CT57");
    EXPECT_EQ(counter(), 58);

    const db::Recordset advices =
        conn().query("SELECT AdviseNo, ItemID, UnitPrice, Quantity, Amount, PatientName, UserID "
                     "FROM BILLING..tbCashCreditAdvise WHERE ORNumber = 'OR-100310' "
                     "ORDER BY AdviseNo DESC");
    ASSERT_EQ(advices.rowCount(), 2);
    EXPECT_EQ(advices.textAt(0, 0), "XR57");
    EXPECT_EQ(advices.textAt(1, 0), "CT57");
    // The unit price is the amount of one unit.
    EXPECT_DOUBLE_EQ(advices.at(1, 2).toDouble(), 3500);
    EXPECT_DOUBLE_EQ(advices.at(1, 3).toDouble(), 2);
    EXPECT_DOUBLE_EQ(advices.at(1, 4).toDouble(), 7000);
    EXPECT_EQ(advices.textAt(1, 5), "Castro, Miguel Ong");
    EXPECT_EQ(advices.textAt(1, 6), "ADMIN");

    // Only the marked exams are cancelled; the skull APL of the same receipt stays.
    EXPECT_EQ(cancelled("XR001"), 1);
    EXPECT_EQ(cancelled("CT001"), 1);
    EXPECT_EQ(cancelled("XR003"), 0);

    // The memo form's rows: this memo's, and another user's of another receipt; the issuing
    // user's older form is gone.
    EXPECT_EQ(count("DEDUVUROZ..tbRadCreditMemo", "ORNum = 'OR-100310' AND UserID = 'ADMIN'"), 2);
    EXPECT_EQ(count("DEDUVUROZ..tbRadCreditMemo", "ORNum = 'OR-9'"), 1);
    EXPECT_EQ(count("DEDUVUROZ..tbRadCreditMemo", "ORNum = 'OR-8'"), 0);
    EXPECT_EQ(earlierCreditMemo(conn(), "OR-100310").value_or("none"), "CT57");
}

TEST_P(CreditMemoTest, ARefusedIssueDrawsNoNumberAndWritesNothing)
{
    const QList<int> before = written();
    // Nothing marked.
    EXPECT_EQ(issueCreditMemo(conn(), issue({})).kind, CreditMemoOutcome::NothingMarked);
    EXPECT_EQ(written(), before);

    // The second marked item was credited already: the whole memo is refused.
    conn().execute("INSERT INTO BILLING..tbCashCreditAdvise (ORNumber, ItemID, AdviseNo) "
                   "VALUES ('OR-100310', 'CT001', 'CT40')");
    const QList<int> withAdvice = written();
    const CreditMemoOutcome twice = issueCreditMemo(conn(), issue({chest(), brain()}));
    EXPECT_EQ(twice.kind, CreditMemoOutcome::AlreadyIssued);
    EXPECT_EQ(twice.item, "CT001");
    EXPECT_EQ(written(), withAdvice);

    // No counter row: no number of its own making.
    conn().execute("DELETE FROM BILLING..tbAssessmentNum");
    const QList<int> noCounter = written();
    EXPECT_EQ(issueCreditMemo(conn(), issue({chest()})).kind, CreditMemoOutcome::NoCounter);
    EXPECT_EQ(written(), noCounter);
}

TEST_P(CreditMemoTest, AFailureHalfwayLeavesNothingWritten)
{
    const QList<int> before = written();
    // The cashier takes the chest PA's advice, then refuses the second: the chest PA's advice,
    // its cancellation and its memo row, all written by then, must not stay.
    int advices = 0;
    conn().registerProcedure(
        "BILLING", "spCash_SaveCMAdvise", 9,
        [&](db::Connection& c, const QVariantList& a) -> db::Recordset {
            if (++advices == 2)
                throw platform::Error(platform::errnum::DbStatement, "advice table full");
            c.execute("INSERT INTO BILLING..tbCashCreditAdvise (RevenueID, AdviseNo, ORNumber, "
                      "ItemID) VALUES (?, ?, ?, ?)",
                      {a.at(0), a.at(1), a.at(2), a.at(4)});
            return {};
        });
    EXPECT_THROW(issueCreditMemo(conn(), issue({chest(), brain()})), platform::Error);
    EXPECT_EQ(advices, 2);
    EXPECT_EQ(written(), before);
    EXPECT_EQ(cancelled("XR001"), 0);
}

TEST_P(CreditMemoTest, TheEarlierMemoIsFoundByTheReceiptAsTyped)
{
    conn().execute("INSERT INTO DEDUVUROZ..tbRadCreditMemo VALUES ('ADMIN', 'X3', 'XR001', "
                   "'CHEST PA', 'XR', 350, 1, 'OR-O''NEIL')");
    EXPECT_TRUE(earlierCreditMemo(conn(), "OR-O'NEIL").has_value());
    EXPECT_EQ(earlierCreditMemo(conn(), "OR-O'NEIL").value(), ""); // no advice carries a number
    EXPECT_FALSE(earlierCreditMemo(conn(), "OR-100310").has_value());

    const struct {
        CreditMemoLine line;
        double unitPrice;
    } prices[] = {{{"S", "I", "D", "XR", 900, 3}, 300}, {{"S", "I", "D", "XR", 450, 0}, 450}};
    for (const auto& p : prices) {
        SCOPED_TRACE(p.line.quantity);
        EXPECT_DOUBLE_EQ(creditMemoUnitPrice(p.line), p.unitPrice);
    }
}

RIS_DB_INSTANTIATE_BACKENDS(CreditMemoTest);

} // namespace
