#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <support/program/ProgramFixture.h>

using namespace department;
using platform::ui::MsgIcon;

namespace {

const char* const kNoRecordXR =
    "Please contact IT department.\r\nSettings for Revenue Code {XR} has not yet been set.";

class RadioSetupTest : public shared::testing::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        departmentContext().CurrentRevenueID = "XR";
    }
    void set(const QString& department, const QString& assignments)
    {
        conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET " + assignments +
                           " WHERE Department = ?",
                       {department});
    }
};

TEST_F(RadioSetupTest, ZeroSupplyDecidesTheSupplyPriceSwitch)
{
    const struct {
        const char* supplyNoPrice;
        const char* zeroSupply;
        bool on;
    } cases[] = {{"1", "0", false}, {"0", "1", true}, {"True", "False", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.supplyNoPrice) + "/" + c.zeroSupply);
        set("XR",
            QString("SupplyNoPrice = '%1', ZeroSupply = '%2'").arg(c.supplyNoPrice, c.zeroSupply));
        EXPECT_EQ(LoadDepartmentSetup(), SetupLoad::Loaded);
        EXPECT_EQ(radioSetup().SetupSupplyNoPrice, c.on);
        LoadRadioSetup("XR");
        EXPECT_EQ(radioSetup().SetupSupplyNoPrice, c.on);
    }
}

TEST_F(RadioSetupTest, FlagsReadAsWrittenEmptyAsOff)
{
    set("XR", "LoginID = 'True', ColorScheme = '1', Pacs = '', WalkIn = NULL, "
              "company = '5', CompanyMarkUp = 2.5, ResultEdit = 4, AllowZeroOnHand = '1', "
              "SchedPerExam = 1");
    EXPECT_EQ(LoadDepartmentSetup(), SetupLoad::Loaded);
    const RadioSetup& s = radioSetup();
    EXPECT_TRUE(s.SetupLoginID);
    EXPECT_TRUE(s.SetupColorScheme);
    EXPECT_FALSE(s.SetupPacs);
    EXPECT_FALSE(s.SetupWalkIn);
    EXPECT_EQ(s.SetupCompany, "5");
    EXPECT_EQ(s.SetupCompanyMarkUp, "2.5");
    EXPECT_EQ(s.SetupResultEdit, 4);
    EXPECT_TRUE(s.SetupAllowZeroOnHand);
    EXPECT_TRUE(s.SetupSchedPerExam);
    EXPECT_FALSE(s.AppointmentTimerOn);
}

TEST_F(RadioSetupTest, AnUnreadableColumnChangesNoSwitch)
{
    LoadRadioSetup("XR");
    ASSERT_TRUE(radioSetup().SetupFilm);
    set("US", "Film = '0', Bonzi = '1', LoginID = 'Y'");
    try {
        LoadRadioSetup("US");
        FAIL() << "a flag stored as Y must not load";
    } catch (const platform::Error& e) {
        EXPECT_TRUE(e.Description().contains("LoginID")) << e.Description().toStdString();
    }
    EXPECT_TRUE(radioSetup().SetupFilm);
    EXPECT_FALSE(radioSetup().SetupBonzi);
}

TEST_F(RadioSetupTest, ADepartmentWithoutARecordGetsTheDefaultsNotThePrevious)
{
    set("XR", "LoginID = '1', company = '1'");
    int timerStarts = 0;
    radioSetup().startAppointmentTimer = [&] { ++timerStarts; };
    LoadRadioSetup("XR");
    ASSERT_TRUE(radioSetup().SetupLoginID);
    radioSetup().SetupEnableRadioPF = true;
    conn().execute("DELETE FROM DEDUVUROZ..tbRadioSetup WHERE Department = 'US'");

    host.expectMsgBox("Please contact IT department.\r\nSettings for Revenue Code {US} has not "
                      "yet been set.")
        .icon(MsgIcon::Information);
    LoadRadioSetup("US");
    const RadioSetup& s = radioSetup();
    EXPECT_FALSE(s.SetupLoginID);
    EXPECT_FALSE(s.SetupFilm);
    EXPECT_EQ(s.SetupCompany, "3");
    EXPECT_EQ(s.SetupCompanyMarkUp, "0");
    EXPECT_TRUE(s.SetupEnableRadioPF);
    EXPECT_TRUE(s.AppointmentTimerOn);
    EXPECT_EQ(timerStarts, 2);
}

TEST_F(RadioSetupTest, LogInWithoutARecordOpensTheSetUpWindowForASettingsUser)
{
    conn().execute("DELETE FROM DEDUVUROZ..tbRadioSetup WHERE Department = 'XR'");
    conn().execute("UPDATE DEDUVUROZ..tbRadioOptions SET EnableRadioPF = '1' "
                   "WHERE RevenueID = 'XR'");
    int opened = 0;
    radioSetup().openSetupWindow = [&] { ++opened; };
    host.expectMsgBox(kNoRecordXR).icon(MsgIcon::Information);
    EXPECT_EQ(LoadDepartmentSetup(), SetupLoad::SetUpByUser);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(radioSetup().SetupEnableRadioPF);
}

TEST_F(RadioSetupTest, LogInWithoutARecordIsRefusedToAUserWithoutSettingsRights)
{
    conn().execute("DELETE FROM DEDUVUROZ..tbRadioSetup WHERE Department = 'XR'");
    logInAs("CLK001");
    int opened = 0;
    radioSetup().openSetupWindow = [&] { ++opened; };
    host.expectMsgBox(kNoRecordXR).icon(MsgIcon::Information);
    host.expectMsgBox("System Settings Access Denied.")
        .icon(MsgIcon::Critical)
        .title("Raraderizi Vozevuv Uderav");
    EXPECT_EQ(LoadDepartmentSetup(), SetupLoad::AccessDenied);
    EXPECT_EQ(opened, 0);
}

TEST_F(RadioSetupTest, EnableRadioPFStaysThatOfTheLogInDepartment)
{
    conn().execute("UPDATE DEDUVUROZ..tbRadioOptions SET EnableRadioPF = "
                   "CASE WHEN RevenueID = 'XR' THEN '1' ELSE '0' END");
    LoadDepartmentSetup();
    LoadRadioSetup("US");
    LoadRadioSetup("CT");
    EXPECT_TRUE(radioSetup().SetupEnableRadioPF);
}

} // namespace
