/*
 * Tests exam pricing at two levels. choosePrice gets plain facts, and a table of cases walks its
 * rate chain for exams and for other revenue items. AddExamCharge runs against the demo database,
 * where SQL updates arrange the visit, the set-up record and the listings before each pricing. The
 * fixture makes XR with form XRAY current, loads its set-up, fixes the site code to QIRO and
 * connects the picker to PickListAnswer. Results are checked on ExamCharge's fields and, in some
 * tests, after writeExamCharge has put them into an out-patient grid.
 */
#include <pricing/ExamPricing.h>

#include <components/LookupHost.h>
#include <components/MasterFilePicker.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <platform/controls/FlexGrid.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Form.h>
#include <support/program/ProgramFixture.h>

#include <gtest/gtest.h>

using namespace pricing;

namespace {

// --- The rate chain as rules -----------------------------------------------------------------

TEST(RateChain, TheFirstRuleThatHoldsPricesAndTheLaterOnesMayReplaceIt)
{
    // Every rate gets its own value, so the price each case expects shows which rate the chain
    // chose.
    RateFacts r;
    r.RateA = 100;
    r.RateB = 120;
    r.RateF = 90;
    r.RateH = 110;
    r.NurseRequestAmount = 80;
    r.RateI = 130;
    r.ListingHmoRateI = 140;
    r.ListingHmoRateA = 115;
    r.SpecialHmoRate = 70;
    r.ExamHmoRateA = 105;
    const PatientFacts regular;
    const PatientFacts er{.ERPatient = true};
    const PatientFacts hmo{.HmoClass = "P"};
    const PatientFacts hmoEr{.HmoClass = "P", .ERPatient = true};
    const PatientFacts classAA{.BusinessClass = "AA"};
    const PatientFacts special{.SpecialHmo = "DHP"};
    const PatientFacts fund{.FundPatient = true};
    // Each case's switches start at site QIRO and change only what its lambda sets.
    const auto sw = [](std::function<void(PriceSwitches&)> f) {
        PriceSwitches s;
        s.SiteCode = "QIRO";
        f(s);
        return s;
    };
    const PriceSwitches plain = sw([](PriceSwitches&) {});
    constexpr auto Exam = RateChain::Exam;
    constexpr auto Other = RateChain::OtherRevenue;
    const struct {
        const char* name;
        RateChain chain;
        PriceSwitches switches;
        PatientFacts patient;
        double price;
    } cases[] = {
        {"a regular patient takes rate A", Exam, plain, regular, 100},
        {"a nurse's request takes its line's amount", Exam,
         sw([](PriceSwitches& s) { s.NurseRequestPrice = true; }), er, 80},
        {"an emergency patient takes rate I where allowed", Exam,
         sw([](PriceSwitches& s) { s.AllowERRate = true; }), er, 130},
        {"not without the set-up's leave", Exam, plain, er, 100},
        {"an HMO emergency patient never takes rate I", Exam,
         sw([](PriceSwitches& s) { s.AllowERRate = true; }), hmoEr, 110},
        {"class AA at TARVO takes rate H", Exam, sw([](PriceSwitches& s) { s.SiteCode = "TARVO"; }),
         classAA, 110},
        {"class AA elsewhere means nothing", Exam, plain, classAA, 100},
        {"an HMO patient takes rate H", Exam, plain, hmo, 110},
        {"option 5: the listing's HMO rate A", Exam, sw([](PriceSwitches& s) { s.Company = "5"; }),
         hmo, 115},
        {"option 5, emergency: the listing's HMO rate I", Exam,
         sw([](PriceSwitches& s) { s.Company = "5"; }), hmoEr, 140},
        {"option 4 replaces every price of an HMO patient", Exam, sw([](PriceSwitches& s) {
             // Company 4 gives the exam HMO rate A of 105 even though the nurse-request switch is
             // on too.
             s.Company = "4";
             s.NurseRequestPrice = true;
         }),
         hmo, 105},
        {"except at TOQ", Exam, sw([](PriceSwitches& s) {
             // At TOQ company 4 does not apply, and the HMO patient falls back to rate H, 110.
             s.Company = "4";
             s.SiteCode = "TOQ";
         }),
         hmo, 110},
        {"a special HMO's own rate", Exam, sw([](PriceSwitches& s) { s.CompanyRates = true; }),
         special, 70},
        {"not while company rates are off", Exam, plain, special, 100},
        {"an emergency patient charged as a regular one", Exam,
         sw([](PriceSwitches& s) { s.EROut = true; }), er, 120},
        {"a fund patient takes rate F", Exam, sw([](PriceSwitches& s) { s.VelqoraOut = true; }),
         fund, 90},
        {"another revenue's item: rate A", Other, plain, regular, 100},
        {"another revenue's item of an HMO patient: rate H", Other, plain, hmo, 110},
        {"another revenue's item: the nurse's amount comes last", Other, sw([](PriceSwitches& s) {
             // Both switches are on, and the expected 80 is the nurse's amount rather than rate
             // B's 120, so for other-revenue items the nurse's price is applied after the
             // charged-as-regular one.
             s.NurseRequestPrice = true;
             s.EROut = true;
         }),
         er, 80},
        {"another revenue's item takes no emergency rate I", Other,
         sw([](PriceSwitches& s) { s.AllowERRate = true; }), er, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(choosePrice(c.chain, c.switches, c.patient, r), c.price);
    }
}

// --- AddExamCharge on the demo database -------------------------------------------------------

// The program's side of the picker: answers the pick list as the test says.
class PickListAnswer : public components::LookupHost {
public:
    // Records each search's criteria and returns answer, which stays empty until a test sets it.
    std::optional<QString> showPickList(const components::PickListRequest& request) override
    {
        asked.append(request.Criteria);
        return answer;
    }
    std::optional<QString> showPatientList(const components::PatientListRequest&) override
    {
        return std::nullopt;
    }
    QString currentRevenueID() const override { return "XR"; }

    std::optional<QString> answer;
    QStringList asked;
};

class ChargeGridForm : public platform::ui::Form {
public:
    platform::ui::FlexGrid grdTable{this, {0, 0, 9000, 3000}};
};

class AddExamChargeTest : public shared::tests::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        auto& dept = department::departmentContext();
        dept.CurrentRevenueID = "XR";
        dept.CurrentRevenueForm = "XRAY";
        department::LoadRadioSetup(conn(), "XR");
        department::siteRecord().SiteCode = "QIRO";
        picker.Initialize_Classes();
        picker.setConnection(conn());
        picker.setHost(&pickList);
    }

