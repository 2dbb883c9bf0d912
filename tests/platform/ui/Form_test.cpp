#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>
#include <support/ui/Drive.h>
#include <support/ui/ScriptedHost.h>
#include <support/ui/WindowTest.h>

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace ui = platform::ui;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// A search window written the way the program's windows are.
class frmSearchPatient : public ui::Form {
public:
    frmSearchPatient();

    QString Found;   // public property: outlives Unload
    QStringList log; // what ran, in order

    ui::Label lblHospNum{this, "Hospital &No.", {120, 480, 1095, 255}};
    ui::TextBox txtHospNum{this, {1320, 480, 1815, 315}};
    ui::TextBox txtName{this, {1320, 900, 3015, 315}};
    ui::CommandButton cmdOK{this, "&OK", {3600, 1500, 1095, 375}};
    ui::CommandButton cmdCancel{this, "&Cancel", {4800, 1500, 1095, 375}};

protected:
    void Form_Load() override { log << "Load"; }
    void Form_Activate() override { log << "Activate"; }
    void Form_QueryUnload(int& Cancel, int UnloadMode) override
    {
        log << QStringLiteral("QueryUnload %1").arg(UnloadMode);
        Cancel = refuseClose ? 1 : 0;
    }
    void Form_Unload(int&) override { log << "Unload"; }

public:
    bool refuseClose = false;

private:
    void txtHospNum_KeyPress(int& KeyAscii);
    void cmdOK_Click();
};

frmSearchPatient::frmSearchPatient()
{
    setCaption("Search Patient");
    Move(0, 0, 6240, 2700);
    cmdOK.setDefault(true);
    cmdCancel.setCancel(true);
    txtHospNum.setMaxLength(8);
    txtHospNum.KeyPress.bind(this, &frmSearchPatient::txtHospNum_KeyPress);
    txtHospNum.Change = [this] { log << "txtHospNum_Change"; };
    txtHospNum.GotFocus = [this] { log << "txtHospNum_GotFocus"; };
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { Unload(); };
}

void frmSearchPatient::txtHospNum_KeyPress(int& KeyAscii)
{
    // Digits only; a lower-case "t" (temporary numbers) becomes "T".
    if (KeyAscii == 't')
        KeyAscii = 'T';
    else if (KeyAscii != 8 && KeyAscii != 'T' && (KeyAscii < '0' || KeyAscii > '9'))
        KeyAscii = 0;
}

void frmSearchPatient::cmdOK_Click()
{
    Found = txtHospNum.Text();
    Unload();
    log << "after Unload: " + Found;
}

using FormTest = WindowTest;

TEST_F(FormTest, DefaultInstanceLoadsOnFirstTouchOfAControlNotOfAProperty)
{
    frmSearchPatient& w = form<frmSearchPatient>();
    w.Found = "x";
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(w.log.isEmpty());
    w.txtName.setText("DOE");
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.log, QStringList{"Load"});
    EXPECT_EQ(&form<frmSearchPatient>(), &w);
    EXPECT_EQ(Forms::loadedOf<frmSearchPatient>().size(), 1);
}

TEST_F(FormTest, BuiltInPropertyLoadsToo)
{
    frmSearchPatient& w = form<frmSearchPatient>();
    w.setMousePointer(vbHourglass);
    EXPECT_TRUE(w.isLoaded());
}

TEST_F(FormTest, PublicPropertiesOutliveUnloadWhileControlsStartOverAtTheNextLoad)
{
    frmSearchPatient& w = form<frmSearchPatient>();
    host.expectModal<frmSearchPatient>([](frmSearchPatient& f) {
        type(f.txtHospNum, "123");
        f.txtName.setText("DOE");
        f.cmdOK.setEnabled(false);
        click(f.cmdCancel);
    });
    w.Show(vbModal);
    EXPECT_FALSE(w.isLoaded());
    w.Found = "kept";
    EXPECT_EQ(w.txtHospNum.Text(), ""); // the touch loads it again, as built
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(w.txtName.Text(), "");
    EXPECT_TRUE(w.cmdOK.Enabled());
    EXPECT_EQ(w.txtHospNum.MaxLength(), 8);
    EXPECT_EQ(w.Found, "kept");
    EXPECT_EQ(w.Caption(), "Search Patient");
}

