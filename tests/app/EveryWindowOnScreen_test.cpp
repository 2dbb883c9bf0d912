// Sweeps over every window of the program, opened as a person opens it, on the demo data: each
// window as it opens, each page of its tab controls, each panel of a panelled window and the
// request and result windows with a patient or request loaded are checked for what a person
// meets on screen (support/ui/WindowSweep.h); each window as it opens, for Escape too.
#include "StartupFixture.h"
#include "WindowOpenings.h"

#include <department/ResultEntrySlots.h>
#include <hospital/DemoData.h>
#include <platform/ui/Label.h>
#include <platform/ui/WindowClasses.h>
#include <support/ui/WindowSweep.h>

#include <QApplication>
#include <QMap>
#include <QMouseEvent>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <iostream>
#include <memory>

using namespace app::tests;

namespace {

// The windows that open in more ways than one, each besides its opening in windowOpenings():
// what differs in what they show.
QMultiMap<QString, Opening> otherOpenings()
{
    QMultiMap<QString, Opening> o;
    // A released result: its stored text, the commands of a verified result, and what the
    // department's edit rules leave open to typing.
    Opening released = windowOpenings().value("frmResultEntry");
    released.open = [](frmMain&) {
        department::resultEntrySlots().showResultEntry(
            {hospital::demo::ReleasedRequest, "XR", "2", "", "V", ""});
    };
    released.what = QStringLiteral("a released result");
    o.insert("frmResultEntry", released);
    return o;
}

// Chooses a page of a tab control as a person does: a click on its tab.
void clickTab(QTabBar& bar, int index)
{
    const QPointF at = bar.tabRect(index).center();
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, bar.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&bar, &event);
    }
}

// The pages of the window's tab controls besides the ones shown as it opens.
QList<State> tabPages(Form& window)
{
    QList<State> pages;
    for (Control* c : window.allControls()) {
        auto* bar = c->widget() ? c->widget()->findChild<QTabBar*>() : nullptr;
        if (auto* own = c->widget() ? qobject_cast<QTabBar*>(c->widget()) : nullptr)
            bar = own;
        if (!bar || !c->isReachable())
            continue;
        for (int i = 0; i < bar->count(); ++i) {
            if (i == bar->currentIndex() || !bar->isTabVisible(i) || !bar->isTabEnabled(i))
                continue;
            const QString caption = captionWithoutAccessKeys(bar->tabText(i)).simplified();
            pages << State{QStringLiteral("tab \"%1\"").arg(caption), [bar, i](Form&) {
                               clickTab(*bar, i);
                               return true;
                           }};
        }
    }
    return pages;
}

QStringList stateFaults(Form& window)
{
    // One after the other, Tab last: leaving a box runs its checks, which may change the window.
    QStringList faults = placementFaults(window);
    faults << textFaults(window);
    faults << nameFaults(window);
    faults << readerFaults(window);
    faults << hearingFaults(window);
    faults << sightFaults(window);
    faults << tabFaults(window);
    return faults;
}

enum class Sweep {
    AsItOpens,   // the window as it opens, and Escape
    OtherStates, // its tab pages, its panels, a record loaded
};

// What sweeping one window found: the fault lines that are not the window's design, and
// whether it came up.
struct Swept {
    QStringList faults;
    bool opened = false;
};

