/*
 * Exercises the in-patient charge save and the cashier route against a live database on each
 * backend that RIS_DB_INSTANTIATE_BACKENDS registers. Each test builds an InPatientRequest and
 * runs checkInCharges, which may refuse the request or edit its rows. It then hands that check to
 * saveInCharges together with the fixture's stock card, or sends the request through sendToCashier
 * instead. The fixture reads the slip counter and the assessment counter before each test.
 * Comparing them afterwards shows whether a number was drawn, and the row counts per reference
 * number show what was written or rolled back.
 */
#include <requests/inpatient/InPatientSave.h>

#include <components/StockCardComponent.h>
#include <db/Connection.h>
#include <department/ChargeSlip.h>
#include <department/DepartmentContext.h>
#include <department/PostingDepartment.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <support/program/ProgramBackendTest.h>

#include <gtest/gtest.h>

using namespace requests::inpatient;

namespace {

// The in-patient save and cashier route on each backend, on the demo hospital: the CT
// department, whose charge slips are numbered "C<n>S" from its section counter, and the admitted
// patient Juan Dela Cruz (2026000101, H000001) in ward room 101.
class InPatientSaveTest : public shared::tests::ProgramBackendTest {
protected:
    // The base SetUp comes first because it opens the connection every later step queries.
    // Selecting CT after loading the revenue list makes CT the current posting department from
    // which context.departments is built.
    void SetUp() override
    {
        ProgramBackendTest::SetUp();
        // A stock card that cannot connect stops the test here, because supply rows are taken out
        // of stock through it.
        ASSERT_TRUE(stock.InitConnect(conn()));
        department::LoadRevenueList(false);
        department::SelectRevenue("CT");
        context.departments =
            department::PostingDepartments(department::currentPostingDepartment());
        context.siteCode = "DEMO";
        context.actingEmployee = "CLK001";
        context.userCode = "ADMIN";
        // With "0" the cash-basis item check is off; the cash-basis test switches it on to see
        // restricted rows removed rather than the request refused.
        context.featureCashBasisCheck = "0";
        // This exact action text is what the first test looks up in the update log.
        context.auditAction = "SAVE IN-PATIENT REQUEST; HOSPNUM:H000001; IDNUM:2026000101";
        // The save uses the counter's current value and then moves it up by one, so a counter at
        // 41 gives the slip "C41S" and leaves 42.
        first = counter();
        slip = QString("C%1S").arg(first);
        // Cashier numbers are built the same way, as "CT" followed by this value.
        assessments = assessmentCounter();
    }
    // Reads the first column of the first row as an integer.
    qlonglong counter() { return conn().query("SELECT CSlip FROM DEDUVUROZ..tbCTOpd").integer(0); }
    qlonglong assessmentCounter()
    {
        return conn().query("SELECT AssessmentNum FROM BILLING..tbAssessmentNum").integer(0);
    }

    // A code or fee of "0" stands for no reader or professional fee. The seven empty strings give
    // each row the film entries it carries.
    static pricing::ChargeRow row(int gridRow, const char* department, const char* code,
                                  const char* amount)
    {
        pricing::ChargeRow r;
        r.gridRow = gridRow;
        r.department = department;
        r.code = code;
        r.description = "EXAM";
        r.quantity = "1";
        r.amount = amount;
        r.classification = "A";
        r.requestType = "Routine";
        r.readerCode = "0";
        r.readerFee = "0";
        r.pfCode = "0";
        r.pfFee = "0";
        for (int i = 0; i < 7; ++i)
            r.films << QString();
        return r;
    }
    // The reason holds an apostrophe so the tests can see it stored as a grave accent.
    InPatientRequest twoCTExams() const
    {
        InPatientRequest r;
        r.admNo = "2026000101";
        r.hospNo = "H000001";
        r.lastName = "Dela Cruz";
        r.firstName = "Juan";
        r.middleName = "Perez";
        r.roomNo = "101";
        r.doctorId = "D003";
        r.doctorName = "Mendoza, Ramon Tan";
        r.reason = "Patient's cough";
        r.rows = {row(1, "CT", "CT001", "3500.00"), row(2, "CT", "CT002", "6500.00")};
        return r;
    }
    // The request is taken by value because checkInCharges can change its rows, as it clears the
    // code of removed rows. The check's result must then go to saveInCharges unchanged.
    Posted save(InPatientRequest r)
    {
        const SaveCheck check = checkInCharges(conn(), r, context);
        EXPECT_EQ(check.refusal, Refusal::None);
        return saveInCharges(conn(), r, context, check, &stock);
    }

