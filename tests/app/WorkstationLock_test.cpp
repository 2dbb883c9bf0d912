// The workstation as an insider at it tries it: guesses at another employee's password wait
// however many dialogs ask for one and however often he logs in himself in between, and the lock
// window shows nothing of the user who left it.
#include "StartupFixture.h"

#include <app/frmStandBy.h>
#include <components/LoginAttempts.h>
#include <department/ResultEntrySlots.h>
#include <results/entry/frmResultEntry.h>
#include <security/frmDeletePassword.h>
#include <support/components/LoginWorkstation.h>
#include <worklist/frmStatusPatientList.h>

#include <QApplication>

namespace app::tests {
namespace {

using components::frmSecondLogin;
using components::LoginAttempts;
using components::waitMessage;

class WorkstationLockTest : public StartupTest {
protected:
    // The clerk at the workstation, with the professional-fee menu ("Password Verification").
    frmMain& startAsClerk()
    {
        setFeature(39, "1");
        expectLogIn(hospital::demo::ClerkCode, "clerk");
        frmMain& w = start();
        EXPECT_FALSE(w.ProgramEnded());
        return w;
    }

    // Sits out the wait for which a dialog holds its OK: the clock moves on by it.
    void sitOut(CommandButton& ok, Timer& timer)
    {
        if (ok.Enabled())
            return;
        workstation.now += timer.Interval();
        tick(timer);
        EXPECT_TRUE(ok.Enabled());
    }

    // The wait left before ADMIN's password may be tried again, as the designed waits have it:
    // after his k-th refused password, LoginAttempts::waitAfter(k) from that refusal.
    qint64 adminWait() const { return std::max<qint64>(0, m_adminFree - workstation.now); }
    // What the k-th refusal of ADMIN's password is told, the wait it imposes after `words`.
    QString adminRefused(const QString& words)
    {
        ++m_adminRefused;
        const qint64 wait = LoginAttempts::waitAfter(m_adminRefused);
        m_adminFree = workstation.now + wait;
        return wait > 0 ? words + "\n" + waitMessage(wait) : words;
    }

    // One wrong ADMIN password at a dialog, tried as soon as the dialog lets it be: while ADMIN's
    // wait lasts, the attempt is answered with the wait (`press` sends it), the person sits it
    // out and tries again.
    void guess(const std::function<void()>& fill, const std::function<void()>& press,
               CommandButton& ok, Timer& timer, const QString& words)
    {
        sitOut(ok, timer);
        fill();
        if (const qint64 wait = adminWait(); wait > 0) {
            host.expectMsgBox(waitMessage(wait));
            press();
            sitOut(ok, timer);
            fill();
        }
        host.expectMsgBox(adminRefused(words));
        press();
        host.verify();
    }

    void guessAtCancelResult(frmMain& w)
    {
        host.expectModal<frmSecondLogin>([this](frmSecondLogin& d) {
            const auto fill = [&d] {
                d.txtEmployeeCode.setText("ADMIN");
                d.txtPassword.setText(QString());
                type(d.txtPassword, "Gu3ss");
            };
            guess(
                fill, [&d] { pressKey(d, vbKeyReturn); }, d.cmdOK, d.tmrWait, "Access Denied!");
            pressKey(d, vbKeyEscape);
        });
        click(w.cmdMain(2)); // the Maintenance panel's "Cancel Result", for everyone
        click(w.cmdDeleteResult);
    }

    void guessAtPasswordVerification(frmMain& w)
    {
        host.expectModal<security::frmDeletePassword>([this](security::frmDeletePassword& d) {
            const auto fill = [&d] {
                d.txtUserID.setText("ADMIN");
                d.txtPassword.setText(QString());
                type(d.txtPassword, "Gu3ss");
            };
            guess(
                fill, [&d] { pressKey(d.txtPassword, vbKeyReturn); }, d.cmdEnter, d.tmrWait,
                "User Name or Password may not be valid!");
            host.expectMsgBox("Insufficient User Rights."); // once it is closed unchecked
            pressKey(d.txtPassword, vbKeyEscape);
        });
        click(w.mnuPFStat);
    }

