#pragma once

#include "Colors.h"
#include "Constants.h"
#include "Font.h"
#include "Picture.h"

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>

class QEvent;
class QKeyEvent;
class QMenuBar;
class QWidget;

namespace platform::ui {

class AccessibleNamer;
class Control;
class ControlArrayBase;
class Menu;

// The base of every window. A window is a class named as the old window, deriving from Form,
// with its controls as members placed in twips and its handlers bound in the constructor:
//
//     class frmSearch : public ui::Form {
//     public:
//         frmSearch();
//         QString Found;                                   // a public property: survives Unload
//         ui::TextBox txtHospNum{this, {1320, 480, 1815, 315}};
//         ui::CommandButton cmdOK{this, "&OK", {3600, 1200, 1095, 375}};
//     protected:
//         void Form_Load() override;
//     private:
//         void txtHospNum_KeyPress(int& KeyAscii);
//         void cmdOK_Click();
//     };
//     RIS_WINDOW_CLASS(frmSearch);    // in the .cpp (WindowClasses.h): the checks of all windows
//     frmSearch::frmSearch() {
//         setCaption("Search");
//         txtHospNum.KeyPress.bind(this, &frmSearch::txtHospNum_KeyPress);
//         cmdOK.Click = [this] { cmdOK_Click(); };
//     }
//
// Instances come from Forms: ui::form<frmSearch>() is the program-wide default instance,
// ui::newForm<frmReport>() a new one. An instance is created unloaded; it loads (runs Form_Load)
// on the first touch of one of its controls or built-in members, or on Show or Load. What the
// constructor set up is the state each load starts from: Unload keeps the object, so public
// properties (plain members) keep their values, and the next load puts the controls back as the
// constructor left them. A default instance is put back so at its Unload already: a closed
// window shows no rows or texts of its last use, to anyone or anything. A new instance does not
// load again by a touch after its Unload (code that goes on running after the window closed
// itself reads the old values); Show loads it again.
//
// Every handler, the window's own (Form_Load, Form_KeyDown...) and its controls', runs behind
// the error barrier (ErrorBarrier.h): an error that leaves a handler shows the run-time error box
// and the program goes on. A window catches where its routine has a handler of its own.
class Form {
public:
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;
    virtual ~Form();

    // The old Load statement: runs Form_Load once until the next Unload; shows nothing. Code of
    // a log-in that has ended (inEndedLogIn) loads nothing.
    void Load();
    // Unload Me: QueryUnload (Cancel, UnloadMode), then Unload (Cancel), then the window closes.
    // Returns false when a handler cancelled. The object stays; code after the call runs on.
    bool Unload(int unloadMode = vbFormCode);
    // Unload that no handler can cancel: its handlers still run (UnloadMode vbAppTaskManager).
    // A window whose QueryUnload waits for a person (its log-in ends meanwhile: Forms::closeAll)
    // closes now, its Unload running at once; the Unload that asked finds it closed.
    void forceUnload();
    // Loads when needed, shows and activates the window. vbModal waits (through the host) until
    // the window is hidden or unloaded, then returns; the owner is the window it belongs to.
    // The wait is a Wait (Host.h): it throws WaitAbandoned when the log-in ends meanwhile.
    void Show(int modal = vbModeless, Form* owner = nullptr);
    void Hide();

    // Whether the window is loaded; does not load it.
    bool isLoaded() const;
    // Whether it is shown modally now.
    bool shownModally() const { return m_modalOpen; }
    Form* owner() const { return m_owner; }

    QString Caption() const;
    void setCaption(const QString& caption);
    OleColor BackColor() const;
    void setBackColor(OleColor color);
    OleColor ForeColor() const;
    void setForeColor(OleColor color);
    ui::Font Font() const;
    void setFont(const ui::Font& font);
    int WindowState() const;
    void setWindowState(int state);
    int BorderStyle() const;
    void setBorderStyle(int style);
    int MousePointer() const;
    void setMousePointer(int pointer);
    Picture Icon() const;
    void setIcon(const Picture& icon);
    bool KeyPreview() const;
    void setKeyPreview(bool preview);
    bool Visible() const;
    void setVisible(bool visible);
    bool Enabled() const;
    void setEnabled(bool enabled);
    QString Tag() const;
    void setTag(const QString& tag);

