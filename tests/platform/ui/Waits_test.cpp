// Every nested event loop a window enters is a wait for a person. The end of a log-in abandons
// it: the code of the ended log-in goes no further, and its windows go only once that code has
// left the stack. While a wait is open, a person's action on a window it blocks runs nothing.
#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ErrorBarrier.h>
#include <platform/ui/Form.h>
#include <platform/ui/Host.h>
#include <platform/ui/Menu.h>
#include <platform/ui/QtHost.h>
#include <platform/ui/TextBox.h>
#include <platform/ui/Timer.h>
#include <support/ui/WindowTest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

QStringList g_waited;

// The window that outlives every log-in (the main window): its timer's tick ends the log-in as
// the idle log-off does, closing every other window with nobody there to answer.
class frmStaysOn : public Form {
public:
    frmStaysOn()
    {
        setCaption("stays");
        tmrIdle.Tick = [] {
            g_waited << "log-in ends";
            Forms::closeAll({&form<frmStaysOn>()}, false);
        };
        cmdLogOff.Click = [] {
            if (Forms::closeAll({&form<frmStaysOn>()}, true))
                g_waited << "the person's log-off goes on";
        };
    }
    Timer tmrIdle{this, 60000};
    CommandButton cmdLogOff{this, "Log Off", {120, 120, 1215, 375}};
};

// A window of the log-in that ends, opened anew each time: cmdWait waits in the way the test
// sets, then notes that the code after the wait ran.
class frmOfTheLogIn : public Form {
public:
    frmOfTheLogIn()
    {
        setCaption("work");
        cmdWait.Click = [this] {
            waitNow(*this);
            g_waited << "after the wait";
        };
        cmdOther.Click = [] { g_waited << "other pressed"; };
        txtNote.Change = [] { g_waited << "note changed"; };
        chkFlag.Click = [this] { flagged(); };
    }
    std::function<void(frmOfTheLogIn&)> waitNow;
    std::function<void()> flagged;
    CommandButton cmdWait{this, "Wait", {120, 120, 1215, 375}};
    CommandButton cmdOther{this, "Other", {1440, 120, 1215, 375}};
    TextBox txtNote{this, {120, 600, 2535, 315}};
    CheckBox chkFlag{this, "Flag", {120, 1080, 1215, 255}};
    Menu mnuPopup{this, "Popup"};
    Menu mnuItem{&mnuPopup, "Item"};
};

// A modal window the work window shows.
class frmModalOfTheLogIn : public Form {
public:
    frmModalOfTheLogIn()
    {
        setCaption("dialog");
        cmdOK.Click = [] { g_waited << "dialog pressed"; };
    }
    CommandButton cmdOK{this, "OK", {120, 120, 1215, 375}};
};

// A window of its own beside the others.
class frmBesideIt : public Form {
public:
    frmBesideIt()
    {
        setCaption("beside");
        cmdOther.Click = [] { g_waited << "beside pressed"; };
    }
    CommandButton cmdOther{this, "Other", {120, 120, 1215, 375}};
};

// A window that asks before it closes.
class frmAsksFirst : public Form {
protected:
    void Form_QueryUnload(int& Cancel, int) override
    {
        if (MsgBox("Close without saving?", vbYesNo) == vbNo)
            Cancel = 1;
    }
};

// A window that asks before it closes and notes that it closed.
class frmNotesItsClose : public frmAsksFirst {
protected:
    void Form_Unload(int&) override { g_waited << "closed"; }
};

// The same, kept when its own timer ends the log-in (as the main window is).
class frmKeptAndAsks : public frmNotesItsClose {
public:
    frmKeptAndAsks()
    {
        tmrIdle.Tick = [this] { Forms::closeAll({this}, false); };
    }
    Timer tmrIdle{this, 60000};
};

// What an assistive tool's "press" comes to: the button's own click, past the window's mouse
// and keyboard handling.
void pressAsAToolDoes(CommandButton& button)
{
    static_cast<QAbstractButton*>(button.widget())->click();
}

