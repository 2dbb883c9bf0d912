#pragma once

#include "Event.h"

#include <QKeySequence>
#include <QList>
#include <QString>

class QAction;
class QMenu;

namespace platform::ui {

class Form;

// A menu item of a window: a top-level item on the menu bar (with or without items under it)
// or an item under another menu. Members are the old ones; a top-level menu that is not
// Visible is the usual source of a pop-up menu (Form::PopupMenu).
//
//     ui::Menu mnuFile{this, "&File"};
//     ui::Menu mnuOpen{&mnuFile, "&Open", QKeySequence(Qt::Key_F2)};
//
// The shortcut acts while the window has the keys, when the item and the menus above it are
// enabled and the item is visible; it comes before the window's and the controls' key events.
class Menu {
public:
    Menu(Form* form, const QString& caption, const QKeySequence& shortcut = {});
    Menu(Menu* parent, const QString& caption, const QKeySequence& shortcut = {});
    Menu(const Menu&) = delete;
    Menu& operator=(const Menu&) = delete;
    ~Menu();

    QString Caption() const;
    void setCaption(const QString& caption);
    bool Checked() const;
    void setChecked(bool checked);
    bool Enabled() const;
    void setEnabled(bool enabled);
    bool Visible() const;
    void setVisible(bool visible);
    QString Tag() const;
    void setTag(const QString& tag);
    // The name code gives the item (nameControls); empty unless the window names it.
    const QString& Name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }
    QKeySequence shortcut() const { return m_shortcut; }

    Event<> Click;

    Form* Parent() const { return m_form; }
    Menu* parentMenu() const { return m_parent; }
    const QList<Menu*>& items() const { return m_items; }
    // Whether a person could choose it through its shortcut now.
    bool isAvailable() const;
    // The Qt action of the item, and the menu of its items (nullptr while it has none).
    QAction* action() const { return m_action; }
    QMenu* subMenu() const { return m_menu; }

private:
    friend class Form;
    void touch() const;
    QMenu* ensureSubMenu();

    Form* m_form;
    Menu* m_parent = nullptr;
    QAction* m_action = nullptr;
    QMenu* m_menu = nullptr;
    QKeySequence m_shortcut;
    QList<Menu*> m_items;
    QString m_tag;
    QString m_name;
    // Kept apart from the action's, which Qt also turns off while the item is hidden.
    bool m_enabled = true;
    bool m_visible = true;
};

} // namespace platform::ui
