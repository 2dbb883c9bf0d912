// The idle log-off comes while a window of the log-in waits for a person in one of its nested
// loops, and the next user logs in. Nothing of the first log-in's code runs after the wait, and
// its window goes only once that code has left the stack.
#include "StartupFixture.h"

#include <department/ResultEntrySlots.h>
#include <department/SiteRecord.h>
#include <platform/controls/CommonDialog.h>
#include <platform/report/PrintDialog.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Menu.h>
#include <platform/ui/TextBox.h>
#include <requests/cancellation/frmCancellation.h>
#include <results/entry/frmResultEntry.h>
#include <results/spelling/Dictionary.h>
#include <results/spelling/frmSpellCheckWord.h>

#include <QPointer>

namespace app::tests {
namespace {

bool g_codeAfterTheWait = false;

// A window of the log-in, opened anew for each use as the result entry is: its button waits in
// the way the case sets, then goes on.
class frmWaitsForAPerson : public Form {
public:
    frmWaitsForAPerson()
    {
        setCaption("Waits for a person");
        cmdWait.Click = [this] {
            waitNow(*this);
            g_codeAfterTheWait = true;
            txtNote.setText("after the wait");
        };
    }
    std::function<void(frmWaitsForAPerson&)> waitNow;
    CommandButton cmdWait{this, "Wait", {120, 120, 1215, 375}};
    TextBox txtNote{this, {120, 600, 2535, 315}};
    CommonDialog dlgCommon{this};
    Menu mnuPopup{this, "Popup"};
    Menu mnuItem{&mnuPopup, "Item"};
};

class frmAskedModally : public Form {};

class IdleLogOffWhileWaitingTest : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        g_codeAfterTheWait = false;
    }

    // The idle log-off, and `code` logs in at the dialog it shows.
    void idleLogOff(const QString& code, const QString& password)
    {
        department::siteRecord().IdleLockMinutes = "1";
        setIdle(60);
        expectLogIn(code, password);
        tick(form<frmMain>().tmrIdle);
        setIdle(0);
    }
};

// The users take turns, so that each idle log-off ends the log-in of another one.
TEST_F(IdleLogOffWhileWaitingTest, NoCodeOfTheEndedLogInRunsAfterAnyKindOfWait)
{
    const struct {
        const char* code;
        const char* password;
    } users[] = {{hospital::demo::ClerkCode, "clerk"},
                 {hospital::demo::AdminCode, hospital::demo::AdminPassword}};
    int turn = 0;
    QPointer<QWidget> window;
    bool aliveAfterTheLogIn = false;
    const auto idleLogOffNow = [&] {
        idleLogOff(users[turn % 2].code, users[turn % 2].password);
        aliveAfterTheLogIn = !window.isNull();
    };
    bool loggedOffOnce = false;
    using Window = frmWaitsForAPerson;
    const struct {
        const char* kind;
        std::function<void(Window&)> expect;
        std::function<void(Window&)> wait;
    } kinds[] = {
        {"DoEvents",
         [&](Window&) {
             host.onDoEvents = [&] {
                 if (!std::exchange(loggedOffOnce, true))
                     idleLogOffNow();
             };
         },
         [](Window&) { DoEvents(); }},
        {"message box",
         [&](Window&) {
             host.expectMsgBox("Save the changes?", vbNo);
             host.whileOpen(idleLogOffNow);
         },
         [](Window&) { MsgBox("Save the changes?", vbYesNo); }},
        {"input box",
         [&](Window&) {
             host.expectInputBox("Reason for cancellation?", std::nullopt);
             host.whileOpen(idleLogOffNow);
         },
         [](Window&) { InputBox("Reason for cancellation?"); }},
        {"modal window",
         [&](Window&) {
             host.expectModal<frmAskedModally>([&](frmAskedModally&) { idleLogOffNow(); });
         },
         [](Window& w) { form<frmAskedModally>().Show(vbModal, &w); }},
        {"file dialog",
         [&](Window&) {
             host.expectFileDialog(std::nullopt);
             host.whileOpen(idleLogOffNow);
         },
         [](Window& w) { w.dlgCommon.ShowOpen(); }},
        {"colour dialog",
         [&](Window&) {
             host.expectColorDialog(std::nullopt);
             host.whileOpen(idleLogOffNow);
         },
         [](Window& w) { w.dlgCommon.ShowColor(); }},
        {"font dialog",
         [&](Window&) {
             host.expectFontDialog(std::nullopt);
             host.whileOpen(idleLogOffNow);
         },
         [](Window& w) { w.dlgCommon.ShowFont(); }},
        {"printer dialog",
         [&](Window&) {
             host.expectModal<platform::report::PrintDialog>(
                 [&](platform::report::PrintDialog&) { idleLogOffNow(); });
         },
         [](Window&) { platform::report::askPrinter(QString(), 1); }},
        {"pop-up menu",
         [&](Window& w) {
             host.expectPopup(w.mnuPopup, nullptr);
             host.whileOpen(idleLogOffNow);
         },
         [](Window& w) { w.PopupMenu(w.mnuPopup); }},
    };
    startAsAdmin();
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        g_codeAfterTheWait = false;
        loggedOffOnce = false;
        aliveAfterTheLogIn = false;
        Window* w = nullptr;
        {
            // Only the program holds the window once it is shown.
            const auto created = newForm<Window>();
            w = created.get();
            w->waitNow = k.wait;
            w->Show();
        }
        window = w->window();
        k.expect(*w);
        click(w->cmdWait);
        host.onDoEvents = nullptr;

        EXPECT_EQ(prog().UserComponent().employeecode, users[turn % 2].code);
        EXPECT_FALSE(g_codeAfterTheWait);
        EXPECT_TRUE(aliveAfterTheLogIn) << "the window went with its code still on the stack";
        ASSERT_FALSE(window.isNull());
        EXPECT_FALSE(w->isLoaded());
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.isNull()) << "the closed window stays";
        EXPECT_TRUE(host.runTimeErrors().isEmpty()) << runTimeErrorsText();
        ++turn;
    }
}

