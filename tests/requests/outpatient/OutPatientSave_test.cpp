/*
 * Tests checkOutCharges and SaveOutCharges directly, without the window, on each database backend
 * loaded with the demo hospital. Each test builds an OutPatientRequest and a SaveContext from the
 * fixture. It calls the check, passes that check's result and the stock-card component connected
 * in SetUp to the save, and then reads the written tables back through conn(). The fixture records
 * the X-ray slip counter before every test, so expected slip numbers and "nothing drawn" checks
 * both derive from it. Failure tests assert that a throwing save leaves every table, the stock on
 * hand and the counter as they were.
 */
#include <requests/outpatient/OutPatientSave.h>

#include <components/StockCardComponent.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/PostingDepartment.h>
#include <platform/runtime/Error.h>
#include <support/program/ProgramBackendTest.h>

#include <gtest/gtest.h>

using namespace requests::outpatient;

namespace {

// The out-patient save on each backend, on the demo hospital: the X-ray department, whose
// charge slips are numbered "C<n>X" from its section counter (past the demo's slips).
class OutPatientSaveTest : public shared::tests::ProgramBackendTest {
protected:
    void SetUp() override
    {
        ProgramBackendTest::SetUp();
        // The stock component must be connected before any save can post stock-card rows; a fatal
        // failure here keeps the test body from running.
        ASSERT_TRUE(stock.InitConnect(conn()));
        // By default only the X-ray department posts; tests that need a second department or
        // another setup replace or extend this.
        context.departments = department::PostingDepartments(xray());
        context.actingEmployee = "CLK001";
        context.userCode = "CLK001";
        // The audit tests count log rows by exactly this action text, so it must match the patient
        // and visit of twoExamsAndASupply.
        context.auditAction = "SAVE OPD REQUEST; HOSPNUM:H000003; IDNUM:OP000201B";
        // Slip numbers are derived from the counter as read now: with CSlip at 12, slip is "C12X"
        // and nextSlip "C13X". A successful save leaves the counter at first + 1.
        first = counter();
        slip = QString("C%1X").arg(first);
        nextSlip = QString("C%1X").arg(first + 1);
    }
    // Reads CSlip from the first row of the X-ray section's counter table; every "no number used"
    // assertion compares against this.
    qlonglong counter() { return conn().query("SELECT CSlip FROM DEDUVUROZ..tbXROpd").integer(0); }
    // Returned by value so a test can copy it and change one setting, as the separate-fees test
    // does with setup.SetupSeparateRFCS.
    static department::PostingDepartment xray()
    {
        return {"XR", "2", "XRAY", {"DEMO", false, "XR", "XRAY", "X"}, {}};
    }

    // Exam rows use "0" in all four doctor and fee cells, which the save treats as no doctor, so
    // no fee lines appear unless a test fills them in.
    static ChargeRow exam(int gridRow, const char* code, const char* amount)
    {
        ChargeRow r;
        r.gridRow = gridRow;
        r.department = "XR";
        r.code = code;
        r.description = "EXAM";
        r.quantity = "1";
        r.amount = amount;
        r.requestType = "Routine";
        r.readerCode = "0";
        r.readerFee = "0";
        r.pfCode = "0";
        r.pfFee = "0";
        return r;
    }
    // A supply row belongs to central supply ("CS") and is drawn from stock location "117".
    // Clearing that location makes the check refuse the row as unpostable.
    static ChargeRow supply(int gridRow, const char* code, const char* quantity)
    {
        ChargeRow r;
        r.gridRow = gridRow;
        r.department = "CS";
        r.code = code;
        r.description = "GAUZE";
        r.quantity = quantity;
        r.amount = "16.00";
        r.location = "117";
        r.requestType = "Routine";
        return r;
    }
    // Two X-ray exams on grid rows 1 and 2 and a gauze on row 3. The reason and history contain
    // apostrophes, which the save stores as backticks.
    OutPatientRequest twoExamsAndASupply() const
    {
        OutPatientRequest r;
        r.opdNo = "OP000201B";
        r.hospNo = "H000003";
        r.accountNum = "H000003";
        r.roomNo = "OPD";
        r.lastName = "Lim";
        r.firstName = "Kevin";
        r.middleName = "Sy";
        r.doctorId = "D003";
        r.doctorName = "Mendoza, Ramon Tan";
        r.reason = "Patient's cough";
        r.briefHistory = "Fell at the patient's home";
        r.rows = {exam(1, "XR001", "350.00"), exam(2, "XR002", "500.00"), supply(3, "10001", "2")};
        // Both default-supply entries name exam XR002, and their last field is the grid row. Only
        // the entry for row 2, the exam's real row, is taken out of stock, which is why the
        // cannula drops by 1 and not by 5.
        r.supplies = {{"CS", "10002", "IV CANNULA G22", "1", "117", "CS", "XR002", "2"},
                      // the same exam on another grid row: not this request's supply
                      {"CS", "10002", "IV CANNULA G22", "5", "117", "CS", "XR002", "9"}};
        return r;
    }
    // Runs the check, then the save with that check, as the window does. The EXPECT is non-fatal,
    // so a wrong refusal still lets the save run and show how it fails.
    SavedRequest save(const OutPatientRequest& r)
    {
        const SaveCheck check = checkOutCharges(conn(), r, context);
        EXPECT_EQ(check.refusal, Refusal::None);
        return SaveOutCharges(conn(), r, context, check, &stock);
    }

