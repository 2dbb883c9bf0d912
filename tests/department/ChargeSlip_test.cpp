/*
 * Tests how charge-slip numbers are drawn from section, department and site counters, on each
 * backend the instantiation macro provides. The main fixture resets every counter to 1 in SetUp.
 * Each test draws through drawChargeSlip inside an immediate transaction, then reads the counter
 * rows back to check both the formatted number and the stored increment. The refusal and
 * transaction tests check that a failed draw or a failed save leaves every counter as it was. A
 * second fixture keeps the demo counters as installed, and the last test of the first fixture
 * drives GetChargeSlipNum, which reads the current department from global state and keeps the
 * numbers it returns.
 */
#include <department/ChargeSlip.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/SiteRecord.h>
#include <support/program/ProgramBackendTest.h>

#include <db/Connection.h>
#include <db/Transaction.h>
#include <platform/runtime/Error.h>

#include <optional>

using namespace department;

namespace {

// Charge-slip numbers drawn from the demo database's counters, on each backend.
class ChargeSlipTest : public shared::tests::ProgramBackendTest {
protected:
    void SetUp() override
    {
        ProgramBackendTest::SetUp();
        // If the base set-up failed fatally, the connection is not touched. Each entry below is an
        // UPDATE target and its SET column, completed by " = 1". The site-setup entry carries
        // "IPDSlip = 1" inside it, so one statement resets both the in-patient and out-patient
        // counters.
        if (HasFatalFailure())
            return;
        // Every counter at 1: the demo's requests have drawn from some of them.
        for (const char* counter :
             {"DEDUVUROZ..tbCTOpd SET CSlip", "DEDUVUROZ..tbXROpd SET CSlip",
              "DEDUVUROZ..tbULOpd SET CSlip", "DEDUVUROZ..tbmriopd SET CSlip",
              "DEDUVUROZ..tbMammoSlip SET RefNum", "DEDUVUROZ..tbOBULOPD SET CSlip",
              "DEDUVUROZ..tbNucSlip SET ChargeSlip",
              "DEDUVUROZ..tbDeduvurozRevenues SET ChargeSlipNum",
              "CLINICAL_AREA..tbchargeslipsetup SET IPDSlip = 1, OPDSlip"})
            conn().execute(QStringLiteral("UPDATE ") + counter + QStringLiteral(" = 1"));
    }
    // drawChargeSlip refuses to run outside a transaction (see the test at 176), so every draw in
    // these tests goes through withImmediateTransaction, which returns the lambda's slip.
    ChargeSlip draw(const ChargeSlipDepartment& d, bool inPatient = false)
    {
        return db::withImmediateTransaction(conn(),
                                            [&] { return drawChargeSlip(conn(), d, inPatient); });
    }
    // Gives the first column of the first row of the result.
    QVariant value(const QString& sql) { return conn().query(sql).value(0); }
    // The error a draw for `d` refuses the save with; nullopt when it draws a number.
    std::optional<platform::Error> refusal(const ChargeSlipDepartment& d, bool inPatient = false)
    {
        // Only platform::Error is caught, so any other exception still fails the test. A draw that
        // succeeds has its slip discarded, and the result is nullopt.
        try {
            draw(d, inPatient);
        } catch (const platform::Error& e) {
            return e;
        }
        return std::nullopt;
    }
};

// The aggregate's members are in the order site, revenue-counter switch, revenue id, form, suffix.
// The defaults give the demo site with the revenue counter switched off.
ChargeSlipDepartment department(const char* revenueId, const char* form, const char* suffix,
                                const char* site = "DEMO", bool revenueCounter = false)
{
    return {site, revenueCounter, revenueId, form, suffix};
}

TEST_P(ChargeSlipTest, EachSectionDrawsFromItsCounterWithItsLetter)
{
    // Each case names the counter as "database..table.column" and gives the number expected when
    // that counter stands at 152.
    const struct {
        const char *revenueId, *form, *suffix, *counter, *number;
        SlipSection section;
    } cases[] = {
        {"CT", "CTSCAN", "S", "DEDUVUROZ..tbCTOpd.CSlip", "C152S", SlipSection::CT},
        {"XR", "XRAY", "X", "DEDUVUROZ..tbXROpd.CSlip", "C152X", SlipSection::Xray},
        {"US", "ULTRA", "U", "DEDUVUROZ..tbULOpd.CSlip", "C152U", SlipSection::Ultrasound},
        {"RI", "MRI", "N", "DEDUVUROZ..tbmriopd.CSlip", "C152N", SlipSection::MRI},
        {"MM", "MAMMO", "M", "DEDUVUROZ..tbMammoSlip.RefNum", "C152M", SlipSection::Mammo},
        {"WH", "OBULTRA", "W", "DEDUVUROZ..tbOBULOPD.CSlip", "C152W", SlipSection::OBUltrasound},
        {"NU", "NUCLEAR", "K", "DEDUVUROZ..tbNucSlip.ChargeSlip", "C152K", SlipSection::Nuclear},
        // A department outside the seven sections numbers from its own row, with its suffix.
        {"P4", "PET", "P", "DEDUVUROZ..tbDeduvurozRevenues.ChargeSlipNum", "C152P",
         SlipSection::None},
    };
    // For each case, the counter is set to 152 and one slip is drawn. The slip should read "C" +
    // 152 + suffix, its counter should be "152", and the stored counter should have moved on to
    // 153.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form);
        // The counter name "DEDUVUROZ..tbCTOpd.CSlip" splits on '.' into DEDUVUROZ, an empty
        // field, tbCTOpd and CSlip. Fields 0 to 2 rebuild the table name with its double dot, and
        // field 3 is the column.
        const QString table = QString::fromLatin1(c.counter).section('.', 0, 2);
        const QString column = QString::fromLatin1(c.counter).section('.', 3);
        // Only the revenue table holds a counter per department, so its update and read-back are
        // limited to the case's RevenueID. Each section table is updated whole.
        const QString where = c.section == SlipSection::None
                                  ? QStringLiteral(" WHERE RevenueID = '%1'").arg(c.revenueId)
                                  : QString();
        conn().execute(QStringLiteral("UPDATE %1 SET %2 = 152").arg(table, column) + where);

        const ChargeSlip slip = draw(department(c.revenueId, c.form, c.suffix));
        EXPECT_EQ(slip.number, c.number);
        EXPECT_EQ(slip.counter, "152");
        EXPECT_EQ(slip.section, c.section);
        EXPECT_EQ(value(QStringLiteral("SELECT %1 FROM %2").arg(column, table) + where).toInt(),
                  153);
    }
    // The department counter of a section form is not touched by its section's draws.
    EXPECT_EQ(value("SELECT ChargeSlipNum FROM DEDUVUROZ..tbDeduvurozRevenues "
                    "WHERE RevenueID = 'XR'")
                  .toInt(),
              1);
}

