/*
 * Checks how a user's rights text, a list of ids each preceded by '|', together with the
 * workstation's access flags, the feature switches and the site code, decides the program's
 * command map and the userRights() flags. The fixture writes the rights text straight into an
 * employee's row, sets the workstation's charging and result-entry flags, and reads a command's
 * Enabled, Visible and Caption as optionals. The tests call logInAs before LoadUserRights and call
 * ResetUserRights between users; every check reads the command map or flags that the last of these
 * calls left.
 */
#include <department/CommandMap.h>
#include <department/FeatureSwitches.h>
#include <department/SiteRecord.h>
#include <security/UserRights.h>
#include <support/program/ProgramFixture.h>

using namespace security;
using department::commands;

namespace {

class UserRightsTest : public shared::tests::ProgramFixture {
protected:
    // An UPDATE only: an employee without a rights row still has none after this.
    void rights(const QString& employee, const QString& text)
    {
        conn().execute("UPDATE DEDUVUROZ..tbRadioUserRights SET EmployeeRights = ? "
                       "WHERE EmployeeID = ?",
                       {text, employee});
    }
    // Sets the process-wide workstation flags that LoadUserRights consults; they keep their values
    // across cases until they are set again.
    void access(bool charging, bool resultEntry)
    {
        department::workstationAccess().AccessCharging = charging;
        department::workstationAccess().AccessResultEntry = resultEntry;
    }
    // value() gives a default entry for a missing key, so an empty optional means the command was
    // never set, not that it is off; comparing with false therefore needs an explicit false.
    std::optional<bool> enabled(const QString& key) { return commands().value(key).Enabled; }
    std::optional<bool> visible(const QString& key) { return commands().value(key).Visible; }
    std::optional<QString> caption(const QString& key) { return commands().value(key).Caption; }
};

// Every command a right enables is off after the reset, those of the rights with a condition
// of their own too: nothing one user's rights gave stays for the next.
TEST_F(UserRightsTest, ResetSwitchesTheRightsCommandsOff)
{
    // The reset runs with no user loaded, and the commands must then hold false rather than be
    // missing.
    ResetUserRights();
    for (const char* key :
         {"frmMain.btnAssessment", "frmMain.cmdMain(0)", "frmMain.mnuTat", "frmMain.cmbCathAdd",
          "frmReportBrowser.btnMenu1(4)", "frmReportBrowser.cmdRadReport(6)",
          "frmSpellCheckWord.cmdOptions", "frmMain.DoctorPFReport",
          "frmReportBrowser.mnuCensusDaily", "frmMain.btnRequestEntry", "frmMain.mnuResultEntry"})
        EXPECT_EQ(enabled(key), false) << key;
    // cmdMain(1) gets an empty caption, and cmbDp and cmdRadReport(11) are hidden rather than
    // disabled; cmdUserRights is not in the map at all, so the reset never adds it.
    EXPECT_EQ(caption("frmMain.cmdMain(1)"), "");
    EXPECT_EQ(visible("frmMain.cmbDp"), false);
    EXPECT_EQ(visible("frmReportBrowser.cmdRadReport(11)"), false);
    EXPECT_FALSE(commands().contains("frmMain.cmdUserRights"));
}

TEST_F(UserRightsTest, EveryCommandARightGaveIsOffForTheNextUser)
{
    access(true, true);
    // A long list with both workstation flags on, so that as many commands as possible are
    // switched on and none is held back by the workstation.
    rights("CLK001",
           "|1|2|3|4|7|9|10|11|12|13|14|15|16|17|18|19|20|21|22|23|24|25|26|27|28|29|30|31|"
           "32|33|34|35|37|40|42|43|45|46|47|48|49|50");
    logInAs("CLK001");
    LoadUserRights();
    QStringList granted;
    // Collects whatever the load actually enabled instead of using a fixed list, so a command
    // newly tied to a right is covered without changing the test.
    for (auto it = commands().cbegin(); it != commands().cend(); ++it)
        if (it.value().Enabled == true)
            granted << it.key();
    // ASSERT, so the check after the reset cannot pass on a list that is empty or too short.
    ASSERT_TRUE(granted.contains("frmMain.DoctorPFReport"));
    ASSERT_TRUE(granted.contains("frmReportBrowser.mnuCensusDaily"));

    ResetUserRights();
    for (const QString& key : granted)
        EXPECT_EQ(enabled(key), false) << key.toStdString();
}

TEST_F(UserRightsTest, RightsAndWorkstationAccess)
{
    // Rights 1, 2, 3 and 28 give nothing on a workstation without charging, and right 4 gives
    // nothing without result entry. The "ids as written" case mixes a zero-padded id, one with
    // spaces around it and one with a space inside, and btnAssessment stays off there.
    const struct {
        const char* name;
        const char* rights;
        bool charging, resultEntry;
        QStringList on;  // enabled
        QStringList off; // still disabled
    } cases[] = {
        {"charging rights on a charging workstation",
         "|1|2|3|28",
         true,
         false,
         {"frmMain.cmdMain(1)", "frmMain.btnAssessment", "frmMain.mnuAssessment",
          "frmMain.cmdCharge", "frmMain.mnuOutPatient", "frmMain.btnInRequest",
          "frmMain.cmdReceivableEntry"},
         {"frmMain.cmdMain(0)"}},
        {"charging rights elsewhere",
         "|1|2|3|28",
         false,
         true,
         {},
         {"frmMain.cmdMain(1)", "frmMain.btnAssessment", "frmMain.cmdCharge",
          "frmMain.cmdReceivableEntry"}},
        {"result entry",
         "|4|5|8",
         false,
         true,
         {"frmMain.cmdMain(0)", "frmMain.mnuResultEntry"},
         {"frmMain.cmdMain(1)"}},
        {"result entry without access", "|4", true, false, {}, {"frmMain.cmdMain(0)"}},
        {"ids as written",
         "|01| 15 |5 2|52|34",
         true,
         true,
         {"frmMain.btnCancellation", "frmMain.mnuRequestCancellation", "frmMain.btnDefault"},
         {"frmMain.btnAssessment"}},
        {"reports and dictionary",
         "|9|10|50",
         true,
         true,
         {"frmReportBrowser.btnMenu1(1)", "frmReportBrowser.mnuCensusDaily",
          "frmReportBrowser.cmdRadReport(11)", "frmSpellCheckWord.cmdAdd"},
         {"frmReportBrowser.btnMenu1(3)"}},
    };
    // The map is cleared before each case so that only this case's load decides; the last case's
    // state is what the caption checks after the loop start from.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        commands().clear();
        access(c.charging, c.resultEntry);
        rights("CLK001", c.rights);
        logInAs("CLK001");
        LoadUserRights();
        for (const QString& key : c.on)
            EXPECT_EQ(enabled(key), true) << key.toStdString();
        for (const QString& key : c.off)
            EXPECT_EQ(enabled(key), false) << key.toStdString();
    }
    // The last case's rights (9, 10, 50) are still loaded, so cmdMain(0) has no caption; after
    // that, rights 4 and 1 give both main buttons their captions, without another logInAs.
    EXPECT_EQ(caption("frmMain.cmdMain(0)"), "");
    rights("CLK001", "|4|1");
    LoadUserRights();
    EXPECT_EQ(caption("frmMain.cmdMain(0)"), "Results");
    EXPECT_EQ(caption("frmMain.cmdMain(1)"), "Request");
}