    // Connected in SetUp; passed by pointer to every save so supply rows and default supplies
    // reach the stock card.
    components::StockCardComponent stock;
    SaveContext context;
    qlonglong first = 0;    // the X-ray counter before the test
    QString slip, nextSlip; // the numbers it gives next
};

TEST_P(OutPatientSaveTest, TwoExamsAndASupplyArePostedUnderOneSlipForTheWorklist)
{
    // Stock on hand is read before the save so the drop can be checked as a difference rather than
    // as an absolute figure.
    const double gauze = onHand("10001");
    const double cannula = onHand("10002");
    const SavedRequest saved = save(twoExamsAndASupply());
    EXPECT_EQ(saved.first, slip);
    // No second slip is drawn unless separate fee slips are set up and a reader's fee is charged.
    EXPECT_EQ(saved.second, "");

    // Ordered by LineID, so the lines must come back in grid order: both exams, then the gauze.
    db::Recordset lines = conn().query(
        "SELECT RevenueID, ItemID, Status, Amount, RoomID, RequestDoctorCode, EnteredBy, "
        "ImagingReason, SurgicalReason, LastName FROM DEDUVUROZ..tbDeduvurozRequests "
        "WHERE RefNum = ? ORDER BY LineID",
        {slip});
    ASSERT_EQ(lines.RecordCount(), 3);
    const struct {
        const char *revenue, *item;
        double amount;
    } expected[] = {{"XR", "XR001", 350}, {"XR", "XR002", 500}, {"CS", "10001", 16}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.item);
        EXPECT_EQ(lines.text(u"RevenueID"), e.revenue);
        EXPECT_EQ(lines.text(u"ItemID"), e.item);
        EXPECT_EQ(lines.text(u"Status"), "X");
        EXPECT_DOUBLE_EQ(lines.number(u"Amount"), e.amount);
        EXPECT_EQ(lines.text(u"RequestDoctorCode"), "D003");
        EXPECT_EQ(lines.text(u"EnteredBy"), "CLK001");
        // The apostrophe typed in the reason comes back as a backtick.
        EXPECT_EQ(lines.text(u"ImagingReason"), "Patient`s cough");
        EXPECT_EQ(lines.text(u"SurgicalReason"), "Fell at the patient`s home");
        EXPECT_EQ(lines.text(u"LastName"), "Lim");
        lines.MoveNext();
    }
    // The X-ray worklist sees the two exams under the section's own request object.
    EXPECT_EQ(count("DEDUVUROZ..tbXRRequest", "RefNum = ?", {slip}), 2);
    EXPECT_EQ(count("BILLING..tbBillOPDailyOut", "RefNum = ? AND IDNum = 'OP000201B'", {slip}), 2);
    // The supply row and the exam's own default supply are taken out of stock; the other row's
    // supply of the same exam is not.
    EXPECT_DOUBLE_EQ(onHand("10001"), gauze - 2);
    // The cannula falls by the quantity of the one default-supply entry whose grid row matches
    // XR002's row.
    EXPECT_DOUBLE_EQ(onHand("10002"), cannula - 1);
    // One stock-card row for the gauze and one for the cannula, both under the request's slip.
    EXPECT_EQ(count("INVENTORY..tbInvStockCard", "RefNum = ?", {slip}), 2);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "Action = 'SAVE OPD REQUEST; HOSPNUM:H000003; IDNUM:OP000201B'"),
              1);
    // Three lines, one slip: the counter advances exactly once for the whole request.
    EXPECT_EQ(counter(), first + 1);
}

