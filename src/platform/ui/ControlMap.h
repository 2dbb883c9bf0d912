#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <variant>

namespace platform::ui {

class Control;
class ControlArrayBase;
class Form;
class Menu;

// Controls, control arrays and menu items found by the names code gives them, and state applied
// to them from maps kept elsewhere (the rights, the feature switches, the department context).
//
// A window names what maps may name, once, in its constructor; the macro spells the member's
// own name, so the name cannot differ from the member:
//
//     ui::nameControls({RIS_NAMED(cmdSave), RIS_NAMED(cmdMain), RIS_NAMED(mnuExit)});
//
// and applies the map's entries for itself, "<window>.<control>" with an array's element as
// "cmdMain(1)":
//
//     ui::applyControlMap(*this, "frmMain", department::commands());
//
// A name the window does not have, or a Caption for a control that has none, is a programming
// error: a soft assert (which fails a test), and the rest of the map is applied.

// What a map wants of one control or menu item: each member that is set is applied, the
// others are left as the window has them.
struct ControlState {
    std::optional<bool> Enabled;
    std::optional<bool> Visible;
    std::optional<QString> Caption;

    bool operator==(const ControlState&) const = default;
};

// States keyed by "<window>.<control>".
using ControlMap = QMap<QString, ControlState>;

// One name given to a control, a control array or a menu item.
class ControlName {
public:
    ControlName(const char* name, Control& control) : m_name(name), m_target(&control) {}
    ControlName(const char* name, ControlArrayBase& array) : m_name(name), m_target(&array) {}
    ControlName(const char* name, Menu& menu) : m_name(name), m_target(&menu) {}

    void apply() const;

private:
    const char* m_name;
    std::variant<Control*, ControlArrayBase*, Menu*> m_target;
};

#define RIS_NAMED(member) ::platform::ui::ControlName(#member, member)

// Gives each its name (Control::setName, ControlArrayBase::setName, Menu::setName).
void nameControls(std::initializer_list<ControlName> names);

// A control or menu item of a window by its name: "cmdSave", or "cmdMain(1)" for an element of a
// control array.
struct NamedItem {
    Control* control = nullptr;
    Menu* menu = nullptr;

    explicit operator bool() const { return control || menu; }
};

// Finds the named item without loading the window.
NamedItem findNamed(const Form& form, const QString& name);

// Applies `state` to the item of `form` named `name`; false, after a soft assert, when the window
// has no such item or the state gives a Caption to a control without one.
bool applyControlState(Form& form, const QString& name, const ControlState& state);

// Applies every entry of `map` whose key begins with "<window>." to `form`.
void applyControlMap(Form& form, const QString& window, const ControlMap& map);

// The keys of `map` for `window` whose control `form` does not have, or whose Caption it
// cannot take: what applyControlMap would assert on. Does not load the window.
QStringList unknownControls(const Form& form, const QString& window, const ControlMap& map);

} // namespace platform::ui
