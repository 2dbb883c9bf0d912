#include <platform/runtime/Error.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ErrorBarrier.h>
#include <platform/ui/Form.h>
#include <platform/ui/Host.h>
#include <platform/ui/Menu.h>
#include <platform/ui/TextBox.h>
#include <platform/ui/Timer.h>
#include <support/ui/Drive.h>
#include <support/ui/ScriptedHost.h>
#include <support/ui/WindowTest.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>

namespace ui = platform::ui;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// A window whose handlers fail in each of the ways code can fail, and one button that works.
class frmFaulty : public ui::Form {
public:
    frmFaulty();

    bool failLoad = false;
    int saved = 0;
    QStringList log;

    ui::CommandButton cmdSave{this, "&Save", {120, 120, 1215, 375}};
    ui::CommandButton cmdFail{this, "&Fail", {1440, 120, 1215, 375}};
    ui::CommandButton cmdChain{this, "&Chain", {2760, 120, 1215, 375}};
    ui::TextBox txtAmount{this, {120, 600, 1815, 315}};
    ui::Timer tmrCount{this, 60000};
    ui::Timer tmrRefresh{this, 60000};
    std::optional<platform::Error> refreshFails; // what tmrRefresh's tick throws, if anything
    int refreshed = 0;
    ui::Menu mnuFile{this, "&File"};
    ui::Menu mnuBroken{&mnuFile, "&Broken"};

protected:
    void Form_Load() override
    {
        log << "Form_Load";
        if (failLoad)
            throw platform::Error(platform::errnum::FileNotFound, "File not found", "Form_Load");
        log << "Form_Load done";
    }
    void Form_KeyDown(int& KeyCode, int) override
    {
        if (KeyCode == vbKeyF2)
            throw platform::Error(platform::errnum::InvalidProcedureCall,
                                  "Invalid procedure call or argument");
    }
};

frmFaulty::frmFaulty()
{
    setKeyPreview(true);
    cmdSave.Click = [this] { ++saved; };
    cmdFail.Click = [] {
        throw platform::Error(platform::errnum::TypeMismatch, "Type mismatch", "cmdFail_Click");
    };
    // Code that raises another window's event goes on after that event's handler failed.
    cmdChain.Click = [this] {
        log << "cmdChain_Click";
        txtAmount.setText("12a");
        log << "cmdChain_Click done";
    };
    txtAmount.Change = [] { throw std::runtime_error("amount is not a number"); };
    tmrCount.Tick = [] { throw 42; };
    tmrRefresh.Tick = [this] {
        if (refreshFails)
            throw *refreshFails;
        ++refreshed;
    };
    mnuBroken.Click = [] { throw std::bad_alloc(); };
}

class ErrorBarrierTest : public WindowTest {};

TEST_F(ErrorBarrierTest, AnErrorLeavingAHandlerIsShownAndTheWindowStaysUsable)
{
    const struct {
        const char* handler;
        std::function<void(frmFaulty&)> raise;
        long number;
        QString description;
    } kCases[] = {
        {"Click of a button", [](frmFaulty& w) { click(w.cmdFail); }, 13, "Type mismatch"},
        {"Change of a box", [](frmFaulty& w) { type(w.txtAmount, "x"); },
         platform::errnum::AutomationError, "Automation error\namount is not a number"},
        {"Tick of a timer", [](frmFaulty& w) { tick(w.tmrCount); },
         platform::errnum::AutomationError, "Automation error"},
        {"Click of a menu item", [](frmFaulty& w) { click(w.mnuBroken); },
         platform::errnum::AutomationError, "Automation error\nstd::bad_alloc"},
        {"the window's KeyDown", [](frmFaulty& w) { pressKey(w, vbKeyF2); }, 5,
         "Invalid procedure call or argument"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.handler);
        frmFaulty& w = form<frmFaulty>();
        w.Show();
        host.expectRunTimeError(c.number, c.description);
        c.raise(w);
        host.verify();
        ASSERT_FALSE(host.runTimeErrors().isEmpty());
        EXPECT_EQ(host.runTimeErrors().last().number, c.number);

        // The program goes on: the window is there and answers the next click, and the same
        // fault shows again the next time.
        EXPECT_TRUE(w.isLoaded());
        const int before = w.saved;
        click(w.cmdSave);
        EXPECT_EQ(w.saved, before + 1);
        host.expectRunTimeError(c.number);
        c.raise(w);
        host.verify();
    }
}

TEST_F(ErrorBarrierTest, CodeThatRaisedTheFailingEventGoesOn)
{
    frmFaulty& w = form<frmFaulty>();
    w.Show();
    host.expectRunTimeError(platform::errnum::AutomationError);
    click(w.cmdChain);
    EXPECT_EQ(w.log.mid(2), (QStringList{"cmdChain_Click", "cmdChain_Click done"}));
    EXPECT_EQ(host.runTimeErrors().size(), 1);
}

// While nobody is there to answer (a log-in that ends unattended), an error that leaves a
// handler is only logged: no box waits for nobody.
TEST_F(ErrorBarrierTest, AnErrorWhileNobodyIsThereShowsNoBox)
{
    frmFaulty& w = form<frmFaulty>();
    w.Show();
    {
        Unattended nobody;
        click(w.cmdFail);
    }
    EXPECT_TRUE(host.runTimeErrors().isEmpty());
    host.expectRunTimeError(13);
    click(w.cmdFail);
}