    // Outer position and size in twips; ScaleWidth/ScaleHeight are the inside (client) area.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    void Move(int left, std::optional<int> top = {}, std::optional<int> width = {},
              std::optional<int> height = {});
    int ScaleWidth() const;
    int ScaleHeight() const;

    // The control with the focus (nullptr when none has it).
    Control* ActiveControl() const;
    // Every control of the window, in the order they were created.
    QList<Control*> Controls() const;
    // The control or menu item the window named `name` (nameControls in ControlMap.h); index
    // picks an element of a control array, -1 a control outside arrays. Neither loads the window;
    // nullptr when there is none.
    Control* namedControl(const QString& name, int index = -1) const;
    Menu* namedMenu(const QString& name) const;
    // The same without loading the window, for checks of a window's design.
    const QList<Control*>& allControls() const { return m_controls; }

    // Shows a pop-up menu (usually a hidden top-level menu) and raises the Click of the item
    // chosen.
    void PopupMenu(Menu& menu);
    // Escape closes the window, for a window without a cancel button whose keys left Escape
    // unused: it presses closeButton while a person could (the window's own way of closing,
    // with its questions), otherwise closes as the close box does (QueryUnload with
    // vbFormControlMenu). Off by default.
    bool closesOnEscape() const { return m_closesOnEscape; }
    void setClosesOnEscape(bool on, Control* closeButton = nullptr)
    {
        m_closesOnEscape = on;
        m_escapeButton = closeButton;
    }
    // Moves the focus to the next control in tab order (previous with forward false), as Tab
    // does; windows where Enter moves to the next field call it from their KeyDown.
    void focusNextControl(bool forward = true);
    // Moves the focus to the first control in tab order that a person could reach, whatever
    // had it before (also before the window shows: it has the focus when it does). False when
    // none can take it.
    bool focusFirstControl();
    void Refresh();

    // The top-level Qt window, and the area inside it where the controls sit.
    QWidget* window() const;
    QWidget* clientArea() const;

protected:
    Form();

    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Deactivate() {}
    virtual void Form_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/) {}
    virtual void Form_Unload(int& /*Cancel*/) {}
    virtual void Form_Resize() {}
    // Key events of the window: with KeyPreview they come before the control's; without it
    // only when no control has the focus.
    virtual void Form_KeyDown(int& /*KeyCode*/, int /*Shift*/) {}
    virtual void Form_KeyPress(int& /*KeyAscii*/) {}
    virtual void Form_KeyUp(int& /*KeyCode*/, int /*Shift*/) {}

    // Loads the window unless it is loading or was never made ready by Forms.
    void touch() const;

