/*
 * Tests how workstation access and the feature settings are loaded from the DEDUVUROZ tables into
 * the shared workstationAccess(), featureSwitches() and commands() state. Each test edits the
 * tables, calls LoadWorkstationAccess or LoadFeatureSettings, and then reads the resulting
 * switches and command visibility. A load therefore has to come after the table changes it is
 * meant to see.
 */
#include <department/CommandMap.h>
#include <department/FeatureSwitches.h>
#include <support/program/ProgramFixture.h>

using namespace department;

namespace {

class FeatureTest : public shared::tests::ProgramFixture {
protected:
    // Updates the value of an existing row by SettingID. An id with no row changes nothing, so
    // this relies on rows already in the fixture's table.
    void setting(int id, const QVariant& value)
    {
        conn().execute("UPDATE DEDUVUROZ..tbrissettings SET SettingValue = ? WHERE SettingID = ?",
                       {value, id});
    }
    // An empty optional means that no load set the visibility of that command key.
    std::optional<bool> visible(const char* key) { return commands().value(key).Visible; }
};

// An unknown user gets every right, and frontdesk, from the fixture's data, gets charging only.
// For reader, only the exact "1" grants a right, while "0" and NULL deny it.
TEST_F(FeatureTest, WorkstationAccessByWindowsUserName)
{
    conn().execute("INSERT INTO DEDUVUROZ..tbRadioAccess (WindowsUserName, ResultEntry, "
                   "Charging, PrevResults) VALUES ('reader', '1', '0', NULL)");
    const struct {
        const char* user;
        bool resultEntry, charging, prevResults;
    } cases[] = {
        {"nobody", true, true, true},
        {"frontdesk", false, true, false},
        {"reader", true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        // The user name must be set before LoadWorkstationAccess, which looks it up.
        workstationAccess().WindowsUserName = c.user;
        LoadWorkstationAccess();
        EXPECT_EQ(workstationAccess().AccessResultEntry, c.resultEntry);
        EXPECT_EQ(workstationAccess().AccessCharging, c.charging);
        EXPECT_EQ(workstationAccess().AccessPrevResults, c.prevResults);
    }
}

// With no rows, ids up to 38 read as empty text and ids above 38 as "0". The text switches
// therefore read "0", the boolean and number switches read false and 0, and the tools and PF
// commands are hidden.
TEST_F(FeatureTest, AnEmptyTableReadsIdsAbove38AsZero)
{
    conn().execute("DELETE FROM DEDUVUROZ..tbrissettings");
    LoadFeatureSettings();
    const FeatureSwitches& f = featureSwitches();
    EXPECT_FALSE(f.FeatureOngoingResult);
    EXPECT_EQ(f.FeatureResultPrintMode, 0);
    EXPECT_EQ(GetFeatureSetting(20), "");
    EXPECT_EQ(GetFeatureSetting(39), "0");
    EXPECT_EQ(f.FeatureCashBasisCheck, "0");
    EXPECT_EQ(f.FeatureNurseRequestPrice, "0");
    EXPECT_EQ(f.FeatureIgnoreRequestPrice, "0");
    EXPECT_EQ(f.QueueNumberValue, "0");
    for (const char* key : {"frmMain.DoctorPF", "frmMain.DoctorPFReport", "frmMain.cmdPF",
                            "frmMain.mnuTools", "frmMain.inv"})
        EXPECT_EQ(visible(key), false) << key;
}

// Only the switch whose value cannot be read keeps its previous state. FeatureEmail, id 2, gets
// "Y" and stays true from before the load, while the other values are read as given. Id 43's empty
// value reads as "0".
TEST_F(FeatureTest, AValueThatCannotBeReadLeavesOnlyItsOwnSwitch)
{
    featureSwitches().FeatureEmail = true;
    setting(2, "Y");
    setting(20, "");
    setting(22, "True");
    setting(26, "0");
    setting(38, "4");
    setting(43, "");
    setting(18, "x-ray@example.org");
    LoadFeatureSettings();
    const FeatureSwitches& f = featureSwitches();
    EXPECT_TRUE(f.FeatureEmail);
    EXPECT_FALSE(f.FeatureRequireExamDate);
    EXPECT_TRUE(f.FeatureOngoingResult);
    EXPECT_FALSE(f.FeatureFilmsPanel);
    EXPECT_EQ(f.FeatureResultPrintMode, 4);
    EXPECT_FALSE(f.FeatureSpellCheck);
    EXPECT_EQ(GetFeatureSetting(43), "0");
    EXPECT_EQ(f.ResultEmailFrom, "x-ray@example.org");
}

// With the table empty, GetFeatureSetting reads the FeatureSettings entries directly and returns
// the value of the first entry with the id, so "1" wins over "0".
TEST_F(FeatureTest, TheFirstRowOfASettingIdWins)
{
    conn().execute("DELETE FROM DEDUVUROZ..tbrissettings");
    featureSwitches().FeatureSettings = {{2, "a", "1"}, {2, "b", "0"}};
    EXPECT_EQ(GetFeatureSetting(2), "1");
}

// Id 40 drives cmbModifyRP, id 41 cmbCathAdd, and id 42 the inventory command, its report-browser
// button and FeatureInventory. The Tools menu shows when any of them is enabled. An unreadable "Y"
// for id 40 leaves cmbModifyRP unset yet still shows the menu.
TEST_F(FeatureTest, ToolsMenuAndItsItems)
{
    const struct {
        const char* v40;
        const char* v41;
        const char* v42;
        bool tools;
        std::optional<bool> referring, consignment, inventory;
    } cases[] = {
        {"0", "1", "0", true, false, true, false},
        {"0", "0", "0", false, false, false, false},
        {"1", "0", "1", true, true, false, true},
        {"Y", "0", "0", true, std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.v40) + c.v41 + c.v42);
        // Clearing the commands keeps one case's visibility from carrying over into the next.
        commands().clear();
        setting(40, c.v40);
        setting(41, c.v41);
        setting(42, c.v42);
        LoadFeatureSettings();
        EXPECT_EQ(visible("frmMain.mnuTools"), c.tools);
        EXPECT_EQ(visible("frmMain.cmbModifyRP"), c.referring);
        EXPECT_EQ(visible("frmMain.cmbCathAdd"), c.consignment);
        EXPECT_EQ(visible("frmMain.inv"), c.inventory);
        EXPECT_EQ(visible("frmReportBrowser.btnMenu1(4)"), c.inventory);
        EXPECT_EQ(featureSwitches().FeatureInventory, c.inventory.value_or(false));
    }
}

TEST_F(FeatureTest, AnUnreadableNameStopsTheLoad)
{
    conn().execute("DELETE FROM DEDUVUROZ..tbrissettings");
    conn().execute("INSERT INTO DEDUVUROZ..tbrissettings (SettingID, SettingName, SettingValue) "
                   "VALUES (2, 'FeatureEmail', NULL)");
    // With this row as the only one in the table, the load throws platform::Error to the caller
    // instead of loading the switches.
    EXPECT_THROW(LoadFeatureSettings(), platform::Error);
}

} // namespace
