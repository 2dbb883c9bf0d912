/*
 * Tests the saving of receivable charges, parameterised over each database backend on the demo
 * hospital. SetUp connects the stock card, makes CT the current revenue, resolves the posting
 * departments into the context and records the CT slip counter, so each test can predict the slip
 * number and check that the counter was or was not advanced. A request is checked by
 * checkReceivableCharges, and saveReceivableCharges writes the bill lines, department worklist
 * rows, stock movement, patient history, receivable total and audit entry. The failure and refusal
 * tests verify that nothing is written and no slip number is used.
 */
#include <billing/receivables/BilledPatients.h>
#include <billing/receivables/ReceivableSave.h>

#include <components/StockCardComponent.h>
#include <db/Connection.h>
#include <department/ChargeSlip.h>
#include <department/DepartmentContext.h>
#include <department/PostingDepartment.h>
#include <department/RadioSetup.h>
#include <support/program/ProgramBackendTest.h>

#include <gtest/gtest.h>

using namespace billing::receivables;

namespace {

// The receivable save on each backend, on the demo hospital: the CT department, whose charge
// slips are numbered "C<n>S" from its section counter, and the HMO patient Teresa Gonzales
// (admission 2026000105, H000102), whose visit is billed to the HMO's account.
class ReceivableSaveTest : public shared::tests::ProgramBackendTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first, since the connection is used by everything below it.
        ProgramBackendTest::SetUp();
        ASSERT_TRUE(stock.InitConnect(conn()));
        department::LoadRevenueList(false);
        department::SelectRevenue("CT");
        // The posting departments are resolved after CT is selected, because they start from the
        // current posting department.
        context.departments =
            department::PostingDepartments(department::currentPostingDepartment());
        context.actingEmployee = "CLK001";
        context.userCode = "CLK001";
        context.auditAction = "SAVE OPD REQUEST; HOSPNUM:H000102; IDNUM:2026000105";
        // The expected slip uses the counter's value before the save: a counter of n gives slip
        // C<n>S, and a save advances the counter to n + 1.
        first = counter();
        slip = QString("C%1S").arg(first);
    }
    qlonglong counter() { return conn().query("SELECT CSlip FROM DEDUVUROZ..tbCTOpd").integer(0); }

    static ReceivableLine line(int gridRow, const char* department, const char* code,
                               const char* amount)
    {
        ReceivableLine l;
        l.gridRow = gridRow;
        l.department = department;
        l.code = code;
        l.description = QString("ITEM ") + code;
        l.quantity = "1";
        l.amount = amount;
        // Each line carries seven empty film entries.
        for (int i = 0; i < 7; ++i)
            l.films << QString();
        return l;
    }
    // Two CT exams and two gauze pads of the central supply, issued from location 117.
    static ReceivableRequest threeLines()
    {
        ReceivableRequest r;
        r.idNo = r.admNo = "2026000105";
        r.hospNo = "H000102";
        r.roomNo = "301";
        r.doctorId = "D004";
        r.doctorName = "Aquino, Celia Go";
        r.reason = "Fall";
        r.surgical = "NONE";
        r.recordHistory = true;
        ReceivableLine gauze = line(3, "CS", "10001", "16.00");
        gauze.quantity = "2";
        gauze.location = "117";
        gauze.inventoryCode = "CS";
        r.lines = {line(1, "CT", "CT001", "3500.00"), line(2, "CT", "CT002", "6500.00"), gauze,
                   line(4, "", "", "")};
        return r;
    }
    int written(const QString& ref)
    {
        // Sums the rows under the reference in both tables, so zero means no line of the slip was
        // posted.
        return count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = ?", {ref}) +
               count("BILLING..tbBillDailyBill", "RefNum = ?", {ref});
    }

    components::StockCardComponent stock;
    ReceivableContext context;
    qlonglong first = 0;
    QString slip;
};

