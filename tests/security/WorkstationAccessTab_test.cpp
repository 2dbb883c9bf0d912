/*
 * Drives the settings window's workstation access page through a small host form that fills the
 * page's access boxes and feature grid when it loads. The fixture sets the Windows user name,
 * loads that workstation's access flags and shows the form. The tests then compare three views of
 * the same flags, each written as digits in the order result entry, charging, previous results:
 * the check boxes, the running department::workstationAccess() values and the tbRadioAccess row.
 * The feature tests choose a grid row by setting it and clicking it, then save the text box into
 * tbRisSettings.
 */
#include <department/FeatureSwitches.h>
#include <hospital/DemoData.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Form.h>
#include <platform/ui/Host.h>
#include <security/WorkstationAccessTab.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace security;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// A window holding the page, as the set-up window does.
class frmOthersPage : public Form {
public:
    frmOthersPage()
    {
        setCaption("Settings");
        Move(0, 0, 11535, 7455);
    }
    WorkstationAccessTab tab{this};

protected:
    // Both loads run on Form_Load, so a Show after an Unload fills the page again from the
    // database.
    void Form_Load() override
    {
        tab.LoadAccess();
        tab.LoadFeatureGrid();
    }
};

// The demo workstation "frontdesk" may only charge; any other has no row.
class WorkstationAccessTabTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Logs in as the demo administrator before any window opens.
        logInAs(hospital::demo::AdminCode);
    }
    WorkstationAccessTab& open(const QString& windowsUser)
    {
        department::workstationAccess().WindowsUserName = windowsUser;
        // The access flags are loaded before the form is shown, so the page opens on this user
        // name's flags.
        department::LoadWorkstationAccess();
        frmOthersPage& w = form<frmOthersPage>();
        w.Show();
        return w.tab;
    }
    static QString boxes(WorkstationAccessTab& tab)
    {
        return QString::number(tab.chkResultEntry.Value()) +
               QString::number(tab.chkCharging.Value()) +
               QString::number(tab.chkPrevResults.Value());
    }
    static QString running()
    {
        const department::WorkstationAccess& a = department::workstationAccess();
        return QString::number(a.AccessResultEntry) + QString::number(a.AccessCharging) +
               QString::number(a.AccessPrevResults);
    }
    QString stored(const QString& windowsUser)
    {
        // Joins the three columns in the same order as boxes() and running(), and answers "none"
        // when there is no row, so a missing row is told apart from stored zeros.
        db::Recordset rs = conn().query("SELECT ResultEntry || Charging || PrevResults "
                                        "FROM DEDUVUROZ..tbRadioAccess WHERE WindowsUserName = ?",
                                        {windowsUser});
        return rs.Eof() ? QStringLiteral("none") : rs.text(0);
    }
    QString setting(int id)
    {
        return conn()
            .query("SELECT SettingValue FROM DEDUVUROZ..tbRisSettings WHERE SettingID = ?", {id})
            .text(0);
    }
    static void choose(WorkstationAccessTab& tab, int row)
    {
        // The row is set before the click because the click handler works on the selected row.
        tab.grdFeatures.setRow(row);
        tab.grdFeatures.Click();
    }
};

TEST_F(WorkstationAccessTabTest, TheBoxesShowTheFlagsTheWorkstationRunsWith)
{
    const struct {
        const char* user;
        const char* flags;
    } cases[] = {{"frontdesk", "010"}, {"radiology-2", "111"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.user);
        WorkstationAccessTab& tab = open(c.user);
        EXPECT_EQ(boxes(tab), c.flags);
        EXPECT_EQ(running(), c.flags);
        form<frmOthersPage>().Unload();
    }
}

TEST_F(WorkstationAccessTabTest, RegisteringStoresTheBoxesAndTheProgramRunsWithThem)
{
    // Unchanged boxes of a workstation without a row keep every right.
    WorkstationAccessTab& tab = open("radiology-2");
    host.expectMsgBox("Computer was registered to database.").icon(MsgIcon::Information);
    // Registering writes the row and updates the running flags at once, with no reload of the
    // access flags.
    click(tab.cmdRegister);
    EXPECT_EQ(stored("radiology-2"), "111");
    EXPECT_EQ(running(), "111");

    // Unticking charging and registering again rewrites the same row: 111 becomes 101.
    click(tab.chkCharging);
    host.expectMsgBox("Computer was registered to database.");
    click(tab.cmdRegister);
    EXPECT_EQ(stored("radiology-2"), "101");
    EXPECT_EQ(running(), "101");
}

