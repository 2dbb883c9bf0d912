// One sweep over every window of the program, opened as a person opens it, on the demo data:
// each is checked for what a person meets on screen (support/ui/WindowSweep.h) and for Escape.
#include "StartupFixture.h"

#include <platform/ui/Host.h>
#include <department/ResultEntrySlots.h>
#include <patients/frmPatientListOPD.h>
#include <reports/frmReportBrowser.h>
#include <patients/frmPatientListRad.h>
#include <requests/inpatient/frmInPatient.h>
#include <security/frmAccess.h>
#include <platform/ui/WindowClasses.h>
#include <support/ui/WindowSweep.h>

#include <QApplication>
#include <QMap>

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

// How a person opens a window: what they do in the main window, and in the windows on the way.
struct Opening {
    std::function<void(frmMain&)> open;
    QList<Through> on;
    // What Escape does in the window when it does not close it, where its Part gives the key a
    // meaning of its own; empty when Escape closes the window.
    QString escape;
    // Faults that are the window's design, each with its reason: the start of the fault line.
    QStringList accepted;
    // What the person does in the window before using it, where the window asks for it first.
    std::function<void(Form&)> prepare;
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

// How each window opens. A window without a row is opened as a new instance of its own, shown
// over the main window: those have no command of the main window and are reached from another
// window, which opens them the same way.
QMap<QString, Opening> openings()
{
    QMap<QString, Opening> o;
    // The main window's tabs and panels.
    o["frmStatusPatientList"] = {[](frmMain& m) { click(m.cmdMain(0)); }};
    // The report browser shows its first panel of reports when its first menu button is pressed.
    o["frmReportBrowser"] = {
        [](frmMain& m) { click(m.cmdMain(3)); },
        {},
        {},
        {},
        [](Form& f) { click(dynamic_cast<reports::frmReportBrowser&>(f).btnMenu1(0)); }};
    // The in-patient window keeps the focus in the last-name box until an admitted patient is
    // found: the person looks one up and picks the admission from the list.
    o["frmInPatient"] = {[](frmMain& m) { click(m.mnuInPatient); },
                         {through<patients::frmPatientListOPD>([](patients::frmPatientListOPD& l) {
                             for (int r = 1; r < l.grdTable.Rows(); ++r) {
                                 if (l.grdTable.TextMatrix(r, 1) == QLatin1String("2026000104"))
                                     l.grdTable.setRow(r);
                             }
                             click(l.cmdSelect);
                         })},
                         {},
                         {},
                         [](Form& f) {
                             auto& w = dynamic_cast<inpatient::frmInPatient&>(f);
                             type(w.txtSname, "BAUTISTA");
                             pressKey(w.txtSname, vbKeyReturn);
                         }};
    o["frmOutPatient"] = {[](frmMain& m) { click(m.mnuOutPatient); },
                          {through<patients::frmPatientListOPD>([](patients::frmPatientListOPD& l) {
                              for (int r = 1; r < l.grdTable.Rows(); ++r) {
                                  if (l.grdTable.TextMatrix(r, 1) == QLatin1String("OP000203B"))
                                      l.grdTable.setRow(r);
                              }
                              click(l.cmdSelect);
                          })}};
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
    // The patient search hands its kind of patient and its text to the list, which it titles.
    o["frmPatientListRad"] = {[](frmMain& m) {
        auto& list = form<patients::frmPatientListRad>();
        list.ListOption = 5;
        list.SearchString = QStringLiteral("CASTRO");
        list.setCaption(QStringLiteral("Out Patient"));
        list.Show(vbModal, &m);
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

class EveryWindowOnScreen : public StartupTest {};

TEST_F(EveryWindowOnScreen, IsWholeAndTrueToTheKeyboard)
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