// Each kind of nested loop on the program's own host: while it is open the idle tick ends the
// log-in. The loop ends, nothing after the wait runs, and the closed window lives on until the
// handler that waited has returned, then goes with the next turn of the event loop.
TEST(WaitsOnQt, TheEndOfALogInEndsEveryKindOfLoopAndNothingAfterItRuns)
{
    QtHost qtHost;
    Host* previous = setHost(&qtHost);
    const struct {
        const char* kind;
        std::function<void(frmOfTheLogIn&)> wait;
    } kinds[] = {
        {"DoEvents", [](frmOfTheLogIn&) { DoEvents(); }},
        {"message box", [](frmOfTheLogIn&) { MsgBox("Save the changes?", vbYesNo); }},
        {"input box", [](frmOfTheLogIn&) { InputBox("Reason for cancellation?"); }},
        {"file dialog", [](frmOfTheLogIn&) { showFileDialog({}); }},
        {"colour dialog", [](frmOfTheLogIn&) { showColorDialog({}); }},
        {"font dialog", [](frmOfTheLogIn&) { showFontDialog({}); }},
        {"pop-up menu", [](frmOfTheLogIn& w) { w.PopupMenu(w.mnuPopup); }},
        {"modal window", [](frmOfTheLogIn& w) { form<frmModalOfTheLogIn>().Show(vbModal, &w); }},
    };
    frmStaysOn& stays = form<frmStaysOn>();
    stays.Show();
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        g_waited.clear();
        std::weak_ptr<frmOfTheLogIn> work;
        {
            auto w = newForm<frmOfTheLogIn>();
            w->waitNow = k.wait;
            w->Show();
            work = w;
        }
        // Only the program holds the window from here on.
        frmOfTheLogIn* w = work.lock().get();
        bool aliveAtTheEnd = false;
        QTimer::singleShot(0, [&] {
            stays.tmrIdle.elapse();
            aliveAtTheEnd = !work.expired();
        });
        click(w->cmdWait);
        EXPECT_EQ(g_waited, QStringList{"log-in ends"});
        EXPECT_TRUE(aliveAtTheEnd);
        ASSERT_FALSE(work.expired()) << "released with its handler still on the stack";
        EXPECT_FALSE(w->isLoaded());
        EXPECT_FALSE(form<frmModalOfTheLogIn>().isLoaded());
        QCoreApplication::processEvents();
        EXPECT_TRUE(work.expired());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    setHost(previous);
    Forms::reset();
}

// The item chosen in a pop-up menu runs its Click once: Qt triggers the item while the menu's
// loop still runs, and the window raises its Click when the menu has returned it.
TEST(WaitsOnQt, AnItemChosenInAPopUpMenuRunsOnce)
{
    QtHost qtHost;
    Host* previous = setHost(&qtHost);
    frmOfTheLogIn& w = form<frmOfTheLogIn>();
    w.Show();
    int clicks = 0;
    w.mnuItem.Click = [&clicks] { ++clicks; };
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        menu->setActiveAction(menu->actions().first());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(menu, &enter);
    });
    w.PopupMenu(w.mnuPopup);
    EXPECT_EQ(clicks, 1);
    setHost(previous);
    Forms::reset();
}

class WaitsTest : public WindowTest {
protected:
    void SetUp() override
    {
        g_waited.clear();
        form<frmStaysOn>().Show();
        form<frmBesideIt>().Show();
        work().Show();
    }
    static frmOfTheLogIn& work() { return form<frmOfTheLogIn>(); }
};

// The crash of a press while a box waits: the handler that shows the box is not entered again,
// nor is any other window's, by any road a person's press takes. A timer's tick still comes,
// and what its code raises runs.
TEST_F(WaitsTest, WhileABoxWaitsNoPressOnAnyWindowRuns)
{
    form<frmStaysOn>().tmrIdle.Tick = [] {
        g_waited << "tick";
        work().txtNote.setText("set by the tick");
    };
    work().waitNow = [](frmOfTheLogIn&) { MsgBox("Item does not exists.", vbExclamation); };
    const struct {
        const char* road;
        std::function<void()> press;
    } roads[] = {
        {"the same button, from outside", [] { pressAsAToolDoes(work().cmdWait); }},
        {"another button, from outside", [] { pressAsAToolDoes(work().cmdOther); }},
        {"another window's button, from outside",
         [] { pressAsAToolDoes(form<frmBesideIt>().cmdOther); }},
        {"a mouse click", [] { click(work().cmdOther); }},
        {"a menu item", [] { work().mnuItem.action()->trigger(); }},
    };
    for (const auto& r : roads) {
        SCOPED_TRACE(r.road);
        work().txtNote.setText("");
        g_waited.clear();
        host.expectMsgBox("Item does not exists.");
        host.whileOpen([&] {
            r.press();
            tick(form<frmStaysOn>().tmrIdle);
        });
        click(work().cmdWait);
        EXPECT_EQ(g_waited, (QStringList{"tick", "note changed", "after the wait"}));
    }
    // Once the box is answered, presses run again.
    g_waited.clear();
    pressAsAToolDoes(form<frmBesideIt>().cmdOther);
    EXPECT_EQ(g_waited, QStringList{"beside pressed"});
}

// A modal window takes presses, and so does a window it owns; the windows beneath it do not.
// A yield to pending events blocks nothing: a press during DoEvents runs (a "Stop" button).
TEST_F(WaitsTest, AModalWindowBlocksTheWindowsBeneathItAndDoEventsNone)
{
    work().waitNow = [](frmOfTheLogIn& w) { form<frmModalOfTheLogIn>().Show(vbModal, &w); };
    host.expectModal<frmModalOfTheLogIn>([](frmModalOfTheLogIn& d) {
        pressAsAToolDoes(d.cmdOK);
        pressAsAToolDoes(work().cmdOther);
        pressAsAToolDoes(form<frmBesideIt>().cmdOther);
        form<frmBesideIt>().Show(vbModeless, &d);
        pressAsAToolDoes(form<frmBesideIt>().cmdOther);
        d.Unload();
    });
    click(work().cmdWait);
    EXPECT_EQ(g_waited, (QStringList{"dialog pressed", "beside pressed", "after the wait"}));

    g_waited.clear();
    work().waitNow = [](frmOfTheLogIn&) { DoEvents(); };
    host.onDoEvents = [] { pressAsAToolDoes(work().cmdOther); };
    click(work().cmdWait);
    EXPECT_EQ(g_waited, (QStringList{"other pressed", "after the wait"}));
}