    // Prices code for the given visit and typed quantity; the duplicate callback ignores the code
    // it gets and answers with duplicate.
    ExamCharge price(QString code, const char* opd = "OP000201B", const char* quantity = "",
                     bool duplicate = false)
    {
        return AddExamCharge(conn(), picker, code, {"XR", opd, quantity, false},
                             [=](const QString&) { return duplicate; });
    }
    void sql(const QString& statement) { conn().execute(statement); }

    components::MasterFilePicker picker;
    PickListAnswer pickList;
};

TEST_F(AddExamChargeTest, ADemoOutPatientsXRayExamPricesAtItsClassARate)
{
    // With no typed quantity the charge takes quantity 1, so the amount equals the price, 350.00.
    const ExamCharge c = price("XR001");
    ASSERT_EQ(c.Outcome, ExamChargeOutcome::Priced);
    EXPECT_EQ(c.Code, "XR001");
    EXPECT_EQ(c.Exam, "CHEST PA");
    EXPECT_EQ(c.Price, "350.00");
    EXPECT_EQ(c.Regular, "350.00");
    EXPECT_EQ(c.Quantity, "1");
    EXPECT_EQ(c.Amount, "350.00");
    EXPECT_EQ(c.Classification, "A");
    EXPECT_EQ(c.CanEdit, "N");
    EXPECT_EQ(c.FixedRate, "False");
    EXPECT_EQ(c.ReaderFee, "35.00");
    EXPECT_EQ(c.PFFee, "52.50");
    EXPECT_FALSE(c.LockPrice);
    EXPECT_EQ(c.LockQuantity, true);
    EXPECT_EQ(c.OpenQuantity, "0");
    EXPECT_FALSE(c.CurrentChargesWarning);
    // A text that is already a code is priced directly, so the pick list is never asked.
    EXPECT_TRUE(pickList.asked.isEmpty());

    // Written into the out-patient grid's columns.
    ChargeGridForm form;
    form.grdTable.setCols(43);
    form.grdTable.setRows(2);
    // The expected cells map each field to its out-patient column, for example Regular to 10,
    // FixedRate to 19, ReaderFee to 36 and PFFee to 39; column 11 is expected empty.
    writeExamCharge(form.grdTable, 1, ExamGridColumns::OutPatient(), c);
    const struct {
        int col;
        const char* text;
    } cells[] = {{2, "XR001"},  {3, "CHEST PA"}, {4, "350.00"}, {5, "1"},
                 {6, "350.00"}, {7, "A"},        {9, "N"},      {10, "350.00"},
                 {19, "False"}, {36, "35.00"},   {39, "52.50"}, {11, ""}};
    for (const auto& cell : cells)
        EXPECT_EQ(form.grdTable.TextMatrix(1, cell.col), cell.text) << cell.col;
}

