#include <components/StockCardComponent.h>
#include <db/Connection.h>
#include <hospital/DemoData.h>
#include <platform/runtime/Error.h>
#include <requests/cancellation/CancellationRun.h>
#include <support/program/ProgramBackendTest.h>

using namespace requests::cancellation;

namespace {

// The admitted Dela Cruz's CT request of today: slip C1S holds the brain CT (whose default
// supply is one IV cannula) and two syringes taken out of stock room 117.
class CancellationRunTest : public shared::tests::ProgramBackendTest {
protected:
    void SetUp() override
    {
        ProgramBackendTest::SetUp();
        ASSERT_TRUE(stock.InitConnect(conn()));
        // The brain CT charged to the admission.
        conn().execute("INSERT INTO BILLING..tbBillDailyBill (IDNum, RefNum, HospNum, RevenueID, "
                       "ItemID, Quantity, Amount) VALUES ('2026000101', 'C1S', 'H000001', 'CT', "
                       "'CT001', 1, 3500)");
        context.revenueId = "CT";
        context.gtype = "1";
        context.revenueForm = "CTSCAN";
        context.perSlip = true;
        context.actingEmployee = "CLK001";
        context.userCode = "CLK001";
        context.chargeSlip = "C1S";
        context.admNo = hospital::demo::DelaCruzVisit;
        context.hospNo = hospital::demo::DelaCruzHospNum;
        context.roomNo = "101";
        context.transNo = "0000001";
        context.requestNum = "0000001";
        context.reason = "Patient refused";
        context.stockRefNum = "C1S";
    }

    QList<CancelItem> itemsOfSlip(const QString& slip)
    {
        const db::Recordset rows = loadRequestItems(conn(), true, slip, "", "");
        QList<CancelItem> items;
        for (int r = 0; r < rows.rowCount(); ++r)
            items << CancelItem{r + 1,
                                rows.textAt(r, 0),
                                QString::number(rows.at(r, 2).toDouble(), 'f', 2),
                                rows.textAt(r, 3),
                                rows.textAt(r, 4),
                                rows.textAt(r, 5),
                                rows.textAt(r, 6),
                                rows.textAt(r, 7)};
        return items;
    }
    QString mark(const QString& revenueId, const QString& item, const QString& slip)
    {
        return conn()
            .query("SELECT swfin FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = ? "
                   "AND ItemID = ? AND RefNum = ?",
                   {revenueId, item, slip})
            .text(0);
    }
    double charged(const QString& table, const QString& slip, const QString& item)
    {
        return conn()
            .query(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM %1 WHERE RefNum = ? "
                                  "AND ItemID = ?")
                       .arg(table),
                   {slip, item})
            .value(0)
            .toDouble();
    }

    // The stock line of the CT exam's cannula, as the admission's save issued it under C1S.
    void issueCannula()
    {
        conn().execute(
            "INSERT INTO INVENTORY..tbInvStockCard (RefNum, ItemID, RevenueID, "
            "LocationID, Quantity, Amount, HospNum, IdNum, TransType, InventoryCode) "
            "VALUES ('C1S', '10002', 'CS', '117', 1, 0, ?, ?, 'PRN', 'CS')",
            {QString(hospital::demo::DelaCruzHospNum), QString(hospital::demo::DelaCruzVisit)});
        conn().execute("UPDATE INVENTORY..tbinvent SET OnHand = OnHand - 1 "
                       "WHERE ItemID = '10002' AND LocationID = '117'");
    }

    components::StockCardComponent stock;
    CancelContext context;
    // The CT exam's default supply, loaded for item row 1.
    const QList<DefaultSupply> cannula{{1, "CS", "10002", "1", "117", "CS"}};
};

