// Sweeps over every window of the program, opened as a person opens it, on the demo data: each
// window as it opens, each page of its tab controls, each panel of a panelled window and the
// request and result windows with a patient or request loaded are checked for what a person
// meets on screen (support/ui/WindowSweep.h); each window as it opens, for Escape too.
#include "StartupFixture.h"

#include <platform/ui/Host.h>
#include <department/ResultEntrySlots.h>
#include <patients/frmPatientListOPD.h>
#include <reports/frmReportBrowser.h>
#include <patients/frmPatientListRad.h>
#include <requests/inpatient/frmInPatient.h>
#include <security/frmAccess.h>
#include <platform/ui/Label.h>
#include <platform/ui/WindowClasses.h>
#include <support/ui/WindowSweep.h>

#include <QApplication>
#include <QMap>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <typeinfo>

using namespace app::test;

namespace {

QString classOf(const Form& form)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(typeid(form).name(), nullptr, nullptr, &status), std::free);
    const QString name = QString::fromLatin1(status == 0 && plain ? plain.get() : "?");
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

// A window on the way to the one swept (a password dialog, a list to pick from): what the
// person does in it. Returns false when the window is not the one it is for.
using Through = std::function<bool(Form&)>;
template <class F> Through through(std::function<void(F&)> script)
{
    return [script](Form& form) {
        auto* window = dynamic_cast<F*>(&form);
        if (window)
            script(*window);
        return window != nullptr;
    };
}

// A state of a window a person meets after its opening: its name in the fault lines, what the
// person does in the window to reach it, and in the windows that opens on the way.
struct State {
    QString name;
    // False when the state is not offered in this window (a panel whose button is hidden).
    std::function<bool(Form&)> reach;
    QList<Through> on;
};

// How a person opens a window: what they do in the main window, and in the windows on the way.
struct Opening {
    std::function<void(frmMain&)> open;
    QList<Through> on;
    // What Escape does in the window when it does not close it, where its Part gives the key a
    // meaning of its own; empty when Escape closes the window.
    QString escape;
    // Faults that are the window's design, each with its reason: the start of the fault line.
    QStringList accepted;
    // The states beyond the opening one that a person meets (the pages of tab controls are
    // found in the window), in the order they are reached.
    QList<State> states;
};

// The host while windows are swept: message boxes get their default answer, the swept window
// is checked when it opens modally, windows on the way get their scripts, any other modal
// window is closed.
class SweepHost : public Host {
public:
    SweepHost() : m_previous(setHost(this)) {}
    ~SweepHost() override { setHost(m_previous); }
    SweepHost(const SweepHost&) = delete;
    SweepHost& operator=(const SweepHost&) = delete;

    QString target;
    std::function<void(Form&)> check;
    QList<Through> on;
    bool checked = false;
    QStringList seen; // message boxes, errors and windows the opening met

    int msgBox(const MsgBoxRequest& request) override
    {
        seen << QStringLiteral("message \"%1\"").arg(request.prompt.simplified());
        return request.defaultAnswer();
    }
    void runTimeError(const RunTimeError& error) override
    {
        seen << QStringLiteral("run-time error %1 %2").arg(error.number).arg(error.description);
    }
    std::optional<QString> inputBox(const InputBoxRequest& request) override
    {
        seen << QStringLiteral("input box \"%1\"").arg(request.prompt.simplified());
        return {};
    }
    void runModal(Form& form) override
    {
        const QString name = classOf(form);
        if (name == target && !checked) {
            checked = true;
            check(form);
        } else {
            bool handled = false;
            for (const Through& script : on) {
                if ((handled = script(form)))
                    break;
            }
            if (!handled)
                seen << QStringLiteral("window %1").arg(name);
        }
        if (form.shownModally())
            form.Unload();
        if (form.shownModally())
            form.Hide();
    }
    void modalEnded(Form&) override {}
    Menu* popupMenu(Form&, Menu&) override { return nullptr; }
    std::optional<QString> fileDialog(const FileDialogRequest&) override { return {}; }
    std::optional<OleColor> colorDialog(const ColorDialogRequest&) override { return {}; }
    std::optional<FontDialogAnswer> fontDialog(const FontDialogRequest&) override { return {}; }
    void doEvents() override {}
    void mousePointerChanged(int) override {}

private:
    Host* m_previous;
};

void showPanel(frmMain& m, int tab)
{
    click(m.cmdMain(tab));
}

// The first patient of a patient list, chosen as a person does.
Through pickFirstPatient()
{
    return through<patients::frmPatientListOPD>([](patients::frmPatientListOPD& l) {
        if (l.grdTable.Rows() > 1)
            l.grdTable.setRow(1);
        click(l.cmdSelect);
    });
}

