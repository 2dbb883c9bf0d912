/*
 * Exercises clsPDAF's posting of a charge against a patient's fund on each backend, along with
 * CheckCDFCompany and fundSwitchOn. The fixture rewrites the patient's allocation rows, builds a
 * credit X-ray charge on his visit and reads back the company payments the posting wrote. Tests
 * call With_Fund first to load the allocations, then Save_PDAF to post them, and finally Unposted
 * for what the fund could not cover. With_SavedPayment reverses an earlier payment, and
 * Show_FundBalance fills the Output figures of a cost center.
 */
#include <fund/clsPDAF.h>
#include <fund/modCDF.h>

#include <db/Connection.h>
#include <db/Transaction.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <support/program/ProgramBackendTest.h>

#include <gtest/gtest.h>

using namespace fund;

namespace {

// The fund of the demo out-patient Kevin Lim (visit OP000201B registered to his own account
// H000003), who has no allocation until a test gives him some, on each backend.
class clsPDAFTest : public shared::tests::ProgramBackendTest {
protected:
    // Holds pointers, not copies, so the strings must outlive the call to allocate; the
    // fifty-allocation test keeps its generated numbers in a static array for that reason.
    struct Allocation {
        const char* seqNum;
        const char* accountNum;
        double amount;
    };

    // Replaces the patient's X-ray allocations and payments with `allocations`, in that order.
    void allocate(const QList<Allocation>& allocations, const char* revenueId = "XR")
    {
        // Payments are cleared along with the allocations so that each case sees full balances;
        // they are deleted by hospital number, while payments() reads them by visit.
        conn().execute("DELETE FROM BILLING..tbCompanyPayment WHERE HospNum = 'H000003'");
        conn().execute("DELETE FROM BILLING..tbPDAFAllocation WHERE HospNum = 'H000003'");
        // Earlier entries get earlier dates: with three allocations the first is dated 100 days
        // before the server's time, the second 99 and the third 98.
        int daysAgo = 100;
        for (const Allocation& a : allocations)
            conn().execute("INSERT INTO BILLING..tbPDAFAllocation (SeqNum, HospNum, RevenueID, "
                           "AccountNum, CompanyID, AllocatedAmount, AllocationDate) "
                           "VALUES (?, 'H000003', ?, ?, 'C-0001', ?, ?)",
                           {a.seqNum, revenueId, a.accountNum, a.amount,
                            conn().serverNow().addDays(-daysAgo--)});
    }
    // Only fills the fields of a credit line for one X-ray item whose registered account is the
    // patient's own number; nothing is read or written until With_Fund and Save_PDAF run.
    clsPDAF charge(double amount)
    {
        clsPDAF fund(conn());
        fund.HospNum = "H000003";
        fund.IdNum = "OP000201B";
        fund.DeptID = "XR";
        fund.RevenueID = "XR";
        fund.RefNum = "C900X";
        fund.DrCr = "C";
        fund.ItemID = "XR001";
        fund.ItemAmount = amount;
        fund.AccountNum = "H000003";
        fund.UserID = "CLK001";
        return fund;
    }
    // The patient's company payments: "account amount allocation", in the order made.
    QStringList payments()
    {
        // Ordering by PaymentID lists the payments in the order Save_PDAF inserted them.
        db::Recordset rs =
            conn().query("SELECT AccountNum, Amount, RequestNum FROM BILLING..tbCompanyPayment "
                         "WHERE IdNum = 'OP000201B' ORDER BY PaymentID");
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.text(0) + ' ' + platform::runtime::CStr(rs.number(1)) + ' ' + rs.text(2);
        return out;
    }
};

TEST_P(clsPDAFTest, AChargeIsPaidFromTheAllocationsInTheirOrder)
{
    // Example from the third case: 1000 takes 400 from A1 on the registered account, then 300 from
    // A2, then 300 of A3's 500, so nothing is left unposted.
    const struct {
        const char* name;
        QList<Allocation> allocations;
        double item;
        QStringList paid;
        double unposted;
    } cases[] = {
        {"the registered account covers more than the item",
         {{"A1", "H000003", 1500}},
         1000,
         {"H000003 1000 A1"},
         0},
        {"the registered account holds exactly the item",
         {{"A1", "H000003", 1000}, {"A2", "C-0001", 500}},
         1000,
         {"H000003 1000 A1"},
         0},
        {"the registered account first, then the others",
         {{"A1", "H000003", 400}, {"A2", "C-0001", 300}, {"A3", "C-0002", 500}},
         1000,
         {"H000003 400 A1", "C-0001 300 A2", "C-0002 300 A3"},
         0},
        {"no registered allocation: the first one is passed over",
         {{"A1", "C-0001", 700}, {"A2", "C-0002", 500}},
         1000,
         {"C-0002 500 A2"},
         500},
        {"an empty allocation before the covering one",
         {{"A1", "H000003", 200}, {"A2", "C-0001", 0}, {"A3", "C-0002", 900}},
         600,
         {"H000003 200 A1", "C-0002 400 A3"},
         0},
        {"too little fund: the rest stays on the bill and is told",
         {{"A1", "H000003", 100}, {"A2", "C-0001", 200}, {"A3", "C-0002", 300}},
         1000,
         {"H000003 100 A1", "C-0001 200 A2", "C-0002 300 A3"},
         400},
        {"an overdrawn allocation pays nothing and adds nothing to the rest",
         {{"A1", "H000003", 100}, {"A2", "C-0001", -50}, {"A3", "C-0002", 500}},
         300,
         {"H000003 100 A1", "C-0002 200 A3"},
         0},
        {"cents are exact: no phantom remainder",
         {{"A1", "H000003", 0.7}, {"A2", "C-0001", 0.3}},
         1,
         {"H000003 0.7 A1", "C-0001 0.3 A2"},
         0},
    };
    // Every case reuses the same visit; allocate resets the rows but not the registration, whose
    // figure after the loop is 1, the last case's item, not the sum of all eight.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        allocate(c.allocations);
        clsPDAF fund = charge(c.item);
        // The assertion ends the loop, because posting without loaded allocations would make every
        // later comparison meaningless.
        ASSERT_TRUE(fund.With_Fund());
        fund.Save_PDAF();
        EXPECT_EQ(payments(), c.paid);
        EXPECT_DOUBLE_EQ(fund.Unposted().toDouble(), c.unposted);
    }
    // The registration keeps what the fund has paid for the visit.
    EXPECT_DOUBLE_EQ(conn()
                         .query("SELECT FundUtilized FROM BILLING..tbPDAFRegistration "
                                "WHERE IdNum = 'OP000201B'")
                         .number(0),
                     1);
}