TEST_P(ReceivableSaveTest, ThreeLinesArePostedUnderOneSlipWithTheStockHistoryAndReceivable)
{
    const double gauzeBefore = onHand("10001");
    // The CT lines and the gauze line are saved under a single slip.
    const SavedCharges saved = saveReceivableCharges(conn(), threeLines(), context, &stock);
    ASSERT_EQ(saved.departments.size(), 1);
    EXPECT_EQ(saved.departments[0].first, slip);
    EXPECT_EQ(saved.slips.size(), 1);
    EXPECT_EQ(counter(), first + 1);
    // The exams are the admission's charges and lines of the CT worklist; the gauze a line of
    // its own revenue, issued from stock.
    EXPECT_EQ(count("BILLING..tbBillDailyBill",
                    "RefNum = ? AND IDNum = '2026000105' AND RevenueID = 'CT'", {slip}),
              2);
    EXPECT_EQ(count("DEDUVUROZ..tbCTRequest", "RefNum = ?", {slip}), 2);
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozRequests", "RefNum = ? AND RevenueID = 'CS'", {slip}),
              1);
    EXPECT_DOUBLE_EQ(onHand("10001"), gauzeBefore - 2);
    db::Recordset history = conn().query("SELECT ChiefComplaint, BriefHistory FROM "
                                         "PATIENT_DATA..tbPatientHistory WHERE idnum = "
                                         "'2026000105'");
    ASSERT_FALSE(history.Eof());
    EXPECT_EQ(history.text(0), "Fall");
    EXPECT_EQ(history.text(1), "NONE");
    db::Recordset receivable =
        conn().query("SELECT TotalCharges FROM BILLING..tbReceivable WHERE IdNum = '2026000105'");
    // The receivable total is 3500 + 6500 = 10000; the gauze line is not part of it.
    EXPECT_DOUBLE_EQ(receivable.number(0), 10000);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "EmployeeID = 'CLK001' AND Action = 'SAVE OPD REQUEST; HOSPNUM:H000102; "
                    "IDNUM:2026000105'"),
              1);
}

TEST_P(ReceivableSaveTest, AnOutPatientsExamsAndFeesPostAsOutPatientCharges)
{
    ReceivableRequest r = threeLines();
    r.idNo = r.admNo = "OP000204B";
    r.hospNo = "H000006";
    r.lines = {line(1, "CT", "CT001", "3500.00"), line(2, "MD", "D004", "500.00")};
    // An out-patient number sends both the exam and the doctor's fee to the out-patient charge
    // table under the same slip.
    saveReceivableCharges(conn(), r, context, &stock);
    EXPECT_EQ(count("BILLING..tbBillOPDailyOut", "RefNum = ? AND IDNum = 'OP000204B'", {slip}), 2);
    EXPECT_EQ(count("BILLING..tbBillOPDailyOut", "RefNum = ? AND RevenueID = 'MD'", {slip}), 1);
    // The receivable holds every charge of the visit, the earlier ones included.
    const double charged = conn()
                               .query("SELECT SUM(Amount) FROM BILLING..tbBillOPDailyOut WHERE "
                                      "IDNum = 'OP000204B'")
                               .number(0);
    // At least the 3500 + 500 just posted; the visit already has earlier charges.
    EXPECT_GE(charged, 4000);
    EXPECT_DOUBLE_EQ(conn()
                         .query("SELECT TotalCharges FROM BILLING..tbReceivable WHERE IdNum = "
                                "'OP000204B'")
                         .number(0),
                     charged);
}

TEST_P(ReceivableSaveTest, AFailureAtTheLastLineLeavesNothingWrittenAndNoNumberUsed)
{
    const double gauzeBefore = onHand("10001");
    // Without the stock card the gauze, the last line, cannot leave the stock: its line is
    // posted, then its stock-card line fails.
    EXPECT_THROW(saveReceivableCharges(conn(), threeLines(), context, nullptr), platform::Error);
    EXPECT_EQ(counter(), first);
    EXPECT_EQ(written(slip), 0);
    EXPECT_DOUBLE_EQ(onHand("10001"), gauzeBefore);
    EXPECT_EQ(count("PATIENT_DATA..tbPatientHistory", "idnum = '2026000105'"), 0);
    EXPECT_DOUBLE_EQ(conn()
                         .query("SELECT TotalCharges FROM BILLING..tbReceivable WHERE IdNum = "
                                "'2026000105'")
                         .number(0),
                     0);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "Action LIKE 'SAVE OPD REQUEST%'"), 0);
}