TEST_F(ErrorBarrierTest, AFailedLoadLeavesTheWindowLoadedAndShown)
{
    frmFaulty& w = form<frmFaulty>();
    w.failLoad = true;
    host.expectRunTimeError(platform::errnum::FileNotFound, "File not found");
    w.Show();
    EXPECT_EQ(w.log, QStringList{"Form_Load"});
    EXPECT_TRUE(w.isLoaded());
    EXPECT_TRUE(w.Visible());
    click(w.cmdSave);
    EXPECT_EQ(w.saved, 1);
    ASSERT_EQ(host.runTimeErrors().size(), 1);
    EXPECT_EQ(host.runTimeErrors().first().source, "Form_Load");
}

TEST(RunTimeErrorBox, IsTheOldRunTimesCriticalBoxTitledWithTheProgramsTitle)
{
    const QString previous = AppTitle();
    setAppTitle("Deduvuroz Test");
    ScriptedHost host;
    host.expectMsgBox("Run-time error '13':\n\nType mismatch")
        .title("Deduvuroz Test")
        .icon(MsgIcon::Critical)
        .buttons(vbOKOnly);
    // What the program's host shows (the scripted host overrides it to check the error).
    host.Host::runTimeError({13, "Type mismatch", "cmdSave_Click"});
    setAppTitle(previous);
}

// A database that cannot be reached is no fault of the code: its box says what it means, without
// the run-time error's number.
TEST(RunTimeErrorBox, ADatabaseThatCannotBeReachedIsSaidWithoutTheErrorNumber)
{
    ScriptedHost host;
    host.expectMsgBox("The database server cannot be reached. Nothing was saved.")
        .title("Deduvuroz")
        .icon(MsgIcon::Critical)
        .buttons(vbOKOnly);
    host.Host::runTimeError({platform::errnum::DbConnection,
                             "The database server cannot be reached. Nothing was saved.",
                             "SELECT TotalPending FROM ..."});
}

// A timer's tick that finds the database away says nothing (the error is logged) and the next
// tick works again; any other error of a tick is shown as ever.
TEST_F(ErrorBarrierTest, ATimersTickSaysNothingWhileTheDatabaseIsAway)
{
    frmFaulty& w = form<frmFaulty>();
    w.Show();
    w.refreshFails = platform::Error(platform::errnum::DbConnection,
                                     "The database server cannot be reached. Nothing was saved.");
    for (int i = 0; i < 3; ++i)
        tick(w.tmrRefresh);
    EXPECT_TRUE(host.runTimeErrors().isEmpty());
    EXPECT_TRUE(w.tmrRefresh.running());
    w.refreshFails.reset();
    tick(w.tmrRefresh);
    EXPECT_EQ(w.refreshed, 1);

    w.refreshFails = platform::Error(platform::errnum::DbStatement, "no such table: tbPending");
    host.expectRunTimeError(platform::errnum::DbStatement, "no such table: tbPending");
    tick(w.tmrRefresh);
    host.verify();
    // A button's handler is no timer: the user is told.
    w.cmdSave.Click = [] {
        throw platform::Error(platform::errnum::DbConnection,
                              "The database server cannot be reached. Nothing was saved.");
    };
    host.expectRunTimeError(platform::errnum::DbConnection);
    click(w.cmdSave);
}

TEST(RunTimeErrorBox, NumbersAndDescriptionsOfWhatWasThrown)
{
    const struct {
        const char* thrown;
        std::exception_ptr error;
        long number;
        QString description;
    } kCases[] = {
        {"platform::Error", std::make_exception_ptr(platform::Error(94, "Invalid use of Null")), 94,
         "Invalid use of Null"},
        {"std::exception", std::make_exception_ptr(std::out_of_range("vector index")), 440,
         "Automation error\nvector index"},
        {"std::exception without a text", std::make_exception_ptr(std::runtime_error("")), 440,
         "Automation error"},
        {"anything else", std::make_exception_ptr(7), 440, "Automation error"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.thrown);
        const RunTimeError e = runTimeErrorOf(c.error);
        EXPECT_EQ(e.number, c.number);
        EXPECT_EQ(e.description, c.description);
    }
}

// Each box waits for a person while events go on; an error meanwhile is logged, not stacked.
class NestingHost : public ScriptedHost {
public:
    void runTimeError(const RunTimeError& error) override
    {
        ScriptedHost::runTimeError(error);
        click(form<frmFaulty>().cmdFail);
    }
};

TEST(ScriptedHostRunTimeErrors, OneBoxAtATime)
{
    NestingHost host;
    frmFaulty& w = form<frmFaulty>();
    w.Show();
    host.expectRunTimeError(13);
    click(w.cmdFail);
    EXPECT_EQ(host.runTimeErrors().size(), 1);
    host.verify();
    Forms::reset();
}

TEST(ScriptedHostRunTimeErrors, AnErrorTheTestDidNotExpectFailsIt)
{
    ScriptedHost host;
    frmFaulty& w = form<frmFaulty>();
    w.Show();
    EXPECT_NONFATAL_FAILURE(click(w.cmdFail),
                            "run-time error not expected: 13 \"Type mismatch\" from cmdFail_Click");
    host.expectRunTimeError(6, "Overflow");
    EXPECT_NONFATAL_FAILURE(click(w.cmdFail), "the next expected is 6 \"Overflow\"");
    EXPECT_NONFATAL_FAILURE(host.verify(), "expected run-time error never came: 6");
    host.expectMsgBox("Saved.");
    EXPECT_NONFATAL_FAILURE(click(w.cmdFail), "the next expected is the message box \"Saved.\"");
    EXPECT_NONFATAL_FAILURE(host.verify(), "expected message box never came");
    host.expectRunTimeError(13);
    EXPECT_NONFATAL_FAILURE(host.verify(), "expected run-time error never came: 13");
    // Still usable after all of it.
    click(w.cmdSave);
    EXPECT_EQ(w.saved, 1);
    Forms::reset();
}

} // namespace
