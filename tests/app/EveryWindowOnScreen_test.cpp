// One sweep over every window of the program, opened as a person opens it, on the demo data:
// each is checked for what a person meets on screen (support/ui/WindowSweep.h) and for Escape.
#include "StartupFixture.h"
#include "WindowOpenings.h"

#include <platform/ui/WindowClasses.h>
#include <support/ui/WindowSweep.h>

#include <algorithm>
#include <memory>

using namespace app::test;

namespace {

class EveryWindowOnScreen : public StartupTest {};

TEST_F(EveryWindowOnScreen, IsWholeAndTrueToTheKeyboard)
{
    expectAdmin();
    frmMain& main = start();
    ASSERT_TRUE(main.isLoaded());
    host.verify();

    const QMap<QString, Opening> table = windowOpenings();
    QStringList report;
    for (const WindowClass& c : WindowClasses::all()) {
        if (c.name == QLatin1String("frmMain"))
            continue;
        SweepHost sweep;
        sweep.target = c.name;
        const Opening opening = table.value(c.name);
        sweep.on = opening.on;
        QStringList faults;
        sweep.check = [&](Form& window) {
            if (opening.prepare)
                opening.prepare(window);
            faults << placementFaults(window) << textFaults(window) << nameFaults(window)
                   << tabFaults(window);
            if (!window.isLoaded())
                return;
            const int before = int(sweep.seen.size());
            pressKey(window, vbKeyEscape);
            const bool closed = !window.isLoaded() || !window.window()->isVisible();
            const bool asked = sweep.seen.size() > before;
            if (!closed && !asked && opening.escape.isEmpty())
                faults << QStringLiteral("Escape does not close the window");
        };
        const std::shared_ptr<Form> own = openWindow(main, c, opening, sweep);
        if (!sweep.checked)
            faults << QStringLiteral("did not open; the opening met: ") + sweep.seen.join("; ");
        for (const QString& s : sweep.seen) {
            if (s.startsWith(QLatin1String("run-time error")))
                faults << s;
        }
        closeAllBut({&main});
        for (const QString& f : faults) {
            const bool accepted = std::any_of(opening.accepted.begin(), opening.accepted.end(),
                                              [&](const QString& a) { return f.startsWith(a); });
            if (!accepted)
                report << c.name + QStringLiteral(": ") + f;
        }
    }
    EXPECT_TRUE(report.isEmpty()) << report.size() << " faults:\n"
                                  << report.join('\n').toStdString();
}

} // namespace