TEST_P(CancellationRunTest, TheHeaderAndTheItemsOfASlipOrOfChosenRequests)
{
    const db::Recordset header = LoadRequestHeader(conn(), "C1S", "");
    ASSERT_FALSE(header.Eof());
    EXPECT_EQ(header.text(u"IdNum"), hospital::demo::DelaCruzVisit);
    EXPECT_EQ(header.text(u"RefNum"), "C1S");
    // An account not billed yet reads 01/01/1900.
    EXPECT_EQ(db::Recordset::toDateTime(header.value(u"BillingDate")).date(), QDate(1900, 1, 1));
    EXPECT_TRUE(LoadRequestHeader(conn(), "C1S", "0009999").Eof());

    const QList<CancelItem> items = itemsOfSlip("C1S");
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].code, "CT001");
    EXPECT_EQ(items[0].locationId, "");
    EXPECT_EQ(items[1].code, "SYR010");
    EXPECT_EQ(items[1].locationId, "117");
    EXPECT_EQ(items[1].inventoryCode, "CS");
    // Per item: the chosen request's lines in the departments of the group type only.
    const db::Recordset chosen = loadRequestItems(conn(), false, "", "1", "0000001|0000002");
    ASSERT_EQ(chosen.rowCount(), 2);
    EXPECT_EQ(chosen.textAt(0, 5), "0000001");
    EXPECT_EQ(chosen.textAt(1, 5), "0000002");
    EXPECT_EQ(LoadExamSupplies(conn(), "CT", "CT001").text(u"ItemID"), "10002");
}

TEST_P(CancellationRunTest, AnAdmittedPatientsSlipIsTakenBackWithItsSupplies)
{
    issueCannula();
    const double syringes = onHand("SYR010");
    const double cannulas = onHand("10002");
    const QList<CancelItem> items = itemsOfSlip("C1S");
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(classify(context, items[0]), ItemClass::InPatient);
    EXPECT_EQ(classify(context, items[1]), ItemClass::Supply);
    for (const CancelItem& item : items)
        cancelItemRow(conn(), context, item, cannula, &stock);
    markSlipCancelled(conn(), "CT", "C1S", false);

    EXPECT_EQ(mark("CT", "CT001", "C1S"), "C");
    EXPECT_EQ(conn()
                  .query("SELECT CancelReason FROM DEDUVUROZ..tbDeduvurozRequests "
                         "WHERE RevenueID = 'CT' AND RefNum = 'C1S'")
                  .text(0),
              "Patient refused");
    // The exam's charge is reversed on the admission; the syringes is back in stock, and so is
    // the cannula the exam would have used.
    EXPECT_DOUBLE_EQ(charged("BILLING..tbBillDailyBill", "C1S", "CT001"), 0);
    EXPECT_DOUBLE_EQ(onHand("SYR010"), syringes + 2);
    EXPECT_DOUBLE_EQ(onHand("10002"), cannulas + 1);
    EXPECT_FALSE(CheckInventoryCancelled(conn(), "SYR010", "C1S"));
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "Action = 'CANCEL IPD REQUEST; IDNUM:2026000101CSNO.:C1S' "
                    "AND EmployeeID = 'CLK001'"),
              1);
    // The same item cannot be taken back twice.
    EXPECT_THROW(cancelItemRow(conn(), context, items[0], {}, &stock), platform::Error);
}

TEST_P(CancellationRunTest, AFailingItemWritesNothing)
{
    QList<CancelItem> items = itemsOfSlip("C1S");
    ASSERT_EQ(items.size(), 2);
    const struct {
        const char* what;
        CancelItem item;
        const char* message;
    } cases[] = {
        {"a supply under an unknown inventory code",
         {2, "SYR010", "24.00", "2", "CS", "0000001", "117", "XX"},
         "Inventory code 'XX' is invalid!"},
        {"an exam whose issued default supply is no longer kept at the location", items[0],
         "Item 10002 is not kept at stock location 117."},
    };
    issueCannula();
    conn().execute("DELETE FROM INVENTORY..tbinvent WHERE ItemID = '10002' AND LocationID = '117'");
    const int stockLines = count("INVENTORY..tbInvStockCard");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            cancelItemRow(conn(), context, c.item, cannula, &stock);
            ADD_FAILURE() << "no failure";
        } catch (const platform::Error& e) {
            if (c.message) {
                EXPECT_EQ(e.Description(), c.message);
            }
        }
        EXPECT_EQ(mark("CT", "CT001", "C1S"), "X");
        EXPECT_EQ(mark("CS", "SYR010", "C1S"), "X");
        EXPECT_EQ(count("INVENTORY..tbInvStockCard"), stockLines);
        EXPECT_DOUBLE_EQ(charged("BILLING..tbBillDailyBill", "C1S", "CT001"), 3500);
    }
}