    // Ctrl+L, then "Unlock" as himself; with `guessFirst` an ADMIN guess at the unlock's dialog
    // before.
    void lockAndUnlock(frmMain& w, bool guessFirst)
    {
        host.expectModal<frmStandBy>([this, guessFirst](frmStandBy& lock) {
            host.expectModal<frmUserLogin>([this, guessFirst](frmUserLogin& d) {
                d.txtDatabase.setText(m_path);
                if (guessFirst) {
                    const auto fill = [&d] {
                        d.txtEmployeeCode.setText("ADMIN");
                        d.txtPassword.setText(QString());
                        type(d.txtPassword, "Gu3ss");
                    };
                    guess(
                        fill, [&d] { pressKey(d, vbKeyReturn); }, d.cmdOK, d.tmrWait,
                        components::kLoginRefusal);
                }
                sitOut(d.cmdOK, d.tmrWait);
                d.txtEmployeeCode.setText(hospital::demo::ClerkCode);
                d.txtPassword.setText(QString());
                type(d.txtPassword, "clerk");
                pressKey(d, vbKeyReturn);
                EXPECT_FALSE(d.isLoaded()) << "his own log-in was refused";
            });
            click(lock.cmdOk);
        });
        click(w.mnuLock);
        ASSERT_FALSE(w.ProgramEnded());
        EXPECT_EQ(prog().UserComponent().employeecode, hospital::demo::ClerkCode);
    }

