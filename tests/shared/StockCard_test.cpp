/*
 * Checks the stock-card postings, drug search, socialized price and cash-basis rule of
 * shared/StockCard on each database backend, through a StockCardComponent that SetUp connects to
 * the test connection. AppendStockCard and AppendStockCardMarked write a line to
 * INVENTORY..tbInvStockCard and move OnHand in tbinvent; the tests read both back and count only
 * lines added beyond the demo's, whose number SetUp records first. A failed posting is expected as
 * platform::Error with stock and lines as they were, whether it runs alone or inside the caller's
 * transaction.
 */
#include <shared/StockCard.h>

#include <components/StockCardComponent.h>
#include <db/Connection.h>
#include <db/Transaction.h>
#include <platform/runtime/Error.h>
#include <support/program/ProgramBackendTest.h>

#include <QLocale>

using namespace shared;

namespace {

// The stock-card postings, the drug search and the socialized price, on each backend, over the
// demo items: 10001 (800 on hand at location 117), 20001 (120 at location 22).
class StockCardTest : public shared::tests::ProgramBackendTest {
protected:
    void SetUp() override
    {
        ProgramBackendTest::SetUp();
        // InitConnect must succeed before any posting or search; a component without it fails, as
        // the unconnected tests show.
        ASSERT_TRUE(stock.InitConnect(conn()));
        // Taken after the base SetUp so lines() counts only what the test itself posts.
        m_demoLines = allLines();
    }

    double onHand(const QString& item, const QString& location)
    {
        return conn()
            .query("SELECT OnHand FROM INVENTORY..tbinvent WHERE ItemID = ? AND LocationID = ?",
                   {item, location})
            .value(0)
            .toDouble();
    }

    int allLines()
    {
        return conn().query("SELECT COUNT(*) FROM INVENTORY..tbInvStockCard").value(0).toInt();
    }
    // The lines the test posted, beside the demo's.
    int lines() { return allLines() - m_demoLines; }
    int m_demoLines = 0;

    // A charge of item 10001 at location 117 for admission 2026000102; the defaults are 3 pads for
    // 24, and negative values make a reversal.
    static StockCardItem gauze(double quantity = 3, double amount = 24)
    {
        StockCardItem item;
        item.inventoryCode = "CS";
        item.hospNum = "H000002";
        item.idNum = "2026000102";
        item.chargeCode = "10001";
        item.refNum = "C000123X";
        item.quantity = quantity;
        item.amount = amount;
        item.location = "117";
        item.room = "301";
        return item;
    }

    // The 22 positions of a charge of 3 gauze pads.
    static QVariantList chargeArguments()
    {
        // The positions the failure cases change are 3 for the item, 4 the date, 6 the quantity, 8
        // the amount and 12 the location; the last one, "O", becomes the line's LineType.
        QVariantList a = {"H000002",  "2026000102",
                          "10001",    "12/12/2026 09:30",
                          "C000123X", 3,
                          0,          24,
                          "ADMIN",    "PRN",
                          "",         "117",
                          "",         "301",
                          0,          "CS",
                          "CS",       "",
                          {},         {},
                          {},         "O"};
        return a;
    }