TEST_P(ChargeSlipTest, RevenueCounterStartsAtOneAndUsesTheDepartmentsSuffix)
{
    // With the revenue counter switched on, a NULL counter starts at 1. With the switch off, the
    // same NULL on a department row refuses the draw (see the P4 case at 139). Two draws here give
    // 1 and 2, and the stored counter becomes 3.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRevenues SET ChargeSlipNum = NULL "
                   "WHERE RevenueID = 'XR'");
    const ChargeSlipDepartment xray = department("XR", "XRAY", "X", "DEMO", true);
    EXPECT_EQ(draw(xray).number, "C1X");
    EXPECT_EQ(draw(xray, true).number, "C2X"); // in-patients share the counter
    EXPECT_EQ(value("SELECT ChargeSlipNum FROM DEDUVUROZ..tbDeduvurozRevenues "
                    "WHERE RevenueID = 'XR'")
                  .toInt(),
              3);
    EXPECT_EQ(value("SELECT CSlip FROM DEDUVUROZ..tbXROpd").toInt(), 1);
    // A draw from the department counter belongs to no section, and the X-ray section counter
    // above stays at its reset value of 1.
    EXPECT_EQ(draw(xray).section, SlipSection::None);
}

TEST_P(ChargeSlipTest, SiteWithCountersPerDepartmentKeepsInAndOutPatientsApart)
{
    conn().execute("UPDATE CLINICAL_AREA..tbchargeslipsetup SET IPDSlip = 77, OPDSlip = 500 "
                   "WHERE Revenueid = 'XR'");
    // The site's counters win over the revenue counter switch.
    const ChargeSlipDepartment xray = department("XR", "XRAY", "X", "TARVO", true);
    // At this site the in-patient draw takes IPDSlip and the out-patient draw takes OPDSlip. Each
    // number is the RevenueID followed by the counter, with no "C" prefix and no suffix. Each
    // counter advances by one: 77 to 78, and 500 to 501.
    const ChargeSlip in = draw(xray, true);
    EXPECT_EQ(in.number, "XR77");
    EXPECT_EQ(in.counter, "77");
    EXPECT_EQ(in.section, SlipSection::Site);
    EXPECT_EQ(draw(xray, false).number, "XR500");
    const db::Recordset row = conn().query("SELECT IPDSlip, OPDSlip FROM "
                                           "CLINICAL_AREA..tbchargeslipsetup "
                                           "WHERE Revenueid = 'XR'");
    EXPECT_EQ(row.integer(0), 78);
    EXPECT_EQ(row.integer(1), 501);
    EXPECT_EQ(value("SELECT CSlip FROM DEDUVUROZ..tbXROpd").toInt(), 1);
}

