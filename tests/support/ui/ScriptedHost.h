#pragma once

#include <platform/ui/Form.h>
#include <platform/ui/Host.h>

#include <QList>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>

namespace platform::ui::tests {

// One expected message box: its text, and what else the test wants checked.
class ExpectedBox {
public:
    ExpectedBox& title(const QString& title);
    ExpectedBox& icon(MsgIcon icon);
    ExpectedBox& buttons(int buttons);      // vbOKOnly .. vbRetryCancel
    ExpectedBox& defaultButton(int button); // 1, 2 or 3
    ExpectedBox& systemModal(bool on = true);
    // Runs while the box waits for its answer, as what another workstation does meanwhile.
    ExpectedBox& whileShown(std::function<void()> meanwhile);

private:
    friend class ScriptedHost;
    QString m_text;
    int m_answer = vbOK;
    std::optional<QString> m_title;
    std::optional<MsgIcon> m_icon;
    std::optional<int> m_buttons;
    std::optional<int> m_defaultButton;
    std::optional<bool> m_systemModal;
    std::function<void()> m_meanwhile;
};

// The tests' host. Installed for its lifetime; it records every message box and answers boxes,
// input boxes, modal windows, pop-up menus and common dialogs from one queue of expectations in
// the order the test gives them, and the run-time error boxes of errors that escaped a handler.
// Anything shown that is not the next expectation fails the test
// (the box gets its default answer, a modal window is hidden, a dialog is cancelled); an
// expectation never met fails it when the host goes or at verify().
//
//     ScriptedHost host;
//     host.expectMsgBox("Abandon current entry?", vbYes).title("Message").icon(MsgIcon::Question);
//     host.expectModal<frmSearch>([](frmSearch& w) { type(w.txtName, "DOE"); click(w.cmdOK); });
//     host.expectRunTimeError(13, "Type mismatch");
class ScriptedHost : public Host {
public:
    ScriptedHost();
    ~ScriptedHost() override;
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    ExpectedBox& expectMsgBox(const QString& text, int answer = vbOK);
    // The run-time error box of an error that escaped a handler, with its number and, when
    // given, its description.
    void expectRunTimeError(long number, std::optional<QString> description = {});
    // nullopt answers Cancel.
    void expectInputBox(const QString& prompt, std::optional<QString> answer);
    // A modal window of class F; the script drives it while it is open and should close it.
    template <class F> void expectModal(std::function<void(F&)> script = {})
    {
        expectModalWindow(typeid(F).name(), [script](Form& form) {
            auto* window = dynamic_cast<F*>(&form);
            if (window && script)
                script(*window);
            return window != nullptr;
        });
    }
    // choice nullptr: the person dismisses the menu.
    void expectPopup(Menu& menu, Menu* choice);
    void expectFileDialog(std::optional<QString> fileName);
    void expectColorDialog(std::optional<OleColor> color);
    void expectFontDialog(std::optional<FontDialogAnswer> font);
    // Runs `action` while the wait expected last (a box, an input box, a modal window, a pop-up
    // menu, a common dialog) is open, before its answer: what comes meanwhile (a timer's tick,
    // a press on another window).
    void whileOpen(std::function<void()> action);

    // Every message box shown, in order, expected or not.
    const QList<MsgBoxRequest>& boxes() const { return m_boxes; }
    // Every error that escaped a handler, in order, expected or not.
    const QList<RunTimeError>& runTimeErrors() const { return m_runTimeErrors; }
    // Every request of a common dialog, in order.
    const QList<FileDialogRequest>& fileDialogs() const { return m_fileDialogs; }
    const QList<ColorDialogRequest>& colorDialogs() const { return m_colorDialogs; }
    const QList<FontDialogRequest>& fontDialogs() const { return m_fontDialogs; }
    // Every Screen.MousePointer the program set, in order.
    const QList<int>& mousePointers() const { return m_mousePointers; }
    int doEventsCount() const { return m_doEvents; }
    // Runs at each DoEvents (e.g. a click that arrives while a long step yields); without it
    // DoEvents processes Qt's pending events.
    std::function<void()> onDoEvents;

    // Fails the test for every expectation not met yet and forgets them.
    void verify();

    int msgBox(const MsgBoxRequest& request) override;
    void runTimeError(const RunTimeError& error) override;
    std::optional<QString> inputBox(const InputBoxRequest& request) override;
    void runModal(Form& form) override;
    void modalEnded(Form& form) override;
    Menu* popupMenu(Form& form, Menu& menu) override;
    std::optional<QString> fileDialog(const FileDialogRequest& request) override;
    std::optional<OleColor> colorDialog(const ColorDialogRequest& request) override;
    std::optional<FontDialogAnswer> fontDialog(const FontDialogRequest& request) override;
    void doEvents() override;
    void mousePointerChanged(int pointer) override;

private:
    struct Expectation;

    void expectModalWindow(const char* typeName, std::function<bool(Form&)> script);
    Expectation* next(int kind, const QString& what);

    Host* m_previous = nullptr;
    std::deque<std::unique_ptr<Expectation>> m_queue;
    QList<MsgBoxRequest> m_boxes;
    QList<RunTimeError> m_runTimeErrors;
    QList<FileDialogRequest> m_fileDialogs;
    QList<ColorDialogRequest> m_colorDialogs;
    QList<FontDialogRequest> m_fontDialogs;
    QList<int> m_mousePointers;
    int m_doEvents = 0;
};

} // namespace platform::ui::tests