TEST_P(OutPatientSaveTest, FeesGoUnderTheirSlipsAndRoutineOrStatIsSent)
{
    department::PostingDepartment separate = xray();
    // With separate fee slips, reader's fees move to a second slip drawn right after the first.
    // Professional fees stay on the first.
    separate.setup.SetupSeparateRFCS = true;
    context.departments = department::PostingDepartments(separate);
    OutPatientRequest r = twoExamsAndASupply();
    r.rows[0].readerCode = "D001";
    r.rows[0].readerFee = "35.00";
    r.rows[0].pfCode = "D005";
    r.rows[0].pfFee = "50.00";
    // Row 0 is Stat, so both of its fee lines must carry the stat flag, as the last assertion
    // counts.
    r.rows[0].requestType = "Stat";
    r.rows[1].readerCode = "D001";
    // Row 1 names a reader but charges nothing, so it adds no fee line. That leaves exactly the
    // two fee lines of row 0.
    r.rows[1].readerFee = "0"; // no fee, no fee line
    const SavedRequest saved = save(r);
    EXPECT_EQ(saved.first, slip);
    // The second slip is the counter's next number, so this save draws two numbers.
    EXPECT_EQ(saved.second, nextSlip);
    db::Recordset fees = conn().query(
        "SELECT RefNum, ItemID, Amount FROM BILLING..tbBillOPDailyOut WHERE RevenueID = 'MD' "
        "ORDER BY RefNum");
    ASSERT_EQ(fees.RecordCount(), 2);
    EXPECT_EQ(fees.text(0), slip); // the professional fee: always the first slip
    EXPECT_EQ(fees.text(1), "D005");
    fees.MoveNext();
    EXPECT_EQ(fees.text(0), nextSlip); // the reader's fee: the second slip
    EXPECT_EQ(fees.text(1), "D001");
    // Both MD lines come from the Stat row, so the request table holds two fee lines flagged as
    // stat.
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RevenueID = 'MD' AND isStat = '1'"), 2);
}

// A line typed at the counter beside a ward request's lines closes no ward request line.
TEST_P(OutPatientSaveTest, OnlyALineFromAWardRequestClosesOne)
{
    // A ward request line for the same visit and item XR002, still open ('R').
    conn().execute("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RequestNum, "
                   "HospNum, RevenueID, RecordStatus) "
                   "VALUES ('OP000201B', 'XR002', '', 'H000003', 'XR', 'R')");
    OutPatientRequest r = twoExamsAndASupply();
    // Even with the request flagged as coming from the ward, none of the typed rows is tied to the
    // inserted line, so its status stays 'R'.
    r.nursingRequest = true;
    save(r);
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile",
                    "IDNum = 'OP000201B' AND ItemID = 'XR002' AND RecordStatus = 'R'"),
              1);
}

// "0" in a doctor cell names no doctor: its fee is charged to nobody.
TEST_P(OutPatientSaveTest, AFeeOfDoctorZeroIsNotCharged)
{
    OutPatientRequest r = twoExamsAndASupply();
    r.rows[0].readerCode = "0";
    r.rows[0].readerFee = "35.00";
    // The leading space shows the doctor code is compared after trimming: " 0" counts as no
    // doctor, just as "0" does.
    r.rows[0].pfCode = " 0";
    r.rows[0].pfFee = "52.50";
    save(r);
    // Both fees are non-zero, yet neither gives a billing line or a request line.
    EXPECT_EQ(count("BILLING..tbBillOPDailyOut", "RevenueID = 'MD'"), 0);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RevenueID = 'MD'"), 0);
}