TEST_P(clsPDAFTest, EachItemIsSpentAgainstTheBalancesLeftByTheOnesBefore)
{
    // The first item of 700 leaves 300 on A1; the second item of 500 takes those 300, then 200 of
    // A2's 600.
    allocate({{"A1", "H000003", 1000}, {"A2", "C-0001", 600}});
    for (double item : {700.0, 500.0}) {
        clsPDAF fund = charge(item);
        ASSERT_TRUE(fund.With_Fund());
        fund.Save_PDAF();
    }
    EXPECT_EQ(payments(), QStringList({"H000003 700 A1", "H000003 300 A1", "C-0001 200 A2"}));
}

TEST_P(clsPDAFTest, OnlyTheFirstFiftyAllocationsAreUsed)
{
    QList<Allocation> many;
    // Static so the pointers stored in each Allocation stay valid after this loop.
    static QByteArray seqs[51];
    for (int i = 0; i < 51; ++i) {
        seqs[i] = QByteArray("S") + QByteArray::number(100 + i);
        // Only the first allocation is on the registered account; the other fifty are one each
        // from C-0001.
        many << Allocation{seqs[i].constData(), i == 0 ? "H000003" : "C-0001", 1};
    }
    allocate(many);
    clsPDAF fund = charge(100);
    ASSERT_TRUE(fund.With_Fund());
    fund.Save_PDAF();
    // 51 allocations of 1 against an item of 100: fifty payments and 50 unposted show the 51st was
    // never used, since using it would leave 49.
    EXPECT_EQ(payments().size(), 50);
    EXPECT_DOUBLE_EQ(fund.Unposted().toDouble(), 50);
}

TEST_P(clsPDAFTest, AShareBeyondWhatIsLeftFailsTheWholePosting)
{
    allocate({{"A1", "H000003", 100}, {"A2", "C-0001", 500}});
    clsPDAF fund = charge(600);
    // The shares are worked out here from the balances as read: 100 from A1 and 500 from A2.
    ASSERT_TRUE(fund.With_Fund());
    // Another workstation spends most of the second allocation after this one read it.
    conn().execute("INSERT INTO BILLING..tbCompanyPayment (IdNum, HospNum, AccountNum, "
                   "CompanyID, Amount, RefNum, DrCr, RevenueID, RequestNum) VALUES "
                   "('OP000299B', 'H000003', 'C-0001', 'C-0001', 400, 'C1X', 'C', 'XR', 'A2')");
    // After the other payment of 400, A2 has only 100 left, less than its share of 500, so the
    // posting throws.
    EXPECT_THROW(fund.Save_PDAF(), platform::Error);
    // The registered account's share went back with the refused one.
    EXPECT_EQ(payments(), QStringList());
}

