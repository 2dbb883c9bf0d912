// The end of a log-in: every window closes, asking or unattended, and code that waited on a
// closed window goes no further.
#include <platform/ui/CommandButton.h>
#include <platform/ui/ErrorBarrier.h>
#include <platform/ui/Form.h>
#include <platform/ui/Host.h>
#include <platform/ui/TextBox.h>
#include <support/ui/WindowTest.h>

#include <QApplication>
#include <gtest/gtest.h>

using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// Global because handlers inside the forms write to it; SetUp clears it.
QStringList g_events;

// A window that may hold unsaved work: it asks before it closes, as the program's windows do.
class frmWork : public Form {
public:
    bool unsaved = false;
    CommandButton cmdOpen{this, "Open", {120, 120, 1000, 375}};
    TextBox txtName{this, {120, 600, 2000, 315}};

protected:
    // An unsaved window asks before closing, and answering vbNo sets Cancel, which keeps the
    // window and stops closeAll.
    void Form_QueryUnload(int& Cancel, int UnloadMode) override
    {
        // UnloadMode is 2 when closeAll asks and 3 when it runs unattended, as the expected logs
        // show.
        g_events << QStringLiteral("%1 QueryUnload %2").arg(Caption()).arg(UnloadMode);
        if (unsaved && MsgBox("Abandon current entry?", vbYesNo | vbQuestion) == vbNo)
            Cancel = 1;
    }
    void Form_Unload(int&) override { g_events << Caption() + " Unload"; }
};
// Each caption gets its own class so form<T>() hands out a separate window for each.
class frmFirst : public frmWork {
public:
    frmFirst() { setCaption("first"); }
};
class frmSecond : public frmWork {
public:
    frmSecond() { setCaption("second"); }
};
class frmKept : public frmWork {
public:
    frmKept() { setCaption("kept"); }
};
class frmLoadedHidden : public frmWork {
public:
    frmLoadedHidden() { setCaption("hidden"); }
};

class CloseAllTest : public WindowTest {
protected:
    // The windows are shown in the order kept, first, second, so second is the newest and closeAll
    // reaches it first.
    void SetUp() override
    {
        g_events.clear();
        form<frmKept>().Show();
        form<frmFirst>().Show();
        form<frmSecond>().Show();
    }
    // The windows that closeAll and ConcealedWindows leave alone.
    static QList<const Form*> kept() { return {&form<frmKept>()}; }
};

TEST_F(CloseAllTest, AskingClosesTheNewestFirstAndARefusalKeepsTheRest)
{
    form<frmFirst>().unsaved = true;
    host.expectMsgBox("Abandon current entry?", vbNo);
    // second is not unsaved and closes without a question; first's refusal makes closeAll return
    // false at once, so the second call, answered vbYes, is needed to finish.
    EXPECT_FALSE(Forms::closeAll(kept(), true));
    EXPECT_FALSE(form<frmSecond>().isLoaded());
    EXPECT_TRUE(form<frmFirst>().isLoaded());
    EXPECT_TRUE(form<frmKept>().isLoaded());
    EXPECT_EQ(g_events,
              (QStringList{"second QueryUnload 2", "second Unload", "first QueryUnload 2"}));

    host.expectMsgBox("Abandon current entry?", vbYes);
    EXPECT_TRUE(Forms::closeAll(kept(), true));
    EXPECT_FALSE(form<frmFirst>().isLoaded());
    EXPECT_TRUE(form<frmKept>().isLoaded());
}