// RAD001 presses "Spell Check" in a result and leaves the word dialog open on a word the
// dictionary lacks; the idle log-off comes and RES001 logs in. The check of the ended log-in
// goes no further and touches nothing of its closed window.
TEST_F(IdleLogOffWhileWaitingTest, TheSpellingDialogOfAnEndedLogInLeavesNothingRunning)
{
    setFeature(43, "1"); // the spelling check
    expectLogIn(hospital::demo::RadiologistCode, "radio");
    frmMain& main = start();
    ASSERT_FALSE(main.ProgramEnded());
    results::spelling::recreateDictionary(prog().db(), {"chest", "pa", "the", "lungs", "are",
                                                        "clear", "heart", "is", "not", "enlarged",
                                                        "sharp", "impression", "normal"});
    department::resultEntrySlots().showResultEntry(
        {hospital::demo::DraftedRequest, "XR", "2", "", "Y", ""});
    ASSERT_FALSE(Forms::loadedOf<results::entry::frmResultEntry>().isEmpty());
    results::entry::frmResultEntry& result =
        *Forms::loadedOf<results::entry::frmResultEntry>().last();
    const QPointer<QWidget> window = result.window();
    bool aliveAfterTheLogIn = false;
    host.expectModal<results::spelling::frmSpellCheckWord>(
        [&](results::spelling::frmSpellCheckWord& d) {
            EXPECT_EQ(d.txtBadWord.Text(), "costophrenic");
            idleLogOff(hospital::demo::ResidentCode, "resident");
            aliveAfterTheLogIn = !window.isNull();
        });
    click(result.Spellcheck);
    tick(result.tmrStartSpell);

    EXPECT_EQ(prog().UserComponent().employeecode, "RES001");
    EXPECT_TRUE(aliveAfterTheLogIn) << "the result window went with the check still running";
    EXPECT_FALSE(form<results::spelling::frmSpellCheckWord>().isLoaded());
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(Forms::loadedOf<results::entry::frmResultEntry>().isEmpty());
    EXPECT_TRUE(host.runTimeErrors().isEmpty()) << runTimeErrorsText();
}

// The person closes the cancellation window on an entry and leaves "Abandon current entry?"
// unanswered; the idle log-off comes and the clerk logs in. The window's close is done at the
// log-off, its activity line on the row of the log-in that asked; none on the clerk's.
TEST_F(IdleLogOffWhileWaitingTest, AnUnansweredCloseQuestionEndsWithTheLogInThatAsked)
{
    startAsAdmin();
    const qint64 asked = shared::loginSession().LogSequence;
    const auto remarks = [this](qint64 logIn) {
        return prog()
            .db()
            .query("SELECT Remarks FROM DEDUVUROZ..tbDeduvuroz_UserLogin WHERE LogSequence = ?",
                   {logIn})
            .text(0);
    };
    using requests::cancellation::frmCancellation;
    requests::cancellation::cancellationHandOver() = {"C1S", "0000001"};
    frmCancellation& w = form<frmCancellation>();
    w.RequestNum = "0000001";
    w.chargeslip = "C1S";
    w.RequestNums = "0000001";
    w.Show();
    ASSERT_FALSE(w.txtSname.Text().isEmpty());
    host.expectMsgBox("Abandon current entry?", vbNo);
    host.whileOpen([&] { idleLogOff(hospital::demo::ClerkCode, "clerk"); });
    closeBox(w);

    const qint64 next = shared::loginSession().LogSequence;
    ASSERT_NE(next, asked);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(remarks(asked).endsWith("Open Cancellation Form;Exit Cancellation Form;"))
        << remarks(asked).toStdString();
    EXPECT_EQ(remarks(next), "LogIn:");
    EXPECT_TRUE(host.runTimeErrors().isEmpty()) << runTimeErrorsText();
}

// The person closes the main window and leaves "Want to Exit Program?" unanswered; the idle
// log-off comes and the clerk logs in. Nobody said "Yes": the program goes on with the clerk.
TEST_F(IdleLogOffWhileWaitingTest, AnUnansweredExitQuestionEndsNothing)
{
    frmMain& main = startAsAdmin();
    host.expectMsgBox("Want to Exit Program?", vbYes);
    host.whileOpen([&] { idleLogOff(hospital::demo::ClerkCode, "clerk"); });
    closeBox(main);

    EXPECT_TRUE(main.isLoaded());
    EXPECT_FALSE(main.ProgramEnded());
    ASSERT_TRUE(prog().hasUserComponent());
    EXPECT_EQ(prog().UserComponent().employeecode, hospital::demo::ClerkCode);
    EXPECT_EQ(scalar(QString("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvuroz_UserLogin WHERE "
                             "LogSequence = %1 AND LogOutDate IS NULL")
                         .arg(shared::loginSession().LogSequence)),
              1);
    EXPECT_TRUE(host.runTimeErrors().isEmpty()) << runTimeErrorsText();
}

} // namespace
} // namespace app::tests
