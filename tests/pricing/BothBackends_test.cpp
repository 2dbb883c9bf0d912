/*
 * Runs one pricing scenario on every backend that RIS_DB_INSTANTIATE_BACKENDS instantiates for
 * this fixture. SQL gives the X-ray set-up company '5' with company rates on, gives visit
 * OP000201B HMO class P and business class AA, and sets XR001's listing HMO rate A. LoadRadioSetup
 * then reads the changed set-up before AddExamCharge prices the exam. The same connection then
 * serves the business class, the mark-up settings and a ward request's Stat flag, which
 * evaluateOpening combines.
 */
#include <pricing/ExamPricing.h>

#include <components/MasterFilePicker.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <support/program/ProgramBackendTest.h>

using namespace pricing;

namespace {

// The pricing's statements, stand-ins and functions on each backend.
class PricingBackends : public shared::tests::ProgramBackendTest {};

TEST_P(PricingBackends, AnExamIsPricedAndTheMarkUpSettingsReadOnEachBackend)
{
    auto& dept = department::departmentContext();
    dept.CurrentRevenueID = "XR";
    dept.CurrentRevenueForm = "XRAY";
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET company = '5', CompanyRates = '1' "
                   "WHERE Department = 'XR'");
    conn().execute("UPDATE PATIENT_DATA..tbOutPatient SET HMOClass = 'P', BusinessClass = 'AA' "
                   "WHERE IDNum = 'OP000201B'");
    conn().execute("UPDATE DEDUVUROZ..tbBillExamListing SET HMORateA = '401.5' "
                   "WHERE ItemID = 'XR001' AND RevenueID = 'XR'");
    department::LoadRadioSetup(conn(), "XR");
    components::MasterFilePicker picker;
    picker.Initialize_Classes();
    picker.setConnection(conn());
    QString code = "XR001";
    // The visit ID here has a trailing blank, and the one given to GetBusinessClass below has a
    // leading blank; both still find the visit.
    const ExamCharge c = AddExamCharge(conn(), picker, code, {"XR", "OP000201B ", "", false}, {});
    ASSERT_EQ(c.Outcome, ExamChargeOutcome::Priced);
    // HMO class P under company '5' takes the listing's HMO rate A, stored as the text '401.5' and
    // returned with two decimals.
    EXPECT_EQ(c.Price, "401.50");
    EXPECT_EQ(GetBusinessClass(conn(), " OP000201B"), "AA");
    // An ID with no visit gives an empty class rather than an error.
    EXPECT_EQ(GetBusinessClass(conn(), "nobody"), "");

    const std::optional<MarkUpSettings> s = GetMarkUps(conn(), "XR");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Markup, 0.25);
    EXPECT_EQ(s->HighestMarkUpLimit, 0.5);
    EXPECT_EQ(s->BeyondRegHrsFrom, "07:00:00");
    EXPECT_EQ(s->BeyondRegHrsTo, "17:00:00");
    conn().execute("INSERT INTO STATION..tbNurseCommunicationFile "
                   "(IDNum, ItemID, RequestNum, Stat, StationID) VALUES ('A1', 'XR001', 'RQ5', "
                   "'Y', NULL)");
    const std::optional<WardRequestStat> w = readWardRequestStat(conn(), "RQ5");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->Stat, "Y");
    // A Null station matches no station name.
    const OpeningMarkUps o = evaluateOpening(*s, {conn().serverNow(), false, w, "TOQ", "XRAY"},
                                             RequestWindow::InPatient);
    EXPECT_EQ(o.Stat, true);
}

RIS_DB_INSTANTIATE_BACKENDS(PricingBackends);

} // namespace
