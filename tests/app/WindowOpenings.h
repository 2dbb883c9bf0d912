#pragma once

#include <app/frmMain.h>
#include <platform/ui/Form.h>
#include <support/ui/UnattendedHost.h>
#include <platform/ui/WindowClasses.h>

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

// How a person opens each window of the program from the main window, for the sweeps that open
// every window (the window registry lists them: platform/ui/WindowClasses.h).
namespace app::tests {

// The class name of a window without its namespaces, as the window registry gives it.
QString classOf(const platform::ui::Form& form);

// A window on the way to the one swept (a password dialog, a list to pick from): what the
// person does in it. Returns false when the window is not the one it is for.
using Through = std::function<bool(platform::ui::Form&)>;
template <class F> Through through(std::function<void(F&)> script)
{
    return [script](platform::ui::Form& form) {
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
    std::function<bool(platform::ui::Form&)> reach;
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
    // What this opening shows, in the fault lines, where a window is opened in several ways.
    QString what;
    // The answers to the messages on the way, by their text, where not the default one.
    QHash<QString, int> answers;
};

// How each window opens, by class name. A window without a row is opened as a new instance of
// its own, shown over the main window: those have no command of the main window and are reached
// from another window, which opens them the same way.
QMap<QString, Opening> windowOpenings();

// The host while windows are swept: message boxes get their default answer, the swept window
// is checked when it opens modally, windows on the way get their scripts, any other modal
// window is closed.
class SweepHost : public platform::ui::tests::UnattendedHost {
public:
    QString target;
    std::function<void(platform::ui::Form&)> check;
    QList<Through> on;
    QHash<QString, int> answers;
    bool checked = false;
    QStringList seen; // message boxes, errors and windows the opening met

    int msgBox(const platform::ui::MsgBoxRequest& request) override;
    void runTimeError(const platform::ui::RunTimeError& error) override;
    std::optional<QString> inputBox(const platform::ui::InputBoxRequest& request) override;
    void runModal(platform::ui::Form& form) override;
    std::optional<QString> fileDialog(const platform::ui::FileDialogRequest&) override
    {
        return {};
    }
};

// Opens the window of class `window` as a person does (`opening`; without one, a new instance
// shown over the main window) with `sweep` as the host, and runs the sweep's check on it once it
// is up, modal or not (sweep.checked tells whether it came up). Returns the instance it made, if
// any, which must live while the window is open.
std::shared_ptr<platform::ui::Form> openWindow(frmMain& main,
                                               const platform::ui::WindowClass& window,
                                               const Opening& opening, SweepHost& sweep);
// Unloads every loaded window but those of `kept` and hides any that stayed.
void closeAllBut(const QList<const platform::ui::Form*>& kept);

} // namespace app::tests