private:
    friend class Control;
    friend class ControlArrayBase;
    friend class Menu;
    friend class Forms;
    friend class ConcealedWindows;
    class Window;

    enum class State { Constructing, Unloaded, Loading, Loaded };

    void ready(bool newInstance);
    void finishUnload();
    void saveDesign();
    void restoreDesign();
    void showWindow();
    void resizeInner(QSize size);
    void applyBorderStyle();
    void applyBackColor();
    void applyMousePointer();
    // Names each control for assistive tools (Accessibility.cpp) where the window set no name
    // itself: all of them, or the one that moved or took the focus.
    void nameForAccessibility();
    void nameForAccessibility(Control& control);
    // Tells assistive tools the window's name anew (its title changed, or it shows again).
    void tellWindowName();
    void nameForAccessibility(Control& control, AccessibleNamer& namer);
    // A control moved: a box over a grid is named by the column it now stands in.
    void nameMovedControl(Control& control);
    // What names a window without a title: its heading (empty for a window with a title).
    QString accessibleHeading() const;

    QMenuBar* menuBar();
    void updateMenuBar();
    void addControl(Control* control);
    void removeControl(Control* control);
    void addArray(ControlArrayBase* array);
    void removeArray(ControlArrayBase* array);
    void addMenu(Menu* menu);
    void removeMenu(Menu* menu);
    void setDefaultButton(Control* button, bool on);
    void setCancelButton(Control* button, bool on);
    Control* defaultButton() const;
    Control* cancelButton() const;
    int tabIndexOf(const Control* control) const;
    void moveInTabOrder(Control* control, int index);
    Control* nextInTabOrder(Control* from, bool forward) const;

    // Focus moves: Validate of the control left (unless the target does not cause
    // validation), LostFocus, GotFocus. False when cancelled.
    bool moveFocus(Control* target);
    // Qt gave the focus to a control by itself (a click under a display).
    void focusArrived(Control* control);
    // Puts the keyboard in the control (unless one of its parts has it already), named anew.
    void giveKeyboard(Control& control);
    bool handleKeyPress(Control* control, QObject* watched, QKeyEvent* event);
    bool handleKeyRelease(Control* control, QKeyEvent* event);
    // Each character through KeyPress (the window's first with KeyPreview), then into the control.
    void typePasted(Control* control, const QString& keys);
    Menu* menuForKey(const QKeyEvent& event) const;
    void activated();
    void deactivated();
    void resized();

    State m_state = State::Constructing;
    bool m_newInstance = false;
    bool m_everLoaded = false;
    // Loaded, and its Form_Resize has not run since: a window shown again at the size it had
    // gets no resize event, yet its controls are back where the design put them.
    bool m_resizePending = false;
    bool m_designSaved = false;
    // Where an Unload is: its QueryUnload runs (a question may wait), or its Unload does.
    enum class Closing { No, Asking, Unloading };
    Closing m_closing = Closing::No;
    // The loads so far: an Unload whose window was closed (and loaded again) meanwhile leaves it.
    unsigned m_loads = 0;
    // Putting a closed default instance back as its constructor left it (finishUnload): a touch
    // of its controls meanwhile does not load it.
    bool m_clearing = false;
    // Put back as designed at its unload, and untouched since: every change of a control or of
    // the window loads it first, so its next load has nothing to put back.
    bool m_standsAsDesigned = false;
    bool m_modalOpen = false;
    // Out of sight behind ConcealedWindows: its title bar says nothing meanwhile, and it shows
    // again when they end if it was shown, or asked to show, and not hidden since.
    bool m_concealed = false;
    bool m_showWhenRevealed = false;
    bool m_movingFocus = false;
    // A key a control handed back to its own widget: its containers and the window ignore it
    // when Qt passes it up to them.
    const QKeyEvent* m_forwardedKey = nullptr;
    // Outer size in pixels asked for while the window's frame was not known yet.
    std::optional<QSize> m_outerSize;
    Form* m_owner = nullptr;
    std::unique_ptr<Window> m_window;
    QWidget* m_client = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QList<Control*> m_controls;
    QList<Control*> m_tabOrder;
    QList<ControlArrayBase*> m_arrays;
    QList<Menu*> m_menus;
    Control* m_activeControl = nullptr;
    Control* m_defaultButton = nullptr;
    Control* m_cancelButton = nullptr;
    Control* m_escapeButton = nullptr;
    QString m_caption;
    QString m_tag;
    OleColor m_backColor = vbButtonFace;
    OleColor m_foreColor = vbButtonText;
    ui::Font m_font;
    int m_windowState = vbNormal;
    int m_borderStyle = vbSizable;
    int m_mousePointer = vbDefault;
    Picture m_icon;
    bool m_keyPreview = false;
    bool m_enabled = true;
    bool m_closesOnEscape = false;
    QVariantMap m_design;
    std::unordered_map<const Control*, QVariantMap> m_controlDesign;
    std::unordered_map<const Menu*, QVariantMap> m_menuDesign;
};

