#pragma once

#include "Colors.h"
#include "Event.h"
#include "Font.h"
#include "Twips.h"

#include <QFont>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

class QEvent;
class QKeyEvent;
class QObject;
class QWidget;

namespace platform::ui {

class Control;
class Form;

// Where and how a control draws its caption, so that a check can tell whether the caption fits:
// the text as the widget has it, the font, the area in the widget's pixels and the Qt alignment
// and text flags (Qt::TextWordWrap for captions that wrap, Qt::TextShowMnemonic where "&" marks
// an access key).
struct CaptionArea {
    QString text;
    QFont font;
    QRect area;
    int flags = 0;
};

// Where a control is placed: on a window, or inside a container control (frame, picture box,
// a page of a tab control). Control constructors take it first, so a window writes
//     ui::TextBox txtHospNum{this, {1320, 480, 1815, 315}};
//     ui::Label   lblName{&fraPatient, "Name", {120, 240, 975, 255}};
class Place {
public:
    Place(Form* form);
    // Inside a container control; its childArea() receives the children.
    Place(Control* container);
    // Inside a given area of a container control (e.g. one page of a tab control).
    Place(Control* container, QWidget* area);

    Form* form() const { return m_form; }
    Control* container() const { return m_container; }
    QWidget* widget() const { return m_widget; }

private:
    Form* m_form = nullptr;
    Control* m_container = nullptr;
    QWidget* m_widget = nullptr;
};

// The base of every control: the common members and events of the old toolkit over one Qt
// widget. Positions are twips relative to the container; colours are old colour numbers.
//
// Touching any public member of a control (reading or writing) loads its window first, as the
// old toolkit did; a derived control calls touch() at the start of each of its own public members.
// Members that Qt changes by itself (Text of a box) are read from the widget; the rest are kept
// as they were set, so reading gives back what code wrote.
//
// Events (one handler each, bound by the window): Click, DblClick, Change, GotFocus, LostFocus,
// Validate(Cancel), KeyDown(KeyCode, Shift), KeyPress(KeyAscii), KeyUp(KeyCode, Shift),
// MouseDown/MouseMove/MouseUp(Button, Shift, X, Y) with X and Y in twips.
// Key events go to the window first when its KeyPreview is on; a KeyAscii set to 0 swallows the
// key and a changed KeyAscii types the new character instead.
class Control {
public:
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;
    virtual ~Control();

    // Identity. Name is empty unless the window names the control.
    const QString& Name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    int Index() const { return m_index; } // position in a control array, -1 outside arrays
    Form* Parent() const { return m_form; }
    Control* Container() const { return m_container; }
    // The Qt widget behind the control (its window handle); nullptr for windowless controls.
    QWidget* widget() const { return m_widget; }

    QString Tag() const;
    void setTag(const QString& tag);
    bool Visible() const;
    // Showing a container (frame, picture box) brings it to the front of its container.
    virtual void setVisible(bool visible);
    bool Enabled() const;
    virtual void setEnabled(bool enabled);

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

    OleColor BackColor() const;
    void setBackColor(OleColor color);
    OleColor ForeColor() const;
    void setForeColor(OleColor color);

    ui::Font Font() const;
    void setFont(const ui::Font& font);
    QString FontName() const;
    void setFontName(const QString& name);
    double FontSize() const;
    void setFontSize(double points);
    bool FontBold() const;
    void setFontBold(bool bold);
    bool FontItalic() const;
    void setFontItalic(bool italic);
    bool FontUnderline() const;
    void setFontUnderline(bool underline);

    QString ToolTipText() const;
    void setToolTipText(const QString& text);

    // Position in the window's tab order; setting it moves the others up or down, as the old
    // toolkit renumbers them.
    int TabIndex() const;
    void setTabIndex(int index);
    bool TabStop() const;
    void setTabStop(bool stop);
    // Whether moving the focus to this control runs the Validate of the control left.
    bool CausesValidation() const;
    void setCausesValidation(bool causes);

    // Moves the focus here (the control left runs Validate, then LostFocus; this one GotFocus).
    // Returns false when a Validate cancelled the move or the control cannot take the focus.
    bool SetFocus();
    // 0 brings the control to the front of its container, 1 sends it to the back.
    void ZOrder(int position = 0);
    void Refresh();

    Event<> Click;
    Event<> DblClick;
    Event<> Change;
    Event<> GotFocus;
    Event<> LostFocus;
    Event<bool&> Validate;
    Event<int&, int> KeyDown;
    Event<int&> KeyPress;
    Event<int&, int> KeyUp;
    Event<int, int, double, double> MouseDown;
    Event<int, int, double, double> MouseMove;
    Event<int, int, double, double> MouseUp;

    // Whether the control takes the focus at all (labels, frames, images, timers do not).
    virtual bool canTakeFocus() const;
    // The widgets inside the control that take the keyboard for it, where they are others than
    // widget() (the edit and the check box of a date box): they carry the control's name.
    virtual QList<QWidget*> keyboardParts() const;
    // Whether a person could reach it now: shown with its containers, enabled with them, and
    // some of it on screen inside them.
    bool isReachable() const;
    // The part of the widget its containers show: its area clipped by each container, in the
    // widget's own pixels; empty when none of it shows.
    QRect visibleArea() const;
    // Whether the control lies wholly outside its containers' areas: a person never sees it, so
    // its widget is hidden and disabled (assistive tools neither show nor press it), while
    // Visible and Enabled keep what was set and it comes back once moved into sight.
    bool outOfSight() const { return m_outOfSight; }
    // The area where child controls go (containers only; nullptr otherwise).
    virtual QWidget* childArea() const { return nullptr; }
    // Where the caption is drawn (controls with a caption only). Does not load the window.
    virtual std::optional<CaptionArea> captionArea() const { return std::nullopt; }

