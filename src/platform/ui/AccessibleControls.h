#pragma once

#include <QList>

class QAbstractItemView;
class QAccessibleInterface;
class QAction;
class QString;
class QWidget;

// The faces of the kinds of widget the windows are made of (buttons, boxes, lists, grids, tabs,
// menus), each one what assistive tools read and do with a widget of its kind, inside the face
// that keeps tools within what a person could do now (AccessibleGuard.h). Each returns the
// guarded face, made once for the object's life.
namespace platform::ui {

// A widget or window the windows give no face of their own: by its kind.
QAccessibleInterface* widgetFace(QWidget* widget);
// A list, tree or grid, with its cells and headings.
QAccessibleInterface* itemViewFace(QAbstractItemView* view);
// An item of a menu bar, menu or tool bar.
QAccessibleInterface* menuItemFace(QAction* action);

// The menus, menu bars and tool bars a menu item stands in.
QList<QWidget*> menuItemOwners(const QAction& action);

// A caption's access key as assistive tools say it ("Alt+S" for "&Save").
QString accessKeyOf(const QString& caption);

} // namespace platform::ui
