// Leaving the program and the workstation: a person's Exit asks what a log-off asks, the lock
// window's way out leaves no request held, nothing of the main window works behind the lock or
// a log-in dialog, and the same user's return is on the record as a log-off and a log-in.
#include "StartupFixture.h"

#include <app/frmStandBy.h>
#include <department/ResultEntrySlots.h>
#include <results/entry/frmResultEntry.h>
#include <shared/clsFunction.h>

#include <platform/ui/CommandButton.h>
#include <platform/ui/Menu.h>

namespace app::tests {
namespace {

using results::entry::frmResultEntry;

const QString kCloseWithoutSaving =
    QStringLiteral("The result has changes that are not saved. Close without saving?");

class ProgramEndTest : public StartupTest {
protected:
    frmMain& startAsRadiologist()
    {
        expectLogIn(hospital::demo::RadiologistCode, "radio");
        frmMain& w = start();
        EXPECT_FALSE(w.ProgramEnded());
        return w;
    }

    // The pending X-ray request claimed as the worklist claims it, open in a result window, with
    // text typed and not saved.
    frmResultEntry& openChangedResult()
    {
        QString hospNum;
        onFile([&](db::Connection& c) {
            hospNum = c.query("SELECT HospNum FROM DEDUVUROZ..tbDeduvurozRequests "
                              "WHERE RequestNum = ? AND RevenueID = 'XR'",
                              {QString::fromLatin1(hospital::demo::PendingRequest)})
                          .text(0);
        });
        QString tag = prog().UserComponent().employeecode;
        shared::functions().UpdateRequestAsOngoingResult(hospital::demo::PendingRequest, hospNum,
                                                         QStringLiteral("XR"), tag);
        department::resultEntrySlots().showResultEntry(
            {hospital::demo::PendingRequest, "XR", "2", "", "", ""});
        const QList<frmResultEntry*> open = Forms::loadedOf<frmResultEntry>();
        EXPECT_EQ(open.size(), 1);
        frmResultEntry& result = *open.last();
        type(result.txtInterpretation, "No acute findings");
        return result;
    }

    // Who holds the pending request open, and under which log-in row.
    QString holder()
    {
        QString who;
        onFile([&](db::Connection& c) {
            who = c.query("SELECT isResultOngoing FROM DEDUVUROZ..tbDeduvurozRequests "
                          "WHERE RequestNum = ? AND RevenueID = 'XR'",
                          {QString::fromLatin1(hospital::demo::PendingRequest)})
                      .text(0);
        });
        return who;
    }
    qlonglong holdingRun()
    {
        qlonglong run = 0;
        onFile([&](db::Connection& c) {
            run = c.query("SELECT OngoingRun FROM DEDUVUROZ..tbDeduvurozRequests "
                          "WHERE RequestNum = ? AND RevenueID = 'XR'",
                          {QString::fromLatin1(hospital::demo::PendingRequest)})
                      .integer(0);
        });
        return run;
    }
    bool loggedOut(qlonglong run)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvuroz_UserLogin "
                                     "WHERE LogSequence = %1 AND LogOutDate IS NOT NULL")
                          .arg(run)) == 1;
    }

    // The buttons and menu items of the main window a person could press now.
    static QStringList usableCommands(frmMain& w)
    {
        QStringList usable;
        for (QWidget* widget : w.window()->findChildren<QWidget*>()) {
            const bool command = widget->inherits("QAbstractButton") || widget->inherits("QMenu");
            if (command && widget->isVisibleTo(w.window()) && widget->isEnabled())
                usable << widget->objectName() + QLatin1Char(' ') + widget->accessibleName();
        }
        // A menu's item can be chosen when the item and the menu bar or menu it is on can.
        for (QWidget* menu : w.window()->findChildren<QWidget*>()) {
            if (!menu->inherits("QMenuBar") && !menu->inherits("QMenu"))
                continue;
            for (QAction* action : menu->actions())
                if (menu->isEnabled() && action->isVisible() && action->isEnabled() &&
                    !action->text().isEmpty())
                    usable << action->text();
        }
        return usable;
    }

    // Answers a log-in dialog with a demo user of the test database.
    void logIn(frmUserLogin& login, const char* employee, const char* password)
    {
        login.txtDatabase.setText(m_path);
        type(login.txtEmployeeCode, employee);
        type(login.txtPassword, password);
        click(login.cmdOK);
    }
};

TEST_F(ProgramEndTest, ExitAsksTheResultsQuestionAndNoKeepsTheProgram)
{
    frmMain& w = startAsRadiologist();
    frmResultEntry& result = openChangedResult();
    ASSERT_EQ(holder(), "RAD001");

    host.expectMsgBox(kCloseWithoutSaving, vbNo);
    click(w.cmdExit);
    EXPECT_FALSE(w.ProgramEnded());
    EXPECT_TRUE(result.isLoaded());
    EXPECT_TRUE(result.txtInterpretation.Text().contains("No acute findings"));

    host.expectMsgBox(kCloseWithoutSaving, vbYes);
    host.expectMsgBox("Want to Exit Program?", vbYes).title(kTitle);
    click(w.cmdExit);
    EXPECT_TRUE(w.ProgramEnded());
    EXPECT_EQ(m_ends, 1);
    EXPECT_EQ(holder(), "");
    EXPECT_TRUE(host.runTimeErrors().isEmpty()) << runTimeErrorsText();
}