    components::tests::LoginWorkstation workstation;
    int m_adminRefused = 0;
    qint64 m_adminFree = 0;
};

// Sixteen wrong passwords for ADMIN from "Cancel Result", "Password Verification" and the unlock,
// the clerk logging in again himself at the lock between them, take at least the designed waits
// (271 s for sixteen), each written to ris.log; while ADMIN's wait lasts even his right password
// is answered with the wait alone.
TEST_F(WorkstationLockTest, GuessesAtAnotherPasswordWaitWhateverAsksAndWhoeverLogsIn)
{
    frmMain& w = startAsClerk();
    const qint64 start = workstation.now;
    const char plan[] = "CPC-PUC-PC-U-PC-U-CP-UC";
    for (const char step : std::string_view(plan)) {
        SCOPED_TRACE(std::string("step ") + step + ", guesses so far " +
                     std::to_string(m_adminRefused));
        switch (step) {
        case 'C':
            guessAtCancelResult(w);
            break;
        case 'P':
            guessAtPasswordVerification(w);
            break;
        case 'U':
            lockAndUnlock(w, true);
            break;
        case '-':
            lockAndUnlock(w, false);
            break;
        }
    }
    ASSERT_EQ(m_adminRefused, 16);
    EXPECT_GE(workstation.now - start, 271000);

    // Just logged in himself, he tries ADMIN's right password: the wait answers, nothing opens.
    lockAndUnlock(w, false);
    ASSERT_GT(adminWait(), 0);
    host.expectModal<frmSecondLogin>([this](frmSecondLogin& d) {
        EXPECT_TRUE(d.cmdOK.Enabled());
        d.txtEmployeeCode.setText("ADMIN");
        type(d.txtPassword, hospital::demo::AdminPassword);
        host.expectMsgBox(waitMessage(adminWait()));
        pressKey(d, vbKeyReturn);
        pressKey(d, vbKeyEscape);
    });
    click(w.cmdDeleteResult);

    const QString log = workstation.logText();
    EXPECT_EQ(log.count("refused for employee code \"ADMIN\""), 16) << log.toStdString();
    for (const char* dialog : {"Second log-in \"Cancel Result\" refused",
                               "Password Verification "
                               "refused",
                               "Log-in refused"})
        EXPECT_TRUE(log.contains(dialog)) << dialog;
    EXPECT_FALSE(log.contains("Gu3ss"));
    EXPECT_TRUE(host.runTimeErrors().isEmpty()) << runTimeErrorsText();
}

// At the lock the user's windows are out of sight and their titles name nobody, whatever another
// program of the desktop lists or raises; "Unlock" by the same user gives each back as it was.
TEST_F(WorkstationLockTest, TheLockShowsNothingOfItsUserAndUnlockGivesEverythingBack)
{
    expectLogIn(hospital::demo::RadiologistCode, "radio");
    frmMain& w = start();
    ASSERT_FALSE(w.ProgramEnded());
    click(w.cmdMain(0)); // the worklist
    auto& worklist = form<worklist::frmStatusPatientList>();
    ASSERT_TRUE(worklist.Visible());
    department::resultEntrySlots().showResultEntry(
        {hospital::demo::PendingRequest, "XR", "2", "", "", ""});
    ASSERT_EQ(Forms::loadedOf<results::entry::frmResultEntry>().size(), 1);
    results::entry::frmResultEntry& result = *Forms::loadedOf<results::entry::frmResultEntry>()[0];
    const QString patient = result.txtPatientName.Text();
    ASSERT_FALSE(patient.trimmed().isEmpty());
    click(result.cmdPreviousresult);
    worklist.Move(300, 600, 9000, 6000);
    worklist.setWindowState(vbMaximized);
    result.Show();
    type(result.txtInterpretation, "No acute findings");
    ASSERT_EQ(Forms::activeForm(), &result);

    struct Seen {
        Form* form;
        QString title;
        QRect geometry;
        bool maximized;
    };
    QList<Seen> before;
    for (Form* f : Forms::loaded()) {
        if (f != &w && f->window()->isVisible())
            before.append({f, f->window()->windowTitle(), f->window()->geometry(),
                           f->window()->isMaximized()});
    }
    const auto titles = [] {
        QStringList all;
        for (const QWidget* t : QApplication::topLevelWidgets())
            all << t->windowTitle();
        return all.join(" | ");
    };
    ASSERT_GE(before.size(), 2);
    ASSERT_TRUE(titles().contains(patient)) << titles().toStdString();

    host.expectModal<frmStandBy>([&](frmStandBy& lock) {
        for (const Seen& s : before) {
            SCOPED_TRACE(s.title.toStdString());
            EXPECT_FALSE(s.form->window()->isVisible());
            // Raised by another program, it still shows nothing.
            s.form->window()->raise();
            EXPECT_FALSE(s.form->window()->isVisible());
        }
        EXPECT_FALSE(titles().contains(patient)) << titles().toStdString();
        EXPECT_TRUE(lock.window()->isVisible());
        host.expectModal<frmUserLogin>([this](frmUserLogin& d) {
            d.txtDatabase.setText(m_path);
            type(d.txtEmployeeCode, hospital::demo::RadiologistCode);
            pressKey(d, vbKeyTab);
            type(d.txtPassword, "radio");
            pressKey(d, vbKeyReturn);
        });
        click(lock.cmdOk);
    });
    click(w.mnuLock);

    ASSERT_FALSE(w.ProgramEnded());
    for (const Seen& s : before) {
        SCOPED_TRACE(s.title.toStdString());
        ASSERT_TRUE(s.form->isLoaded());
        EXPECT_TRUE(s.form->window()->isVisible());
        EXPECT_EQ(s.form->window()->windowTitle(), s.title);
        EXPECT_EQ(s.form->window()->isMaximized(), s.maximized);
        if (!s.maximized) {
            EXPECT_EQ(s.form->window()->geometry(), s.geometry);
        }
    }
    EXPECT_EQ(Forms::activeForm(), &result);
    EXPECT_EQ(result.ActiveControl(), &result.txtInterpretation);
    EXPECT_TRUE(result.txtInterpretation.Text().contains("No acute findings"));
    EXPECT_TRUE(host.runTimeErrors().isEmpty()) << runTimeErrorsText();
}

} // namespace
} // namespace app::tests