// Each panel of the report browser, shown by its menu button.
QList<State> browserPanels()
{
    QList<State> panels;
    for (int i = 0; i < 6; ++i) {
        panels << State{QStringLiteral("panel %1").arg(i), [i](Form& f) {
                            auto& w = dynamic_cast<reports::frmReportBrowser&>(f);
                            if (!w.btnMenu1.exists(i) || !w.btnMenu1(i).isReachable())
                                return false;
                            click(w.btnMenu1(i));
                            return true;
                        }};
    }
    return panels;
}

// How each window opens. A window without a row is opened as a new instance of its own, shown
// over the main window: those have no command of the main window and are reached from another
// window, which opens them the same way.
QMap<QString, Opening> openings()
{
    QMap<QString, Opening> o;
    // The main window's tabs and panels.
    o["frmStatusPatientList"] = {[](frmMain& m) { click(m.cmdMain(0)); }};
    // The report browser shows a panel of reports for each of its menu buttons on the left.
    o["frmReportBrowser"] = {[](frmMain& m) { click(m.cmdMain(3)); }, {}, {}, {}, browserPanels()};
    // The in-patient window waits in the last-name box for an admitted patient: as it opens, and
    // with the first admission of its list chosen (Enter on the empty box lists them all).
    o["frmInPatient"] = {[](frmMain& m) { click(m.mnuInPatient); },
                         {},
                         {},
                         {},
                         {{QStringLiteral("a patient loaded"),
                           [](Form& f) {
                               auto& w = dynamic_cast<inpatient::frmInPatient&>(f);
                               pressKey(w.txtSname, vbKeyReturn);
                               EXPECT_TRUE(w.isLoaded() && !w.txtFname.Text().isEmpty())
                                   << "the in-patient window loaded no patient";
                               return w.isLoaded();
                           },
                           {pickFirstPatient()}}}};
    o["frmOutPatient"] = {[](frmMain& m) { click(m.mnuOutPatient); }, {pickFirstPatient()}};
    // The worklist's double-click on a request hands it to the result window this way. The
    // result window is not a dialog: its "Close" unloads it without a question, so Escape,
    // pressed to leave a panel or a list, would throw away a result being typed.
    o["frmResultEntry"] = {[](frmMain&) {
                               department::resultEntrySlots().showResultEntry(
                                   {hospital::demo::PendingRequest, "XR", "2", "", "", ""});
                           },
                           {},
                           {},
                           {"Escape does not close the window"}};
    o["frmPatientListRad"] = {[](frmMain& m) {
        auto& list = form<patients::frmPatientListRad>();
        list.ListOption = 5;
        list.SearchString = QStringLiteral("CASTRO");
        list.setCaption(QStringLiteral("Out Patient"));
        list.Show(vbModal, &m);
    }};
    // The second log-in takes its caption from the check that asks for it.
    o["frmSecondLogin"] = {[](frmMain& m) {
        const auto login = newForm<components::frmSecondLogin>();
        login->setCaption(QStringLiteral("Administrator Rights Only"));
        login->Show(vbModal, &m);
    }};
    o["frmAssess"] = {[](frmMain& m) { click(m.mnuAssessment); }};
    o["frmPHEntry"] = {[](frmMain& m) { click(m.mnuPharmacyRequest); }};
    o["frmCSEntry"] = {[](frmMain& m) { click(m.mnuCSRRequest); }};
    o["frmRequestPrinting"] = {[](frmMain& m) { click(m.lblRequest); }};
    o["frmAdmittedER"] = {[](frmMain& m) { click(m.mnuConsolidated); }};
    o["frmRequestStatus"] = {[](frmMain& m) { click(m.btnRequestStat); }};
    o["frmChangeRequestDoc"] = {[](frmMain& m) { click(m.cmbModifyRP); }};
    o["frmAssessStatus"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.btnAssessmentStatus);
    }};
    o["frmReprint"] = {[](frmMain& m) { click(m.mnuRequestForm); }};
    o["frmLedger"] = {[](frmMain& m) { click(m.mnuPatientLedger); }};
    o["frmRadiologist"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.btnDefault);
    }};
    o["frmInterpretBuild"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.btnInterpretation);
    }};
    o["frmWalkInUpdate"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.cmdWalkInUpdate);
    }};
    o["frmColorScheme"] = {[](frmMain& m) { click(m.mnuColorScheme); }};
    o["frmSetup"] = {[](frmMain& m) { click(m.mnuSetup); }};
    o["frmUserRights"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.cmdUserRights);
    }};
    o["frmVerifyRights"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.cmdVerifyRights);
    }};
    // Escape in the search box, where the window starts, locates the typed user's row again.
    o["frmUserLogs"] = {[](frmMain& m) {
                            showPanel(m, 2);
                            click(m.cmdUserlogs);
                        },
                        {},
                        QStringLiteral("locates the typed user's row")};
    o["frmReceivableSearch"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.cmdReceivableEntry);
    }};
    o["frmNursingRequest"] = {[](frmMain& m) { click(m.mnuPendingRequest); }};
    o["frmDischargeNotice"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.btnDischargePatient);
    }};
    o["frmRequestFormPackage"] = {[](frmMain& m) { click(m.cmdPrepaid); }};
    o["frmStandBy"] = {[](frmMain& m) { click(m.mnuLock); }, {}, "the lock window stays"};
    o["frmBorrowedFilmStatus"] = {[](frmMain& m) {
        showPanel(m, 1);
        click(m.btnBorrowedFilmsStatus);
    }};
    o["frmFileNumbers"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.cmdFileNumbers);
    }};
    o["frmInvConsign"] = {[](frmMain& m) { click(m.invConsign); }};
    o["frmCathLabCon"] = {[](frmMain& m) { click(m.cmbCathAdd); }};
    o["frmExamBuild"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.btnExam);
    }};
    o["frmBuildFilms"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.btnFilms);
    }};
    o["frmDefaultRadio"] = {[](frmMain& m) { click(m.mnuDefault); }};
    o["frmAccess"] = {[](frmMain& m) { click(m.mnuTat); }};
    o["frmBuildTAT"] = {[](frmMain& m) { click(m.mnuTat); },
                        {through<security::frmAccess>([](security::frmAccess& w) {
                            type(w.txtPassword, "opd"); // the site's OPD password
                            pressKey(w, vbKeyReturn);
                        })}};
    o["frmVerifySlip"] = {[](frmMain& m) {
        showPanel(m, 2);
        click(m.cmdSlip);
    }};
    o["frmCreditMemo"] = {[](frmMain& m) { click(m.mnuCreditMemo); }};
    o["frmDoctorPF"] = {[](frmMain& m) { click(m.DoctorPF); }};
    o["frmDeletePassword"] = {[](frmMain& m) { click(m.mnuPFStat); }};
    // The page of the preview is larger than its view and scrolls in it, with its shadows.
    o["frmPreview"] = {{},
                       {},
                       {},
                       {"picChild at", "Label at 792,5", "Label at 5,1123", "PictureBox(0) at",
                        "PictureBox(1) at"}};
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
    faults << sightFaults(window);
    faults << tabFaults(window);
    return faults;
}