    // Pastes text as a person typing it would: each character goes through the window's and the
    // control's KeyPress (which may change or drop it), then into the control. Controls that take
    // no typed text ignore it. Ctrl+V, Shift+Insert and the edit menu's Paste come here.
    void paste(const QString& text);

protected:
    // widget is created by the derived control with place.widget() as its parent (or nullptr
    // for a control without a window); the control owns it.
    Control(Place place, QWidget* widget, TwipsRect rect);

    // Loads the window on first touch; every public member of a derived control calls it first.
    void touch() const;

    // The state a window's next load starts from, and what a run-time Load of an array element
    // copies. A derived control adds its own members and calls the base; restoring raises no
    // events (block the widget's signals while putting values back).
    virtual void saveState(QVariantMap& state) const;
    virtual void restoreState(const QVariantMap& state);

    // Puts the colours, font and tool tip on the widget; derived controls map them onto their
    // parts.
    virtual void applyColors();
    virtual void applyFont();
    virtual void applyToolTip();

    // Types one character into the control as if that key had been pressed. The default sends
    // the character to the widget that had the key.
    virtual void typeCharacter(QObject* target, const QKeyEvent& original, int keyAscii);
    // Whether the control takes pasted text, and the keys a paste of `text` types (a one-line
    // box types a space for each run of tabs and line breaks).
    virtual bool takesPaste() const { return false; }
    virtual QString pastedKeys(const QString& text) const { return text; }
    // Puts in one pasted character that KeyPress let through.
    virtual void typePasted(int /*keyAscii*/) {}

    // Events belong to the control's window (Event::setWindow): a derived control passes those
    // it adds.
    template <class... E> void ownEvents(E&... events) { (events.setWindow(m_form), ...); }

    // Watches key, mouse and focus events of a child widget too (e.g. the edit of a combo box).
    void watch(QObject* object);
    // A control whose Click comes from a plain mouse click (labels, images, frames).
    void setClickOnMouseRelease(bool on) { m_clickOnRelease = on; }
    // Default colours of this kind of control (before the window sets any).
    void setDefaultColors(OleColor back, OleColor fore);

    // The window loaded or unloaded (timers start and stop with it).
    virtual void onFormLoad() {}
    virtual void onFormUnload() {}
    // The control has just become the window's active control, before its GotFocus.
    virtual void onFocus() {}
    // Whether Enter, while this control has the focus, presses it (command buttons) instead of
    // the window's default button.
    virtual bool pressesOnEnter() const { return false; }
    // What pressing the control by key does: Enter on it, or Enter / Escape reaching it as the
    // window's default / cancel button.
    virtual void press() {}
    // Whether Escape, while this control has the focus, closes the list it is (a pick list shown
    // over its window) and nothing else: not the window's cancel button, not the window.
    virtual bool dismissesOnEscape() const { return false; }
    virtual void dismiss() {}
    // Tab (forward) or Shift+Tab inside a control of several parts that take the keyboard: true
    // when the focus moved to another part of it, false when Tab leaves the control.
    virtual bool focusNextPart(bool /*forward*/) { return false; }

    // Makes this control the window's default (Enter) or cancel (Escape) button, or not.
    void setWindowDefault(bool on);
    void setWindowCancel(bool on);

    // For derived controls: raise Click or Change after Qt reported a change. Nothing is raised
    // while the window's constructor sets its controls up.
    void raiseClick();
    void raiseChange();
    bool settingUp() const;

    // Names the window's controls for assistive tools anew, when the window is on screen: a
    // container showed other controls (a tab's page).
    void nameWindowAnew();
    // Names this control anew for assistive tools, as the window stands now.
    void nameAnew();

    // The window's loaded state without loading it, for code running inside the control.
    bool formLoaded() const;
    const TwipsRect& rect() const { return m_rect; }
    // ToolTipText as set, without loading the window.
    const QString& toolTipValue() const { return m_toolTip; }
    // Visible and Enabled as set, without loading the window.
    bool visibleValue() const { return m_visible; }
    bool enabledValue() const { return m_enabled; }
    virtual void applyGeometry();

private:
    friend class Form;
    template <class T> friend class ControlArray;
    class Filter;

    bool handleEvent(QObject* watched, QEvent* event);
    void showWidget(bool visible);
    // Shows or hides, enables or disables the widget by Visible, Enabled and whether it is
    // in sight; a container passes the check on to the controls inside it.
    void applySight();
    bool liesOutOfSight() const;
    void setIndex(int index) { m_index = index; }

    Form* m_form;
    Control* m_container;
    QPointer<QWidget> m_widget;
    std::unique_ptr<Filter> m_filter;
    QString m_name;
    int m_index = -1;
    QString m_tag;
    bool m_visible = true;
    bool m_enabled = true;
    bool m_outOfSight = false;
    TwipsRect m_rect;
    OleColor m_backColor = vbButtonFace;
    OleColor m_foreColor = vbButtonText;
    ui::Font m_font;
    QString m_toolTip;
    bool m_tabStop = true;
    bool m_causesValidation = true;
    bool m_clickOnRelease = false;
    bool m_pressed = false;
    bool m_retyping = false;
};

} // namespace platform::ui
