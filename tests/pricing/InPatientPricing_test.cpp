/*
 * Tests the in-patient pricing of the radiology departments at three levels. The first level is
 * the pure rule chain: chooseInPatientPrice and chooseInPatientPath are fed by InPatientFacts
 * callbacks that factsOf answers from a Patient. The second covers the grid totals over the amount
 * and fee cells. The third runs validateInPatientExam, writeExamCharge and repriceRows against the
 * demo hospital's database. Table tests name each case through SCOPED_TRACE. The fixture tests
 * change set-up or database rows with SQL before selecting the department and pricing, so each
 * change has to come before the price call it should affect.
 */
#include <pricing/ExamGrid.h>
#include <pricing/InPatientPricing.h>

#include <components/LookupHost.h>
#include <components/MasterFilePicker.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <platform/controls/FlexGrid.h>
#include <platform/ui/Form.h>
#include <support/program/ProgramFixture.h>

#include <gtest/gtest.h>

using namespace pricing;

namespace {

// --- The chain as rules ---------------------------------------------------------------------

// The facts of one patient and exam: the record's rates A 100, B 120, C 125, F 90, H 110, I 130;
// the bill listing's Rate<letter> 200 + the letter's place (C: 202) and HMORate<letter> 300 + it;
// the other-revenue master's Rate<letter> 400 + it; a ward request line of 80; an ICU rate of
// 1234.567; a company mark-up of 10 per cent.
struct Patient {
    // Each flag is answered by one InPatientFacts callback; listed false makes Listing answer no
    // value for any column name, which shows the chain has no fall-back to another rate.
    bool classP = false, icu = false, er = false, fund = false;
    bool listed = true; // the bill listing has a row
    // A percentage: an X-ray record rate C of 125 with 10 gives 137.5, and with -10 gives 112.5.
    double companyMarkUp = 10;
};

// When asked is given, the nurse, icu, class and er callbacks append their name on every call, so
// a test can see which facts the chain actually reached.
InPatientFacts factsOf(const Patient& p, QStringList* asked = nullptr)
{
    // A null asked pointer turns the logging off; the other callbacks never log.
    const auto note = [asked](const char* what) {
        if (asked)
            asked->append(QString::fromLatin1(what));
    };
    // Builds a column reader worth base plus the distance of the name's last character from 'A',
    // so RateC with base 200 reads 202 and HMORateC with base 300 reads 302; it always has a
    // value.
    const auto column = [](double base) {
        return [base](const QString& name) -> std::optional<double> {
            return base + (name.back().unicode() - 'A');
        };
    };
    InPatientFacts f;
    // [=] copies p, so the facts stay valid after a temporary Patient such as Patient{} is gone.
    f.NurseRequestAmount = [=] {
        note("nurse");
        return 80.0;
    };
    f.ICUPatient = [=] {
        note("icu");
        return p.icu;
    };
    // Three decimals on purpose: the chain is expected to give 1234.57.
    f.ICURate = [=] { return 1234.567; };
    f.ClassP = [=] {
        note("class");
        return p.classP;
    };
    f.ERPatient = [=] {
        note("er");
        return p.er;
    };
    f.FundPatient = [=] { return p.fund; };
    f.CompanyMarkUp = [=] { return p.companyMarkUp; };
    // The expected prices show which letter each rule reads: H 110 for company rate H, I 130 for
    // the emergency rate at ZEL, F 90 for the fund, B 120 for the admitted emergency rate. Any
    // letter without a rate reads 0.
    f.RecordRate = [](QChar letter) {
        switch (letter.unicode()) {
        case 'A':
            return 100.0;
        case 'B':
            return 120.0;
        case 'C':
            return 125.0;
        case 'F':
            return 90.0;
        case 'H':
            return 110.0;
        case 'I':
            return 130.0;
        default:
            return 0.0;
        }
    };
    const auto listing = column(200);
    const auto hmoListing = column(300);
    // A name starting with HMORate reads the 300 column and any other name the 200 column, both
    // only while the listing has a row.
    f.Listing = [=](const QString& name) -> std::optional<double> {
        if (!p.listed)
            return std::nullopt;
        return name.startsWith(QLatin1String("HMORate")) ? hmoListing(name) : listing(name);
    };
    // The other-revenue master reads 400 plus the letter's place, so rate C is 402 for another
    // department or an item.
    f.Master = column(400);
    return f;
}

// Starts from site DEMO and company 2, then lets change override any field.
InPatientSwitches switches(std::function<void(InPatientSwitches&)> change = {})
{
    InPatientSwitches s;
    s.SiteCode = "DEMO";
    s.Company = "2";
    if (change)
        change(s);
    return s;
}

TEST(InPatientChain, EachDepartmentsRulesInTheirOrder)
{
    constexpr auto CT = InPatientBranch::CT;
    constexpr auto XR = InPatientBranch::XRay;
    constexpr auto US = InPatientBranch::Ultrasound;
    constexpr auto NU = InPatientBranch::Nuclear;
    constexpr auto Other = InPatientBranch::Other;
    constexpr auto Own = InPatientPath::OwnExam;
    constexpr auto Item = InPatientPath::Item;
    // Same site DEMO, only the company option differs.
    const auto option = [](const char* company) {
        return switches([company](InPatientSwitches& s) { s.Company = company; });
    };
    // The site code ZEL turns on the emergency-rate rule seen in the ZEL cases.
    const auto zel = [](const char* company) {
        return switches([company](InPatientSwitches& s) {
            s.Company = company;
            s.SiteCode = "ZEL";
        });
    };
    const Patient regular;
    // Class P is what the company rules check; regular stays not class P.
    const Patient hmo{.classP = true};
    const Patient hmoEr{.classP = true, .er = true};
    const struct {
        const char* name;
        InPatientBranch branch;
        InPatientPath path;
        InPatientSwitches sw;
        Patient patient;
        const char* letter;
        // 0 is expected wherever no rule gives a price, for example the letter Z with no rate or
        // the lower-case c.
        double price;
    } cases[] = {
        {"CT: the listing's rate of the room class", CT, Own, option("2"), regular, "C", 202},
        {"a room class beyond O prices nothing", CT, Own, option("2"), regular, "Z", 0},
        {"a room class in lower case prices nothing", CT, Own, option("2"), regular, "c", 0},
        {"CT, company rate H", CT, Own, option("3"), hmo, "C", 110},
        {"CT: rate H even for an emergency patient at ZEL", CT, Own, zel("3"), hmoEr, "C", 110},
        {"CT: the emergency rate at ZEL before the HMO listing", CT, Own, zel("5"), hmoEr, "C",
         130},
        {"CT: the listing's HMO rate", CT, Own, option("5"), hmo, "C", 302},
        {"CT: no HMO listing row, no fall-back", CT, Own, option("5"),
         Patient{.classP = true, .listed = false}, "C", 0},
        {"CT has no company mark-up rule", CT, Own, option("1"), hmo, "C", 202},
        {"X-ray: the record's rate with the company mark-up", XR, Own, option("1"), hmo, "C",
         137.5},
        {"a negative company mark-up lowers the rate", XR, Own, option("1"),
         Patient{.classP = true, .companyMarkUp = -10}, "C", 112.5},
        {"the company mark-up needs a rate letter", XR, Own, option("1"), hmo, "Z", 0},
        {"X-ray: the emergency rate at ZEL before every company rule", XR, Own, zel("3"), hmoEr,
         "C", 130},
        {"X-ray: company rate H after the HMO listing", XR, Own, option("3"), hmo, "C", 110},
        {"X-ray: the listing's HMO rate", XR, Own, option("5"), hmo, "C", 302},
        {"ultrasound: the listing's rate", US, Own, option("3"), regular, "B", 201},
        {"nuclear medicine: the company mark-up", NU, Own, option("1"), hmo, "A", 110},
        {"another department: the other-revenue master's rate", Other, Own, option("2"), regular,
         "C", 402},
        {"another department: the company mark-up on the record's rate", Other, Own, option("1"),
         hmo, "C", 137.5},
        {"another department: rate H", Other, Own, option("3"), hmo, "C", 110},
        {"an item: the master's rate, no company rule", CT, Item, option("3"), hmo, "C", 402},
        {"an item of an emergency patient at ZEL: no emergency rate", XR, Item, zel("2"), hmoEr,
         "C", 402},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds fresh facts without logging, so nothing carries from one case to the
        // next.
        EXPECT_DOUBLE_EQ(chooseInPatientPrice(c.branch, c.path, c.sw, c.letter, factsOf(c.patient)),
                         c.price);
    }
}

TEST(InPatientChain, TheWardRequestTheIntensiveCareAndTheReplacingRates)
{
    // Every case here prices X-ray with rate letter C, so 202 is the plain listing rate.
    const Patient icu{.icu = true};
    const Patient fund{.fund = true};
    const Patient fundEr{.er = true, .fund = true};
    const struct {
        const char* name;
        InPatientPath path;
        InPatientSwitches sw;
        Patient patient;
        // 80 is the ward request line, 1234.57 the ICU rate at two decimals, 90 the fund's rate F
        // and 120 the admitted emergency rate B.
        double price;
    } cases[] = {
        {"the ward request's amount before the intensive-care rate", InPatientPath::OwnExam,
         switches([](InPatientSwitches& s) {
             s.NurseRequestPrice = true;
             // With both switches on, the ward request wins over the ICU rate for an ICU patient.
             s.AllowICURate = true;
         }),
         icu, 80},
        {"the intensive-care rate keeps two decimals", InPatientPath::OwnExam,
         switches([](InPatientSwitches& s) { s.AllowICURate = true; }), icu, 1234.57},
        {"not without the set-up's leave", InPatientPath::OwnExam, switches(), icu, 202},
        {"the fund's rate replaces the ward request's amount", InPatientPath::OwnExam,
         switches([](InPatientSwitches& s) {
             s.NurseRequestPrice = true;
             // A later rule replaces the earlier one's price: the fund's 90 replaces the ward
             // request's 80.
             s.VelqoraIn = true;
         }),
         fund, 90},
        {"the admitted emergency rate replaces the fund's", InPatientPath::OwnExam,
         switches([](InPatientSwitches& s) {
             s.VelqoraIn = true;
             s.ERIn = true;
         }),
         fundEr, 120},
        {"an item takes the ward request's amount", InPatientPath::Item,
         switches([](InPatientSwitches& s) { s.NurseRequestPrice = true; }), icu, 80},
        {"and the admitted emergency rate", InPatientPath::Item,
         switches([](InPatientSwitches& s) { s.ERIn = true; }), fundEr, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(
            chooseInPatientPrice(InPatientBranch::XRay, c.path, c.sw, "C", factsOf(c.patient)),
            c.price);
    }
}

TEST(InPatientChain, OnlyTheFactsARuleReachesAreAsked)
{
    // Filled by the callbacks of factsOf; cleared between the two calls.
    QStringList asked;
    chooseInPatientPrice(InPatientBranch::XRay, InPatientPath::OwnExam, switches(), "A",
                         factsOf(Patient{}, &asked));
    EXPECT_EQ(asked, QStringList{}); // no company option, no site rule, no leave for ICU rates
    asked.clear();
    chooseInPatientPrice(InPatientBranch::CT, InPatientPath::OwnExam,
                         switches([](InPatientSwitches& s) { s.Company = "3"; }), "A",
                         factsOf(Patient{}, &asked));
    // CT with company 3 asks whether the patient is class P and nothing else that is logged; not
    // class P, it then takes the listing rate.
    EXPECT_EQ(asked, QStringList({"class"}));
}

TEST(InPatientChain, TheSectionOfTheItemChoosesThePath)
{
    const struct {
        InPatientBranch branch;
        const char *section, *current;
        // When true, the own-exam path is kept even where the item's section differs from the
        // current department, as the third case shows.
        bool unified;
        InPatientPath path;
    } cases[] = {
        {InPatientBranch::CT, "CT", "CT", false, InPatientPath::OwnExam},
        {InPatientBranch::CT, "XR", "CT", false, InPatientPath::Item},
        {InPatientBranch::CT, "XR", "CT", true, InPatientPath::OwnExam},
        {InPatientBranch::Nuclear, "NU", "NU", false, InPatientPath::OwnExam},
        {InPatientBranch::Other, "RI", "RI", false, InPatientPath::OwnExam},
        {InPatientBranch::Other, "CS", "RI", false, InPatientPath::Item},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.current);
        // Each row needs only the branch, both section codes and the unified flag.
        EXPECT_EQ(chooseInPatientPath(c.branch, c.section, c.current, c.unified), c.path);
    }
}

// A form owning the FlexGrid, so the grid has a parent window like the in-patient window's
// grdTable.
class InPatientGridForm : public platform::ui::Form {
public:
    platform::ui::FlexGrid grdTable{this, {0, 0, 9000, 3000}};
};

TEST(InPatientTotals, TheTotalCountsTheFeesTheSaveCharges)
{
    InPatientGridForm form;
    auto& grid = form.grdTable;
    const ExamGridColumns cols = ExamGridColumns::InPatient();
    // 41 columns hold the in-patient layout; row 0 is left as the header, and rows 1 to 3 take the
    // data.
    grid.setCols(41);
    grid.setRows(4);
    const struct {
        const char *amount, *reader, *readerFee, *pf, *pfFee;
    } rows[] = {{"100.00", "D001", "10.00", "", "20.00"},
                {"200.00", "0", "30.00", "D005", "40.00"},
                {"300.00", "", "", "", ""}};
    for (int r = 0; r < 3; ++r) {
        // Every row gets a code, so ComputeEnteredRowsTotal sees the same three rows and must
        // agree with ComputeTotals.
        grid.setTextMatrix(r + 1, cols.Code, "X");
        grid.setTextMatrix(r + 1, cols.Amount, rows[r].amount);
        grid.setTextMatrix(r + 1, cols.Reader, rows[r].reader);
        grid.setTextMatrix(r + 1, cols.ReaderFee, rows[r].readerFee);
        grid.setTextMatrix(r + 1, cols.PF, rows[r].pf);
        grid.setTextMatrix(r + 1, cols.PFFee, rows[r].pfFee);
    }
    const struct {
        const char* name;
        CountedFees fees;
        // Amounts sum to 600; every fee cell adds 100 for 700. With doctor fees per item, only
        // fees with a doctor code count: 10 from D001 and 40 from D005, for 650. The blank doctor
        // and the doctor "0" count none. Dropping the reader's fee leaves 640, and dropping both
        // leaves 600.
        double total;
    } cases[] = {
        {"every fee cell", {}, 700},
        {"fees of a doctor, both charged per item", {true, true, true}, 650},
        {"no reader's fee per item", {false, true, true}, 640},
        {"no fee per item at all", {false, false, true}, 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both total functions are checked on every case.
        EXPECT_DOUBLE_EQ(ComputeTotals(grid, cols, c.fees).Total, c.total);
        EXPECT_DOUBLE_EQ(ComputeEnteredRowsTotal(grid, cols, c.fees), c.total);
    }
}

// --- validateInPatientExam on the demo hospital -----------------------------------------------

class ClosedPickList : public components::LookupHost {
public:
    // Every list request answers nullopt, as a closed list would, so no look-up gets a user's
    // choice.
    std::optional<QString> showPickList(const components::PickListRequest&) override
    {
        return std::nullopt;
    }
    std::optional<QString> showPatientList(const components::PatientListRequest&) override
    {
        return std::nullopt;
    }
    // The host reports CT as the current revenue.
    QString currentRevenueID() const override { return "CT"; }
};

// The demo admissions: 2026000101 in ward room 101 (class A), 2026000102 in ICU1 (class D, HMO),
// 2026000104 in private room 201 (class B), 2026000105 in suite 301 (class C, HMO) and
// 2026000106 in the emergency room (class A). The listing's rates of class B are 1.2, of C 1.25
// and of D 1.5 times the regular rate; H 1.1; HMO rates 1.15 plus 0.01 a letter.
class ValidateInPatientExamTest : public shared::tests::ProgramFixture {
protected:
    void SetUp() override
    {
        // The base fixture runs first; conn() used below belongs to it.
        ProgramFixture::SetUp();
        department::siteRecord().SiteCode = "DEMO";
        department::LoadRevenueList(false);
        picker.Initialize_Classes();
        picker.setConnection(conn());
        picker.setHost(&noList);
    }

    // Selects the department, then validates with room "ROOM" and no ward request; the duplicate
    // check answers duplicate for any code.
    InPatientExamCharge price(const char* department, const char* admission, QString code,
                              bool duplicate = false)
    {
        department::SelectRevenue(department);
        return validateInPatientExam(conn(), picker, code,
                                     {department, department, admission, "ROOM", false},
                                     [=](const QString&) { return duplicate; });
    }
    // Runs one statement on the fixture's connection without checking a result.
    void sql(const QString& statement) { conn().execute(statement); }

    components::MasterFilePicker picker;
    ClosedPickList noList;
};

TEST_F(ValidateInPatientExamTest, EachDepartmentPricesByRoomClassAccountStationAndSetUp)
{
    const struct {
        const char* name;
        const char* department;
        const char* admission;
        // Compared with the baseline: 3500 × 1.1 = 3850 for company rate H. 3500 × (1.15 + 0.02) =
        // 4095 for the HMO listing rate C. X-ray 350 × 1.25 × 1.1 = 481.25.
        const char* setup; // assignments to the department's set-up record
        const char* code;
        const char* price;
        const char* readerFee;
        const char* classification;
    } cases[] = {
        {"CT, ward class A", "CT", "2026000101", "", "CT001", "3500.00", "350.00", "A"},
        {"CT, private room class B", "CT", "2026000104", "", "CT002", "7800.00", "715.00", "A"},
        {"CT, HMO suite, company rate H", "CT", "2026000105", "", "CT001", "3850.00", "420.00",
         "A"},
        {"CT, HMO suite, the listing's HMO rate C", "CT", "2026000105", "company = '5'", "CT001",
         "4095.00", "420.00", "A"},
        {"CT, HMO suite, socialized: the HMO rate and fee", "CT", "2026000105", "company = '4'",
         "CT001", "4095.00", "490.00", "A"},
        {"CT, HMO in intensive care with ICU rates", "CT", "2026000102", "AllowICURate = '1'",
         "CT001", "4900.00", "455.00", "A"},
        {"CT, a ward room counts as intensive care too", "CT", "2026000101", "AllowICURate = '1'",
         "CT001", "4550.00", "350.00", "A"},
        {"CT, the emergency room's patient at the admitted emergency rate", "CT", "2026000106",
         "ERIn = '1'", "CT001", "4200.00", "350.00", "A"},
        {"X-ray, HMO suite with a company mark-up of 10", "XR", "2026000105",
         "company = '1', CompanyMarkUp = 10", "XR001", "481.25", "42.00", "A"},
        {"ultrasound, class B", "US", "2026000104", "", "US001", "1800.00", "165.00", "A"},
        {"nuclear medicine, class A", "NU", "2026000101", "", "NU001", "4000.00", "400.00", "A"},
        {"MRI, class B from the other-revenue master", "RI", "2026000104", "", "MR001", "10800.00",
         "990.00", "A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case first resets every department's set-up to company 3 with no mark-up, no ICU
        // rates and no admitted emergency rate, so one case's assignments do not leak into the
        // next.
        sql("UPDATE DEDUVUROZ..tbRadioSetup SET company = '3', CompanyMarkUp = 0, "
            "AllowICURate = 0, ERIn = '0'");
        // An empty setup string keeps that baseline; otherwise the assignments apply to this
        // case's department only.
        if (*c.setup)
            sql(QStringLiteral("UPDATE DEDUVUROZ..tbRadioSetup SET %1 WHERE Department = '%2'")
                    .arg(c.setup, c.department));
        const InPatientExamCharge charge = price(c.department, c.admission, c.code);
        // ASSERT ends the case if the exam was refused, since the fields below are checked only on
        // a priced charge.
        ASSERT_EQ(charge.Outcome, ExamChargeOutcome::Priced);
        // Prices are compared as text with two decimals; Regular must equal Price in every case.
        EXPECT_EQ(charge.Price, c.price);
        EXPECT_EQ(charge.Regular, c.price);
        EXPECT_EQ(charge.ReaderFee, c.readerFee);
        EXPECT_EQ(charge.Classification, c.classification);
        EXPECT_EQ(charge.FixedRate, "False");
        EXPECT_EQ(charge.CanEdit, "N");
        EXPECT_FALSE(charge.LockPrice);
    }
}

TEST_F(ValidateInPatientExamTest, TheRefusalsBeforeAndAfterTheLookUp)
{
    // A room without a class, before any look-up.
    sql("UPDATE BUILD_FILE..tbCoRoom SET RoomClassID = NULL WHERE RoomID = '101'");
    // The room's class was cleared just before, so the charge is refused before any look-up.
    InPatientExamCharge c = price("CT", "2026000101", "CT001");
    EXPECT_EQ(c.Outcome, ExamChargeOutcome::UnidentifiedRoom);
    EXPECT_EQ(*c.RefusalText,
              "Unidentified Room Classification. Room:ROOM\r\nPlease Contact IT Department.");

    // A cash-basis patient and an exam that is not unrestricted, with the check switched on.
    department::featureSwitches().FeatureCashBasisCheck = "1";
    // Cash basis needs both conditions at once: the patient not cleared for CT and the exam not
    // unrestricted.
    sql("UPDATE PATIENT_DATA..tbPatient2 SET OkeyCT = 0 WHERE IDNum = '2026000104'");
    sql("UPDATE BUILD_FILE..tbCoCTExam SET Unrestricted = '0' WHERE CTExamID = 'CT001'");
    c = price("CT", "2026000104", "CT001");
    EXPECT_EQ(c.Outcome, ExamChargeOutcome::CashBasis);
    EXPECT_EQ(*c.RefusalText, CashBasisText);
    // Switched off again so the later calls in this test are not refused as cash basis.
    department::featureSwitches().FeatureCashBasisCheck = "0";

    // Another row holds the exam, or its price is 0.
    EXPECT_EQ(price("CT", "2026000104", "CT001", true).Outcome, ExamChargeOutcome::Duplicate);
    // Patient 2026000104 is in a class B room, so clearing RateB for CT002 makes its price 0.
    sql("UPDATE DEDUVUROZ..tbBillExamListing SET RateB = 0 WHERE ItemID = 'CT002'");
    c = price("CT", "2026000104", "CT002");
    EXPECT_EQ(c.Outcome, ExamChargeOutcome::ZeroAmount);
    EXPECT_EQ(*c.RefusalText,
              "Cannot process Zero Amount.CT SCAN WHOLE ABDOMEN. Please Contact IT department for "
              "details.");
    // The code matches no exam, and the closed pick list offers no choice.
    EXPECT_EQ(price("CT", "2026000104", "NO SUCH EXAM").Outcome, ExamChargeOutcome::NotFound);
}

TEST_F(ValidateInPatientExamTest, AFixedRateExamLocksItsPriceAndQuantity)
{
    // A fixed-rate exam gives LockPrice, FixedRate "True" and CanEdit "Y".
    sql("UPDATE BUILD_FILE..tbCoCTExam SET Fixrate = 'Y' WHERE CTExamID = 'CT001'");
    // The open quantity belongs to CT002 only, so CT001 reads "0".
    sql("UPDATE DEDUVUROZ..tbBillExamListing SET OpenQuantity = '1' WHERE ItemID = 'CT002'");
    InPatientExamCharge c = price("CT", "2026000101", "CT001");
    ASSERT_EQ(c.Outcome, ExamChargeOutcome::Priced);
    EXPECT_TRUE(c.LockPrice);
    EXPECT_EQ(c.LockQuantity, true);
    EXPECT_EQ(c.FixedRate, "True");
    EXPECT_EQ(c.CanEdit, "Y");
    EXPECT_EQ(c.OpenQuantity, "0");
    c = price("CT", "2026000101", "CT002");
    EXPECT_EQ(c.OpenQuantity, "1");
    // The shared pricing state keeps the open quantity of the last exam priced.
    EXPECT_EQ(pricingState().CurrentExamOpenQuantity, "1");
    EXPECT_EQ(c.LockQuantity, false);
}

TEST_F(ValidateInPatientExamTest, TheRowsDepartmentBecomesCurrentUnderUnifiedSections)
{
    sql("UPDATE DEDUVUROZ..tbRadioSetup SET UnifiedSections = '1'");
    // XR is current, but the row belongs to CT; under unified sections the call makes CT current.
    department::SelectRevenue("XR");
    QString code = "CT001";
    const InPatientExamCharge c =
        validateInPatientExam(conn(), picker, code, {"CT", "CT", "2026000104", "201", false}, {});
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "CT");
    ASSERT_EQ(c.Outcome, ExamChargeOutcome::Priced);
    // Room 201 is class B: 3500 × 1.2 = 4200.
    EXPECT_EQ(c.Price, "4200.00");
    EXPECT_EQ(c.RoomClassID, "B");
}

TEST_F(ValidateInPatientExamTest, AWardRequestIsPricedAtItsLineUnlessTheFeatureSaysOtherwise)
{
    department::featureSwitches().FeatureNurseRequestPrice = "1";
    department::SelectRevenue("XR");
    QString code = "XR002";
    InPatientExamCharge c =
        validateInPatientExam(conn(), picker, code, {"XR", "XR", "2026000101", "101", true}, {});
    EXPECT_EQ(c.Price, "500.00"); // the open line's amount
    EXPECT_FALSE(c.ClearNursingRequest);
    // The request line's amount changes, and the price follows it.
    sql("UPDATE STATION..tbNurseCommunicationFile SET Amount = 480 WHERE ItemID = 'XR002'");
    // Each call gets the code set to XR002 afresh.
    code = "XR002";
    c = validateInPatientExam(conn(), picker, code, {"XR", "XR", "2026000101", "101", true}, {});
    EXPECT_EQ(c.Price, "480.00");

    // The ward request's price is switched off: the room class's rate, and the window forgets
    // that it works on a ward request's price.
    department::featureSwitches().FeatureIgnoreRequestPrice = "1";
    code = "XR002";
    c = validateInPatientExam(conn(), picker, code, {"XR", "XR", "2026000101", "101", true}, {});
    // 500 is now the listing's class A rate, not the request line, which still holds 480.
    EXPECT_EQ(c.Price, "500.00");
    EXPECT_TRUE(c.ClearNursingRequest);
    // Raising RateA to 510 shows the price now comes from the listing.
    sql("UPDATE DEDUVUROZ..tbBillExamListing SET RateA = 510 WHERE ItemID = 'XR002'");
    code = "XR002";
    c = validateInPatientExam(conn(), picker, code, {"XR", "XR", "2026000101", "101", true}, {});
    EXPECT_EQ(c.Price, "510.00");
}

// A priced row of the in-patient grid with the X-ray section's mark-ups (STAT 0.25, portable
// 0.5, ER 0.1, holiday 0.3 and beyond hours 0.2 of the price, limit 0.5 of it).
TEST_F(ValidateInPatientExamTest, APricedRowTakesTheMarkUpsOfTheTickedBoxes)
{
    // XR001 for a class A ward patient prices at 350.
    const InPatientExamCharge charge = price("XR", "2026000101", "XR001");
    ASSERT_EQ(charge.Outcome, ExamChargeOutcome::Priced);
    // Read once; each case copies the settings and changes only the two exemptions.
    const MarkUpSettings settings = *GetMarkUps(conn(), "XR");
    InPatientGridForm form;
    auto& grid = form.grdTable;
    const ExamGridColumns cols = ExamGridColumns::InPatient();
    grid.setCols(41);
    grid.setRows(2);
    // The charge is written into row 1, then the department and quantity the repricing reads.
    writeExamCharge(grid, 1, cols, charge);
    grid.setTextMatrix(1, cols.Department, "XR");
    grid.setTextMatrix(1, cols.Quantity, "1");
    // Writing a charge leaves the STAT working cell at 0.00.
    EXPECT_EQ(grid.TextMatrix(1, cols.Stat), "0.00");

    const struct {
        const char* name;
        MarkUpConditions conditions;
        bool exemptER = false, exemptPortable = false;
        // STAT 0.25 of 350 adds 87.5, for 437.50. The portable price 350 × 1.5 = 525 stands for
        // the amount. STAT with holiday or beyond hours hits the limit 175, for 525. An exempt ER
        // adds its 35 on top, for 560.
        const char* amount;
    } cases[] = {
        {"no box", {}, false, false, "350.00"},
        {"STAT", {.Stat = true}, false, false, "437.50"},
        {"portable: the portable price stands for the amount",
         {.Portable = true},
         false,
         false,
         "525.00"},
        {"ER alone does not reach the amount", {.ERPatient = true}, false, false, "350.00"},
        {"holiday alone neither", {.Holiday = true}, false, false, "350.00"},
        {"STAT and holiday: the limit", {.Stat = true, .Holiday = true}, false, false, "525.00"},
        {"STAT beyond regular hours: the limit",
         {.Stat = true, .BeyondRegHrsActive = true},
         false,
         false,
         "525.00"},
        {"STAT and an exempt ER mark-up", {.Stat = true, .ERPatient = true}, true, false, "560.00"},
        {"STAT and an exempt portable price",
         {.Stat = true, .Portable = true},
         false,
         true,
         "1050.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MarkUpSettings s = settings;
        s.ExER = c.exemptER;
        s.ExPortable = c.exemptPortable;
        // Reprices only row 1 as an in-patient row.
        repriceRows(grid, cols, s, c.conditions, RequestWindow::InPatient, 1, 1);
        EXPECT_EQ(grid.TextMatrix(1, cols.Amount), c.amount);
        // Repricing changes the Amount only; the Price cell keeps 350.00 in every case.
        EXPECT_EQ(grid.TextMatrix(1, cols.Price), "350.00");
    }
}

} // namespace