// The loaded windows (the old Forms collection) and the instances of window classes.
class Forms {
public:
    // The default instance of F, created unloaded on first use; it lives until reset().
    template <class F> static F& get()
    {
        auto& slot = defaults()[std::type_index(typeid(F))];
        if (!slot) {
            auto created = std::make_unique<F>();
            created->ready(false);
            slot = std::move(created);
        }
        return static_cast<F&>(*slot);
    }

    // A new instance of F, unloaded. Once loaded, the collection keeps it alive until it is
    // unloaded, every handler has returned and control has gone back to the event loop (or
    // reset()): code of its own may still be on the stack.
    template <class F> static std::shared_ptr<F> create()
    {
        auto created = std::make_shared<F>();
        created->ready(true);
        keep(created);
        return created;
    }

    // Loaded windows, shown or hidden, in the order they were loaded.
    static QList<Form*> loaded();
    template <class F> static QList<F*> loadedOf()
    {
        QList<F*> found;
        for (Form* form : loaded()) {
            if (auto* f = dynamic_cast<F*>(form))
                found.append(f);
        }
        return found;
    }
    static int Count() { return int(loaded().size()); }

    // The active window of the program (nullptr when none).
    static Form* activeForm();

    // Closes every loaded window, shown or hidden, but those of `kept`, the most recently loaded
    // first, as the end of a log-in does. With `ask` (a person ends the log-in) each closes as
    // Unload(vbAppWindows) does, asking its own questions; the first one that refuses stops the
    // round and it answers false; when the log-in ended unattended while a question waited,
    // it throws WaitAbandoned. Without (nobody is there to answer) each closes whatever its
    // handlers answer (UnloadMode vbAppTaskManager), they are shown no box (Unattended), and
    // every wait for a person but those of `kept` is abandoned (Wait).
    static bool closeAll(const QList<const Form*>& kept, bool ask);

    // Destroys every window without running its events and puts the mouse pointer back: tests
    // call it between tests; it runs by itself when the program's event loop ends.
    static void reset();

private:
    friend class Form;
    friend class ConcealedWindows;

    static std::unordered_map<std::type_index, std::unique_ptr<Form>>& defaults();
    static void keep(std::shared_ptr<Form> form);
    static void loadedNow(Form* form);
    static void unloadedNow(Form* form);
    static void activate(Form* form);
    static void leave(Form* form);
    static void abandon();
};

// Takes every window but those of `kept` out of sight, without closing it, for as long as it lives
// (the lock window, the log-in dialog of whoever comes to a locked workstation): the shown ones
// are hidden, and every loaded one's title bar says nothing, so that no other program of the
// desktop can read or show what they hold. A window shown meanwhile by the program waits for the
// end, one hidden meanwhile stays hidden. At the end each one still loaded since shows again as it
// was: its title, its place and size, maximized or not, the one that was active active again
// with the control that had the focus. Those closed meanwhile are forgotten. A box or dialog
// waiting for its answer, which hiding would answer, stays where it is but out of assistive
// tools' reach meanwhile.
class ConcealedWindows {
public:
    explicit ConcealedWindows(const QList<const Form*>& kept);
    ~ConcealedWindows();
    ConcealedWindows(const ConcealedWindows&) = delete;
    ConcealedWindows& operator=(const ConcealedWindows&) = delete;

private:
    struct Concealed {
        Form* form = nullptr;
        unsigned load = 0; // its load: one closed and loaded again meanwhile is another use
        QRect geometry;
    };
    QList<Concealed> m_concealed;
    Form* m_active = nullptr;
    unsigned m_activeLoad = 0;
    QList<QPointer<QWidget>> m_unreached;
};

// The default instance of a window class: ui::form<frmSearch>().txtHospNum.setText("...")
template <class F> F& form()
{
    return Forms::get<F>();
}

// A new instance of a window class, for windows opened once per use.
template <class F> std::shared_ptr<F> newForm()
{
    return Forms::create<F>();
}

} // namespace platform::ui