    components::StockCardComponent stock;
    InPatientContext context;
    qlonglong first = 0;
    QString slip;
    qlonglong assessments = 0;
};

// Both lines come back ordered by LineID, and the expected array is walked in step with MoveNext.
TEST_P(InPatientSaveTest, TwoCTExamsArePostedAsChargesUnderOneSlip)
{
    InPatientRequest request = twoCTExams();
    request.briefHistory = "Fell at the patient's home";
    const Posted posted = save(request);
    EXPECT_EQ(posted.number, slip);
    db::Recordset lines = conn().query(
        "SELECT ItemID, Status, Amount, RoomID, RequestDoctorCode, EnteredBy, ImagingReason, "
        "SurgicalReason, IdNum, RequestNum FROM DEDUVUROZ..tbDeduvurozRequests WHERE RefNum = ? "
        "ORDER BY LineID",
        {slip});
    ASSERT_EQ(lines.RecordCount(), 2);
    // The amounts match twoCTExams: row 1 is CT001 at 3500 and row 2 is CT002 at 6500.
    const struct {
        const char* item;
        double amount;
    } expected[] = {{"CT001", 3500}, {"CT002", 6500}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.item);
        EXPECT_EQ(lines.text(u"ItemID"), e.item);
        EXPECT_EQ(lines.text(u"Status"), "X");
        EXPECT_DOUBLE_EQ(lines.number(u"Amount"), e.amount);
        EXPECT_EQ(lines.text(u"RoomID"), "101");
        EXPECT_EQ(lines.text(u"RequestDoctorCode"), "D003");
        EXPECT_EQ(lines.text(u"EnteredBy"), "CLK001");
        // The apostrophe typed in the reason is stored as a grave accent.
        EXPECT_EQ(lines.text(u"ImagingReason"), "Patient`s cough");
        EXPECT_EQ(lines.text(u"SurgicalReason"), "Fell at the patient`s home");
        EXPECT_EQ(lines.text(u"IdNum"), "2026000101");
        // The result window reads the brief history back with the request.
        const db::Recordset shown = conn().call("DEDUVUROZ", "Rad_print_Diagnosis",
                                                {lines.text(u"RequestNum"), QString("CT")});
        EXPECT_EQ(shown.text(u"SurgicalReason"), "Fell at the patient`s home");
        lines.MoveNext();
    }
    // The CT worklist sees them; the admission's bill has both charges.
    EXPECT_EQ(count("DEDUVUROZ..tbCTRequest", "RefNum = ?", {slip}), 2);
    EXPECT_EQ(count("BILLING..tbBillDailyBill",
                    "RefNum = ? AND IDNum = '2026000101' AND HospNum = 'H000001'", {slip}),
              2);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "EmployeeID = 'CLK001' AND Action = 'SAVE IN-PATIENT REQUEST; "
                    "HOSPNUM:H000001; IDNUM:2026000101'"),
              1);
    // One slip drawn for the whole request moves the counter by exactly one.
    EXPECT_EQ(counter(), first + 1);
    ASSERT_EQ(posted.slips.size(), 1);
    EXPECT_EQ(posted.slips[0].number, slip);
    // One activity line per posted exam row, naming the slip and the row's code.
    EXPECT_EQ(posted.activityLines,
              QStringList(
                  {"Save supplies from In-Patient Request Entry Form: " + slip + " and CT001; ",
                   "Save supplies from In-Patient Request Entry Form: " + slip + " and CT002; "}));
}

