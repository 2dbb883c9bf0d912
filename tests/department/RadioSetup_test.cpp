/*
 * Tests loading and saving the department set-up record into the global radioSetup() switches, and
 * the caching of reads within one piece of work. LoadDepartmentSetup reads one department's record
 * and applies no defaults. LoadRadioSetup falls back to defaults when the record is missing and
 * starts the appointment timer. loadRadioOptions separately supplies EnableRadioPF. An unreadable
 * column throws platform::Error and leaves the switches as they were. SetupReadOnce scopes a
 * cache, so repeated readDepartmentSetup calls see one read until the outermost scope ends or a
 * save replaces it.
 */
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/RadioSetupSave.h>
#include <department/SetupRecordReads.h>
#include <support/program/ProgramFixture.h>

using namespace department;

namespace {

class RadioSetupTest : public shared::tests::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        departmentContext().CurrentRevenueID = "XR";
    }
    void set(const QString& department, const QString& assignments)
    {
        // The assignments go into the SQL text as is, while only the department is bound, so
        // callers quote their own values.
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
        EXPECT_EQ(LoadDepartmentSetup(conn(), "XR"), SetupRecord::Loaded);
        EXPECT_EQ(radioSetup().SetupSupplyNoPrice, c.on);
        // LoadRadioSetup must agree with LoadDepartmentSetup on the same record.
        LoadRadioSetup(conn(), "XR");
        EXPECT_EQ(radioSetup().SetupSupplyNoPrice, c.on);
    }
}

TEST_F(RadioSetupTest, FlagsReadAsWrittenEmptyAsOff)
{
    set("XR", "LoginID = 'True', ColorScheme = '1', Pacs = '', WalkIn = NULL, "
              "company = '5', CompanyMarkUp = 2.5, ResultEdit = 4, AllowZeroOnHand = '1', "
              "SchedPerExam = 1");
    EXPECT_EQ(LoadDepartmentSetup(conn(), "XR"), SetupRecord::Loaded);
    const RadioSetup& s = radioSetup();
    EXPECT_TRUE(s.SetupLoginID);
    EXPECT_TRUE(s.SetupColorScheme);
    // An empty text and a NULL both read as off.
    EXPECT_FALSE(s.SetupPacs);
    EXPECT_FALSE(s.SetupWalkIn);
    EXPECT_EQ(s.SetupCompany, "5");
    // The markup 2.5 is kept as the text "2.5".
    EXPECT_EQ(s.SetupCompanyMarkUp, "2.5");
    EXPECT_EQ(s.SetupResultEdit, 4);
    EXPECT_TRUE(s.SetupAllowZeroOnHand);
    EXPECT_TRUE(s.SetupSchedPerExam);
    // LoadDepartmentSetup doesn't turn the appointment timer on.
    EXPECT_FALSE(s.AppointmentTimerOn);
}

