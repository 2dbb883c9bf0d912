/*
 * Starts the main window as administrator and checks how it looks: no caption is cut at any of
 * three site names, each picture button shows its own icon, and the site's centre picture is shown
 * and cached on the workstation. It also checks that the Request and Maintenance panels open
 * wholly in front of that picture. Three helpers support the tests: one turns cut captions into
 * text lines, one asks whether a control is the widget found at its own centre, and one walks a
 * control's chain of containers.
 */
#include "StartupFixture.h"

#include <department/BackgroundPicture.h>
#include <platform/ui/CaptionFit.h>
#include <shared/CommandPictures.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

using namespace app::tests;

namespace {

// Turns each cut caption into one readable line with describe, so a failing comparison prints
// which captions were cut; no cut captions give an empty list.
QStringList described(const QList<CutCaption>& cut)
{
    QStringList lines;
    for (const CutCaption& c : cut)
        lines << describe(c);
    return lines;
}

TEST_F(StartupTest, EveryCaptionOfTheReadyMainWindowFitsAtEverySite)
{
    // Each site name is written into the hospital's ClientName before its start, so every pass
    // checks the captions the window builds for that site.
    for (const char* site : {"WUBEL", "ZEL", "QIRO"}) {
        SCOPED_TRACE(site);
        // The flag is true only on the first pass, for WUBEL, and false for ZEL and QIRO.
        restart(site == std::string("WUBEL"));
        onFile([&](db::Connection& conn) {
            conn.execute("UPDATE PATIENT_DATA..tbHospitalInfo SET ClientName = ?", {site});
        });
        expectAdmin();
        frmMain& w = start();
        ASSERT_TRUE(w.isLoaded());
        // Comparing with an empty list, rather than checking a count, makes a failure list every
        // cut caption at once.
        EXPECT_EQ(described(cutCaptions(w)), QStringList());
    }
}

TEST_F(StartupTest, ThePictureButtonsOfTheMainWindowShowWhatTheirCommandsDo)
{
    expectAdmin();
    frmMain& w = start();
    // Each button is paired with the command name its icon is looked up by; the same name labels
    // the scoped trace.
    const std::pair<CommandButton*, const char*> buttons[] = {
        {&w.cmdMain(0), "Results"},
        {&w.cmdMain(1), "Request"},
        {&w.cmdMain(2), "Maintenance"},
        {&w.cmdMain(3), "Reports"},
        {&w.cmdPendingReq, "Pending Requests"},
        {&w.btnRequestStat, "Request Status"},
        {&w.cmdPackage, "Package Charges"},
        {&w.cmdAppoint, "Appointments"},
        {&w.btnCancellation, "Request Cancellation"},
        {&w.btnAssessmentStatus, "Assessment Status"},
        {&w.btnDischargePatient, "Discharge Notice"},
        {&w.btnRequestEntry, "Manual Posting"},
        {&w.btnWaste, "Film Inventory"},
        {&w.btnAdjust, "Film Adjustment"},
        {&w.btnExam, "Exams/Charges"},
        {&w.btnInterpretation, "Interpretation"},
        {&w.btnDefault, "Doctor Tagging"},
        {&w.btnFilms, "Films"},
        {&w.cmdVerifyRights, "Verify Rights"},
    };
    QSet<QString> icons;
    for (const auto& [button, command] : buttons) {
        SCOPED_TRACE(command);
        EXPECT_EQ(button->Style(), 1);
        EXPECT_FALSE(button->Picture().isNull());
        // The set drops duplicate icon names, so two commands sharing one picture leave the set
        // smaller than the table.
        icons.insert(shared::commandIconName(command));
    }
    // one picture per command, so that no two commands look alike
    EXPECT_EQ(icons.size(), int(std::size(buttons)));
    // every picture of the table is in the icon theme
    for (const QString& command : shared::commandsWithPictures())
        EXPECT_FALSE(shared::commandPicture(command).isNull()) << command.toStdString();
}

// Whether a person sees `control` at its centre: the widget there is the control or inside it.
bool seenAtItsCentre(frmMain& w, const Control& control)
{
    QWidget* widget = control.widget();
    // childAt takes coordinates of the client area, so the control's own centre is first mapped
    // into that widget's frame.
    const QPoint centre = widget->mapTo(w.clientArea(), widget->rect().center());
    QWidget* there = w.clientArea()->childAt(centre);
    // childAt gives null where nothing lies, and the ancestor test also accepts a child widget
    // drawn inside the control.
    return there && (there == widget || widget->isAncestorOf(there));
}

TEST_F(StartupTest, TheSitesPictureIsShownInTheCentreAndCopiedToTheWorkstation)
{
    // The first pass uses the demo site's picture; the second resets the fixture and sets BGImage
    // to '0' before starting.
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on);
        if (!on) {
            // A fresh fixture keeps the first pass's loaded window and state from carrying into
            // the pass without a picture.
            TearDown();
            SetUp();
            onFile([](db::Connection& c) {
                c.execute("UPDATE DEDUVUROZ..tbRadioSetup SET BGImage = '0'");
            });
        }
        const QString copy = department::backgroundPictureCacheFile(hospital::demo::SiteCode);
        // The cached copy is removed first, so its presence after start shows that this start
        // wrote it.
        QFile::remove(copy);
        expectAdmin();
        frmMain& w = start();
        // With a picture, Picture2 is hidden and imgPhoto holds a 900 x 560 image; without one,
        // Picture2 shows and imgPhoto's image is empty.
        EXPECT_EQ(w.Picture2.Visible(), !on);
        EXPECT_EQ(w.imgPhoto.Picture().image().size(), on ? QSize(900, 560) : QSize(0, 0));
        EXPECT_EQ(QFile::exists(copy), on);
    }
}