// Covers a reader's fee, a doctor's fee row, a stocked supply, default supplies and the ward
// request line each row may close.
TEST_P(InPatientSaveTest, FeesDoctorsItemsSuppliesAndTheWardRequestOfEachRow)
{
    // The department's set-up is copied and the reader and professional fee flags are switched on.
    // Rebuilding context.departments from that copy makes the save use them.
    department::PostingDepartment ct = context.departments.current();
    ct.setup.SetupItemReader = true;
    ct.setup.SetupItemPF = true;
    context.departments = department::PostingDepartments(ct);
    // Two open ward lines; only N0000009 is tied to a row, so only it should be closed.
    conn().execute("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RequestNum, "
                   "RevenueID, Quantity, Amount, RecordStatus) VALUES ('2026000101', 'CT001', "
                   "'N0000009', 'CT', 1, 3500, ''), ('2026000101', 'CT002', 'N0000010', 'CT', 1, "
                   "6500, '')");
    InPatientRequest r = twoCTExams();
    r.rows[0].readerCode = "D001";
    r.rows[0].readerFee = "350.00";
    r.rows[0].pfCode = "D005";
    r.rows[0].pfFee = "0"; // no fee, no fee lines
    r.rows[0].wardRequestNum = "N0000009";
    r.rows[1].readerCode = "0"; // no reader: the fee is charged to nobody
    r.rows[1].readerFee = "100.00";
    // The first row carries the STAT mark-up text as its request type.
    r.rows[0].requestType = "* .25";
    // A doctor's fee row and a stocked item of the central supply.
    pricing::ChargeRow doctor = row(3, "MD", "D004", "500.00");
    doctor.classification.clear();
    pricing::ChargeRow gauze = row(4, "CS", "10001", "16.00");
    gauze.quantity = "2";
    gauze.location = "117";
    r.rows << doctor << gauze;
    // The default supplies of the first exam row, and of the same exam on a row not posted.
    r.supplies = {{"CS", "10002", "IV CANNULA G22", "1", "117", "CS", "CT001", "1"},
                  {"CS", "10002", "IV CANNULA G22", "5", "117", "CS", "CT001", "9"}};
    // Stock on hand is read before the save, so the checks below compare movements rather than
    // absolute stock.
    const double gauzeBefore = onHand("10001");
    const double cannulaBefore = onHand("10002");
    save(r);

    db::Recordset fees = conn().query("SELECT ItemID, Amount, UserID FROM BILLING..tbBillDailyBill "
                                      "WHERE RevenueID = 'MD' AND RefNum = ? ORDER BY ItemID",
                                      {slip});
    // Ordered by ItemID, D001 comes before D004. Row 1's reader code "0" makes no fee line, so
    // there are only two.
    ASSERT_EQ(fees.RecordCount(), 2);
    EXPECT_EQ(fees.text(0), "D001"); // the reader's fee, charged by the logged-in user
    EXPECT_DOUBLE_EQ(fees.number(1), 350);
    // The reader's fee is booked under context.userCode, while the doctor's fee row below is
    // booked under context.actingEmployee.
    EXPECT_EQ(fees.text(2), "ADMIN");
    fees.MoveNext();
    EXPECT_EQ(fees.text(0), "D004"); // the doctor's fee row, by the acting employee
    EXPECT_EQ(fees.text(2), "CLK001");
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests",
                    "RefNum = ? AND RevenueID = 'MD' AND isStat = '1'", {slip}),
              1);
    // The gauze row yields one central-supply request line.
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = ? AND RevenueID = 'CS'", {slip}),
              1);
    // The gauze falls by its row quantity of 2.
    EXPECT_DOUBLE_EQ(onHand("10001"), gauzeBefore - 2);
    // Only the supply entry of the posted first row is taken out. The entry with quantity 5
    // belongs to no posted row and moves nothing.
    EXPECT_DOUBLE_EQ(onHand("10002"), cannulaBefore - 1);
    // Only the row that came from the ward request closes its line.
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile",
                    "RequestNum = 'N0000009' AND RecordStatus = 'X'"),
              1);
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile",
                    "RequestNum = 'N0000010' AND COALESCE(RecordStatus, '') = ''"),
              1);
}