TEST_F(RadioSetupTest, AnUnreadableColumnChangesNoSwitch)
{
    LoadRadioSetup(conn(), "XR");
    ASSERT_TRUE(radioSetup().SetupFilm);
    set("US", "Film = '0', Bonzi = '1', LoginID = 'Y'");
    // US has Film off and Bonzi on, but its LoginID 'Y' can't be read as a flag. The load throws
    // naming the column, and no switch from the US record is applied.
    try {
        LoadRadioSetup(conn(), "US");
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
    // Both loads below start the timer, which gives the count of 2.
    radioSetup().startAppointmentTimer = [&] { ++timerStarts; };
    EXPECT_EQ(LoadRadioSetup(conn(), "XR"), SetupRecord::Loaded);
    ASSERT_TRUE(radioSetup().SetupLoginID);
    // Set by hand to show that the defaults for US leave EnableRadioPF alone.
    radioSetup().SetupEnableRadioPF = true;
    conn().execute("DELETE FROM DEDUVUROZ..tbRadioSetup WHERE Department = 'US'");

    EXPECT_EQ(LoadRadioSetup(conn(), "US"), SetupRecord::Missing);
    const RadioSetup& s = radioSetup();
    EXPECT_FALSE(s.SetupLoginID);
    EXPECT_FALSE(s.SetupFilm);
    // The defaults are company "3" and markup "0".
    EXPECT_EQ(s.SetupCompany, "3");
    EXPECT_EQ(s.SetupCompanyMarkUp, "0");
    EXPECT_TRUE(s.SetupEnableRadioPF);
    EXPECT_TRUE(s.AppointmentTimerOn);
    EXPECT_EQ(timerStarts, 2);
    EXPECT_TRUE(host.boxes().isEmpty()) << "the window that changed department tells the user";
    // The message names the revenue code in braces after a CRLF line break.
    EXPECT_EQ(noSetupRecordText("US"), "Please contact IT department.\r\nSettings for Revenue "
                                       "Code {US} has not yet been set.");
}

TEST_F(RadioSetupTest, LogInLoadWithoutARecordChangesNoSwitchUntilTheDefaultsAreAsked)
{
    LoadRadioSetup(conn(), "XR");
    ASSERT_TRUE(radioSetup().SetupFilm);
    conn().execute("DELETE FROM DEDUVUROZ..tbRadioSetup WHERE Department = 'XR'");
    conn().execute("UPDATE DEDUVUROZ..tbRadioOptions SET EnableRadioPF = '1' "
                   "WHERE RevenueID = 'XR'");
    // Unlike LoadRadioSetup, a missing record here keeps XR's earlier switches. Defaults come only
    // from useSetupDefaults, and EnableRadioPF only from loadRadioOptions.
    EXPECT_EQ(LoadDepartmentSetup(conn(), "XR"), SetupRecord::Missing);
    EXPECT_TRUE(radioSetup().SetupFilm);
    EXPECT_FALSE(radioSetup().SetupEnableRadioPF);
    useSetupDefaults();
    EXPECT_FALSE(radioSetup().SetupFilm);
    EXPECT_EQ(radioSetup().SetupCompany, "3");
    loadRadioOptions(conn(), "XR");
    EXPECT_TRUE(radioSetup().SetupEnableRadioPF);
    EXPECT_TRUE(host.boxes().isEmpty());
}

TEST_F(RadioSetupTest, EnableRadioPFStaysThatOfTheLogInDepartment)
{
    conn().execute("UPDATE DEDUVUROZ..tbRadioOptions SET EnableRadioPF = "
                   "CASE WHEN RevenueID = 'XR' THEN '1' ELSE '0' END");
    // EnableRadioPF is read for XR at log-in. The later loads of US and CT, whose options hold
    // '0', don't reset it.
    LoadDepartmentSetup(conn(), "XR");
    loadRadioOptions(conn(), "XR");
    LoadRadioSetup(conn(), "US");
    LoadRadioSetup(conn(), "CT");
    EXPECT_TRUE(radioSetup().SetupEnableRadioPF);
}

// One piece of work reads the record once; the next reads what another workstation changed
// meanwhile, and a save of the set-up is seen at once.
TEST_F(RadioSetupTest, APieceOfWorkReadsTheRecordOnceAndTheNextReadsItAnew)
{
    set("XR", "ResultEdit = 4");
    {
        // Inside this scope the first read is cached, so the change to 5 on the next line stays
        // unseen.
        const SetupReadOnce once;
        EXPECT_EQ(readDepartmentSetup(conn(), "XR").SetupResultEdit, 4);
        set("XR", "ResultEdit = 5");
        // Lower case with a trailing space still gets the cached XR value 4 rather than the stored
        // 5.
        EXPECT_EQ(readDepartmentSetup(conn(), "xr ").SetupResultEdit, 4);
        EXPECT_TRUE(revenueSettingsFound(conn(), "XR"));
        {
            // A nested scope doesn't start a fresh read.
            const SetupReadOnce nested;
            EXPECT_EQ(readDepartmentSetup(conn(), "XR").SetupResultEdit, 4);
        }
        EXPECT_EQ(readDepartmentSetup(conn(), "XR").SetupResultEdit, 4);
        SetupSwitches saved = readDepartmentSetup(conn(), "XR");
        saved.SetupResultEdit = 6;
        // The save replaces the cached record, so 6 is seen without leaving the scope.
        saveRadioSetup(conn(), "XR", "ADMIN", saved, SetupRecordTexts{});
        EXPECT_EQ(readDepartmentSetup(conn(), "XR").SetupResultEdit, 6);
    }
    set("XR", "ResultEdit = 7");
    // Outside any scope each read goes to the table.
    EXPECT_EQ(readDepartmentSetup(conn(), "XR").SetupResultEdit, 7);
    const SetupReadOnce next;
    // A new scope starts with an empty cache and reads 7.
    EXPECT_EQ(readDepartmentSetup(conn(), "XR").SetupResultEdit, 7);
}

} // namespace