TEST_F(WorkstationAccessTabTest, AFailedRegistrationLeavesTheFlagsAsStored)
{
    WorkstationAccessTab& tab = open("frontdesk");
    // The registration procedure is replaced by one that always throws, so the save fails after a
    // box has changed.
    conn().registerProcedure("DEDUVUROZ", "Sp_RadioAccess", 5,
                             [](db::Connection&, const QVariantList&) -> db::Recordset {
                                 throw platform::Error(5, "The server is busy.");
                             });
    click(tab.chkResultEntry);
    host.expectMsgBox("The server is busy. Nothing was saved.").icon(MsgIcon::Exclamation);
    click(tab.cmdRegister);
    // The stored row and the running flags both stay 010 although result entry was ticked: the
    // running flags change only when the save succeeds.
    EXPECT_EQ(stored("frontdesk"), "010");
    EXPECT_EQ(running(), "010");
}

TEST_F(WorkstationAccessTabTest, AChosenSwitchIsStoredAsTyped)
{
    WorkstationAccessTab& tab = open("frontdesk");
    // 52 rows, counting header row 0, whose columns 1 and 3 title the id and the value.
    ASSERT_EQ(tab.grdFeatures.Rows(), 52);
    EXPECT_EQ(tab.grdFeatures.TextMatrix(0, 1), "SettingID");
    EXPECT_EQ(tab.grdFeatures.TextMatrix(0, 3), "SettingValue");
    // Nothing is chosen yet, so saving is not offered.
    EXPECT_FALSE(tab.cmdSaveFeature.Enabled());

    // A reader hears the box by the chosen setting's caption over it, and before a choice as
    // what it holds.
    EXPECT_EQ(tab.txtSet.widget()->accessibleName(), "Setting value");
    // The test reads setting(40) for grid row 40, relying on the demo rows lining up with their
    // setting ids.
    choose(tab, 40);
    EXPECT_EQ(tab.lblCaption.Caption(), tab.grdFeatures.TextMatrix(40, 2));
    EXPECT_EQ(tab.txtSet.widget()->accessibleName(),
              tab.grdFeatures.TextMatrix(40, 2).simplified());
    EXPECT_EQ(tab.txtSet.Text(), setting(40));
    // A text with a period, quotes and an apostrophe must be stored exactly as typed.
    tab.txtSet.setText("Dr. O'Neil's clinic");
    click(tab.cmdSaveFeature);
    EXPECT_EQ(setting(40), "Dr. O'Neil's clinic");
    EXPECT_EQ(tab.grdFeatures.TextMatrix(40, 3), "Dr. O'Neil's clinic");
    EXPECT_EQ(tab.txtSet.Text(), "");
    EXPECT_EQ(tab.lblCaption.Caption(), "");
    // Another save needs another choice: nothing is written into the selected row unasked.
    EXPECT_FALSE(tab.cmdSaveFeature.Enabled());

    // An empty text is also a value: it is written, not skipped.
    choose(tab, 3);
    tab.txtSet.setText("");
    click(tab.cmdSaveFeature);
    EXPECT_EQ(setting(3), "");
}

TEST_F(WorkstationAccessTabTest, ASwitchGoneMeanwhileIsSaidAndNothingIsWritten)
{
    WorkstationAccessTab& tab = open("frontdesk");
    // The row is chosen first and the setting deleted behind the page, so the save finds its id
    // gone.
    choose(tab, 7);
    conn().execute("DELETE FROM DEDUVUROZ..tbRisSettings WHERE SettingID = 7");
    tab.txtSet.setText("1");
    host.expectMsgBox("The feature is no longer in the list.").icon(MsgIcon::Exclamation);
    click(tab.cmdSaveFeature);
    EXPECT_EQ(count("DEDUVUROZ..tbRisSettings", "SettingID = 7"), 0);
    // The grid is refilled on the refusal: one row fewer than the 52 before.
    EXPECT_EQ(tab.grdFeatures.Rows(), 51);
}

} // namespace