// Every case must make checkInCharges report its refusal and the offending row index, with -1 for
// none. saveInCharges must then throw on that check. After all cases, nothing may sit under the
// slip and the counter must be unchanged.
TEST_P(InPatientSaveTest, TheChecksRefuseInTheirOrderBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        std::function<void(InPatientRequest&, InPatientContext&)> change;
        Refusal refusal;
        // The index into request.rows of the row that caused the refusal, or -1 when the refusal
        // is about the whole request.
        int row;
    };
    const Case cases[] = {
        {"no admission", [](InPatientRequest& r, InPatientContext&) { r.admNo = ""; },
         Refusal::NoPatient, -1},
        {"a patient on cash basis for the section",
         [this](InPatientRequest&, InPatientContext&) {
             conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCT = 0 "
                            "WHERE IDNum = '2026000101'");
         },
         Refusal::CashBasis, -1},
        {"a doctor code nobody has",
         [](InPatientRequest& r, InPatientContext&) { r.doctorId = "D999"; },
         Refusal::DoctorUnknown, -1},
        {"a department's name but no code",
         [](InPatientRequest& r, InPatientContext&) {
             for (pricing::ChargeRow& row : r.rows)
                 row.code.clear();
         },
         Refusal::NoEntries, -1},
        {"a counter request's zero amount",
         [](InPatientRequest& r, InPatientContext&) { r.rows[1].amount = "0.00"; },
         Refusal::ZeroQuantity, 1},
        {"a ward request's zero quantity",
         [](InPatientRequest& r, InPatientContext&) {
             // A ward request reports the zero quantity at row 0, while a counter request reports
             // a zero amount at row 1.
             r.nursingRequest = true;
             r.rows[0].quantity = "0";
         },
         Refusal::ZeroQuantity, 0},
        {"a quantity beyond 32 bits",
         [](InPatientRequest& r, InPatientContext&) { r.rows[1].quantity = "99999999999"; },
         Refusal::BadQuantity, 1},
        {"an X-ray exam under the CT department, sections not unified",
         [](InPatientRequest& r, InPatientContext&) { r.rows[1] = row(2, "XR", "XR001", "350"); },
         Refusal::Unpostable, -1},
        {"another revenue's item kept at no stock location",
         [](InPatientRequest& r, InPatientContext&) { r.rows[1] = row(2, "CS", "10001", "16"); },
         Refusal::Unpostable, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cash-basis case clears OkeyCT for the patient, so it is reset before each case to
        // keep the cases apart.
        conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCT = 1");
        InPatientRequest r = twoCTExams();
        // Each case changes a copy, so the fixture's context stays the same for the next case.
        InPatientContext ctx = context;
        c.change(r, ctx);
        const SaveCheck check = checkInCharges(conn(), r, ctx);
        EXPECT_EQ(check.refusal, c.refusal);
        EXPECT_EQ(check.row, c.row);
        // A refused check must make the save throw before it writes anything.
        EXPECT_THROW(saveInCharges(conn(), r, ctx, check, &stock), platform::Error);
        if (c.refusal == Refusal::Unpostable) {
            // Row index 1 is the replaced row that the current department cannot post.
            EXPECT_EQ(check.unpostable, QList<int>{1});
            EXPECT_TRUE(
                unpostableText(r, check, ctx)
                    .startsWith("These lines cannot be posted under department CT: EXAM ("));
            // A caller that skips the checks still has the row fail the save, not vanish.
            EXPECT_THROW(saveInCharges(conn(), r, ctx, SaveCheck{}, &stock), platform::Error);
        }
    }
    // Refusals draw no number, so the counter is still at its starting value.
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = ?", {slip}), 0);
    EXPECT_EQ(counter(), first);
}

// With the cash-basis check on and the patient not cleared for CT, restricted exams are taken out
// of the request instead of refusing it. Only CT002 is restricted in the first half.
TEST_P(InPatientSaveTest, WithTheCashBasisCheckRefusedItemsAreTakenOutAndNoneLeftIsRefused)
{
    context.featureCashBasisCheck = "1";
    conn().execute("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCT = 0 WHERE IDNum = '2026000101'");
    conn().execute("UPDATE BUILD_FILE..tbCoCTExam SET Unrestricted = '0' WHERE CTExamID = 'CT002'");
    InPatientRequest r = twoCTExams();
    SaveCheck check = checkInCharges(conn(), r, context);
    EXPECT_EQ(check.refusal, Refusal::None);
    EXPECT_EQ(check.removedRows, QList<int>{1});
    // The check clears the removed row's code in the caller's request, so the save skips that row.
    EXPECT_EQ(r.rows[1].code, "");
    EXPECT_EQ(saveInCharges(conn(), r, context, check, &stock).number, slip);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = ?", {slip}), 1);

    // Nothing left to charge: refused, no number drawn.
    conn().execute("UPDATE BUILD_FILE..tbCoCTExam SET Unrestricted = '0'");
    // Every exam is now restricted, so both rows are removed and nothing is left to charge.
    r = twoCTExams();
    check = checkInCharges(conn(), r, context);
    EXPECT_EQ(check.refusal, Refusal::NoEntries);
    EXPECT_EQ(check.removedRows, QList<int>({0, 1}));
    // The refused second request drew no number; only the first save moved the counter.
    EXPECT_EQ(counter(), first + 1);
}