TEST_P(CancellationRunTest, OutPatientAndCashExamsTakeTheirOwnWay)
{
    // Lim's CT of slip C2S is an out-patient's: its charge is reversed on the visit.
    conn().execute("INSERT INTO BILLING..tbBillOPDailyOut (IDNum, RefNum, HospNum, RevenueID, "
                   "ItemID, Quantity, Amount) VALUES ('OP000201B', 'C2S', 'H000003', 'CT', "
                   "'CT001', 1, 3500)");
    CancelContext out = context;
    out.chargeSlip = "C2S";
    out.admNo = hospital::demo::LimVisit;
    out.hospNo = hospital::demo::LimHospNum;
    out.transNo = out.requestNum = "0000002";
    const CancelItem exam{1, "CT001", "3500.00", "1", "CT", "0000002", "", ""};
    EXPECT_EQ(classify(out, exam), ItemClass::OutPatient);
    cancelItemRow(conn(), out, exam, {}, &stock);
    EXPECT_EQ(mark("CT", "CT001", "C2S"), "C");
    EXPECT_DOUBLE_EQ(charged("BILLING..tbBillOPDailyOut", "C2S", "CT001"), 0);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "Action = 'CANCEL OPD REQUEST; IDNUM:OP000201BCSNO.:C2S'"),
              1);

    // A slip paid at the cashier: only the line is cancelled, no charge, no audit row.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET RefNum = 'OR1234' "
                   "WHERE RevenueID = 'CT' AND RefNum = 'C4S'");
    CancelContext cash = context;
    cash.chargeSlip = "OR1234";
    cash.admNo = hospital::demo::CastroVisit;
    const CancelItem paid{1, "CT001", "3500.00", "1", "CT", "0000004", "", ""};
    EXPECT_EQ(classify(cash, paid), ItemClass::Cash);
    const int audits = count("BUILD_FILE..tbUserUpdateLog");
    cancelItemRow(conn(), cash, paid, cannula, &stock);
    EXPECT_EQ(mark("CT", "CT001", "OR1234"), "C");
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog"), audits);
    EXPECT_EQ(count("INVENTORY..tbInvStockCard", "RefNum = 'OR1234'"), 0);
}

TEST_P(CancellationRunTest, TheSlipIsMarkedInItsSectionAndAnEmptySlipIsRefused)
{
    // Lines without a slip number are never taken for the slip's.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET RefNum = '' "
                   "WHERE RevenueID = 'CT' AND RequestNum = '0000002'");
    EXPECT_THROW(markSlipCancelled(conn(), "CT", "  ", true), platform::Error);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = '' AND swfin = 'C'"), 0);
    conn().execute("INSERT INTO DEDUVUROZ..tbRISPatientQueueNo (Refnum, Requestnum, Revenueid, "
                   "QueueNum) VALUES ('C1S', '0000001', 'CT', '7')");
    markSlipCancelled(conn(), "CT", "C1S", true);
    EXPECT_EQ(mark("CT", "CT001", "C1S"), "C");
    // The supply line belongs to no section of the CT form.
    EXPECT_EQ(mark("CS", "SYR010", "C1S"), "X");
    EXPECT_EQ(count("DEDUVUROZ..tbRISPatientQueueNo", "Refnum = 'C1S'"), 0);
    // A department of no section form is marked by slip and department.
    markSlipCancelled(conn(), "CS", "C1S", false);
    EXPECT_EQ(mark("CS", "SYR010", "C1S"), "C");
}

TEST_P(CancellationRunTest, TheBillingRuleAndTheDepartmentCode)
{
    EXPECT_TRUE(CanCancelBilled(conn(), hospital::demo::DelaCruzVisit));
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET DcrDate = ? WHERE IDNum = ?",
                   {conn().serverNow(), QString(hospital::demo::DelaCruzVisit)});
    EXPECT_FALSE(CanCancelBilled(conn(), hospital::demo::DelaCruzVisit));
    EXPECT_TRUE(CanCancelBilled(conn(), "W1"));
    conn().execute("UPDATE BUILD_FILE..tbCoRevenueCode SET DepartmentCode = '' "
                   "WHERE RevenueID = 'CS'");
    EXPECT_TRUE(CheckDeptCodeisSet(conn(), "CS"));
    fillDeptCode(conn(), "CS");
    EXPECT_FALSE(CheckDeptCodeisSet(conn(), "CS"));
    EXPECT_FALSE(CheckDeptCodeisSet(conn(), "ZZ"));
}