    components::StockCardComponent stock;
};

TEST_P(StockCardTest, AChargeAndItsReversalPostMatchingLinesAndMoveTheStock)
{
    // The charge takes 3 from the 800 on hand at location 117, leaving 797.
    AppendStockCard(stock, conn(), gauze(), "ACT01");
    EXPECT_DOUBLE_EQ(onHand("10001", "117"), 797);

    db::Recordset charge = conn().query(
        "SELECT HospNum, IdNum, ItemID, TransDate, RefNum, Quantity, Amount, UserID, TransType, "
        "LocationID, RoomID, InventoryCode, RevenueID, Marker, LineType, ArgumentCount "
        "FROM INVENTORY..tbInvStockCard WHERE RefNum = 'C000123X'");
    ASSERT_EQ(charge.RecordCount(), 1);
    const QDateTime now = conn().serverNow();
    // The posting stamps the server's clock cut to the minute, not the date in the arguments.
    EXPECT_EQ(charge.value(u"TransDate").toDateTime(),
              QDateTime(now.date(), QTime(now.time().hour(), now.time().minute())));
    const struct {
        const char* column;
        QVariant expected;
    } kCharge[] = {
        {"HospNum", "H000002"}, {"IdNum", "2026000102"}, {"ItemID", "10001"},
        {"RefNum", "C000123X"}, {"UserID", "ACT01"},     {"TransType", "PRN"},
        {"LocationID", "117"},  {"RoomID", "301"},       {"InventoryCode", "CS"},
        {"RevenueID", "CS"},    {"Marker", ""},          {"LineType", "O"},
    };
    for (const auto& c : kCharge) {
        SCOPED_TRACE(c.column);
        EXPECT_EQ(charge.text(QString::fromLatin1(c.column)), c.expected.toString());
    }
    EXPECT_DOUBLE_EQ(charge.value(u"Quantity").toDouble(), 3);
    EXPECT_DOUBLE_EQ(charge.value(u"Amount").toDouble(), 24);
    // The line records how many arguments it was posted with: 22 for a charge.
    EXPECT_EQ(charge.value(u"ArgumentCount").toInt(), 22);

    // The reversal of 3 for 24 puts the stock back, 797 + 3 = 800.
    AppendStockCardMarked(stock, conn(), gauze(-3, -24), "", 0, "ACT01");
    EXPECT_DOUBLE_EQ(onHand("10001", "117"), 800);
    db::Recordset reversal =
        conn().query("SELECT Marker, LineType, LineValue, ArgumentCount, UserID, Quantity, "
                     "TransDate FROM INVENTORY..tbInvStockCard WHERE Quantity < 0");
    ASSERT_EQ(reversal.RecordCount(), 1);
    // The reversal is stamped like the charge: the server's clock and the acting employee.
    EXPECT_EQ(reversal.value(u"TransDate").toDateTime(), charge.value(u"TransDate").toDateTime());
    EXPECT_EQ(reversal.text(u"Marker"), "*");
    EXPECT_EQ(reversal.text(u"LineValue"), "0");
    // A marked reversal is posted with 31 arguments, against the charge's 22, and carries "*" as
    // its marker.
    EXPECT_EQ(reversal.value(u"ArgumentCount").toInt(), 31);
    EXPECT_EQ(reversal.text(u"UserID"), "ACT01");

    // The cancellation's test of a line not yet reversed: the lines of the slip sum to 0.
    db::Recordset sum = conn().query("SELECT SUM(Amount) AS Amount FROM INVENTORY..tbInvStockCard "
                                     "WHERE RefNum = ? AND ItemID = ? "
                                     "GROUP BY RevenueID, RefNum, ItemID",
                                     {"C000123X", "10001"});
    ASSERT_EQ(sum.RecordCount(), 1);
    // 24 from the charge plus −24 from the reversal sum to 0.
    EXPECT_DOUBLE_EQ(sum.value(0).toDouble(), 0);
}

TEST_P(StockCardTest, PostingsBelongToTheCallersTransaction)
{
    {
        db::Transaction save(conn());
        AppendStockCard(stock, conn(), gauze(), "ACT01");
        AppendStockCardMarked(stock, conn(), gauze(-1, -8), "", 0, "ACT01");
        // Inside the transaction 800 − 3 + 1 = 798; the rollback must undo both lines and both
        // moves.
        EXPECT_DOUBLE_EQ(onHand("10001", "117"), 798);
        save.rollback();
    }
    EXPECT_DOUBLE_EQ(onHand("10001", "117"), 800);
    EXPECT_EQ(lines(), 0);

    // A committed transaction keeps the single charge: 797 on hand and one new line.
    db::withImmediateTransaction(conn(), [&] { AppendStockCard(stock, conn(), gauze(), "ACT01"); });
    EXPECT_DOUBLE_EQ(onHand("10001", "117"), 797);
    EXPECT_EQ(lines(), 1);
}

TEST_P(StockCardTest, AFailedPostingLeavesTheStockAsItWas)
{
    const struct {
        const char* name;
        int position; // 1-based; 0 leaves the arguments as they are
        QVariant value;
        int count;
    } kCases[] = {
        {"item the location does not keep", 3, "20001", 22},
        {"unknown item", 3, "99999", 22},
        {"no location", 12, "", 22},
        {"date that is no date", 4, "13/45/2026 09:30", 22},
        {"quantity that is no number", 6, "three", 22},
        {"amount that is no number", 8, "x", 22},
        {"too few arguments", 0, {}, 21},
        {"too many arguments", 0, {}, 23},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        QVariantList arguments = chargeArguments();
        // Positions are 1-based; 0 changes only the length.
        if (c.position > 0)
            arguments[c.position - 1] = c.value;
        // Shrinking to 21 drops the line type; growing to 23 adds a null argument; either count is
        // refused.
        arguments.resize(c.count);
        EXPECT_THROW(stock.Drug.AppendStockCard(arguments), platform::Error);
        EXPECT_DOUBLE_EQ(onHand("10001", "117"), 800);
        // Neither the location of the charge nor that of 20001 may move on a refused posting.
        EXPECT_DOUBLE_EQ(onHand("20001", "22"), 120);
        EXPECT_EQ(lines(), 0);
    }
}

TEST_P(StockCardTest, AFailureAfterTheStockMovedUndoesTheMove)
{
    // The line cannot be written: the stock taken out for it goes back.
    conn().execute("DROP VIEW IF EXISTS DEDUVUROZ..vwRadioSupplyIssues"); // it reads the table
    conn().execute("DROP TABLE INVENTORY..tbInvStockCard");
    // With the table gone the line cannot be written after the stock has moved, so 800 on hand
    // shows that move was undone.
    EXPECT_THROW(stock.Drug.AppendStockCard(chargeArguments()), platform::Error);
    EXPECT_DOUBLE_EQ(onHand("10001", "117"), 800);
}

TEST_P(StockCardTest, AFailedPostingInsideASaveUndoesTheEarlierPostings)
{
    StockCardItem unknown = gauze();
    unknown.chargeCode = "99999";
    EXPECT_THROW(db::withImmediateTransaction(conn(),
                                              [&] {
                                                  AppendStockCard(stock, conn(), gauze(), "A");
                                                  // The second posting fails on an unknown item after
                                                  // the first succeeded; the error leaves the
                                                  // transaction and undoes both.
                                                  AppendStockCard(stock, conn(), unknown, "A");
                                              }),
                 platform::Error);
    EXPECT_DOUBLE_EQ(onHand("10001", "117"), 800);
    EXPECT_EQ(lines(), 0);
}

TEST_P(StockCardTest, PostingWithoutAConnectionFails)
{
    components::StockCardComponent unconnected;
    // The test connection is valid, but the component was never connected with InitConnect, which
    // alone makes the posting throw.
    EXPECT_THROW(AppendStockCard(unconnected, conn(), gauze(), "A"), platform::Error);
    EXPECT_EQ(lines(), 0);
}

TEST_P(StockCardTest, SearchDrugFindsTheItemAtItsLocation)
{
    // Makes 10002 inactive so its search reports Status true while still finding it.
    conn().execute("UPDATE INVENTORY..tbInvMaster SET Inactive = 1 WHERE ItemID = '10002'");
    const struct {
        const char* name;
        QVariant item, location;
        bool inventorySwitchOn;
        bool found;
        const char* drugName;
        bool inactive;
        double onHand;
    } kCases[] = {
        {"number at its location", 10001, "117", false, true, "GAUZE PAD 4X4 STERILE", false, 800},
        {"with the patient's number", 10001, "117", true, true, "GAUZE PAD 4X4 STERILE", false,
         800},
        {"numeric text, fraction dropped", "10001.9", 117, false, true, "GAUZE PAD 4X4 STERILE",
         false, 800},
        {"inactive item", 10002, "117", false, true, "IV CANNULA G22", true, 250},
        {"drug at the pharmacy", "20001", "22", true, true, "LIDOCAINE 2% 5 ML", false, 120},
        {"item at another location", 10001, "22", false, false, "", false, 0},
        {"unknown number", 424242, "117", false, false, "", false, 0},
        {"code that is no number", "GAUZE", "117", false, false, "", false, 0},
        {"empty code", "", "117", false, false, "", false, 0},
        {"location that is no number", 10001, "CS", false, false, "", false, 0},
        {"location beyond 16 bits", 10001, 70000, false, false, "", false, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SearchDrug(&stock, c.item, c.location, "2026000102", c.inventorySwitchOn),
                  c.found);
        if (!c.found)
            continue;
        EXPECT_EQ(stock.Drug.DrugName, c.drugName);
        EXPECT_EQ(stock.Drug.Status, c.inactive);
        EXPECT_DOUBLE_EQ(stock.Drug.Invent.StockOnHand, c.onHand);
    }
    EXPECT_TRUE(SearchDrug(&stock, 20001, 22, "", false));
    EXPECT_DOUBLE_EQ(stock.Drug.Invent.SellingPriceOut.toDouble(), 65);
    // For 20001 the in-patient price is 71.5 and the out-patient price 65.
    EXPECT_DOUBLE_EQ(stock.Drug.Invent.SellingPriceIn.toDouble(), 71.5);
    // A null component answers not found rather than throwing.
    EXPECT_FALSE(SearchDrug(nullptr, 10001, 117, "", false));
}

TEST_P(StockCardTest, SearchDrugReportsAFailureRatherThanNotFound)
{
    components::StockCardComponent unconnected;
    // A failure to query, unlike an item not found, throws; this holds with the inventory switch
    // on or off.
    EXPECT_THROW(SearchDrug(&unconnected, 10001, 117, "", false), platform::Error);
    conn().execute("DROP TABLE INVENTORY..tbinvent");
    EXPECT_THROW(SearchDrug(&stock, 10001, 117, "", false), platform::Error);
    EXPECT_THROW(SearchDrug(&stock, 10001, 117, "2026000102", true), platform::Error);
}

TEST_P(StockCardTest, SocializedPriceByPatientKind)
{
    // Leaves 10003 with a row for room class A that has no prices.
    conn().execute("UPDATE INVENTORY..tbInvSocialize SET SellingPriceIn = NULL, "
                   "SellingPriceOut = NULL WHERE ItemID = '10003' AND RoomClassID = 'A'");
    const struct {
        const char *item, *location, *idNum, *roomClass;
        double price;
    } kCases[] = {
        {"20001", "22", "2026000102", "A", 71.5},    // an admission: the in-patient price
        {" 20001 ", " 22 ", "OP000201B", " A ", 65}, // an out-patient visit; values trimmed
        {"20001", "22", "2026000102", "Z", 0},       // no row for the room class
        {"10003", "117", "2026000102", "A", 0},      // a row without prices
        {"O'Hara", "22", "2026000102", "A", 0},      // typed text stays a value
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.item);
        EXPECT_DOUBLE_EQ(
            GetSocializedPrice(conn(), c.item, c.location, c.idNum, c.roomClass).toDouble(),
            c.price);
    }
}