// Email and file-number features are on, and an address is already stored. The last row's item
// 99999 fails at the stock card after the exams and the gauze were posted. Every write of the save
// must then be undone, and the slip number left unused.
TEST_P(InPatientSaveTest, AFailureAtTheLastRowLeavesNothingWrittenAndARetryNoDuplicates)
{
    context.featureEmail = true;
    context.featureFileNumber = true;
    conn().execute("INSERT INTO DEDUVUROZ..tbRISPatientEmailAddresses (HospNum, EmailAddress, "
                   "SortOrder) VALUES ('H000001', 'old@example.com', 0)");
    const double gauze = onHand("10001");
    InPatientRequest r = twoCTExams();
    r.emailAddresses = {"juan@example.com", "", ""};
    r.fileNumber = "CT-0099";
    pricing::ChargeRow gauzeRow = row(3, "CS", "10001", "16.00");
    gauzeRow.location = "117";
    // The last row's item is kept nowhere: the stock card refuses it after everything before it
    // was posted.
    pricing::ChargeRow missing = row(4, "CS", "99999", "8.00");
    missing.location = "117";
    r.rows << gauzeRow << missing;
    const SaveCheck check = checkInCharges(conn(), r, context);
    ASSERT_EQ(check.refusal, Refusal::None);
    EXPECT_THROW(saveInCharges(conn(), r, context, check, &stock), platform::Error);

    // Equal counts mean no line has the slip as RefNum, and also none with a NULL RefNum, since
    // "<>" leaves NULL rows out of the second count.
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests"),
              count("DEDUVUROZ..tbDeduvurozRequests", "RefNum <> ?", {slip}));
    // The whole daily bill table is expected empty, not just the lines under the slip.
    EXPECT_EQ(count("BILLING..tbBillDailyBill"), 0);
    EXPECT_EQ(count("INVENTORY..tbInvStockCard", "RefNum = ?", {slip}), 0);
    EXPECT_DOUBLE_EQ(onHand("10001"), gauze);
    EXPECT_EQ(count("DEDUVUROZ..tbRISPatientEmailAddresses", "EmailAddress = 'old@example.com'"),
              1);
    EXPECT_EQ(count("DEDUVUROZ..tbRadioFileNumbers", "FileNum = 'CT-0099'"), 0);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action LIKE 'SAVE IN-PATIENT REQUEST%'"), 0);
    EXPECT_EQ(counter(), first);

    // The retry without the failing row lands once, under the number nobody used.
    r.rows.removeLast();
    // The same check is reused. The retry gets the slip number the failed attempt did not keep.
    EXPECT_EQ(saveInCharges(conn(), r, context, check, &stock).number, slip);
    EXPECT_EQ(count("BILLING..tbBillDailyBill", "RefNum = ?", {slip}), 2);
    // The two exams and the gauze give three request lines.
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = ?", {slip}), 3);
    // One stored address remains for the patient: the address typed replaced the old one.
    EXPECT_EQ(count("DEDUVUROZ..tbRISPatientEmailAddresses", "HospNum = 'H000001'"), 1);
    EXPECT_EQ(count("DEDUVUROZ..tbRadioFileNumbers", "FileNum = 'CT-0099'"), 1);
}