TEST_P(CancellationRunTest, ASupplyOrFeeRowCancelsItsOwnLineAndTheFailedExamStaysCharged)
{
    // Dela Cruz's reader's fee on the slip, charged to the admission like the exam.
    conn().execute(
        "INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, ItemID, "
        "RefNum, HospNum, IdNum, Quantity, Amount, swfin) "
        "VALUES ('0000001', 'MD', 'D001', 'C1S', ?, ?, 1, 350, 'X')",
        {QString(hospital::demo::DelaCruzHospNum), QString(hospital::demo::DelaCruzVisit)});
    // The exam's cannula was issued but is no longer kept at the stock room: its row fails.
    issueCannula();
    conn().execute("DELETE FROM INVENTORY..tbinvent WHERE ItemID = '10002' AND LocationID = '117'");
    const QList<CancelItem> items = itemsOfSlip("C1S");
    ASSERT_EQ(items.size(), 3);
    EXPECT_THROW(cancelItemRow(conn(), context, items[0], cannula, &stock), platform::Error);
    for (int i : {1, 2}) {
        SCOPED_TRACE(items[i].code.toStdString());
        cancelItemRow(conn(), context, items[i], cannula, &stock);
    }
    EXPECT_EQ(mark("CS", "SYR010", "C1S"), "C");
    EXPECT_EQ(mark("MD", "D001", "C1S"), "C");
    // The exam is neither cancelled nor taken off the bill, and is offered again.
    EXPECT_EQ(mark("CT", "CT001", "C1S"), "X");
    EXPECT_DOUBLE_EQ(charged("BILLING..tbBillDailyBill", "C1S", "CT001"), 3500);
    const QList<CancelItem> left = itemsOfSlip("C1S");
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].code, "CT001");
    // Once the cannula is kept at the stock room again, the exam goes too.
    conn().execute("INSERT INTO INVENTORY..tbinvent (ItemID, LocationID, OnHand) "
                   "VALUES ('10002', '117', 10)");
    cancelItemRow(conn(), context, left[0], cannula, &stock);
    EXPECT_EQ(mark("CT", "CT001", "C1S"), "C");
    EXPECT_DOUBLE_EQ(charged("BILLING..tbBillDailyBill", "C1S", "CT001"), 0);
    EXPECT_DOUBLE_EQ(onHand("10002"), 11);
    // A row whose line is gone cannot be taken back a second time.
    EXPECT_THROW(cancelItemRow(conn(), context, items[1], {}, &stock), platform::Error);
}

TEST_P(CancellationRunTest, AnExamGivesBackOnlyWhatItsSlipIssued)
{
    const double cannulas = onHand("10002");
    const QList<CancelItem> items = itemsOfSlip("C1S");
    ASSERT_FALSE(items.isEmpty());
    // Nothing of the cannula was issued under C1S: nothing goes back.
    cancelItemRow(conn(), context, items[0], cannula, &stock);
    EXPECT_DOUBLE_EQ(onHand("10002"), cannulas);
    EXPECT_EQ(count("INVENTORY..tbInvStockCard", "RefNum = 'C1S' AND ItemID = '10002'"), 0);

    // Lim's CT of slip C2S issued one cannula; its default is now two: the one issued goes back.
    conn().execute("INSERT INTO BILLING..tbBillOPDailyOut (IDNum, RefNum, HospNum, RevenueID, "
                   "ItemID, Quantity, Amount) VALUES ('OP000201B', 'C2S', 'H000003', 'CT', "
                   "'CT001', 1, 3500)");
    conn().execute("INSERT INTO INVENTORY..tbInvStockCard (RefNum, ItemID, RevenueID, "
                   "LocationID, Quantity, Amount, TransType, InventoryCode) "
                   "VALUES ('C2S', '10002', 'CS', '117', 1, 0, 'PRN', 'CS')");
    CancelContext out = context;
    out.chargeSlip = out.stockRefNum = "C2S";
    out.admNo = hospital::demo::LimVisit;
    out.hospNo = hospital::demo::LimHospNum;
    out.transNo = out.requestNum = "0000002";
    const CancelItem exam{1, "CT001", "3500.00", "1", "CT", "0000002", "", ""};
    cancelItemRow(conn(), out, exam, {{1, "CS", "10002", "2", "117", "CS"}}, &stock);
    EXPECT_DOUBLE_EQ(onHand("10002"), cannulas + 1);
    EXPECT_EQ(issuedOnSlip(conn(), "10002", "117", "C2S"), 0);
}

RIS_DB_INSTANTIATE_BACKENDS(CancellationRunTest);

} // namespace