TEST_F(CloseAllTest, UnattendedEveryWindowClosesWithoutAQuestionShown)
{
    form<frmFirst>().unsaved = true;
    form<frmSecond>().unsaved = true;
    // Unattended, both unsaved windows close anyway, no box is recorded, and closeAll reports
    // success.
    EXPECT_TRUE(Forms::closeAll(kept(), false));
    EXPECT_FALSE(form<frmFirst>().isLoaded());
    EXPECT_FALSE(form<frmSecond>().isLoaded());
    EXPECT_TRUE(form<frmKept>().isLoaded());
    EXPECT_TRUE(host.boxes().isEmpty());
    EXPECT_EQ(g_events, (QStringList{"second QueryUnload 3", "second Unload", "first QueryUnload 3",
                                     "first Unload"}));
    // Once done, boxes are shown again.
    EXPECT_FALSE(unattended());
}

// The escape answer of each kind of box, given while nobody is there.
TEST_F(CloseAllTest, UnattendedABoxGivesItsEscapeAnswer)
{
    const struct {
        int style;
        int answer;
    } cases[] = {{vbOKOnly, vbOK},       {vbYesNo, vbNo},           {vbYesNoCancel, vbCancel},
                 {vbOKCancel, vbCancel}, {vbRetryCancel, vbCancel}, {vbAbortRetryIgnore, vbAbort}};
    // While nobody lives, each MsgBox returns its style's escape answer and InputBox returns an
    // empty string, without recording any box.
    Unattended nobody;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(MsgBox("Save?", c.style), c.answer);
    }
    EXPECT_EQ(InputBox("Reason?"), "");
    EXPECT_TRUE(host.boxes().isEmpty());
}

// A handler that waits on a window closed unattended stops there: what follows the wait belongs
// to a log-in that has ended. The barrier says nothing of it.
TEST_F(CloseAllTest, CodeThatWaitedOnAWindowClosedUnattendedGoesNoFurther)
{
    bool after = false;
    // The handler waits modally on second; closing it unattended ends the wait without running the
    // rest of the handler and without a run-time error.
    form<frmFirst>().cmdOpen.Click = [&after] {
        form<frmSecond>().Unload();
        form<frmSecond>().Show(vbModal);
        after = true;
    };
    // expectModal runs the lambda while frmSecond is shown modally.
    host.expectModal<frmSecond>([this](frmSecond&) { Forms::closeAll(kept(), false); });
    click(form<frmFirst>().cmdOpen);
    EXPECT_FALSE(after);
    EXPECT_FALSE(form<frmFirst>().isLoaded());
    EXPECT_FALSE(form<frmSecond>().isLoaded());
    EXPECT_TRUE(host.runTimeErrors().isEmpty());

    // A window kept open waits on as before.
    form<frmFirst>().Show();
    form<frmFirst>().cmdOpen.Click = [&after] {
        form<frmKept>().Unload();
        form<frmKept>().Show(vbModal);
        after = true;
    };
    // kept is spared by closeAll and unloaded by the lambda itself, so its wait returns normally
    // and after becomes true.
    host.expectModal<frmKept>([this](frmKept& w) {
        Forms::closeAll(kept(), false);
        w.Unload();
    });
    click(form<frmFirst>().cmdOpen);
    EXPECT_TRUE(after);
}

TEST_F(CloseAllTest, WhatAHandlerLetsGoGoesOnceEveryHandlerHasReturned)
{
    QStringList order;
    form<frmFirst>().cmdOpen.Click = [&order] {
        // Called inside a handler, the callback waits until the click has returned; called outside
        // any handler, it runs at once.
        whenHandlersReturn([&order] { order << "released"; });
        order << "handler ends";
    };
    click(form<frmFirst>().cmdOpen);
    whenHandlersReturn([&order] { order << "at once"; });
    EXPECT_EQ(order, (QStringList{"handler ends", "released", "at once"}));
}

TEST_F(CloseAllTest, ConcealedWindowsShowAgainUnlessClosedMeanwhile)
{
    {
        // For its lifetime every loaded window outside kept() is hidden; when it ends, the windows
        // still loaded are shown again.
        ConcealedWindows concealed(kept());
        EXPECT_TRUE(form<frmKept>().Visible());
        EXPECT_FALSE(form<frmFirst>().Visible());
        EXPECT_FALSE(form<frmSecond>().Visible());
        EXPECT_TRUE(form<frmFirst>().isLoaded());
        form<frmSecond>().Unload();
    }
    EXPECT_TRUE(form<frmFirst>().Visible());
    EXPECT_FALSE(form<frmSecond>().isLoaded());
    EXPECT_FALSE(form<frmSecond>().Visible());
}