// A wait abandoned in a handler that code of the ended log-in raised: that code goes on past
// the barrier that stopped the handler, but asks nobody anything more, opens no window and
// raises no handler.
TEST_F(WaitsTest, CodeBeneathAnAbandonedWaitAsksAndOpensNothingMore)
{
    work().flagged = [] {
        MsgBox("Mark it?", vbYesNo);
        g_waited << "after the box";
    };
    work().waitNow = [](frmOfTheLogIn& w) {
        w.chkFlag.setValue(vbChecked);
        g_waited << "plain code goes on";
        w.txtNote.setText("typed");
        form<frmModalOfTheLogIn>().Show();
        EXPECT_FALSE(form<frmModalOfTheLogIn>().isLoaded());
        MsgBox("Print it?", vbYesNo);
    };
    host.expectMsgBox("Mark it?", vbYes);
    host.whileOpen([] { tick(form<frmStaysOn>().tmrIdle); });
    click(work().cmdWait);
    EXPECT_EQ(g_waited, (QStringList{"log-in ends", "plain code goes on"}));
    EXPECT_FALSE(form<frmModalOfTheLogIn>().isLoaded());
    EXPECT_TRUE(host.runTimeErrors().isEmpty());

    // The stack has unwound: the next log-in's handlers run.
    g_waited.clear();
    work().Show();
    click(work().cmdOther);
    EXPECT_EQ(g_waited, QStringList{"other pressed"});
}

// A person ends the log-in and a window asks its question; the idle log-off comes meanwhile and
// the next user logs in. The person's round of closing goes no further: it would close the next
// user's windows and end his log-in.
TEST_F(WaitsTest, ARoundOfQuestionsOvertakenByTheIdleLogOffEnds)
{
    frmStaysOn& stays = form<frmStaysOn>();
    stays.tmrIdle.Tick = [&stays] {
        g_waited << "log-in ends";
        Forms::closeAll({&stays}, false);
        form<frmModalOfTheLogIn>().Show(); // the next user's first window
    };
    form<frmAsksFirst>().Show();
    host.expectMsgBox("Close without saving?", vbYes);
    host.whileOpen([&stays] { tick(stays.tmrIdle); });
    click(stays.cmdLogOff);
    EXPECT_EQ(g_waited, QStringList{"log-in ends"});
    EXPECT_FALSE(form<frmAsksFirst>().isLoaded());
    EXPECT_FALSE(work().isLoaded());
    EXPECT_TRUE(form<frmModalOfTheLogIn>().isLoaded());
}

// The person closes a window and leaves its question open; the log-in ends meanwhile. The
// window's close is done then, under the log-in that asked, and not again after it.
TEST_F(WaitsTest, AnUnansweredCloseQuestionClosesTheWindowAsItsLogInEnds)
{
    frmStaysOn& stays = form<frmStaysOn>();
    stays.Show();
    frmNotesItsClose& w = form<frmNotesItsClose>();
    w.Show();
    host.expectMsgBox("Close without saving?", vbYes);
    host.whileOpen([&stays] {
        tick(stays.tmrIdle);
        g_waited << "next log-in";
    });
    closeBox(w);
    EXPECT_EQ(g_waited, (QStringList{"log-in ends", "closed", "next log-in"}));
    EXPECT_FALSE(w.isLoaded());
}

// A kept window's close question left open as the log-in ends: nobody answered, it stays.
TEST_F(WaitsTest, AKeptWindowWhoseCloseQuestionIsLeftOpenStays)
{
    frmKeptAndAsks& w = form<frmKeptAndAsks>();
    w.Show();
    host.expectMsgBox("Close without saving?", vbYes);
    host.whileOpen([&w] { tick(w.tmrIdle); });
    closeBox(w);
    EXPECT_TRUE(g_waited.isEmpty()) << g_waited.join(", ").toStdString();
    EXPECT_TRUE(w.isLoaded());
    // Its next close asks again.
    host.expectMsgBox("Close without saving?", vbYes);
    closeBox(w);
    EXPECT_EQ(g_waited, QStringList{"closed"});
    EXPECT_FALSE(w.isLoaded());
}

// A timer whose handler waits gets no tick inside it; afterwards it ticks again.
TEST_F(WaitsTest, ATimerDoesNotTickInsideItsOwnWaitingHandler)
{
    Timer& timer = form<frmStaysOn>().tmrIdle;
    int ticks = 0;
    timer.Tick = [&ticks] {
        ++ticks;
        MsgBox("Pending requests!");
    };
    host.expectMsgBox("Pending requests!");
    host.whileOpen([&timer] { tick(timer); });
    tick(timer);
    EXPECT_EQ(ticks, 1);
    host.expectMsgBox("Pending requests!");
    tick(timer);
    EXPECT_EQ(ticks, 2);
}

} // namespace