TEST_F(UserRightsTest, FlagsFollowTheRightsAndRightOneNeedsNoCharging)
{
    // Both workstation flags are off, so every flag checked here comes from the rights alone.
    access(false, false);
    rights("CLK001", "|1|6|36|38|39|41|44|46|50");
    logInAs("CLK001");
    LoadUserRights();
    const UserRights& r = userRights();
    EXPECT_TRUE(r.RightProfFeeReports && r.RightVerifyResult && r.RightPreviousResults &&
                r.RightPrintWorklist && r.RightPrintResult && r.RightSendEmail &&
                r.RightPrintRequestForm && r.RightInventory && r.RightDictionary);
    // UserSections is loaded as stored for CLK001, ids 1 to 8.
    EXPECT_EQ(r.UserSections, "|1|2|3|4|5|6|7|8");
}

TEST_F(UserRightsTest, ManualPostingAndTheDoctorTitleOfOneSite)
{
    rights("CLK001", "|43|51");
    logInAs("CLK001");
    // Right 43 enables btnRequestEntry either way; FeatureManualPosting decides only whether it
    // and its label are visible.
    for (bool manual : {false, true}) {
        SCOPED_TRACE(manual);
        department::featureSwitches().FeatureManualPosting = manual;
        LoadUserRights();
        EXPECT_EQ(enabled("frmMain.btnRequestEntry"), true);
        EXPECT_EQ(visible("frmMain.btnRequestEntry"), manual);
        EXPECT_EQ(visible("frmMain.Label1(11)"), manual);
    }
    // The label's caption is set as well; cmbDp stays hidden until the site code becomes "QIRO",
    // and LoadUserRights must run again before it shows.
    EXPECT_EQ(caption("frmMain.Label1(11)"), "Manual Posting");
    EXPECT_EQ(visible("frmMain.cmbDp"), false);
    department::siteRecord().SiteCode = "QIRO";
    LoadUserRights();
    EXPECT_EQ(visible("frmMain.cmbDp"), true);
}

TEST_F(UserRightsTest, TheNextUserAndARemovedRightKeepNothingOfBefore)
{
    access(true, true);
    // ADMIN's load enables btnFilms and sets RightInventory, giving a state the next user must not
    // inherit.
    logInAs("ADMIN");
    LoadUserRights();
    ASSERT_EQ(enabled("frmMain.btnFilms"), true);
    ASSERT_TRUE(userRights().RightInventory);

    ResetUserRights();
    // With no row found, the load must turn off what ADMIN had and leave the sections empty.
    logInAs("NUR001"); // no rights row
    LoadUserRights();
    EXPECT_EQ(enabled("frmMain.btnFilms"), false);
    EXPECT_FALSE(userRights().RightInventory);
    EXPECT_EQ(userRights().UserSections, "");

    rights("CLK001", "|11|46");
    logInAs("CLK001");
    LoadUserRights();
    // Dropping 46 and reloading turns frmMain.inv and RightInventory off while btnFilms, still
    // granted by 11, stays on: a reload replaces the earlier result rather than adding to it.
    rights("CLK001", "|11");
    LoadUserRights();
    EXPECT_EQ(enabled("frmMain.btnFilms"), true);
    EXPECT_EQ(enabled("frmMain.inv"), false);
    EXPECT_FALSE(userRights().RightInventory);
}

} // namespace