// What the lock hides says nothing while hidden, whatever the program does meanwhile, and comes
// back as it was: place and size, maximized, stacked and active as it was, the focus where it was.
TEST_F(CloseAllTest, ConcealedWindowsSayNothingAndComeBackAsTheyWere)
{
    const QString patient = "DELA CRUZ, JUAN";
    frmFirst& first = form<frmFirst>();
    frmSecond& second = form<frmSecond>();
    frmLoadedHidden& hidden = form<frmLoadedHidden>();
    first.setCaption("Result Entry - " + patient);
    first.Move(600, 900, 7000, 5000);
    second.setCaption("Previous Results (" + patient + ")");
    second.setWindowState(vbMaximized);
    hidden.Load();
    hidden.setCaption("Requests File - " + patient);
    first.Show();
    focus(first.txtName);
    ASSERT_EQ(Forms::activeForm(), &first);
    // The frame geometry is kept so the restored place can be compared.
    const QRect place = first.window()->geometry();
    // QApplication::topLevelWidgets includes hidden widgets, so keeping the patient out of this
    // string means concealment must change window titles, not merely hide windows.
    const auto titles = [] {
        QStringList all;
        for (const QWidget* w : QApplication::topLevelWidgets())
            all << w->windowTitle();
        return all.join('|');
    };
    ASSERT_TRUE(titles().contains(patient));

    {
        const ConcealedWindows concealed(kept());
        EXPECT_TRUE(form<frmKept>().window()->isVisible());
        for (const Form* w : QList<const Form*>{&first, &second, &hidden}) {
            SCOPED_TRACE(w->window()->objectName().toStdString());
            EXPECT_FALSE(w->window()->isVisible());
            EXPECT_TRUE(w->isLoaded());
        }
        EXPECT_FALSE(titles().contains(patient)) << titles().toStdString();
        // Caption() still returns the program's caption even though the window title no longer
        // shows it.
        EXPECT_EQ(first.Caption(), "Result Entry - " + patient); // the program's caption stays
        // What the program does meanwhile shows nothing until the end.
        first.setCaption("Result Entry - SANTOS, ANA");
        hidden.Show();
        second.Hide();
        EXPECT_FALSE(hidden.window()->isVisible());
        EXPECT_FALSE(titles().contains("SANTOS")) << titles().toStdString();
        // Focus moves to the kept window here, yet the end of concealment returns activation and
        // focus to first.txtName.
        focus(form<frmKept>().txtName);
    }

    EXPECT_TRUE(first.window()->isVisible());
    EXPECT_EQ(first.window()->geometry(), place);
    EXPECT_EQ(first.window()->windowTitle(), "Result Entry - SANTOS, ANA");
    EXPECT_TRUE(hidden.window()->isVisible()) << "shown while concealed";
    // hidden had not been shown before, so its title is the one set before concealment.
    EXPECT_EQ(hidden.window()->windowTitle(), "Requests File - " + patient);
    EXPECT_FALSE(second.window()->isVisible()) << "hidden while concealed";
    EXPECT_EQ(Forms::activeForm(), &first);
    EXPECT_EQ(first.ActiveControl(), &first.txtName);

    // A maximized window comes back maximized.
    second.Show();
    {
        const ConcealedWindows concealed(kept());
        EXPECT_FALSE(second.window()->isVisible());
    }
    EXPECT_TRUE(second.window()->isVisible());
    EXPECT_TRUE(second.window()->isMaximized());
    EXPECT_EQ(second.WindowState(), vbMaximized);
}

} // namespace