// A text box that counts the times its window puts it back as designed.
class CountedTextBox : public ui::TextBox {
public:
    using ui::TextBox::TextBox;
    int restores = 0;

protected:
    void restoreState(const QVariantMap& state) override
    {
        ++restores;
        ui::TextBox::restoreState(state);
    }
};

class frmReused : public ui::Form {
public:
    frmReused() { setCaption("Reused"); }
    CountedTextBox txtName{this, {120, 120, 2000, 315}};
};

// Putting a window back as designed costs a good part of its opening: a window used and closed
// is put back once before it opens again, whether the touch of a control or Show opens it, the
// default instance (put back as it closes, so that it holds nothing of its last user) or a new
// one (put back as it opens again).
TEST_F(FormTest, AReusedWindowIsPutBackAsDesignedOnceBetweenTwoUses)
{
    const struct {
        const char* name;
        bool newInstance;
        bool openByTouch;
    } cases[] = {{"default instance, opened by a touch", false, true},
                 {"default instance, shown", false, false},
                 {"new instance, shown", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<frmReused> made = c.newInstance ? newForm<frmReused>() : nullptr;
        frmReused& w = made ? *made : form<frmReused>();
        for (int use = 1; use <= 2; ++use) {
            SCOPED_TRACE(use);
            const int before = w.txtName.restores;
            if (c.openByTouch) {
                EXPECT_EQ(w.txtName.Text(), "");
            } else {
                w.Show();
            }
            EXPECT_TRUE(w.isLoaded());
            EXPECT_EQ(w.txtName.Text(), "");
            EXPECT_EQ(w.Caption(), "Reused");
            w.txtName.setText("last user's");
            w.setCaption("Reused - DOE");
            w.Unload();
            if (!c.newInstance) {
                EXPECT_EQ(w.txtName.widget()->property("text").toString(), "");
            }
            if (use == 2) {
                EXPECT_EQ(w.txtName.restores - before, 1);
            }
        }
        Forms::reset();
    }
}

TEST_F(FormTest, ModalShowReturnsAfterTheWindowClosesAndCodeAfterUnloadRuns)
{
    frmSearchPatient& w = form<frmSearchPatient>();
    bool returned = false;
    host.expectModal<frmSearchPatient>([&](frmSearchPatient& f) {
        EXPECT_TRUE(f.shownModally());
        type(f.txtHospNum, "00012345");
        pressKey(f, vbKeyReturn); // the default button
        EXPECT_FALSE(returned);
    });
    w.Show(vbModal);
    returned = true;
    EXPECT_EQ(w.Found, "00012345");
    EXPECT_FALSE(w.shownModally());
    // cmdOK_Click went on after Unload and still read its box.
    EXPECT_EQ(w.log.last(), "after Unload: 00012345");
    EXPECT_TRUE(w.log.contains("QueryUnload 1"));
}

TEST_F(FormTest, KeyPressSwallowsAndChangesKeys)
{
    frmSearchPatient& w = form<frmSearchPatient>();
    w.Show();
    type(w.txtHospNum, "a1-t2");
    EXPECT_EQ(w.txtHospNum.Text(), "1T2");
    type(w.txtHospNum, "345678999"); // MaxLength 8 stops a person
    EXPECT_EQ(w.txtHospNum.Text(), "1T234567");
    w.txtHospNum.setText("123456789012"); // code may set more
    EXPECT_EQ(w.txtHospNum.Text(), "123456789012");
}

TEST_F(FormTest, QueryUnloadCancelKeepsTheWindowOnTheCloseBox)
{
    frmSearchPatient& w = form<frmSearchPatient>();
    w.Show();
    w.refuseClose = true;
    closeBox(w);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_TRUE(w.Visible());
    EXPECT_TRUE(w.log.contains("QueryUnload 0"));
    EXPECT_FALSE(w.log.contains("Unload"));
    w.refuseClose = false;
    closeBox(w);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_FALSE(w.window()->isVisible());
}

TEST_F(FormTest, WindowShowsAPicture)
{
    frmSearchPatient& w = form<frmSearchPatient>();
    w.Show();
    const QImage picture = grab(w);
    EXPECT_FALSE(picture.isNull());
    EXPECT_GT(picture.width(), 6240 / 15 - 10);
    EXPECT_GT(picture.height(), 2700 / 15 - 40);
}

// Windows that log their window events into one shared list, to check the order across them.
QStringList g_events;

class frmMainLike : public ui::Form {
public:
    ui::TextBox txtSearch{this, {120, 120, 2000, 315}};

protected:
    void Form_Activate() override { g_events << "main Activate"; }
    void Form_Deactivate() override { g_events << "main Deactivate"; }
    void Form_Resize() override { g_events << "main Resize"; }
};

class frmChild : public ui::Form {
public:
    bool closeInLoad = false;
    bool refuseInUnload = false;
    ui::TextBox txtA{this, {120, 120, 2000, 315}};
    ui::CommandButton cmdOK{this, "OK", {120, 600, 1000, 375}};

    frmChild()
    {
        cmdOK.Click = [this] {
            g_events << "child cmdOK_Click";
            Unload();
            g_events << "child after Unload";
        };
    }

protected:
    void Form_Load() override
    {
        g_events << "child Load";
        if (closeInLoad)
            Unload();
    }
    void Form_Activate() override { g_events << "child Activate"; }
    void Form_Deactivate() override { g_events << "child Deactivate"; }
    void Form_Unload(int& Cancel) override
    {
        g_events << "child Unload";
        Cancel = refuseInUnload ? 1 : 0;
    }
};

class FormLifeTest : public WindowTest {
protected:
    void SetUp() override { g_events.clear(); }
};

TEST_F(FormLifeTest, AModalChildTakesTheActivationAndGivesItBack)
{
    frmMainLike& main = form<frmMainLike>();
    main.Show();
    host.expectModal<frmChild>([](frmChild& child) {
        EXPECT_EQ(Forms::activeForm(), &child);
        click(child.cmdOK);
    });
    form<frmChild>().Show(vbModal, &main);
    g_events << "after Show";
    EXPECT_EQ(g_events,
              (QStringList{"main Resize", "main Activate", "child Load", "main Deactivate",
                           "child Activate", "child cmdOK_Click", "child Unload", "main Activate",
                           "child after Unload", "after Show"}));
    EXPECT_EQ(Forms::activeForm(), &main);
}

TEST_F(FormLifeTest, UnloadCancelledByTheUnloadEventKeepsTheWindow)
{
    frmChild& child = form<frmChild>();
    child.refuseInUnload = true;
    child.Show();
    EXPECT_FALSE(child.Unload());
    EXPECT_TRUE(child.isLoaded());
    EXPECT_TRUE(child.Visible());
    child.refuseInUnload = false;
    EXPECT_TRUE(child.Unload());
    EXPECT_FALSE(child.isLoaded());
}

TEST_F(FormLifeTest, AWindowThatClosesItselfInItsLoadIsNotShown)
{
    frmChild& child = form<frmChild>();
    child.closeInLoad = true;
    child.Show(vbModal); // no modal window comes: the host expects none
    EXPECT_FALSE(child.isLoaded());
    EXPECT_FALSE(child.window()->isVisible());
    EXPECT_EQ(g_events, (QStringList{"child Load", "child Unload"}));
}

TEST_F(FormLifeTest, TheCollectionListsLoadedWindowsHiddenOnesToo)
{
    form<frmChild>().Load();
    form<frmMainLike>().Show();
    EXPECT_EQ(Forms::loaded(), (QList<Form*>{&form<frmChild>(), &form<frmMainLike>()}));
    EXPECT_EQ(Forms::loadedOf<frmChild>().size(), 1);
    form<frmChild>().Unload();
    EXPECT_EQ(Forms::Count(), 1);
}

TEST_F(FormLifeTest, NewInstancesAreSeparateAndStayClosedAfterClosingThemselves)
{
    std::weak_ptr<frmChild> gone;
    {
        auto first = newForm<frmChild>();
        auto second = newForm<frmChild>();
        first->txtA.setText("first");
        second->txtA.setText("second");
        EXPECT_EQ(Forms::loadedOf<frmChild>().size(), 2);
        EXPECT_NE(&form<frmChild>(), first.get());
        first->Show();
        click(first->cmdOK);
        EXPECT_FALSE(first->isLoaded());
        // Code that goes on after the window closed itself reads what was there.
        EXPECT_EQ(first->txtA.Text(), "first");
        EXPECT_FALSE(first->isLoaded());
        EXPECT_EQ(Forms::loadedOf<frmChild>(), QList<frmChild*>{second.get()});
        gone = first;
    }
    // Nobody holds the closed window any more; it goes once the event loop runs.
    EXPECT_FALSE(gone.expired());
    QCoreApplication::processEvents();
    EXPECT_TRUE(gone.expired());
}

TEST_F(FormLifeTest, ModalOverModal)
{
    form<frmMainLike>().Show();
    host.expectModal<frmChild>([this](frmChild& child) {
        host.expectModal<frmSearchPatient>([](frmSearchPatient& search) {
            type(search.txtHospNum, "7");
            pressKey(search, vbKeyReturn);
        });
        form<frmSearchPatient>().Show(vbModal, &child);
        EXPECT_EQ(Forms::activeForm(), &child);
        child.txtA.setText(form<frmSearchPatient>().Found);
        child.Hide();
    });
    form<frmChild>().Show(vbModal);
    EXPECT_EQ(form<frmChild>().txtA.Text(), "7"); // hidden, still loaded
    EXPECT_EQ(Forms::activeForm(), &form<frmMainLike>());
}

TEST_F(FormLifeTest, GeometryInTwips)
{
    frmMainLike& main = form<frmMainLike>();
    main.Move(1500, 750, 6000, 4500);
    main.Show();
    EXPECT_EQ(main.Left(), 1500);
    EXPECT_EQ(main.Top(), 750);
    EXPECT_EQ(main.Width(), 6000);
    EXPECT_EQ(main.Height(), 4500);
    // The inside is the outer size less the frame.
    EXPECT_GT(main.ScaleWidth(), 5700);
    EXPECT_LE(main.ScaleWidth(), 6000);
    EXPECT_GT(main.ScaleHeight(), 4000);
    EXPECT_LE(main.ScaleHeight(), 4500);
    g_events.clear();
    main.setWidth(9000);
    QCoreApplication::processEvents();
    EXPECT_EQ(main.Width(), 9000);
    EXPECT_TRUE(g_events.contains("main Resize"));
}

// A window that lays its list out over its whole width, as the list windows do; without a
// frame the window system keeps its size exactly as asked, so a new load changes no size.
class frmLaidOut : public ui::Form {
public:
    ui::TextBox txtList{this, {120, 120, 2000, 315}};
    int resizes = 0;

    frmLaidOut()
    {
        setBorderStyle(vbBSNone);
        Move(0, 0, 6000, 4500);
    }

protected:
    void Form_Load() override { Move(600, 300); }
    void Form_Resize() override
    {
        ++resizes;
        txtList.setWidth(ScaleWidth() - 240);
    }
};

TEST_F(FormLifeTest, EachShowingAfterALoadLaysTheWindowOutAgain)
{
    frmLaidOut& w = form<frmLaidOut>();
    w.Show();
    EXPECT_EQ(w.txtList.Width(), w.ScaleWidth() - 240);
    w.Unload();
    const int before = w.resizes;
    // Loaded again at the size it had: its controls start from the design, and it gets no
    // resize from the window system.
    w.Show();
    EXPECT_EQ(w.txtList.Width(), w.ScaleWidth() - 240);
    EXPECT_EQ(w.resizes, before + 1);
    // Shown again without a new load: nothing to lay out.
    w.Hide();
    w.Show();
    EXPECT_EQ(w.resizes, before + 1);
}

} // namespace

// A window shown without ever being sized, as a report's viewer is: the window system shows no
// window of no width, so it has a new window's size, and a maximized one fills the screen.
class frmUnsized : public ui::Form {
public:
    ui::CommandButton cmdClose{this, "&Close", {120, 60, 1095, 495}};
};

TEST_F(FormLifeTest, AWindowNeverSizedHasANewWindowsSizeWhenShown)
{
    frmUnsized& plain = form<frmUnsized>();
    plain.Show();
    EXPECT_FALSE(plain.window()->testAttribute(Qt::WA_OutsideWSRange));
    EXPECT_GT(plain.ScaleWidth(), 4000);
    EXPECT_GT(plain.ScaleHeight(), 3000);
    plain.Unload();

    auto maximized = newForm<frmUnsized>();
    maximized->setWindowState(vbMaximized);
    maximized->Show();
    EXPECT_FALSE(maximized->window()->testAttribute(Qt::WA_OutsideWSRange));
    EXPECT_GT(maximized->window()->width(), 0);
    maximized->Unload();
}
