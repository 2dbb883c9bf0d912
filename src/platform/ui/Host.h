#pragma once

#include "Colors.h"
#include "Constants.h"
#include "ErrorBarrier.h"
#include "Font.h"

#include <QList>
#include <QString>

#include <optional>

namespace platform::ui {

class Form;
class Menu;

enum class MsgIcon { None, Critical, Question, Exclamation, Information };

// One message box, decoded from the old style number. Styles 80 (information + critical) and
// 112 (information + exclamation) show the critical and the exclamation icon; 128 shows no icon;
// all three have the OK button only.
struct MsgBoxRequest {
    QString prompt;
    QString title; // the program's title when the caller gave none
    int style = vbOKOnly;

    int buttons() const { return style & 7; } // vbOKOnly .. vbRetryCancel
    MsgIcon icon() const;
    int defaultButton() const; // 1, 2 or 3, limited to the buttons shown
    bool systemModal() const { return (style & vbSystemModal) != 0; }
    // The answers of the buttons from left to right, e.g. {vbYes, vbNo}.
    QList<int> answers() const;
    // The answer of the default button.
    int defaultAnswer() const;
};

struct InputBoxRequest {
    QString prompt;
    QString title; // the program's title when the caller gave none
    QString defaultText;
};

// The common dialogs. Filters are the old "Description|*.a;*.b|All Files (*.*)|*.*" text;
// Flags are the old dialog flags, passed on for the host to honour what it can.
struct FileDialogRequest {
    bool save = false;
    QString dialogTitle;
    QString filter;
    int filterIndex = 1;
    QString defaultExt;
    QString initDir;
    QString fileName;
    long flags = 0;
};

struct ColorDialogRequest {
    OleColor color = vbBlack;
    long flags = 0;
};

struct FontDialogRequest {
    Font font;
    OleColor color = vbBlack;
    long flags = 0;
};

struct FontDialogAnswer {
    Font font;
    OleColor color = vbBlack;
};

// Everything that waits for a person goes through the host: message and input boxes, modal
// windows, pop-up menus, common dialogs, the mouse pointer and yielding to pending events.
// The program runs on the Qt host; tests install a scripted host.
class Host {
public:
    virtual ~Host() = default;

    // Shows the box and returns the answer (vbOK .. vbNo).
    virtual int msgBox(const MsgBoxRequest& request) = 0;
    // An error escaped a handler (the error barrier calls it). The default shows
    // error.text() in a critical OK box titled with the program's title, as the old run time did.
    virtual void runTimeError(const RunTimeError& error);
    // The typed text, or nullopt when the person cancels.
    virtual std::optional<QString> inputBox(const InputBoxRequest& request) = 0;

    // Called by Form::Show(vbModal) once the window is loaded, shown and active; returns when the
    // window has been hidden or unloaded. Form calls modalEnded() at that moment.
    virtual void runModal(Form& form) = 0;
    virtual void modalEnded(Form& form) = 0;

    // Shows the pop-up menu and returns the item chosen (the caller raises its Click), or
    // nullptr when the person dismisses it.
    virtual Menu* popupMenu(Form& form, Menu& menu) = 0;

    // Each returns nullopt when the person cancels.
    virtual std::optional<QString> fileDialog(const FileDialogRequest& request) = 0;
    virtual std::optional<OleColor> colorDialog(const ColorDialogRequest& request) = 0;
    virtual std::optional<FontDialogAnswer> fontDialog(const FontDialogRequest& request) = 0;

    // Lets pending events (timers, clicks, repaints) run, as the old DoEvents.
    virtual void doEvents() = 0;
    // Closes every box, dialog and pop-up menu of the host that waits for a person now, as its
    // escape would; modal windows are closed by Forms::closeAll. A host whose waits never
    // outlast a call (the tests' scripted host) has nothing to close.
    virtual void dismissWaiting() {}
    // Screen.MousePointer changed; the host shows the pointer (vbDefault, vbHourglass, ...).
    virtual void mousePointerChanged(int pointer) = 0;
};

// The host in use; the program's Qt host unless one was installed.
Host& host();
// Installs a host (nullptr: the Qt host again) and returns the one installed before.
Host* setHost(Host* host);

// The program's title, used where a box has no title of its own.
QString AppTitle();
void setAppTitle(const QString& title);

// A wait for a person now in progress, from the moment it begins until it has returned: a
// message or input box, a common dialog or a pop-up menu (no form), a modal window (`form`),
// or a yield to pending events (DoEvents: Yielding). Every nested event loop a window enters is
// one. While the innermost wait that is not Yielding is open, a person's action on a window it
// blocks is refused (eventAdmitted in ErrorBarrier.h).
// done() throws WaitAbandoned when, meanwhile, the windows it waited on were closed with nobody
// there to answer (abandonWaits). In an ended log-in a wait throws WaitAbandoned as it begins.
// A wait that begins while a write transaction is open is a programming error (a soft assert):
// every other writer would wait for the person as well.
class Wait {
public:
    enum Kind { Blocking, Yielding };

    explicit Wait(const Form* form = nullptr, Kind kind = Blocking);
    ~Wait();
    Wait(const Wait&) = delete;
    Wait& operator=(const Wait&) = delete;
    void done() const;

private:
    friend void abandonWaits(const QList<const Form*>& kept);
    friend bool eventAdmitted(const Form* form);
    const Form* m_form;
    Kind m_kind;
    int m_depth; // the handlers running when it began
    bool m_abandoned = false;
};

// Marks every wait now in progress abandoned, except the modal windows of `kept`, has the
// host dismiss its boxes and dialogs, and counts the handlers beneath the abandoned waits as
// those of an ended log-in (endLogInHandlers).
void abandonWaits(const QList<const Form*>& kept);

// While one lives, nobody is at the workstation to answer: a message box gives its escape
// answer (Cancel, else No, else its only button) without being shown, an input box is
// cancelled, and a window's modal Show shows nothing; each is logged.
class Unattended {
public:
    Unattended();
    ~Unattended();
    Unattended(const Unattended&) = delete;
    Unattended& operator=(const Unattended&) = delete;
};
bool unattended();

// What windows call to wait for a person, never the host itself: each is a Wait, and while
// nobody is there to answer (Unattended) shows nothing and logs it.
// The old MsgBox: an empty title gives the program's title.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = {});
// The old InputBox: the typed text, or "" when the person cancels.
QString InputBox(const QString& prompt, const QString& title = {}, const QString& defaultText = {});
// The common dialogs: nullopt when the person cancels.
std::optional<QString> showFileDialog(const FileDialogRequest& request);
std::optional<OleColor> showColorDialog(const ColorDialogRequest& request);
std::optional<FontDialogAnswer> showFontDialog(const FontDialogRequest& request);
// The item chosen from the pop-up menu (nullptr: dismissed); Form::PopupMenu raises its Click.
Menu* showPopupMenu(Form& form, Menu& menu);
// Lets pending events run (a Yielding wait): the person's clicks and keys among them.
void DoEvents();

} // namespace platform::ui