TEST_P(ChargeSlipTest, AMissingOrEmptyCounterRefusesTheSaveAndWritesNothing)
{
    conn().execute("DELETE FROM DEDUVUROZ..tbmriopd");
    conn().execute("DELETE FROM DEDUVUROZ..tbCTOpd");
    conn().execute("UPDATE DEDUVUROZ..tbXROpd SET CSlip = NULL");
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRevenues SET ChargeSlipNum = NULL "
                   "WHERE RevenueID = 'P4'");
    // Each change below leaves one case of the table without a usable counter. A counter is
    // unusable when its table is empty, its value is NULL, or the department or site row is
    // missing.
    conn().execute("DELETE FROM CLINICAL_AREA..tbchargeslipsetup WHERE Revenueid = 'US'");
    conn().execute("UPDATE CLINICAL_AREA..tbchargeslipsetup SET IPDSlip = NULL "
                   "WHERE Revenueid = 'CT'");
    const struct {
        const char* name;
        ChargeSlipDepartment department;
        bool inPatient;
    } cases[] = {
        {"empty MRI counter table", department("RI", "MRI", "N"), false},
        {"empty CT counter table", department("CT", "CTSCAN", "S"), false},
        {"X-ray counter without a value", department("XR", "XRAY", "X"), false},
        {"department counter without a value", department("P4", "PET", "P"), false},
        {"no department row", department("ZZ", "OTHER", "Z"), false},
        {"no department row, revenue counter on", department("ZZ", "XRAY", "Z", "DEMO", true),
         false},
        {"no site counter row", department("US", "ULTRA", "U", "TARVO"), false},
        {"site counter without a value", department("CT", "CTSCAN", "S", "TARVO"), true},
    };
    // This is the sum of every counter left in the tables; COALESCE keeps a NULL from turning the
    // whole sum NULL. The sum is unchanged after all the refusals, which shows that no case wrote
    // a counter before refusing.
    const QString counters = "SELECT (SELECT COALESCE(SUM(CSlip), 0) FROM DEDUVUROZ..tbXROpd) + "
                             "(SELECT COALESCE(SUM(ChargeSlipNum), 0) FROM "
                             "DEDUVUROZ..tbDeduvurozRevenues) + "
                             "(SELECT COALESCE(SUM(IPDSlip), 0) + COALESCE(SUM(OPDSlip), 0) "
                             "FROM CLINICAL_AREA..tbchargeslipsetup)";
    const qlonglong before = conn().query(counters).integer(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<platform::Error> e = refusal(c.department, c.inPatient);
        // ASSERT ends the whole test at the first case that draws a number, since dereferencing an
        // empty optional below would be undefined.
        ASSERT_TRUE(e.has_value());
        EXPECT_EQ(e->Number(), platform::errnum::NoCounter);
        EXPECT_EQ(e->Description(), noChargeSlipCounterText(c.department.revenueId));
    }
    EXPECT_EQ(conn().query(counters).integer(0), before);
    EXPECT_TRUE(noChargeSlipCounterText("RI").contains("RI"));
}

TEST_P(ChargeSlipTest, ANumberIsDrawnOnlyInsideTheSaveAndAFailedSaveGivesItBack)
{
    const ChargeSlipDepartment xray = department("XR", "XRAY", "X");
    // A draw with no transaction open throws.
    EXPECT_THROW(drawChargeSlip(conn(), xray, false), platform::Error);
    // The draw succeeds and then the save throws inside the same transaction. Its increment is
    // rolled back, so the draw at 188 still gets 1 from the counter that SetUp reset.
    EXPECT_THROW(db::withImmediateTransaction(conn(),
                                              [&] {
                                                  drawChargeSlip(conn(), xray, false);
                                                  throw platform::Error(
                                                      platform::errnum::InvalidProcedureCall,
                                                      "the save failed");
                                              }),
                 platform::Error);
    EXPECT_EQ(draw(xray).number, "C1X");
}