// Each case changes one thing in an otherwise valid request and expects the check's refusal and
// the grid row it points at, with -1 for a refusal about the whole request. The save must also
// throw for every case, so it enforces the same rules on its own.
TEST_P(OutPatientSaveTest, TheChecksRefuseInTheirOrderBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        std::function<void(OutPatientRequest&, SaveContext&)> change;
        Refusal refusal;
        int row;
    };
    const Case cases[] = {
        {"a department's name but no code",
         [](OutPatientRequest& r, SaveContext&) {
             for (ChargeRow& row : r.rows)
                 row.code.clear();
         },
         Refusal::NoEntries, -1},
        {"a quantity beyond 32 bits, before a later zero amount",
         [](OutPatientRequest& r, SaveContext&) {
             // Row 1's quantity does not fit in 32 bits. Row 2's zero amount comes later, so the
             // refusal reports row 1 first.
             r.rows[1].quantity = "99999999999";
             r.rows[2].amount = "0";
         },
         Refusal::BadQuantity, 1},
        {"a zero amount", [](OutPatientRequest& r, SaveContext&) { r.rows[1].amount = "0.00"; },
         Refusal::ZeroQuantity, 1},
        {"a ward request's zero quantity with an amount",
         [](OutPatientRequest& r, SaveContext&) {
             // A ward request with a zero quantity is refused at row 0, even though the row has an
             // amount.
             r.nursingRequest = true;
             r.rows[0].quantity = "0";
         },
         Refusal::ZeroQuantity, 0},
        {"a zero amount in receipt mode passes, lower-case or does not",
         [](OutPatientRequest& r, SaveContext&) {
             r.orNo = "or123";
             r.rows[0].amount = "0";
         },
         Refusal::ZeroQuantity, 0},
        {"no patient", [](OutPatientRequest& r, SaveContext&) { r.hospNo = " "; },
         Refusal::NoPatient, -1},
        {"a typed receipt the cashier never issued",
         [](OutPatientRequest& r, SaveContext&) { r.orNo = "OR999"; }, Refusal::UnknownReceipt, -1},
        {"an e-mail charge without a first address",
         [](OutPatientRequest& r, SaveContext& c) {
             // XR002 is marked as an e-mail charge below. With the feature on, an empty first
             // address is refused even though a second address is present.
             c.featureEmail = true;
             r.emailAddresses = {"", "kevin@example.com"};
         },
         Refusal::EmailRequired, -1},
        {"a CT exam under the X-ray department, sections not unified",
         [](OutPatientRequest& r, SaveContext&) {
             // Without unified sections, a CT row cannot post under the X-ray department.
             r.rows[1].department = "CT";
             r.rows[1].code = "CT001";
         },
         Refusal::Unpostable, -1},
        {"another revenue's item kept at no stock location",
         [](OutPatientRequest& r, SaveContext&) { r.rows[2].location.clear(); },
         Refusal::Unpostable, -1},
    };
    // Marks XR002 as an e-mail charge, which only the e-mail case relies on.
    conn().execute("UPDATE DEDUVUROZ..tbBillExamListing SET isEmailCharge = '1' "
                   "WHERE ItemID = 'XR002'");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OutPatientRequest r = twoExamsAndASupply();
        // The context is copied per case so one case's feature switches never reach the next.
        SaveContext ctx = context;
        c.change(r, ctx);
        const SaveCheck check = checkOutCharges(conn(), r, ctx);
        EXPECT_EQ(check.refusal, c.refusal);
        EXPECT_EQ(check.row, c.row);
        EXPECT_THROW(SaveOutCharges(conn(), r, ctx, check, &stock), platform::Error);
        if (c.refusal == Refusal::Unpostable) {
            EXPECT_EQ(check.unpostable.size(), 1);
            EXPECT_TRUE(unpostableText(r, check, ctx)
                            .startsWith("These lines cannot be posted under department XR: "));
            // A caller that skips the checks still has the row fail the save, not vanish.
            EXPECT_THROW(SaveOutCharges(conn(), r, ctx, SaveCheck{}, &stock), platform::Error);
        }
    }
    // After every refused case, nothing exists under the slip and the counter is untouched, so the
    // refusals drew no number.
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = ?", {slip}), 0);
    EXPECT_EQ(counter(), first);
}