// Opens the window of class `c` as a person does and checks it: as it opens, or in its other
// states.
Swept sweepWindow(frmMain& main, const WindowClass& c, const Opening& opening, Sweep what)
{
    SweepHost sweep;
    sweep.target = c.name;
    sweep.on = opening.on;
    sweep.answers = opening.answers;
    QStringList faults;
    sweep.check = [&](Form& window) {
        // Lists the window opens by itself are closed without a choice, unless a state picks.
        sweep.on.clear();
        if (what == Sweep::AsItOpens) {
            faults << stateFaults(window);
            if (!window.isLoaded())
                return;
            const int before = int(sweep.seen.size());
            pressKey(window, vbKeyEscape);
            const bool closed = !window.isLoaded() || !window.window()->isVisible();
            const bool asked = sweep.seen.size() > before;
            if (!closed && !asked && opening.escape.isEmpty())
                faults << QStringLiteral("Escape does not close the window");
            return;
        }
        // A reader has read the window before the person acts in it.
        const ButtonRoles read = readButtons(window);
        for (const State& state : tabPages(window) + opening.states) {
            if (!window.isLoaded() || !window.window()->isVisible()) {
                faults << QStringLiteral("closed before %1").arg(state.name);
                break;
            }
            sweep.on = state.on;
            const bool reached = state.reach(window);
            sweep.on.clear();
            if (!reached)
                continue;
            if (!window.isLoaded()) {
                faults << QStringLiteral("closed on the way to %1").arg(state.name);
                break;
            }
            for (const QString& f : stateFaults(window) + toggleFaults(window, read))
                faults << QStringLiteral("(%1) %2").arg(state.name, f);
        }
    };
    const std::shared_ptr<Form> own = openWindow(main, c, opening, sweep);
    if (!sweep.checked)
        faults << QStringLiteral("did not open; the opening met: ") + sweep.seen.join("; ");
    for (const QString& s : sweep.seen) {
        if (s.startsWith(QLatin1String("run-time error")))
            faults << s;
    }
    closeAllBut({&main});
    Swept swept;
    swept.opened = sweep.checked;
    QStringList& report = swept.faults;
    for (const QString& f : faults) {
        const QString line =
            f.startsWith(QLatin1Char('(')) ? f.mid(f.indexOf(QLatin1Char(')')) + 2) : f;
        const bool accepted = std::any_of(opening.accepted.begin(), opening.accepted.end(),
                                          [&](const QString& a) { return line.startsWith(a); });
        if (!accepted)
            report << c.name +
                          (opening.what.isEmpty() ? QString()
                                                  : QStringLiteral(" (%1)").arg(opening.what)) +
                          QStringLiteral(": ") + f;
    }
    return swept;
}

// Whether the window has states of its own beyond its opening: tab controls or named states.
bool hasOtherStates(const WindowClass& c, const Opening& opening)
{
    if (!opening.states.isEmpty())
        return true;
    const std::shared_ptr<Form> window = c.create();
    return std::any_of(
        window->allControls().begin(), window->allControls().end(), [](const Control* control) {
            return control->widget() && (qobject_cast<QTabWidget*>(control->widget()) ||
                                         qobject_cast<QTabBar*>(control->widget()));
        });
}

class EveryWindowOnScreen : public StartupTest {
protected:
    // Sweeps every window of the registry but the main window; fails listing the faults.
    void sweepAll(Sweep what)
    {
        expectAdmin();
        frmMain& main = start();
        ASSERT_TRUE(main.isLoaded());
        host.verify();

        const QMap<QString, Opening> table = windowOpenings();
        const QMultiMap<QString, Opening> more = otherOpenings();
        QStringList report;
        QSet<QString> fromMain; // windows a person opens from the main window's commands
        int own = 0;            // the others, each shown over the main window by itself
        for (const WindowClass& c : WindowClasses::all()) {
            if (c.name == QLatin1String("frmMain"))
                continue;
            const QList<Opening> ways = QList<Opening>{table.value(c.name)} + more.values(c.name);
            for (const Opening& opening : ways) {
                if (what == Sweep::OtherStates && !hasOtherStates(c, opening))
                    continue;
                const Swept swept = sweepWindow(main, c, opening, what);
                report << swept.faults;
                if (swept.opened && opening.open)
                    fromMain.insert(c.name);
                else if (swept.opened)
                    ++own;
            }
        }
        if (what == Sweep::AsItOpens)
            std::cout << "Swept " << fromMain.size() << " windows opened from the main window "
                      << "and " << own << " opened by themselves.\n";
        EXPECT_TRUE(report.isEmpty()) << report.size() << " faults:\n"
                                      << report.join('\n').toStdString();
    }
};

TEST_F(EveryWindowOnScreen, IsWholeAndTrueToTheKeyboardAsItOpens)
{
    sweepAll(Sweep::AsItOpens);
}

// A suite of its own, so that it runs beside the other in a parallel run.
class EveryWindowState : public EveryWindowOnScreen {};

TEST_F(EveryWindowState, EachPagePanelAndLoadedRecordIsWholeAndTrueToTheKeyboard)
{
    sweepAll(Sweep::OtherStates);
}

} // namespace