// The file-number counter is set to 41 with prefix "CF-", so the next number is "CF-42", and
// another patient already holds "CF-42". A save that names a number held by someone else must fail
// with a message naming the holder. It must also leave the slip counter alone.
TEST_P(InPatientSaveTest, TheFileNumberIsDrawnWhenProposedAndRefusedWhenAnotherPatientHasIt)
{
    context.featureFileNumber = true;
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET FileNumber = '41', FileNoPrefix = 'CF-' "
                   "WHERE Department = 'CT'");
    conn().execute("INSERT INTO DEDUVUROZ..tbRadioFileNumbers (RevenueID, FileNum, HospNum, "
                   "LastName, FirstName, MiddleName) VALUES ('CT', 'CF-42', 'H000009', 'Reyes', "
                   "'Ana', 'Cruz')");
    InPatientRequest r = twoCTExams();
    r.fileNumber = "CF-42";
    const SaveCheck check = checkInCharges(conn(), r, context);
    ASSERT_EQ(check.refusal, Refusal::None);
    // The try block lets the test read the error's description; ADD_FAILURE records a save that
    // did not throw.
    try {
        saveInCharges(conn(), r, context, check, &stock);
        ADD_FAILURE() << "saved with another patient's file number";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(), "The File Num. CF-42 is assigned to Reyes, Ana Cruz "
                                   "(H000009). Nothing was saved.");
    }
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = ?", {slip}), 0);
    EXPECT_EQ(counter(), first);

    // What "*New" proposed (the HMO text in front of the counter's next) is drawn at the save,
    // the text in front kept, and the counter moves on.
    r.fileNumber = "HMO-CF-42";
    // The proposal pairs the text shown with the number drawn from the counter. The stored text
    // keeps its prefix, so it does not clash with the other patient's "CF-42".
    r.fileNumberProposal = {"HMO-CF-42", "CF-42"};
    // The check from the refused attempt still applies, since the request's rows did not change.
    EXPECT_EQ(saveInCharges(conn(), r, context, check, &stock).number, slip);
    EXPECT_EQ(
        count("DEDUVUROZ..tbRadioFileNumbers", "HospNum = 'H000001' AND FileNum = 'HMO-CF-42'"), 1);
    EXPECT_EQ(conn()
                  .query("SELECT FileNumber FROM DEDUVUROZ..tbRadioSetup WHERE Department = 'CT'")
                  .text(0),
              "42");
}

// All three address boxes are empty, so the save must keep the stored address rather than clear
// it.
TEST_P(InPatientSaveTest, EmptyAddressBoxesKeepThePatientsStoredAddresses)
{
    context.featureEmail = true;
    conn().execute("INSERT INTO DEDUVUROZ..tbRISPatientEmailAddresses (HospNum, EmailAddress, "
                   "SortOrder) VALUES ('H000001', 'kept@example.com', 0)");
    InPatientRequest r = twoCTExams();
    r.emailAddresses = {"", "", ""};
    save(r);
    EXPECT_EQ(count("DEDUVUROZ..tbRISPatientEmailAddresses", "EmailAddress = 'kept@example.com'"),
              1);
}

// Unified sections are switched on in the database; the rows are CT, XR, CT and then an MD
// doctor's fee.
TEST_P(InPatientSaveTest, UnderUnifiedSectionsEachDepartmentsRowsGoUnderASlipOfItsOwn)
{
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET UnifiedSections = '1'");
    InPatientRequest r = twoCTExams();
    r.rows.insert(1, row(2, "XR", "XR001", "350.00"));
    r.rows << row(4, "MD", "D004", "500.00");
    // rowRevenues lists section departments in first-row order; the MD fee row adds none.
    EXPECT_EQ(rowRevenues(r), QStringList({"CT", "XR"}));
    // Departments are resolved for every revenue in the rows, so the XR row has a department to
    // post under.
    context.departments = department::PostingDepartments::Resolve(
        conn(), context.departments.current(), true, rowRevenues(r));
    const Posted posted = save(r);
    // The departments in the order of their first row, each under a slip of its own; the
    // doctor's fee goes with the department of the click.
    ASSERT_EQ(posted.departments.size(), 2);
    EXPECT_EQ(posted.departments[0].department.revenueId, "CT");
    EXPECT_EQ(posted.departments[0].first, slip);
    EXPECT_EQ(posted.departments[1].department.revenueId, "XR");
    const QString xr = posted.departments[1].first;
    // The XR slip comes from its own numbering, ending in 'X', not from the CT counter.
    EXPECT_TRUE(xr.endsWith('X')) << xr.toStdString();
    EXPECT_EQ(posted.number, slip);
    EXPECT_EQ(posted.slips.size(), 2);
    EXPECT_EQ(count("DEDUVUROZ..tbXRRequest", "RefNum = ?", {xr}), 1);
    EXPECT_EQ(count("BILLING..tbBillDailyBill", "RefNum = ? AND RevenueID = 'XR'", {xr}), 1);
    EXPECT_EQ(count("DEDUVUROZ..tbCTRequest", "RefNum = ?", {slip}), 2);
    // Two CT exams plus the doctor's fee make three bill lines under the CT slip.
    EXPECT_EQ(count("BILLING..tbBillDailyBill", "RefNum = ? AND RevenueID IN ('CT', 'MD')", {slip}),
              3);
    // Only the CT counter is read by the fixture; it moved once for the CT slip.
    EXPECT_EQ(counter(), first + 1);
    // Nothing was made current; the audit row names the department of the click.
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "CT");
    // Exactly one audit row is written, under the CT module.
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Module = 'CTSCAN'"), 1);
}