TEST_F(AddExamChargeTest, ThePatientAndTheSetUpChooseTheRate)
{
    sql("UPDATE BUILD_FILE..tbCoXrayExam SET RateI = 999 WHERE XrayExamID = 'XR001'");
    sql("UPDATE DEDUVUROZ..tbBillExamListing SET HMORateA = 401 WHERE ItemID = 'XR001'");
    const struct {
        const char* name;
        const char* setup;      // assignments to the X-ray set-up record
        const char* outPatient; // assignments to visit OP000201B
        const char* price;
    } cases[] = {
        {"regular", "", "", "350.00"},
        {"HMO: rate H", "", "HMOClass = 'P'", "385.00"},
        {"HMO under option 5: the listing's HMO rate A", "company = '5'", "HMOClass = 'P'",
         "401.00"},
        {"emergency with the emergency rate allowed", "AllowERRate = 1", "ERNum = 'ER9'", "999.00"},
        {"emergency charged as a regular patient", "EROut = '1'", "ERNum = 'ER9'", "420.00"},
        {"special HMO", "CompanyRates = '1'", "SpecialHMO = 'DHP'", "320.00"},
        {"class AA elsewhere than TARVO", "", "BusinessClass = 'AA'", "350.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first resets the set-up to company '3' with every switch off and clears the
        // visit's four columns, so no case inherits the previous one's changes.
        sql("UPDATE DEDUVUROZ..tbRadioSetup SET company = '3', AllowERRate = 0, EROut = '0', "
            "CompanyRates = '0' WHERE Department = 'XR'");
        sql("UPDATE PATIENT_DATA..tbOutPatient SET HMOClass = NULL, ERNum = NULL, "
            "SpecialHMO = NULL, BusinessClass = NULL WHERE IDNum = 'OP000201B'");
        // An empty assignment string means the case changes nothing in that table.
        if (*c.setup)
            sql(QStringLiteral("UPDATE DEDUVUROZ..tbRadioSetup SET %1 WHERE Department = 'XR'")
                    .arg(c.setup));
        if (*c.outPatient)
            sql(QStringLiteral("UPDATE PATIENT_DATA..tbOutPatient SET %1 WHERE IDNum = 'OP000201B'")
                    .arg(c.outPatient));
        // The set-up is reloaded after the SQL so the pricing reads this case's record.
        department::LoadRadioSetup(conn(), "XR");
        const ExamCharge charge = price("XR001");
        ASSERT_EQ(charge.Outcome, ExamChargeOutcome::Priced);
        EXPECT_EQ(charge.Price, c.price);
    }
}

TEST_F(AddExamChargeTest, ATextThatIsNoCodeOpensThePickList)
{
    pickList.answer = "XR002";
    // "chest" is no code, so it goes to the pick list as criteria, and the answered XR002 is
    // priced at 500.00.
    ExamCharge c = price("chest");
    EXPECT_EQ(pickList.asked, QStringList{"chest"});
    ASSERT_EQ(c.Outcome, ExamChargeOutcome::Priced);
    EXPECT_EQ(c.Code, "XR002");
    EXPECT_EQ(c.Price, "500.00");

    // Closed without a choice, or nothing begins with the text: not found.
    pickList.answer.reset();
    EXPECT_EQ(price("chest").Outcome, ExamChargeOutcome::NotFound);
    EXPECT_EQ(price("nothing like it").Outcome, ExamChargeOutcome::NotFound);
    // asked ends at two entries, both "chest": the list closed without a choice counts once, and
    // the text that nothing begins with never opens it.
    EXPECT_EQ(pickList.asked.size(), 2);
}

TEST_F(AddExamChargeTest, AZeroPriceIsRefusedUnlessTheItemIsFree)
{
    sql("UPDATE DEDUVUROZ..tbBillExamListing SET RateA = 0 WHERE ItemID = 'XR003'");
    ExamCharge c = price("XR003");
    // A zero rate A on an item that is not free yields ZeroAmount; code and exam are still filled,
    // but the amount is left empty.
    EXPECT_EQ(c.Outcome, ExamChargeOutcome::ZeroAmount);
    EXPECT_EQ(c.Code, "XR003");
    EXPECT_EQ(c.Exam, "SKULL APL");
    EXPECT_EQ(c.Amount, "");

    // Marking the item free lets the same zero price through as 0.00 and makes the row editable.
    sql("UPDATE DEDUVUROZ..tbBillExamListing SET isFreeItem = '1' WHERE ItemID = 'XR003'");
    c = price("XR003");
    ASSERT_EQ(c.Outcome, ExamChargeOutcome::Priced);
    EXPECT_EQ(c.Price, "0.00");
    EXPECT_EQ(c.Regular, "0.00");
    EXPECT_EQ(c.Amount, "0.00");
    EXPECT_EQ(c.CanEdit, "Y");
}

TEST_F(AddExamChargeTest, FixedRatesOpenQuantitiesAndTypedQuantities)
{
    sql("UPDATE BUILD_FILE..tbCoXrayExam SET Fixrate = 'Y' WHERE XrayExamID = 'XR002'");
    sql("UPDATE DEDUVUROZ..tbBillExamListing SET OpenQuantity = '1' WHERE ItemID = 'XR002'");
    // A fixed rate locks the price, an open quantity unlocks the quantity and is copied to
    // pricingState, and the typed 3 times 500.00 gives 1500.00.
    const ExamCharge c = price("XR002", "OP000201B", "3");
    ASSERT_EQ(c.Outcome, ExamChargeOutcome::Priced);
    EXPECT_TRUE(c.LockPrice);
    EXPECT_EQ(c.FixedRate, "True");
    EXPECT_EQ(c.CanEdit, "Y");
    EXPECT_EQ(c.LockQuantity, false);
    EXPECT_EQ(c.OpenQuantity, "1");
    EXPECT_EQ(pricingState().CurrentExamOpenQuantity, "1");
    EXPECT_EQ(c.Quantity, "3");
    EXPECT_EQ(c.Amount, "1500.00");
}

TEST_F(AddExamChargeTest, AnExamOfTheOtherSectionsIsPricedFromItsOwnMaster)
{
    // An ultrasound form department prices every row as editable.
    department::departmentContext().CurrentRevenueForm = "ULTRA";
    department::departmentContext().CurrentRevenueID = "US";
    QString code = "US001";
    ExamCharge c = AddExamCharge(conn(), picker, code, {"US", "OP000201B", "", false}, {});
    ASSERT_EQ(c.Outcome, ExamChargeOutcome::Priced);
    EXPECT_EQ(c.Price, "1500.00");
    EXPECT_EQ(c.CanEdit, "Y");
    // A department of another form looks among the other-revenue items of the row's section.
    department::departmentContext().CurrentRevenueForm = "PET";
    department::departmentContext().CurrentRevenueID = "P4";
    code = "PT001";
    // Under form PET the code is found among the other-revenue items of section P4, which the
    // picker keeps in OtherSectionID.
    c = AddExamCharge(conn(), picker, code, {"P4", "OP000201B", "", false}, {});
    ASSERT_EQ(c.Outcome, ExamChargeOutcome::Priced);
    EXPECT_EQ(c.Exam, "PET-CT WHOLE BODY");
    EXPECT_EQ(c.Price, "45000.00");
    EXPECT_EQ(c.Classification, "A");
    EXPECT_EQ(picker.OtherSectionID, "P4");
}

TEST_F(AddExamChargeTest, ARefusedDuplicateLeavesNothingInTheRow)
{
    ChargeGridForm form;
    auto& g = form.grdTable;
    g.setRows(3);
    g.setCols(43);
    const ExamGridColumns cols = ExamGridColumns::OutPatient();
    g.setTextMatrix(1, cols.Department, "XR");
    g.setTextMatrix(1, cols.Code, "XR001");
    g.setTextMatrix(2, cols.Department, "XR");
    g.setTextMatrix(2, cols.Code, "XR001");

    // Row 1 already holds XR001 under XR, so IsExamSelected is true for row 2 and the callback
    // reports a duplicate.
    const ExamCharge c = price("XR001", "OP000201B", "", IsExamSelected(g, cols, 2, "XR001", "XR"));
    EXPECT_EQ(c.Outcome, ExamChargeOutcome::Duplicate);
    // Writing the Duplicate outcome empties row 2's code, exam, price, amount and fee cells; row 1
    // has a code but no amount, so the total is 0.
    writeExamCharge(g, 2, cols, c);
    for (int col : {cols.Code, cols.Exam, cols.Price, cols.Amount, cols.ReaderFee, cols.PFFee})
        EXPECT_EQ(g.TextMatrix(2, col), "") << col;
    EXPECT_EQ(ComputeTotals(g, cols).Total, 0);
}

TEST_F(AddExamChargeTest, AFailedLookUpPricesNothingAndGoesToTheWindow)
{
    // The patient cannot be asked about: no rule that depends on the answer is taken as held;
    // the window gets the error and the row stays as it was.
    sql("DROP TABLE PATIENT_DATA..tbOutPatient");
    QString code = "XR001";
    EXPECT_THROW(AddExamCharge(conn(), picker, code, {"XR", "OP000201B", "", false}, {}),
                 platform::Error);
}

TEST_F(AddExamChargeTest, TheRowOfTheDepartmentBecomesCurrentUnderUnifiedSections)
{
    sql("UPDATE DEDUVUROZ..tbRadioSetup SET UnifiedSections = '1'");
    // The revenue list and then the set-up are reloaded after the UPDATE, so the pricing reads
    // UnifiedSections as on.
    department::LoadRevenueList(false);
    department::LoadRadioSetup(conn(), "XR");
    QString code = "CT001";
    department::departmentContext().CurrentRevenueID = "XR";
    department::departmentContext().CurrentRevenueForm = "XRAY";
    // Under unified sections a CT row priced while XR is current makes CT the current revenue, and
    // since CT has a set-up record no notice is given.
    const ExamCharge c = AddExamCharge(conn(), picker, code, {"CT", "OP000201B", "", false}, {});
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "CT");
    EXPECT_FALSE(c.DepartmentNotice);
    ASSERT_EQ(c.Outcome, ExamChargeOutcome::Priced);
    EXPECT_EQ(c.Price, "3500.00");
}

TEST_F(AddExamChargeTest, ARowDepartmentWithoutASetUpRecordIsToldOfAndStillPriced)
{
    sql("UPDATE DEDUVUROZ..tbRadioSetup SET UnifiedSections = '1'");
    // With CT's set-up record deleted, the charge carries noSetupRecordText for CT and is still
    // priced.
    sql("DELETE FROM DEDUVUROZ..tbRadioSetup WHERE Department = 'CT'");
    department::LoadRevenueList(false);
    department::LoadRadioSetup(conn(), "XR");
    QString code = "CT001";
    const ExamCharge c = AddExamCharge(conn(), picker, code, {"CT", "OP000201B", "", false}, {});
    ASSERT_TRUE(c.DepartmentNotice);
    EXPECT_EQ(*c.DepartmentNotice, department::noSetupRecordText("CT"));
    EXPECT_EQ(c.Outcome, ExamChargeOutcome::Priced);
}

} // namespace
