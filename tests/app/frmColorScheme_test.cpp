/*
 * Starts the program as the administrator with the colour-scheme setting of the demo database
 * switched on or off, then checks the main window's colours, the colours chosen in the
 * colour-scheme window and the confirmation its Apply may ask for. Each test writes the setting
 * before it starts the program, and the radio setup it then reports shows the written value. When
 * a test starts the program twice, it restarts with restart(false) between the starts and writes
 * the setting again before the second one.
 */
#include "StartupFixture.h"

#include <app/frmColorScheme.h>
#include <department/RadioSetup.h>
#include <shared/ColorScheme.h>

#include <gtest/gtest.h>

using namespace app::tests;
using app::frmColorScheme;
namespace scheme = shared::scheme;

namespace {

class ColorSchemeTest : public StartupTest {
protected:
    void switchScheme(bool on)
    {
        // The UPDATE has no WHERE clause, so every row of tbRadioSetup gets the setting: "1" for
        // on, "0" for off.
        onFile([on](db::Connection& c) {
            c.execute("UPDATE DEDUVUROZ..tbRadioSetup SET ColorScheme = ?", {on ? "1" : "0"});
        });
    }
    frmMain& startAsAdmin()
    {
        expectAdmin();
        frmMain& w = start();
        EXPECT_FALSE(w.ProgramEnded());
        return w;
    }
};

TEST_F(ColorSchemeTest, TheMainWindowIsPaintedOnlyWhenTheSchemeIsOn)
{
    // With the scheme off, the window keeps its designed dark greys, 0x404040 behind and 0x606060
    // for the middle band.
    switchScheme(false);
    frmMain& off = startAsAdmin();
    EXPECT_FALSE(department::radioSetup().SetupColorScheme);
    EXPECT_EQ(off.BackColor(), 0x404040u);
    EXPECT_EQ(off.shpMid.FillColor(), 0x606060u);

    restart(false);
    switchScheme(true);
    frmMain& on = startAsAdmin();
    ASSERT_TRUE(department::radioSetup().SetupColorScheme);
    // Nothing stored: button face, grey bands, black texts.
    EXPECT_EQ(on.BackColor(), vbButtonFace);
    EXPECT_EQ(on.pctRequest.BackColor(), vbButtonFace);
    EXPECT_EQ(on.shpMid.FillColor(), 0x808080u);
    EXPECT_EQ(on.lblUser.BackColor(), 0x808080u);
    EXPECT_EQ(on.pctBuildFile.BackColor(), 0x808080u);
    EXPECT_EQ(on.lblDate.ForeColor(), vbBlack);
    EXPECT_EQ(on.Label1(12).ForeColor(), vbBlack);
}

TEST_F(ColorSchemeTest, ChosenColoursAreStoredAndPaintedAfterARestart)
{
    switchScheme(true);
    frmMain& w = startAsAdmin();
    host.expectModal<frmColorScheme>([this](frmColorScheme& c) {
        EXPECT_EQ(c.lblBackColor.BackColor(), vbButtonFace);
        // std::nullopt answers the dialog as cancelled, which the check below shows changes
        // nothing.
        host.expectColorDialog(std::nullopt);
        click(c.lblBackColor);
        EXPECT_EQ(c.lblBackColor.BackColor(), vbButtonFace) << "a cancelled dialog changes nothing";
        host.expectColorDialog(0x112233);
        click(c.lblBackColor);
        host.expectColorDialog(0x445566);
        click(c.lblBandColor);
        host.expectColorDialog(0x0000FF);
        click(c.lblOther);
        EXPECT_EQ(c.BackColor(), 0x112233u);
        EXPECT_EQ(c.lblBand.BackColor(), 0x445566u);
        EXPECT_EQ(c.lblBand.ForeColor(), 0x0000FFu);
        click(c.cmdApply);
        EXPECT_FALSE(c.isLoaded());
    });
    click(w.mnuColorScheme);
    // The dialog starts on its own last choice, black the first time.
    ASSERT_EQ(host.colorDialogs().size(), 4);
    EXPECT_EQ(host.colorDialogs()[0].color, vbBlack);
    EXPECT_EQ(host.colorDialogs()[2].color, 0x112233u);
    EXPECT_EQ(w.BackColor(), 0x112233u);
    EXPECT_EQ(w.shpMid.FillColor(), 0x445566u);
    EXPECT_EQ(w.lblUser.ForeColor(), 0x0000FFu);

    // The colours chosen before the restart are painted again after it, which shows they were
    // stored and not just held by the running window.
    restart(false);
    switchScheme(true);
    frmMain& again = startAsAdmin();
    EXPECT_EQ(again.BackColor(), 0x112233u);
    EXPECT_EQ(again.lblOthers.BackColor(), 0x445566u);
    EXPECT_EQ(again.Label1(0).ForeColor(), 0x0000FFu);
    host.expectModal<frmColorScheme>([](frmColorScheme& c) {
        EXPECT_EQ(c.lblBandColor.BackColor(), 0x445566u);
        click(c.cmdClose);
    });
    click(again.mnuColorScheme);
}

TEST_F(ColorSchemeTest, WithTheSchemeOffTheWindowShowsDesignedColoursAndStillStores)
{
    switchScheme(false);
    frmMain& w = startAsAdmin();
    // The back colour is saved directly, yet the window's back-colour label still shows button
    // face. After Apply the stored back colour is button face too, so Apply stores what the window
    // shows and not only the colour changed.
    scheme::saveColor(scheme::BackColor, 0x010203);
    host.expectModal<frmColorScheme>([this](frmColorScheme& c) {
        EXPECT_EQ(c.lblBackColor.BackColor(), vbButtonFace);
        host.expectColorDialog(0x0A0B0C);
        click(c.lblBandColor);
        click(c.cmdApply);
    });
    click(w.mnuColorScheme);
    EXPECT_EQ(scheme::readColor(scheme::BandColor), 0x0A0B0Cu);
    EXPECT_EQ(scheme::readColor(scheme::BackColor), vbButtonFace);
    // With the scheme off, the main window keeps its designed colour even after Apply.
    EXPECT_EQ(w.BackColor(), 0x404040u);
}

TEST_F(ColorSchemeTest, ApplyWaitsForTheActingEmployeeWhenTheSetUpAsksForIt)
{
    switchScheme(true);
    frmMain& w = startAsAdmin();
    // The log-in requirement is set on the loaded setup after start, so only this Apply is
    // affected.
    department::radioSetup().SetupLoginID = true;
    host.expectModal<frmColorScheme>([this](frmColorScheme& c) {
        host.expectColorDialog(0x123456);
        click(c.lblBackColor);
        host.expectModal<components::frmSecondLogin>(
            [](components::frmSecondLogin& d) { pressKey(d, vbKeyEscape); });
        host.expectMsgBox("Access denied!").title("Unauthorized user");
        click(c.cmdApply);
        EXPECT_TRUE(c.isLoaded()) << "a failed confirmation leaves the window open";
        EXPECT_EQ(scheme::readColor(scheme::BackColor), vbButtonFace);
        host.expectModal<components::frmSecondLogin>([](components::frmSecondLogin& d) {
            type(d.txtEmployeeCode, hospital::demo::AdminCode);
            type(d.txtPassword, hospital::demo::AdminPassword);
            pressKey(d, vbKeyReturn);
        });
        click(c.cmdApply);
        EXPECT_FALSE(c.isLoaded());
    });
    click(w.mnuColorScheme);
    EXPECT_EQ(scheme::readColor(scheme::BackColor), 0x123456u);
}

} // namespace