TEST_P(OutPatientSaveTest, AcceptedZeroRowsAndTheirReceipt)
{
    // A free item and a paid receipt's zero line are saved with their zero amounts; the receipt
    // is the reference, no slip is drawn and the paid request is handed back to the cashier.
    conn().execute("UPDATE DEDUVUROZ..tbBillExamListing SET isFreeItem = '1' "
                   "WHERE ItemID = 'XR001'");
    OutPatientRequest r = twoExamsAndASupply();
    r.rows[0].amount = "0";
    EXPECT_EQ(save(r).first, slip);

    // A cashier's assessment for XR003 paid under receipt OR555.
    conn().execute("INSERT INTO BILLING..tbCashAssessment (refnum, HospNum, IDNum, ItemID, "
                   "RevenueID, Quantity, Amount, RecordStatus, ORNumber) "
                   "VALUES ('A1', 'H000003', 'OP000201B', 'XR003', 'XR', 1, 450, '1', 'OR555')");
    OutPatientRequest paid = twoExamsAndASupply();
    paid.orNo = "OR555";
    paid.rows = {exam(1, "XR003", "0")};
    paid.supplies.clear();
    // In receipt mode the receipt becomes the reference and no slip is drawn. The paid assessment
    // line is marked Posted, and the counter stays at first + 1 from the earlier save.
    EXPECT_EQ(save(paid).first, "OR555");
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = 'OR555'"), 1);
    EXPECT_EQ(count("BILLING..tbCashAssessment", "ORNumber = 'OR555' AND Posted = '1'"), 1);
    EXPECT_EQ(counter(), first + 1);

    // A request the cashier handed over is in receipt mode whatever letters its receipt has: it
    // is posted under the receipt, and no charge slip charges it again.
    conn().execute("INSERT INTO BILLING..tbCashAssessment (refnum, HospNum, IDNum, ItemID, "
                   "RevenueID, Quantity, Amount, RecordStatus, ORNumber) "
                   "VALUES ('A2', 'H000003', 'OP000201B', 'XR003', 'XR', 1, 450, '1', 'R-0777')");
    OutPatientRequest handedOver = paid;
    handedOver.orNo = "R-0777";
    // Receipt "R-0777" does not share OR555's letters, yet paidReceipt puts the request in receipt
    // mode. Its non-zero amount is not charged again under a slip.
    handedOver.paidReceipt = true;
    handedOver.rows = {exam(1, "XR003", "450.00")};
    EXPECT_EQ(save(handedOver).first, "R-0777");
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = 'R-0777'"), 1);
    EXPECT_EQ(count("BILLING..tbCashAssessment", "ORNumber = 'R-0777' AND Posted = '1'"), 1);
    EXPECT_EQ(counter(), first + 1);
}

TEST_P(OutPatientSaveTest, AFailureAtAnyRowLeavesNothingWrittenAndNoNumberUsed)
{
    // The e-mail and file-number features are switched on so the test can show that their writes
    // are rolled back along with the charges.
    context.featureEmail = true;
    context.featureFileNumber = true;
    conn().execute("UPDATE DEDUVUROZ..tbBillExamListing SET isEmailCharge = '1' "
                   "WHERE ItemID = 'XR001'");
    // The patient's existing address must still be there after the failed save.
    conn().execute("INSERT INTO DEDUVUROZ..tbRISPatientEmailAddresses (HospNum, EmailAddress, "
                   "SortOrder) VALUES ('H000003', 'old@example.com', 0)");
    const double gauze = onHand("10001");
    OutPatientRequest r = twoExamsAndASupply();
    r.emailAddresses = {"kevin@example.com"};
    r.fileNumber = "XR-0099";
    // The last row's item is kept nowhere: the stock card refuses it after everything before
    // it was posted.
    r.rows << supply(4, "99999", "1");
    const SaveCheck check = checkOutCharges(conn(), r, context);
    ASSERT_EQ(check.refusal, Refusal::None);
    EXPECT_THROW(SaveOutCharges(conn(), r, context, check, &stock), platform::Error);

    // Every table the save touches is checked, together with the stock on hand and the counter:
    // the failure undid all of it.
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = ?", {slip}), 0);
    EXPECT_EQ(count("BILLING..tbBillOPDailyOut", "RefNum = ?", {slip}), 0);
    EXPECT_EQ(count("INVENTORY..tbInvStockCard", "RefNum = ?", {slip}), 0);
    EXPECT_DOUBLE_EQ(onHand("10001"), gauze);
    EXPECT_EQ(count("DEDUVUROZ..tbRISPatientEmailAddresses", "EmailAddress = 'old@example.com'"),
              1);
    EXPECT_EQ(count("DEDUVUROZ..tbRadioFileNumbers", "FileNum = 'XR-0099'"), 0);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action LIKE 'SAVE OPD REQUEST%'"), 0);
    EXPECT_EQ(counter(), first);

    // Without the failing row the same request lands under the number nobody used.
    r.rows.removeLast();
    // The same check is reused, and the save lands under the very slip the failed attempt would
    // have used, so that failure consumed no number.
    EXPECT_EQ(SaveOutCharges(conn(), r, context, check, &stock).first, slip);
    // After the successful save, the patient has a single address row.
    EXPECT_EQ(count("DEDUVUROZ..tbRISPatientEmailAddresses", "HospNum = 'H000003'"), 1);
    EXPECT_EQ(count("DEDUVUROZ..tbRadioFileNumbers", "FileNum = 'XR-0099'"), 1);
}