enum class Sweep {
    AsItOpens,   // the window as it opens, and Escape
    OtherStates, // its tab pages, its panels, a record loaded
};

// Opens the window of class `c` as a person does and checks it: as it opens, or in its other
// states. Gives the fault lines that are not the window's design.
QStringList sweepWindow(frmMain& main, const WindowClass& c, const Opening& opening, Sweep what)
{
    SweepHost sweep;
    sweep.target = c.name;
    sweep.on = opening.on;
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
            for (const QString& f : stateFaults(window))
                faults << QStringLiteral("(%1) %2").arg(state.name, f);
        }
    };
    std::shared_ptr<Form> own;
    if (opening.open) {
        opening.open(main);
    } else {
        own = c.create();
        own->Show(vbModeless, &main);
    }
    if (!sweep.checked) {
        for (Form* window : Forms::loaded()) {
            if (classOf(*window) == c.name && window->window()->isVisible()) {
                sweep.checked = true;
                sweep.check(*window);
                break;
            }
        }
    }
    if (!sweep.checked)
        faults << QStringLiteral("did not open; the opening met: ") + sweep.seen.join("; ");
    for (const QString& s : sweep.seen) {
        if (s.startsWith(QLatin1String("run-time error")))
            faults << s;
    }
    for (Form* window : Forms::loaded()) {
        if (window != &main)
            window->Unload();
    }
    for (Form* window : Forms::loaded()) {
        if (window != &main)
            window->Hide();
    }
    QStringList report;
    for (const QString& f : faults) {
        const QString line =
            f.startsWith(QLatin1Char('(')) ? f.mid(f.indexOf(QLatin1Char(')')) + 2) : f;
        const bool accepted = std::any_of(opening.accepted.begin(), opening.accepted.end(),
                                          [&](const QString& a) { return line.startsWith(a); });
        if (!accepted)
            report << c.name + QStringLiteral(": ") + f;
    }
    return report;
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

        const QMap<QString, Opening> table = openings();
        QStringList report;
        for (const WindowClass& c : WindowClasses::all()) {
            if (c.name == QLatin1String("frmMain"))
                continue;
            const Opening opening = table.value(c.name);
            if (what == Sweep::OtherStates && !hasOtherStates(c, opening))
                continue;
            report << sweepWindow(main, c, opening, what);
        }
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
