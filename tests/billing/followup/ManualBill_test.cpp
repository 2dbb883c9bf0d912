#include <billing/followup/ManualBill.h>

#include <db/Connection.h>
#include <hospital/DemoData.h>
#include <platform/runtime/Error.h>
#include <support/program/ProgramBackendTest.h>

#include <gtest/gtest.h>

using namespace billing::followup;

namespace {

// Manual fee bills and the fee lists on each backend, on the demo's X-ray fees: Kevin Lim's
// (OP000201B, D001, 500) paid under OR-100320 as payment 1, Grace Navarro's (OP000202B, D003,
// 300, slip XR000191) not paid.
class ManualBillTest : public shared::tests::ProgramBackendTest {
protected:
    void SetUp() override
    {
        ProgramBackendTest::SetUp();
        hospital::writeDemoCreditMemoAndFees(conn());
    }
    ManualBill bill(const char* idNum, const char* receipt, const char* amount) const
    {
        ManualBill b;
        b.idNum = idNum;
        b.doctorCode = "D003";
        b.orNumber = receipt;
        b.amount = amount;
        b.feeDate = "12/01/2026 10:00:00 AM";
        b.settled = QDateTime(QDate(2026, 12, 2), QTime(15, 30));
        b.encoder = "ADMIN";
        return b;
    }
    QStringList bills(const char* idNum)
    {
        const db::Recordset rs =
            conn().query("SELECT SequenceNum, RefNum, Amount FROM DEDUVUROZ..tbRadManualBill "
                         "WHERE IDNum = ? ORDER BY SequenceNum",
                         {idNum});
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r)
            out << rs.textAt(r, 0) + " " + rs.textAt(r, 1) + " " +
                       QString::number(rs.at(r, 2).toDouble());
        return out;
    }
};

TEST_P(ManualBillTest, NewCorrectedAndRemovedBills)
{
    // A new bill gets the next sequence number; the settlement date is stored as given.
    SaveManualBill(conn(), bill("OP000202B", "OR-7", "300"));
    EXPECT_EQ(bills("OP000202B"), QStringList({"2 OR-7 300"}));
    EXPECT_EQ(conn()
                  .query("SELECT DateSettled FROM DEDUVUROZ..tbRadManualBill WHERE IDNum = ?",
                         {"OP000202B"})
                  .dateTime(0),
              QDateTime(QDate(2026, 12, 2), QTime(15, 30)));

    // The answer "0" to the duplicate question corrects the bill of that receipt; "1" adds one.
    ManualBill again = bill("OP000202B", "OR-7", "320");
    again.insertNew = "0";
    SaveManualBill(conn(), again);
    EXPECT_EQ(bills("OP000202B"), QStringList({"2 OR-7 320"}));
    again.insertNew = "1";
    SaveManualBill(conn(), again);
    EXPECT_EQ(bills("OP000202B"), QStringList({"2 OR-7 320", "3 OR-7 320"}));

    // A correction names its payment; a removal takes only that one.
    ManualBill correction = bill("OP000201B", "OR-100320", "450");
    correction.sequence = "1";
    SaveManualBill(conn(), correction);
    EXPECT_EQ(bills("OP000201B"), QStringList({"1 OR-100320 450"}));
    ManualBill removal = bill("OP000202B", "OR-7", "320");
    removal.sequence = "2";
    removal.remove = "1";
    SaveManualBill(conn(), removal);
    EXPECT_EQ(bills("OP000202B"), QStringList({"3 OR-7 320"}));

    // A correction of a payment not on record, and an amount that is no number, write nothing.
    ManualBill lost = bill("OP000202B", "OR-7", "1");
    lost.sequence = "99";
    EXPECT_THROW(SaveManualBill(conn(), lost), platform::Error);
    EXPECT_THROW(SaveManualBill(conn(), bill("OP000202B", "OR-8", "abc")), platform::Error);
    EXPECT_EQ(bills("OP000202B"), QStringList({"3 OR-7 320"}));
}

TEST_P(ManualBillTest, AReceiptIsLookedForInTheThreeBillTables)
{
    conn().execute("INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum) VALUES ('2026000101', "
                   "'OR-IN')");
    const struct {
        const char *idNum, *receipt;
        bool found;
    } cases[] = {
        {"OP000201B", "OR-100320", true},  // a manual bill
        {"2026000101", "OR-IN", true},     // an admitted patient's daily bill
        {"OP000202B", "XR000191", true},   // an out-patient's daily bill (the fee's charge)
        {"OP000202B", "OR-100320", false}, // another patient's receipt
        {"OP000202B", "OR-O'HARA", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.receipt);
        EXPECT_EQ(manualBillExists(conn(), c.idNum, c.receipt), c.found);
    }
}

TEST_P(ManualBillTest, TheFeeListsReadTheirColumnsInOrder)
{
    const QString today = conn().serverDate().toString("MM/dd/yyyy");
    const QString earlier = conn().serverDate().addDays(-5).toString("MM/dd/yyyy");
    const db::Recordset census =
        conn().call("DEDUVUROZ", "Radio_SearchDailyCensusPF", {earlier, today, "XR", ""});
    EXPECT_EQ(
        census.columnNames(),
        QStringList({"Name", "IdNum", "Description", "DoctorsName", "TransDate", "RefNum", "ORNum",
                     "DateSettled", "ItemPrice", "ProfFee", "PaymentType", "SectionID"}));
    ASSERT_EQ(census.rowCount(), 2);
    EXPECT_EQ(census.textAt(0, 6), "OR-100320");
    EXPECT_EQ(census.at(1, 7).toDateTime().date(), QDate(1900, 1, 1));

    const db::Recordset payments =
        conn().call("DEDUVUROZ", "Radio_SearchPFPayments", {"OP000201B"});
    EXPECT_EQ(payments.columnNames(),
              QStringList({"Name", "IdNum", "DoctorsName", "TransDate", "RefNum", "Amount",
                           "DepartmentName", "SequenceNum", "ItemID"}));
    const db::Recordset charges = conn().call("DEDUVUROZ", "Radio_SearchPFCharges", {"OP000202B"});
    ASSERT_EQ(charges.rowCount(), 1);
    EXPECT_EQ(charges.textAt(0, 4), "XR000191");
    EXPECT_EQ(conn().call("DEDUVUROZ", "spRadio_Procedure_PF", {"XR000191"}).fieldCount(), 12);
    EXPECT_EQ(conn().call("DEDUVUROZ", "spRadio_VerifySlip", {"XR000191"}).rowCount(), 2);

    // A day written in another order is refused, never read the wrong way round.
    EXPECT_THROW(
        conn().call("DEDUVUROZ", "Radio_SearchDailyCensusPF", {"2026-12-01", today, "XR", ""}),
        platform::Error);
}

RIS_DB_INSTANTIATE_BACKENDS(ManualBillTest);

} // namespace