bool inside(const Control& control, const Control& panel)
{
    // Walks up from the control's container until a null container; the control itself is not
    // counted as inside itself.
    for (const Control* c = control.Container(); c; c = c->Container()) {
        if (c == &panel)
            return true;
    }
    return false;
}

TEST_F(StartupTest, EachPanelOfTheMainWindowOpensWholeInFrontOfTheCentrePicture)
{
    // Every feature on, so the panels hold all their controls.
    setFeature(26, "1"); // the films panel
    setFeature(37, "1"); // verify rights
    expectAdmin();
    frmMain& w = start();
    // the workstation's display: 1600 x 1000
    w.setWindowState(vbNormal);
    // Move takes the window's own units: 24000 by 15000 gives the 1600 x 1000 above at 15 units
    // per pixel.
    w.Move(0, 0, 24000, 15000);
    // The demo site's own picture stands in the centre.
    ASSERT_FALSE(w.imgPhoto.Picture().isNull());

    // Each entry gives the cmdMain tab that opens the panel, the panel expected to become visible,
    // and the name used for the trace and the screenshot.
    const struct {
        int tab;
        PictureBox* panel;
        const char* name;
    } panels[] = {{1, &w.pctRequest, "Request"}, {2, &w.pctMaintenance, "Maintenance"}};
    for (const auto& p : panels) {
        SCOPED_TRACE(p.name);
        click(w.cmdMain(p.tab));
        ASSERT_TRUE(p.panel->Visible());
        const QImage shot = grab(w);
        // The screenshot is saved in the working directory as frmMain-Request.png or
        // frmMain-Maintenance.png, so a failure can be looked at afterwards.
        const QString file = QDir::current().filePath(QStringLiteral("frmMain-%1.png").arg(p.name));
        EXPECT_TRUE(shot.save(file)) << file.toStdString();

        // The whole panel is in front: nothing from outside it shows anywhere on it.
        QWidget* panel = p.panel->widget();
        // The panel's rectangle is mapped into client coordinates and clipped to the client area,
        // so only points the window can show are sampled.
        const QRect area = QRect(panel->mapTo(w.clientArea(), QPoint()), panel->size())
                               .intersected(w.clientArea()->rect());
        ASSERT_FALSE(area.isEmpty());
        int covered = 0;
        // Points are sampled on a 4-pixel grid in both directions, which keeps the childAt calls
        // few on a large panel.
        for (int y = area.top(); y <= area.bottom(); y += 4) {
            for (int x = area.left(); x <= area.right(); x += 4) {
                QWidget* there = w.clientArea()->childAt(x, y);
                // Every foreign point is counted, but the post-increment reports only the first
                // one with its position and widget class, so a large overlap yields one message.
                if (there != panel && !panel->isAncestorOf(there) && covered++ == 0)
                    ADD_FAILURE() << "covered at " << x << "," << y << " by "
                                  << (there ? there->metaObject()->className() : "nothing");
            }
        }
        EXPECT_EQ(covered, 0);

        int checked = 0;
        for (Control* control : w.allControls()) {
            // Only controls with a caption area or a child area are checked, as those are the ones
            // a person reads or uses.
            const bool seenKind = control->captionArea() || control->childArea();
            // Controls outside this panel, or hidden from the client area, are skipped, so only
            // what the open panel shows is checked.
            if (!seenKind || !inside(*control, *p.panel) ||
                !control->widget()->isVisibleTo(w.clientArea()))
                continue;
            ++checked;
            EXPECT_TRUE(seenAtItsCentre(w, *control))
                << describe({control, {}, {}, {}}).toStdString();
        }
        // At least nine controls must be checked, so a panel whose controls were all skipped
        // cannot pass without checking any.
        EXPECT_GE(checked, 9);
    }
}

} // namespace