TEST_P(ReceivableSaveTest, TheChecksRefuseBeforeAnythingIsWritten)
{
    // Each case breaks a valid request in one way; line is the index of the offending line in the
    // request, or -1 when the refusal concerns no single line.
    const struct {
        const char* name;
        std::function<void(ReceivableRequest&)> change;
        Refusal refusal;
        int line;
        const char* text;
    } cases[] = {
        {"no line with a description",
         [](ReceivableRequest& r) {
             for (ReceivableLine& l : r.lines)
                 l.description.clear();
         },
         Refusal::NoEntries, -1, "There are no entries to be saved."},
        {"a coded line with an amount of zero",
         [](ReceivableRequest& r) { r.lines[1].amount = "0.00"; }, Refusal::ZeroAmount, 1,
         "Please indicate the quantity for the exam 'ITEM CT002'."},
        {"a quantity beyond 32 bits",
         [](ReceivableRequest& r) { r.lines[0].quantity = "99999999999"; }, Refusal::BadQuantity, 0,
         nullptr},
        {"an item of a revenue without a stock location",
         [](ReceivableRequest& r) { r.lines[2].location.clear(); }, Refusal::NoLocation, 2,
         nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReceivableRequest r = threeLines();
        c.change(r);
        const ReceivableCheck check = checkReceivableCharges(r, context);
        EXPECT_EQ(check.refusal, c.refusal);
        EXPECT_EQ(check.line, c.line);
        if (c.text) {
            EXPECT_EQ(refusalText(check, r), c.text);
        }
        // Saving the refused request throws, leaving the counter and the tables untouched.
        EXPECT_THROW(saveReceivableCharges(conn(), r, context, &stock), platform::Error);
        EXPECT_EQ(counter(), first);
        EXPECT_EQ(written(slip), 0);
    }
}

TEST_P(ReceivableSaveTest, UnderUnifiedSectionsAnotherSectionsExamGoesUnderASlipOfItsOwn)
{
    // Under unified sections, each radiology exam goes under a slip of the department it belongs
    // to.
    context.unifiedSections = true;
    context.radiologyDepartments = {"CT", "XR", "US"};
    ReceivableRequest r = threeLines();
    r.lines = {line(1, "XR", "XR001", "400.00"), line(2, "CT", "CT001", "3500.00"),
               line(3, "MD", "D004", "500.00")};
    // The exam revenues are listed in the order of their first line, and the MD fee is not among
    // them.
    EXPECT_EQ(examRevenues(r, context), QStringList({"XR", "CT"}));
    // The posting departments must be resolved for these revenues before saving, otherwise the XR
    // exam has no department to post under.
    context.departments = department::PostingDepartments::Resolve(
        conn(), context.departments.current(), true, examRevenues(r, context));
    const qlonglong xrFirst = conn().query("SELECT CSlip FROM DEDUVUROZ..tbXROpd").integer(0);
    // XR slips end in X where CT slips end in S, and both are numbered from their own section
    // counter.
    const QString xrSlip = QString("C%1X").arg(xrFirst);

    const SavedCharges saved = saveReceivableCharges(conn(), r, context, &stock);
    // The departments in the order of their first line; the fee goes with the CT slip.
    ASSERT_EQ(saved.departments.size(), 2);
    EXPECT_EQ(saved.departments[0].department.revenueId, "XR");
    EXPECT_EQ(saved.departments[0].first, xrSlip);
    EXPECT_EQ(saved.departments[1].department.revenueId, "CT");
    EXPECT_EQ(saved.departments[1].first, slip);
    EXPECT_EQ(count("BILLING..tbBillDailyBill", "RefNum = ? AND RevenueID = 'XR'", {xrSlip}), 1);
    EXPECT_EQ(count("DEDUVUROZ..tbXRRequest", "RefNum = ?", {xrSlip}), 1);
    EXPECT_EQ(count("BILLING..tbBillDailyBill", "RefNum = ? AND RevenueID IN ('CT', 'MD')", {slip}),
              2);
    EXPECT_EQ(count("DEDUVUROZ..tbCTRequest", "RefNum = ?", {slip}), 1);
    // Each department's counter advances by exactly one.
    EXPECT_EQ(conn().query("SELECT CSlip FROM DEDUVUROZ..tbXROpd").integer(0), xrFirst + 1);
    EXPECT_EQ(counter(), first + 1);
    // Nothing was made current.
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "CT");
}