TEST_P(OutPatientSaveTest, TheFileNumberIsDrawnWhenProposedAndRefusedWhenAnotherPatientHasIt)
{
    context.featureFileNumber = true;
    // The X-ray file-number counter stands at 41 with prefix "XF-". XF-42 is then given to another
    // patient.
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET FileNumber = '41', FileNoPrefix = 'XF-' "
                   "WHERE Department = 'XR'");
    conn().execute("INSERT INTO DEDUVUROZ..tbRadioFileNumbers (RevenueID, FileNum, HospNum, "
                   "LastName, FirstName, MiddleName) VALUES ('XR', 'XF-42', 'H000009', 'Reyes', "
                   "'Ana', 'Cruz')");
    OutPatientRequest r = twoExamsAndASupply();
    r.fileNumber = "XF-42";
    const SaveCheck check = checkOutCharges(conn(), r, context);
    ASSERT_EQ(check.refusal, Refusal::None);
    try {
        // The typed file number belongs to another patient, so the save throws with the owner's
        // name and number and writes nothing.
        SaveOutCharges(conn(), r, context, check, &stock);
        ADD_FAILURE() << "saved with another patient's file number";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(), "The File Num. XF-42 is assigned to Reyes, Ana Cruz "
                                   "(H000009). Nothing was saved.");
    }
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = ?", {slip}), 0);
    EXPECT_EQ(counter(), first);

    // "*New" proposed XF-42 before it was taken: the save draws the next free number.
    r.fileNumberProposal = {"XF-42", "XF-42"};
    EXPECT_EQ(SaveOutCharges(conn(), r, context, check, &stock).first, slip);
    EXPECT_EQ(count("DEDUVUROZ..tbRadioFileNumbers", "HospNum = 'H000003' AND FileNum = 'XF-43'"),
              1);
    EXPECT_EQ(conn()
                  .query("SELECT FileNumber FROM DEDUVUROZ..tbRadioSetup WHERE Department = 'XR'")
                  .text(0),
              "43");
}

TEST_P(OutPatientSaveTest, UnderUnifiedSectionsEachDepartmentsRowsGoUnderASlipOfItsOwn)
{
    // The entry of the ultrasound line left the ultrasound department current.
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET UnifiedSections = '1'");
    department::SelectRevenue("US");
    OutPatientRequest r = twoExamsAndASupply();
    r.rows[1].department = "US";
    r.rows[1].code = "US002";
    r.rows[1].amount = "900.00";
    r.supplies.clear();
    // The gauze of the central supply goes with the X-ray department, which keeps it.
    EXPECT_EQ(rowRevenues(r), QStringList({"XR", "US", "CS"}));
    // The departments are resolved from the current one (ultrasound) and the revenues the rows
    // name, so the save can post under both X-ray and ultrasound.
    context.departments = department::PostingDepartments::Resolve(
        conn(), department::currentPostingDepartment(), true, rowRevenues(r));
    const SavedRequest saved = save(r);
    // One entry per posting department, in row order: X-ray first, then ultrasound, each with its
    // own slip. saved.first is X-ray's slip.
    ASSERT_EQ(saved.departments.size(), 2);
    EXPECT_EQ(saved.departments[0].department.revenueId, "XR");
    EXPECT_EQ(saved.departments[0].first, slip);
    EXPECT_EQ(saved.departments[1].department.revenueId, "US");
    const QString us = saved.departments[1].first;
    EXPECT_NE(us, slip);
    EXPECT_EQ(saved.first, slip);
    EXPECT_EQ(saved.slips.size(), 2);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests",
                    "RefNum = ? AND ItemID = 'XR001' AND RevenueID = 'XR' AND Status = 'X'",
                    {slip}),
              1);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests",
                    "RefNum = ? AND ItemID = 'US002' AND RevenueID = 'US' AND Status = 'X'", {us}),
              1);
    EXPECT_EQ(count("BILLING..tbBillOPDailyOut", "RefNum = ? AND RevenueID = 'XR'", {slip}), 1);
    EXPECT_EQ(count("BILLING..tbBillOPDailyOut", "RefNum = ? AND RevenueID = 'US'", {us}), 1);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = ? AND ItemID = '10001'", {slip}),
              1);
    // Nothing was made current; the audit row names the department of the click.
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "US");
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Module = 'ULTRA'"), 1);
}