TEST_P(StockCardTest, CashBasisRuleOfAnItem)
{
    // 2026000102 is a cash-basis patient of the X-ray section; 2026000101 has an empty flag.
    conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyXRay = 0 WHERE IDNum = '2026000102'");
    conn().execute(
        "UPDATE PATIENT_DATA..tbPatient2 SET OkeyXRay = NULL WHERE IDNum = '2026000101'");
    // Exam XR002 and supply 10002 are made restricted, so a cash-basis patient may not have them.
    conn().execute("UPDATE BUILD_FILE..tbCoXrayExam SET Unrestricted = '0' "
                   "WHERE XrayExamID = 'XR002'");
    conn().execute("UPDATE INVENTORY..tbinvent SET Unrestricted = '0' WHERE ItemID = '10002'");
    const char* const cash = "2026000102";
    const char* const open = "2026000101";
    const struct {
        const char* name;
        const char *feature, *groupType, *revenue, *item, *idNum;
        bool allowed;
    } kCases[] = {
        {"switch off", "0", "2", "XR", "XR002", open, false},
        {"switch empty", "", "2", "XR", "XR002", open, false},
        {"open patient, restricted exam", "1", "2", "XR", "XR002", open, true},
        {"cash-basis patient, restricted exam", "1", "2", "XR", "XR002", cash, false},
        {"cash-basis patient, unrestricted exam", "1", "2", "XR", "XR001", cash, true},
        {"patient without a record", "1", "2", "XR", "XR002", "NOSUCH", true},
        {"section without a flag", "1", "9", "XR", "XR002", cash, true},
        {"flag of another section", "1", "1", "CT", "CT001", cash, true},
        {"exam no master holds", "1", "2", "XR", "XR999", open, false},
        {"doctor's fee", "1", "2", "MD", "D001", cash, true},
        {"doctor's fee without a code", "1", "2", "MD", "", cash, true},
        {"supply, unrestricted", "1", "2", "CX", "10001", cash, true},
        {"supply, restricted", "1", "2", "CX", "10002", cash, false},
        {"supply kept at another location", "1", "2", "CY", "10001", open, false},
        {"code with an apostrophe", "1", "2", "XR", "X'R", open, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const CashBasisRule rule{c.feature, "XR", c.groupType};
        QString revenue = c.revenue;
        EXPECT_EQ(GetSectionOkey(conn(), rule, revenue, c.item, c.idNum), c.allowed);
        // A revenue already filled in is left as given.
        EXPECT_EQ(revenue, c.revenue);
    }
}

TEST_P(StockCardTest, CashBasisRuleFillsAnEmptyRevenueWithTheCurrentOne)
{
    for (const char* feature : {"0", "1"}) {
        SCOPED_TRACE(feature);
        QString revenue;
        // An empty revenue is filled with the rule's own revenue "XR", whether the rule is on or
        // off.
        GetSectionOkey(conn(), {feature, "XR", "2"}, revenue, "XR001", "2026000101");
        EXPECT_EQ(revenue, "XR");
    }
}

// Runs every test of StockCardTest once on each database backend.
RIS_DB_INSTANTIATE_BACKENDS(StockCardTest);

} // namespace