TEST_P(clsPDAFTest, NothingIsSentForNoAmountOrWithoutAllocations)
{
    allocate({{"A1", "H000003", 100}});
    clsPDAF fund = charge(0);
    ASSERT_TRUE(fund.With_Fund());
    for (double amount : {0.0, -5.0})
        fund.InsertPDAF("H000003", platform::runtime::CCur(amount));
    EXPECT_EQ(payments(), QStringList());

    allocate({});
    EXPECT_FALSE(charge(100).With_Fund());
    // The allocation exists but under revenue MD, while the charge is for XR.
    allocate({{"M1", "H000003", 100}}, "MD");
    EXPECT_FALSE(charge(100).With_Fund()); // another cost center's fund
}

TEST_P(clsPDAFTest, AnAllocationWithoutABalanceFailsTheLoad)
{
    allocate({{"A1", "H000003", 100}});
    conn().execute(
        "UPDATE BILLING..tbPDAFAllocation SET AllocatedAmount = NULL WHERE SeqNum = 'A1'");
    clsPDAF fund = charge(50);
    // A NULL balance raises an error instead of being read as zero.
    EXPECT_THROW(fund.With_Fund(), platform::Error);
}

TEST_P(clsPDAFTest, ACancelledChargeGivesItsFirstPaymentBack)
{
    allocate({{"A1", "H000003", 100}, {"A2", "C-0001", 500}});
    clsPDAF fund = charge(300);
    ASSERT_TRUE(fund.With_Fund());
    fund.Save_PDAF();

    // A negative amount of the same item on the same visit is what With_SavedPayment reverses.
    clsPDAF cancel = charge(-300);
    cancel.With_SavedPayment();
    // The whole 300 goes back in one line on the first payment's account and allocation, not split
    // the way the 100 and 200 were paid.
    EXPECT_EQ(payments(), QStringList({"H000003 100 A1", "C-0001 200 A2", "H000003 -300 A1"}));

    // An item the fund never paid for sends nothing.
    clsPDAF other = charge(-450);
    // No payment was made for XR003, so there is nothing to reverse.
    other.ItemID = "XR003";
    other.With_SavedPayment();
    EXPECT_EQ(payments().size(), 3);
}

TEST_P(clsPDAFTest, TheFundFiguresOfACostCenter)
{
    // The test allocates nothing, so H000003 has no fund and every figure is zero.
    clsPDAF fund = charge(0);
    fund.Show_FundBalance();
    for (double figure : {fund.OutputFundBalance(), fund.OutputFundUtilized(),
                          fund.OutputTotalFund(), fund.OutputNetBill(), fund.OutputHospBill()})
        EXPECT_DOUBLE_EQ(figure, 0);

    // The demo's fund patient: 1600 allocated for X-ray, 350 paid for the chest film charged.
    fund.HospNum = "H000006";
    fund.IdNum = "OP000204B";
    fund.Show_FundBalance();
    EXPECT_DOUBLE_EQ(fund.OutputTotalFund(), 1600);
    EXPECT_DOUBLE_EQ(fund.OutputFundUtilized(), 350);
    // 1600 allocated less 350 used leaves 1250; the bill of 350 is fully paid, so the net bill is
    // 0.
    EXPECT_DOUBLE_EQ(fund.OutputFundBalance(), 1250);
    EXPECT_DOUBLE_EQ(fund.OutputHospBill(), 350);
    EXPECT_DOUBLE_EQ(fund.OutputNetBill(), 0);
}

TEST_P(clsPDAFTest, AFundPatientIsOneAFundCompanyAllocatedTo)
{
    EXPECT_TRUE(CheckCDFCompany(conn(), "OP000204B"));
    EXPECT_FALSE(CheckCDFCompany(conn(), "OP000201B"));
    allocate({{"A1", "H000003", 100}});
    EXPECT_TRUE(CheckCDFCompany(conn(), "OP000201B"));
    // Moves the same allocation to a company that, as the check below shows, does not count as a
    // fund company.
    conn().execute("UPDATE BILLING..tbPDAFAllocation SET CompanyID = 'HMO-0007' "
                   "WHERE HospNum = 'H000003'");
    EXPECT_FALSE(CheckCDFCompany(conn(), "OP000201B")); // the HMO carries no fund
    EXPECT_FALSE(CheckCDFCompany(conn(), "NOSUCHVISIT"));
}

RIS_DB_INSTANTIATE_BACKENDS(clsPDAFTest);

TEST(FundSwitch, ReadsTheSiteRecordsValueAsABoolean)
{
    const struct {
        const char* value;
        bool on;
    } cases[] = {{"1", true},      {"0", false}, {" 2 ", true},  {"True", true}, {"true", true},
                 {"False", false}, {"", false},  {"yes", false}, {"-1", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(fundSwitchOn(c.value), c.on);
    }
}

} // namespace