// A paid request handed over with rows of two departments: both go under the receipt, and the
// receipt's paid lines of both departments are taken, the X-ray department's film line too.
TEST_P(OutPatientSaveTest, AReceiptsRowsOfTwoDepartmentsAreAllTaken)
{
    // Three paid lines under receipt OR-77: two X-ray lines, one of them a film item the request's
    // rows do not contain, and one ultrasound line.
    conn().execute("INSERT INTO BILLING..tbCashAssessment (refnum, HospNum, IDNum, ItemID, "
                   "RevenueID, Quantity, Amount, RecordStatus, ORNumber) VALUES "
                   "('XR900', 'H000003', 'OP000201B', 'XR001', 'XR', 1, 350, '1', 'OR-77'), "
                   "('XR900', 'H000003', 'OP000201B', 'F1014', 'XR', 1, 60, '1', 'OR-77'), "
                   "('XR900', 'H000003', 'OP000201B', 'US002', 'US', 1, 900, '1', 'OR-77')");
    // Ultrasound is added beside X-ray so the ultrasound row has a department to post under.
    context.departments.add("US", {"US", "3", "ULTRA", {"DEMO", false, "US", "ULTRA", "U"}, {}});
    OutPatientRequest r = twoExamsAndASupply();
    r.rows[1].department = "US";
    r.rows[1].code = "US002";
    r.rows[1].amount = "900.00";
    r.rows.removeLast();
    r.supplies.clear();
    r.orNo = "OR-77";
    r.paidReceipt = true;
    const SavedRequest saved = save(r);
    ASSERT_EQ(saved.departments.size(), 2);
    EXPECT_EQ(saved.departments[1].first, "OR-77");
    // Both departments post under the receipt, so no slip is drawn and the counter stays at first.
    EXPECT_TRUE(saved.slips.isEmpty());
    EXPECT_EQ(counter(), first);
    // All three paid lines, the film line included, are marked Posted.
    EXPECT_EQ(count("BILLING..tbCashAssessment", "ORNumber = 'OR-77' AND Posted = '1'"), 3);
}

TEST_P(OutPatientSaveTest, TheFilmCountsOfAnXRayLineAreKeptWithIt)
{
    OutPatientRequest r = twoExamsAndASupply();
    // Seven film counts per row go to columns Film1 through Film7 of that row's request line.
    r.rows[0].films = {"2", "0", "1", "0", "0", "0", "0"};
    r.rows[1].films = {"0", "0", "0", "0", "0", "0", "3"};
    save(r);
    // Ordered by ItemID, so XR001's line comes first and XR002's second.
    db::Recordset lines =
        conn().query("SELECT Film1, Film2, Film3, Film7 FROM DEDUVUROZ..tbDeduvurozRequests "
                     "WHERE RefNum = ? AND RevenueID = 'XR' ORDER BY ItemID",
                     {slip});
    ASSERT_EQ(lines.RecordCount(), 2);
    EXPECT_EQ(lines.integer(u"Film1"), 2);
    EXPECT_EQ(lines.integer(u"Film2"), 0);
    EXPECT_EQ(lines.integer(u"Film3"), 1);
    lines.MoveNext();
    EXPECT_EQ(lines.integer(u"Film7"), 3);
}

RIS_DB_INSTANTIATE_BACKENDS(OutPatientSaveTest);

// The demo's fund patient Patricia O`Brien (visit OP000204B, account H000006): her X-ray fund
// has 650.00 left of the registered account's 1,000.00 and 600.00 of the company's own; her
// doctors' fees fund 300.00.
class OutPatientFundSaveTest : public OutPatientSaveTest {
protected:
    OutPatientRequest fundPatient() const
    {
        OutPatientRequest r = twoExamsAndASupply();
        r.opdNo = "OP000204B";
        r.hospNo = "H000006";
        // The account number carries a trailing space, and the fund is still found for it, as the
        // payments below show.
        r.accountNum = "H000006 ";
        r.lastName = "O`Brien";
        r.firstName = "Patricia";
        r.middleName = "Lee";
        // A reader's fee on row 0 makes the save draw on the doctors'-fees fund as well.
        r.rows[0].readerCode = "D001";
        r.rows[0].readerFee = "35.00";
        return r;
    }
    // The fund's payments for the visit after the demo's own: "allocation amount item reference".
    QStringList payments()
    {
        // Rows under C5X are excluded so that only this test's payments are listed. They are
        // ordered by PaymentID, so the list shows the order in which shares were taken.
        db::Recordset rs = conn().query(
            "SELECT RequestNum, Amount, ItemID, RefNum, RevenueID FROM BILLING..tbCompanyPayment "
            "WHERE IdNum = 'OP000204B' AND RefNum <> 'C5X' ORDER BY PaymentID");
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringList{rs.text(0), QString::number(rs.number(1)), rs.text(2), rs.text(3),
                               rs.text(4)}
                       .join(' ');
        return out;
    }
};

