/*
 * Applies saved states (Enabled, Visible, Caption) to a window's controls and menus by name, and
 * lists the names that cannot take them. Names can carry an element index, as "cmdMain(1)";
 * findNamed splits them and asks the window for a control, falling back to a menu. problemOf
 * decides whether a state fits its item; applyControlState reports misfits as soft asserts and
 * skips them. applyControlMap and unknownControls walk a map whose keys are "window.name", keeping
 * only the given window's keys.
 */
#include "ControlMap.h"

#include "CheckBox.h"
#include "CommandButton.h"
#include "ControlArray.h"
#include "Form.h"
#include "Frame.h"
#include "Label.h"
#include "Menu.h"
#include "OptionButton.h"

#include <platform/runtime/SoftAssert.h>

#include <QRegularExpression>

namespace platform::ui {

namespace {

// "cmdMain(1)" as the name and the index; a plain name has index -1.
std::pair<QString, int> splitName(const QString& name)
{
    // "cmdMain(1)" gives ("cmdMain", 1); "cmdMain", "cmd(-1)" or "cmd(x)" do not match and stay
    // whole with index -1.
    static const QRegularExpression element(QStringLiteral("^(\\w+)\\((\\d+)\\)$"));
    const QRegularExpressionMatch match = element.match(name);
    if (match.hasMatch())
        return {match.captured(1), match.captured(2).toInt()};
    return {name, -1};
}

// Puts the caption on the controls of this layer that have one; false for the others.
bool setCaption(Control& control, const QString& caption)
{
    // These five kinds must match hasCaption, or problemOf would pass a Caption that this silently
    // drops.
    if (auto* button = dynamic_cast<CommandButton*>(&control))
        button->setCaption(caption);
    else if (auto* label = dynamic_cast<Label*>(&control))
        label->setCaption(caption);
    else if (auto* frame = dynamic_cast<Frame*>(&control))
        frame->setCaption(caption);
    else if (auto* check = dynamic_cast<CheckBox*>(&control))
        check->setCaption(caption);
    else if (auto* option = dynamic_cast<OptionButton*>(&control))
        option->setCaption(caption);
    else
        return false;
    return true;
}

bool hasCaption(const Control& control)
{
    return dynamic_cast<const CommandButton*>(&control) || dynamic_cast<const Label*>(&control) ||
           dynamic_cast<const Frame*>(&control) || dynamic_cast<const CheckBox*>(&control) ||
           dynamic_cast<const OptionButton*>(&control);
}

// Why `state` cannot be applied to the item `name` of `form`; empty when it can.
QString problemOf(const Form& form, const QString& name, const ControlState& state)
{
    const NamedItem item = findNamed(form, name);
    if (!item)
        return QStringLiteral("the window has no control named \"%1\"").arg(name);
    // Menus always take a Caption, so only controls are checked.
    if (state.Caption && item.control && !hasCaption(*item.control))
        return QStringLiteral("the control \"%1\" has no Caption").arg(name);
    return {};
}

void softAssert(const QString& problem)
{
    platform::reportSoftAssert(qPrintable(problem), __FILE__, __LINE__);
}

} // namespace

void ControlName::apply() const
{
    // The stored name is decoded as Latin-1, then set on whichever kind of target the variant
    // holds.
    const QString name = QString::fromLatin1(m_name);
    std::visit([&name](auto* target) { target->setName(name); }, m_target);
}

void nameControls(std::initializer_list<ControlName> names)
{
    for (const ControlName& name : names)
        name.apply();
}

NamedItem findNamed(const Form& form, const QString& name)
{
    const auto [plain, index] = splitName(name);
    if (Control* control = form.namedControl(plain, index))
        return {control, nullptr};
    // An indexed name never falls back to a menu: "mnuFile(2)" with no such control gives an empty
    // item.
    if (index < 0) {
        if (Menu* menu = form.namedMenu(plain))
            return {nullptr, menu};
    }
    return {};
}

bool applyControlState(Form& form, const QString& name, const ControlState& state)
{
    const QString problem = problemOf(form, name, state);
    if (!problem.isEmpty()) {
        softAssert(problem);
        return false;
    }
    const NamedItem item = findNamed(form, name);
    if (item.control) {
        // Each field is applied only when the state holds it, in the order Enabled, Visible,
        // Caption.
        if (state.Enabled)
            item.control->setEnabled(*state.Enabled);
        if (state.Visible)
            item.control->setVisible(*state.Visible);
        if (state.Caption)
            setCaption(*item.control, *state.Caption);
    } else {
        if (state.Enabled)
            item.menu->setEnabled(*state.Enabled);
        if (state.Visible)
            item.menu->setVisible(*state.Visible);
        if (state.Caption)
            item.menu->setCaption(*state.Caption);
    }
    return true;
}

void applyControlMap(Form& form, const QString& window, const ControlMap& map)
{
    // For window "frmMain", key "frmMain.cmdOK" gives "cmdOK"; the dot keeps "frmMainX.cmdOK" out.
    const QString prefix = window + QLatin1Char('.');
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (it.key().startsWith(prefix))
            applyControlState(form, it.key().mid(prefix.size()), it.value());
    }
}

QStringList unknownControls(const Form& form, const QString& window, const ControlMap& map)
{
    const QString prefix = window + QLatin1Char('.');
    QStringList unknown;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        // Runs the same check as applyControlState without applying anything, so controls lacking
        // a Caption are listed too; keys are returned whole, prefix included.
        if (it.key().startsWith(prefix) &&
            !problemOf(form, it.key().mid(prefix.size()), it.value()).isEmpty())
            unknown.append(it.key());
    }
    return unknown;
}

} // namespace platform::ui