// The menu's Exit, Escape and the window manager's close of the main window ask the same.
TEST_F(ProgramEndTest, EveryWayOutOfAPersonAsksTheWindowsFirst)
{
    const struct {
        const char* way;
        std::function<void(frmMain&)> leave;
    } ways[] = {
        {"menu", [](frmMain& w) { click(w.mnuExit); }},
        {"Escape", [](frmMain& w) { pressKey(w, vbKeyEscape); }},
        {"close box", [](frmMain& w) { closeBox(w); }},
    };
    bool first = true;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        restart(first);
        first = false;
        frmMain& w = startAsRadiologist();
        openChangedResult();
        host.expectMsgBox(kCloseWithoutSaving, vbNo);
        way.leave(w);
        EXPECT_FALSE(w.ProgramEnded());
        EXPECT_EQ(Forms::loadedOf<frmResultEntry>().size(), 1);
        EXPECT_EQ(holder(), "RAD001");
    }
}

TEST_F(ProgramEndTest, TheLockWindowsExitReleasesTheRequestAndClosesTheRow)
{
    frmMain& w = startAsRadiologist();
    const qlonglong run = shared::loginSession().LogSequence;
    openChangedResult();
    ASSERT_EQ(holder(), "RAD001");
    host.expectModal<frmStandBy>([](frmStandBy& lock) { click(lock.cmdExit); });
    click(w.mnuLock);
    EXPECT_TRUE(w.ProgramEnded());
    EXPECT_EQ(m_ends, 1);
    EXPECT_TRUE(Forms::loadedOf<frmResultEntry>().isEmpty());
    EXPECT_EQ(holder(), "");
    EXPECT_TRUE(loggedOut(run));
    EXPECT_TRUE(host.boxes().isEmpty());
}

// Behind the lock window and the log-in dialog of each log-off, nothing of the main window can
// be pressed; the next log-in gives back what its rights allow.
TEST_F(ProgramEndTest, NoCommandWorksBehindTheLockOrTheLogInDialog)
{
    frmMain& w = startAsAdmin();
    ASSERT_FALSE(usableCommands(w).isEmpty());
    const auto noneUsable = [this, &w](const char* where) {
        SCOPED_TRACE(where);
        EXPECT_EQ(usableCommands(w), QStringList());
    };
    host.expectModal<frmStandBy>([&](frmStandBy& lock) {
        noneUsable("lock window");
        host.expectModal<frmUserLogin>([&](frmUserLogin& login) {
            noneUsable("log-in dialog of the unlock");
            logIn(login, "ADMIN", "admin");
        });
        click(lock.cmdOk);
    });
    click(w.mnuLock);
    ASSERT_FALSE(w.ProgramEnded());
    EXPECT_FALSE(usableCommands(w).isEmpty());

    host.expectModal<frmUserLogin>([&](frmUserLogin& login) {
        noneUsable("log-in dialog of Log Off");
        logIn(login, "CLK001", "clerk");
    });
    click(w.cmdLogOff);
    ASSERT_FALSE(w.ProgramEnded());
    EXPECT_FALSE(usableCommands(w).isEmpty());
}

// The same user back at the lock window: his windows as he left them, on the record a log-off
// of the time away and a log-in, the request he holds open held under the new log-in row.
TEST_F(ProgramEndTest, TheSameUsersReturnIsALogOffAndALogInOnTheRecord)
{
    frmMain& w = startAsRadiologist();
    const qlonglong before = shared::loginSession().LogSequence;
    frmResultEntry& result = openChangedResult();
    ASSERT_EQ(holdingRun(), before);

    host.expectModal<frmStandBy>([this](frmStandBy& lock) {
        host.expectModal<frmUserLogin>(
            [this](frmUserLogin& login) { logIn(login, "RAD001", "radio"); });
        click(lock.cmdOk);
    });
    click(w.mnuLock);

    ASSERT_FALSE(w.ProgramEnded());
    const qlonglong after = shared::loginSession().LogSequence;
    EXPECT_GT(after, before);
    EXPECT_TRUE(loggedOut(before));
    EXPECT_FALSE(loggedOut(after));
    EXPECT_EQ(holder(), "RAD001");
    EXPECT_EQ(holdingRun(), after);
    EXPECT_TRUE(result.isLoaded());
    EXPECT_TRUE(result.txtInterpretation.Text().contains("No acute findings"));
    EXPECT_TRUE(host.boxes().isEmpty());
}

} // namespace
} // namespace app::tests