TEST_P(OutPatientFundSaveTest, EveryChargedLineIsPaidFromTheFundOnceWithTheSave)
{
    context.siteFund = true;
    const SavedRequest saved = save(fundPatient());
    EXPECT_EQ(saved.fundUnposted, platform::runtime::Currency());
    // The registered account's 650 pays XR001's 350, leaving 300. The reader's fee comes from the
    // fees fund. XR002's 500 takes that 300 and then 200 of the company's 600. The gauze's 16
    // comes from the company's remaining 400, under the X-ray revenue.
    EXPECT_EQ(payments(), QStringList({
                              "PA0001 350 XR001 " + slip + " XR", // covered by the registered
                              "PA0004 35 D001 " + slip + " MD",   // the reader's fee
                              "PA0001 300 XR002 " + slip + " XR", // the registered account's rest
                              "PA0002 200 XR002 " + slip + " XR", // then the company's
                              "PA0002 16 10001 " + slip + " XR",  // the supply, of the department
                          }));
    // The 350 already used before the test (1,000 registered, 650 left) plus this save's payments
    // gives 1,251.
    EXPECT_DOUBLE_EQ(conn()
                         .query("SELECT FundUtilized FROM BILLING..tbPDAFRegistration "
                                "WHERE IdNum = 'OP000204B'")
                         .number(0),
                     350 + 350 + 35 + 300 + 200 + 16);
}

TEST_P(OutPatientFundSaveTest, WhatTheFundCannotCoverIsToldAndTheSiteSwitchDecides)
{
    context.siteFund = true;
    OutPatientRequest r = fundPatient();
    // Row 1 becomes 5,000.00 and the gauze is removed, so the exams total 5,350.00 against
    // 1,250.00 of X-ray fund.
    r.rows[1].amount = "5000.00";
    r.rows.removeLast();
    const SavedRequest saved = save(r);
    // 650.00 and 600.00 of X-ray fund for 5,350.00 of exams.
    EXPECT_DOUBLE_EQ(saved.fundUnposted.toDouble(), 5350 - 650 - 600);
    // The exams and the fee are still billed in full; the shortfall does not stop the charge.
    EXPECT_EQ(count("BILLING..tbBillOPDailyOut", "RefNum = ?", {slip}), 3); // two exams, a fee

    // With the site switch off, the same kind of request is charged under its own slip, and no
    // fund payment is made for it.
    context.siteFund = false;
    const SavedRequest unfunded = save(fundPatient());
    EXPECT_EQ(count("BILLING..tbCompanyPayment", "RefNum = ?", {unfunded.first}), 0);
}

TEST_P(OutPatientFundSaveTest, AFailureAtAnyRowLeavesNeitherChargesNorFundPayments)
{
    context.siteFund = true;
    OutPatientRequest r = fundPatient();
    r.rows << supply(4, "99999", "1"); // kept nowhere: the stock card refuses it last
    const SaveCheck check = checkOutCharges(conn(), r, context);
    ASSERT_EQ(check.refusal, Refusal::None);
    EXPECT_THROW(SaveOutCharges(conn(), r, context, check, &stock), platform::Error);
    EXPECT_EQ(payments(), QStringList());
    EXPECT_EQ(count("BILLING..tbBillOPDailyOut", "RefNum = ?", {slip}), 0);
    // FundUtilized stays at its demo value of 350, so the failed save's fund use was rolled back
    // too.
    EXPECT_EQ(count("BILLING..tbPDAFRegistration", "FundUtilized <> 350"), 0);
    EXPECT_EQ(counter(), first);

    // A fund that refuses a share fails the save as a whole as well.
    conn().execute("UPDATE BILLING..tbPDAFAllocation SET AllocatedAmount = NULL "
                   "WHERE SeqNum = 'PA0004'");
    EXPECT_THROW(save(fundPatient()), platform::Error);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = ?", {slip}), 0);
    EXPECT_EQ(payments(), QStringList());
}

RIS_DB_INSTANTIATE_BACKENDS(OutPatientFundSaveTest);

} // namespace