TEST_P(ReceivableSaveTest, TheSearchListsTheBilledVisitsByNameOrNumber)
{
    // The columns read here are 1 for the visit number, 2 for the last name and 5 for the room.
    db::Recordset byName = SearchBilledPatients(conn(), "GON");
    ASSERT_EQ(byName.RecordCount(), 1);
    EXPECT_EQ(byName.text(1), "2026000105");
    EXPECT_EQ(byName.text(2), "Gonzales");
    EXPECT_EQ(byName.text(5), "301");
    EXPECT_EQ(SearchBilledPatients(conn(), "OP000204B").RecordCount(), 1);
    // A patient who is not billed to a company is not listed.
    EXPECT_EQ(SearchBilledPatients(conn(), "LIM").RecordCount(), 0);
    // An empty search lists every billed visit.
    EXPECT_EQ(SearchBilledPatients(conn(), "").RecordCount(), 3);
    // An apostrophe is a character of the search, not of the statement, and finds the name
    // stored with a grave accent.
    EXPECT_EQ(SearchBilledPatients(conn(), "O'B").RecordCount(), 1);
}

TEST_P(ReceivableSaveTest, TheAgeComesFromTheListOrElseFromTheBirthDate)
{
    // The clock is fixed so that the ages computed from birth dates do not change over time.
    conn().setClockFixed(QDateTime(QDate(2026, 6, 1), QTime(9, 0)));
    EXPECT_EQ(billedPatientAge(conn(), "42", "01/01/1980"), "42");
    // A listed age of 0 falls back to the birth date; born one day after the fixed date's month
    // and day, the patient is still 45, and on the same day turns 46.
    EXPECT_EQ(billedPatientAge(conn(), "0", "06/02/1980"), "45");
    EXPECT_EQ(billedPatientAge(conn(), "0", "06/01/1980"), "46");
    // An unparsable birth date with no listed age gives 0.
    EXPECT_EQ(billedPatientAge(conn(), "", "not a date"), "0");
}

TEST(BilledPatientOptions, CivilStatusAndSexCodesChooseTheirOptions)
{
    const struct {
        const char* code;
        std::optional<int> option;
    } civil[] = {{"0", 0}, {"1", 1}, {"5", 5}, {"6", std::nullopt}, {"", std::nullopt}, {" 2 ", 2}};
    for (const auto& c : civil) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(civilStatusOption(c.code), c.option);
    }
    const struct {
        const char* sex;
        std::optional<int> option;
    } sexes[] = {{"M", 0}, {"m", 0}, {"F", 1}, {"f", 1}, {"", std::nullopt}, {"X", std::nullopt}};
    for (const auto& s : sexes) {
        SCOPED_TRACE(s.sex);
        EXPECT_EQ(sexOption(s.sex), s.option);
    }
}

// Runs each TEST_P of ReceivableSaveTest once per database backend.
RIS_DB_INSTANTIATE_BACKENDS(ReceivableSaveTest);

} // namespace
