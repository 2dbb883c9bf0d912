// Every window of the main window opened in one process while the workstation changes hands: the
// next user of a rotation logs in after every few windows, through "Log Off" or at the lock
// window, with the last window still open. Each window opens in two log-ins. Whatever a window
// or a component kept of an ended log-in (its connection, user or department) shows here as a
// run-time error or a crash, and under the sanitizers as a report.
#include "StartupFixture.h"
#include "WindowOpenings.h"

#include <app/frmStandBy.h>
#include <platform/ui/WindowClasses.h>

#include <gtest/gtest-spi.h>

#include <QMap>

#include <algorithm>
#include <string>
#include <utility>

namespace app::tests {
namespace {

struct User {
    const char* code;
    const char* password;
};
const User kUsers[] = {
    {"ADMIN", "admin"}, {"CLK001", "clerk"}, {"TEC001", "tech"}, {"RAD001", "radio"}};
constexpr int kWindowsPerLogIn = 3;

class EveryWindowAcrossLogIns : public StartupTest {
protected:
    // The next user of the rotation logs in. Odd turns press "Log Off" (each window open may
    // ask); even ones lock the window and log in at the lock window, where nobody answers for
    // the windows left open.
    void handOver(frmMain& w)
    {
        ++m_logIns;
        const User& next = kUsers[m_logIns % std::size(kUsers)];
        if (m_logIns % 2) {
            expectLogIn(next.code, next.password);
            click(w.cmdLogOff);
        } else {
            host.expectModal<frmStandBy>([this, &next](frmStandBy& lock) {
                expectLogIn(next.code, next.password);
                click(lock.cmdOk);
            });
            click(w.mnuLock);
        }
        host.verify();
        ASSERT_FALSE(w.ProgramEnded());
        ASSERT_EQ(prog().UserComponent().employeecode, QString::fromLatin1(next.code));
        EXPECT_TRUE(host.runTimeErrors().isEmpty()) << runTimeErrorsText();
    }
    QString user() const { return QString::fromLatin1(kUsers[m_logIns % std::size(kUsers)].code); }
    bool isAdmin() const { return m_logIns % std::size(kUsers) == 0; }

    int m_logIns = 0;
};

// Runs `open` and answers whether the user could take every step of it: a command his rights do
// not offer him (hidden or disabled) stops it. Any other failure fails the test as it would
// have.
bool openedByRights(const std::function<void()>& open)
{
    ::testing::TestPartResultArray failures;
    {
        ::testing::ScopedFakeTestPartResultReporter catcher(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
        open();
    }
    bool reached = true;
    for (int i = 0; i < failures.size(); ++i) {
        const ::testing::TestPartResult& f = failures.GetTestPartResult(i);
        const std::string message = f.message();
        if (message.find("a person cannot") != std::string::npos)
            reached = false;
        else
            ADD_FAILURE_AT(f.file_name(), f.line_number()) << message;
    }
    return reached;
}

TEST_F(EveryWindowAcrossLogIns, NoWindowWorksOnWhatAnEndedLogInLeft)
{
    expectAdmin();
    frmMain& main = start();
    ASSERT_FALSE(main.ProgramEnded());
    host.verify();

    const QMap<QString, Opening> table = windowOpenings();
    QList<const WindowClass*> windows;
    for (const WindowClass& c : WindowClasses::all())
        if (c.name != QLatin1String("frmMain") && c.name != QLatin1String("frmStandBy"))
            windows << &c;

    QStringList report;
    QMap<QString, QList<int>> openedIn; // the log-ins each window opened in
    // Opens one window as the user of the log-in; true when it came up.
    const auto sweepOne = [&](const WindowClass& c, bool lastOfLogIn) {
        SweepHost sweep;
        sweep.target = c.name;
        const Opening opening = table.value(c.name);
        sweep.on = opening.on;
        sweep.answers = opening.answers;
        // The window is used a little, as far as its states go: a patient loaded, a panel shown.
        sweep.check = [&](Form& window) {
            sweep.on.clear();
            for (const State& state : opening.states) {
                if (!window.isLoaded() || !window.window()->isVisible())
                    break;
                sweep.on = state.on;
                state.reach(window);
                sweep.on.clear();
            }
        };
        std::shared_ptr<Form> own;
        const bool reached = openedByRights([&] { own = openWindow(main, c, opening, sweep); });
        for (const QString& s : sweep.seen)
            if (s.startsWith(QLatin1String("run-time error")))
                report << QStringLiteral("%1 as %2: %3").arg(c.name, user(), s);
        if (sweep.checked)
            openedIn[c.name] << m_logIns;
        else if (isAdmin())
            report << QStringLiteral("%1 as %2 did not open; the opening met: %3")
                          .arg(c.name, user(), sweep.seen.join("; "));
        // The last window of a log-in stays open for the log-off to close; a window made
        // for the sweep closes, as it goes with its instance.
        if (!lastOfLogIn || own)
            closeAllBut({&main});
        return reached && sweep.checked;
    };

    // A window the user of a log-in may not open waits for the next administrator's log-in.
    QList<const WindowClass*> waiting;
    int inLogIn = 0;
    for (int pass = 0; pass < 2; ++pass) {
        for (const WindowClass* c : windows) {
            if (inLogIn == kWindowsPerLogIn) {
                handOver(main);
                if (HasFatalFailure())
                    return;
                inLogIn = 0;
                if (isAdmin()) {
                    for (const WindowClass* w : std::exchange(waiting, {}))
                        sweepOne(*w, false);
                }
            }
            ++inLogIn;
            if (!sweepOne(*c, inLogIn == kWindowsPerLogIn) && !isAdmin())
                waiting << c;
        }
    }
    while (!waiting.isEmpty() && !HasFatalFailure()) {
        handOver(main);
        if (isAdmin())
            for (const WindowClass* w : std::exchange(waiting, {}))
                sweepOne(*w, false);
    }
    closeAllBut({&main});
    for (const WindowClass* c : windows) {
        QList<int> logIns = openedIn.value(c->name);
        std::sort(logIns.begin(), logIns.end());
        logIns.erase(std::unique(logIns.begin(), logIns.end()), logIns.end());
        if (logIns.size() < 2)
            report
                << QStringLiteral("%1 opened in %2 log-in(s) only").arg(c->name).arg(logIns.size());
    }
    EXPECT_TRUE(report.isEmpty()) << report.size() << " faults:\n"
                                  << report.join('\n').toStdString();
}

} // namespace
} // namespace app::tests