TEST_P(ChargeSlipTest, TheCurrentDepartmentsNumbersAreKeptForPrintingUntilCleared)
{
    // GetChargeSlipNum takes the site code, the revenue-counter switch and the current department
    // from these globals, so the test sets each of them before the first draw.
    siteRecord().SiteCode = "DEMO";
    featureSwitches().FeatureRevenueSlipCounter = false;
    DepartmentContext& d = departmentContext();
    d.CurrentRevenueID = "XR";
    d.CurrentRevenueForm = "XRAY";
    d.CurrentRefNumSuffix = "X";
    auto get = [&](bool inPatient) {
        return db::withImmediateTransaction(conn(),
                                            [&] { return GetChargeSlipNum(conn(), inPatient); });
    };
    EXPECT_EQ(get(false), "C1X");
    EXPECT_EQ(get(false), "C2X");
    ChargeSlipNumbers& kept = chargeSlipNumbers();
    // The kept section number is the last one drawn for that section. LastChargeSlipCounter is the
    // bare counter, without prefix or suffix.
    EXPECT_EQ(kept.XraySlipNum, "C2X");
    EXPECT_EQ(kept.LastChargeSlipCounter, "2");

    d.CurrentRevenueID = "NU";
    d.CurrentRevenueForm = "NUCLEAR";
    d.CurrentRefNumSuffix = "K";
    // At the demo site an in-patient draw still uses the section counter and the "C" prefix. It
    // does not overwrite the X-ray number already kept.
    EXPECT_EQ(get(true), "C1K");
    EXPECT_EQ(kept.NuclearSlipNum, "C1K");
    EXPECT_EQ(kept.XraySlipNum, "C2X");

    // The site's number is kept as the CT section's; the department counter's as none.
    siteRecord().SiteCode = "TARVO";
    // The NU row of the site setup was reset to 1, so the in-patient number is "NU1".
    EXPECT_EQ(get(true), "NU1");
    EXPECT_EQ(kept.CTSlipNum, "NU1");
    siteRecord().SiteCode = "DEMO";
    featureSwitches().FeatureRevenueSlipCounter = true;
    // With the revenue switch on, the NU department row starts from its reset value of 1. Only
    // LastChargeSlipCounter is updated; NuclearSlipNum keeps "C1K" from the section draw at 212.
    EXPECT_EQ(get(false), "C1K");
    EXPECT_EQ(kept.LastChargeSlipCounter, "1");
    EXPECT_EQ(kept.NuclearSlipNum, "C1K");

    // Clearing empties only the seven section numbers and leaves the last counter as it was.
    ClearSectionSlipNums();
    for (const QString* s :
         {&kept.XraySlipNum, &kept.CTSlipNum, &kept.UltrasoundSlipNum, &kept.MRISlipNum,
          &kept.MammoSlipNum, &kept.OBUltrasoundSlipNum, &kept.NuclearSlipNum})
        EXPECT_TRUE(s->isEmpty());
    EXPECT_EQ(kept.LastChargeSlipCounter, "1");
}

// Runs every ChargeSlipTest case once on each backend.
RIS_DB_INSTANTIATE_BACKENDS(ChargeSlipTest);

// The demo database as installed: the first save of each department draws a number none of the
// demo's requests was charged under, so a printed slip lists that save's lines alone.
class ChargeSlipDemoTest : public shared::tests::ProgramBackendTest {};

// There is no SetUp override, so each department draws from its counter as installed. The test
// checks that no demo request already carries that number as its RefNum.
TEST_P(ChargeSlipDemoTest, TheFirstDrawOfEachDepartmentIsNoDemoSlip)
{
    const ChargeSlipDepartment departments[] = {
        department("CT", "CTSCAN", "S"),  department("XR", "XRAY", "X"),
        department("US", "ULTRA", "U"),   department("RI", "MRI", "N"),
        department("MM", "MAMMO", "M"),   department("WH", "OBULTRA", "W"),
        department("NU", "NUCLEAR", "K"), department("P4", "PET", "P"),
    };
    for (const ChargeSlipDepartment& d : departments) {
        SCOPED_TRACE(d.revenueId.toStdString());
        const ChargeSlip slip =
            db::withImmediateTransaction(conn(), [&] { return drawChargeSlip(conn(), d, false); });
        EXPECT_EQ(conn()
                      .query("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozRequests "
                             "WHERE RefNum = ?",
                             {slip.number})
                      .integer(0),
                  0)
            << slip.number.toStdString();
    }
}

RIS_DB_INSTANTIATE_BACKENDS(ChargeSlipDemoTest);

} // namespace
