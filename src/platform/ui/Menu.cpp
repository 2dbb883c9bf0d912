/*
 * Builds a window's menu tree on Qt actions. Each Menu owns a QAction that holds its caption,
 * check mark, enabled and visible state. It gains a QMenu the first time a child is added under
 * it, and from then on that QMenu's action stands in for it on screen. Top-level items go on the
 * form's menu bar and child items into the parent's QMenu. Every item registers with the form, and
 * the destructor undoes that registration and the parent's m_items entry before deleting the
 * action and submenu.
 */
#include "Menu.h"

#include "Form.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace platform::ui {

Menu::Menu(Form* form, const QString& caption, const QKeySequence& shortcut)
    : m_form(form), m_shortcut(shortcut)
{
    Click.setWindow(m_form);
    QMenuBar* bar = m_form->menuBar();
    m_action = new QAction(caption, bar);
    // The window's key handling runs the shortcut, ahead of the key events, as the old
    // toolkit does; Qt only shows it.
    m_action->setShortcut(shortcut);
    m_action->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(m_action, &QAction::triggered, m_action, [this] {
        // An item with a submenu only opens it and raises no Click.
        if (!m_menu)
            Click();
    });
    bar->addAction(m_action);
    m_form->addMenu(this);
    // Only top-level construction refreshes the menu bar here. A child goes into the parent's
    // QMenu instead.
    m_form->updateMenuBar();
}

Menu::Menu(Menu* parent, const QString& caption, const QKeySequence& shortcut)
    : m_form(parent->m_form), m_parent(parent), m_shortcut(shortcut)
{
    Click.setWindow(m_form);
    // If this is the parent's first child, the parent's QMenu is made here and replaces the
    // parent's own action on screen.
    QMenu* menu = parent->ensureSubMenu();
    m_action = new QAction(caption, menu);
    m_action->setShortcut(shortcut);
    m_action->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(m_action, &QAction::triggered, m_action, [this] {
        if (!m_menu)
            Click();
    });
    menu->addAction(m_action);
    // The child is listed in the parent's m_items so the destructor can remove it again.
    parent->m_items.append(this);
    m_form->addMenu(this);
}

Menu::~Menu()
{
    m_form->removeMenu(this);
    if (m_parent)
        m_parent->m_items.removeAll(this);
    QObject::disconnect(m_action, nullptr, nullptr, nullptr);
    delete m_action;
    delete m_menu;
}

QMenu* Menu::ensureSubMenu()
{
    if (!m_menu) {
        // The new QMenu copies the item's current caption, visibility and enabled state, because
        // m_action is no longer what is shown.
        m_menu = new QMenu(m_action->text(), m_form->window());
        m_menu->menuAction()->setVisible(m_visible);
        m_menu->menuAction()->setEnabled(m_enabled);
        // For a child, m_parent->m_menu is already set, since this item was added through the
        // parent's ensureSubMenu.
        QWidget* holder = m_parent ? static_cast<QWidget*>(m_parent->m_menu)
                                   : static_cast<QWidget*>(m_form->menuBar());
        holder->insertAction(m_action, m_menu->menuAction());
        // From now on the menu's own action stands for the item on screen; m_action keeps
        // the item's state.
        holder->removeAction(m_action);
    }
    return m_menu;
}

void Menu::touch() const
{
    m_form->touch();
}

QString Menu::Caption() const
{
    touch();
    return m_action->text();
}

void Menu::setCaption(const QString& caption)
{
    touch();
    m_action->setText(caption);
    if (m_menu)
        m_menu->setTitle(caption);
}

bool Menu::Checked() const
{
    touch();
    return m_action->isChecked();
}

void Menu::setChecked(bool checked)
{
    touch();
    // Setting Checked makes the item checkable, and setting it false later leaves it checkable.
    m_action->setCheckable(true);
    m_action->setChecked(checked);
}

bool Menu::Enabled() const
{
    touch();
    return m_enabled;
}

void Menu::setEnabled(bool enabled)
{
    touch();
    m_enabled = enabled;
    // Both actions are updated because, once a submenu exists, its menuAction is the one on
    // screen.
    m_action->setEnabled(enabled);
    if (m_menu)
        m_menu->menuAction()->setEnabled(enabled);
}

bool Menu::Visible() const
{
    touch();
    return m_visible;
}

void Menu::setVisible(bool visible)
{
    touch();
    m_visible = visible;
    m_action->setVisible(visible);
    if (m_menu)
        m_menu->menuAction()->setVisible(visible);
    // The menu bar is refreshed when visibility changes at any level.
    m_form->updateMenuBar();
}

QString Menu::Tag() const
{
    touch();
    return m_tag;
}

void Menu::setTag(const QString& tag)
{
    touch();
    m_tag = tag;
}

bool Menu::isAvailable() const
{
    // The item itself must be enabled and visible, but the menus above it need only be enabled. So
    // a hidden top-level menu used as a pop-up does not block its items' shortcuts.
    if (!m_enabled || !m_visible)
        return false;
    for (const Menu* up = m_parent; up; up = up->m_parent) {
        if (!up->m_enabled)
            return false;
    }
    return true;
}

} // namespace platform::ui