// --- The cashier route ------------------------------------------------------------------------

TEST_P(InPatientSaveTest, TheRequestGoesToTheCashierUnderOneAssessmentNumber)
{
    // A handed-over ward request number is set, with a matching open ward line for CT001, so the
    // route must close that line under the new assessment number.
    InPatientRequest r = twoCTExams();
    r.loadedRequestNum = "N0000009";
    r.rows[0].readerCode = "D001";
    r.rows[0].readerFee = "350.00";
    r.rows[1].readerCode = "0"; // a reader "0" with a fee: no reader's line
    r.rows[1].readerFee = "100.00";
    conn().execute("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RequestNum, "
                   "RevenueID, Quantity, Amount, RecordStatus) VALUES ('2026000101', 'CT001', "
                   "'N0000009', 'CT', 1, 3500, '')");
    const Posted sent = sendToCashier(conn(), r, context);
    // The assessment number is "CT" followed by the counter read in SetUp, and the counter moves
    // by one.
    const QString number = QString("CT%1").arg(assessments);
    EXPECT_EQ(sent.number, number);
    EXPECT_EQ(assessmentCounter(), assessments + 1);
    db::Recordset lines =
        conn().query("SELECT RevenueID, ItemID, Amount, UserID, Name, IDNum, HospNum, ReaderCode "
                     "FROM BILLING..tbCashAssessment WHERE refnum = ? ORDER BY assessnum",
                     {number});
    // Two exams plus one reader's fee line: row 1's reader "0" adds none.
    ASSERT_EQ(lines.RecordCount(), 3);
    EXPECT_EQ(lines.text(u"ItemID"), "CT001");
    // The name is written as "last, first middle".
    EXPECT_EQ(lines.text(u"Name"), "Dela Cruz, Juan Perez");
    EXPECT_EQ(lines.text(u"IDNum"), "2026000101");
    EXPECT_EQ(lines.text(u"ReaderCode"), "D001");
    lines.MoveNext();
    EXPECT_EQ(lines.text(u"RevenueID"), "MD"); // the reader's fee, by the route's employee
    EXPECT_EQ(lines.text(u"ItemID"), "D001");
    EXPECT_DOUBLE_EQ(lines.number(u"Amount"), 350);
    EXPECT_EQ(lines.text(u"UserID"), "CLK001");
    lines.MoveNext();
    EXPECT_EQ(lines.text(u"ItemID"), "CT002");
    EXPECT_EQ(lines.text(u"ReaderCode"), "0");
    // The ward request's line is processed under the assessment number.
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile",
                    "ItemID = 'CT001' AND RequestNum = ? AND RecordStatus = 'X'", {number}),
              1);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action = 'ASSESSMENT ENTRY; HOSPNUM:H000001'"),
              1);
}

// The reader's fee line goes to the cashier for a real reader whose fee is not empty, as the
// out-patient route sends it: a fee of 0 is a line too; a reader and a fee both "0" are none.
TEST_P(InPatientSaveTest, AReadersFeeLineNeedsARealReaderAndAFee)
{
    // Each case sends one row with the given reader code and fee and states how many MD lines it
    // must produce.
    const struct {
        const char *reader, *fee;
        int feeLines;
    } cases[] = {
        {"D001", "350.00", 1}, {"D001", "0", 1}, {"D001", "", 0},
        {"0", "100.00", 0},    {"0", "0", 0},    {"", "100.00", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reader) + "/" + c.fee);
        InPatientRequest r = twoCTExams();
        // A single row keeps each case's fee count separate from the other exam.
        r.rows = {r.rows[0]};
        r.rows[0].readerCode = c.reader;
        r.rows[0].readerFee = c.fee;
        // Each iteration draws its own assessment number, so the counts are filtered by it.
        const QString number = sendToCashier(conn(), r, context).number;
        EXPECT_EQ(count("BILLING..tbCashAssessment", "refnum = ? AND RevenueID = 'MD'", {number}),
                  c.feeLines);
        // The line must carry the reader's code as ItemID and the fee as Amount. An empty fee
        // converts to 0 here, but those cases expect no line anyway.
        EXPECT_EQ(count("BILLING..tbCashAssessment",
                        "refnum = ? AND RevenueID = 'MD' AND ItemID = ? AND Amount = ?",
                        {number, c.reader, QString(c.fee).toDouble()}),
                  c.feeLines);
    }
}

TEST_P(InPatientSaveTest, AFailedCashierRouteLeavesNothingAndARetryWritesEachRowOnce)
{
    InPatientRequest r = twoCTExams();
    r.loadedRequestNum = "N0000009";
    conn().execute("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RequestNum, "
                   "RevenueID, Quantity, Amount, RecordStatus) VALUES ('2026000101', 'CT001', "
                   "'N0000009', 'CT', 1, 3500, '')");
    // The cashier refuses the last row, after the first row's line was written and its ward
    // line closed.
    const db::Procedure assessment = [](db::Connection& c, const QVariantList& a) {
        if (a.value(4).toString() == QLatin1String("CT002"))
            throw platform::Error(platform::errnum::InvalidProcedureCall,
                                  QStringLiteral("The cashier is closed."), QString());
        c.execute("INSERT INTO BILLING..tbCashAssessment (refnum, ItemID, RevenueID, IDNum) "
                  "VALUES (?, ?, ?, ?)",
                  {a.value(8), a.value(4), a.value(3), a.value(9)});
        return db::Recordset();
    };
    // The replacement stays registered for the retry, where it no longer fails because CT002 is
    // gone.
    conn().registerProcedure("DEDUVUROZ", "spRadio_AssessmentEntry", 30, assessment);
    EXPECT_THROW(sendToCashier(conn(), r, context), platform::Error);
    // Row 0's line was written before the failure and must have been undone.
    EXPECT_EQ(count("BILLING..tbCashAssessment", "IDNum = '2026000101'"), 0);
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile",
                    "RequestNum = 'N0000009' AND COALESCE(RecordStatus, '') = ''"),
              1);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action LIKE 'ASSESSMENT ENTRY%'"), 0);
    // The failed route drew no assessment number.
    EXPECT_EQ(assessmentCounter(), assessments);

    // The retry, the cashier open again: each row once, under the number nobody used.
    r.rows.removeLast();
    const Posted sent = sendToCashier(conn(), r, context);
    // The retry uses the number the failed attempt left unused.
    EXPECT_EQ(sent.number, QString("CT%1").arg(assessments));
    EXPECT_EQ(count("BILLING..tbCashAssessment", "IDNum = '2026000101'"), 1);
}

TEST_P(InPatientSaveTest, AnAssessmentNumberWithCashierRowsIsPassedByAndAnEmptyRequestRefused)
{
    // A cashier line already sits under the next assessment number.
    const QString taken = QString("CT%1").arg(assessments);
    conn().execute("INSERT INTO BILLING..tbCashAssessment (refnum, ItemID, RevenueID, Amount) "
                   "VALUES (?, 'XR001', 'XR', 350)",
                   {taken});
    InPatientRequest r = twoCTExams();
    // The taken number is passed over, so the route uses the one after it and the counter moves by
    // two.
    EXPECT_EQ(sendToCashier(conn(), r, context).number, QString("CT%1").arg(assessments + 1));
    EXPECT_EQ(assessmentCounter(), assessments + 2);
    // Without a handed-over request, no ward line is touched.
    EXPECT_EQ(count("STATION..tbNurseCommunicationFile", "RecordStatus = 'X'"), 0);

    // With every code cleared there is nothing to send: the route throws and draws no number.
    for (pricing::ChargeRow& row : r.rows)
        row.code.clear();
    EXPECT_THROW(sendToCashier(conn(), r, context), platform::Error);
    EXPECT_EQ(assessmentCounter(), assessments + 2);
}

// Runs every TEST_P above once on each backend.
RIS_DB_INSTANTIATE_BACKENDS(InPatientSaveTest);

} // namespace
