#pragma once

#include "RightsAdmin.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace platform::ui {
class FlexGrid;
class Frame;
class ListBox;
} // namespace platform::ui

namespace security {

// The pick lists and the employee grid the two rights windows share.

// Empties the list and fills it with the entries' texts; answers their IDs by list position.
QStringList FillCatalogue(platform::ui::ListBox& list, const QList<CatalogueEntry>& entries);
// Selects, for every ID of the saved text (the text before the first "|" is none), the first
// entry with that ID; an ID the list no longer offers is left out.
void SelectSaved(platform::ui::ListBox& list, const QStringList& ids, const QString& savedText);
// The saved text of the selected entries, in list order: "|" before each ID.
QString SelectedText(const platform::ui::ListBox& list, const QStringList& ids);
// Selects every entry or none.
void SelectAll(platform::ui::ListBox& list, bool selected);

// Shows the found employees: the heading " | Employee Code | Employee Name | Position " and its
// widths.
void ShowEmployees(platform::ui::FlexGrid& grid, db::Recordset rows);

// The employee search of the rights windows: shows the panel, lists the department's employees
// whose code or name begins with the typed text and, when exactly one is found, selects it and
// calls `pickOne`. A failed search is shown under `title` and leaves the panel as it was.
void SearchEmployees(platform::ui::Frame& panel, platform::ui::FlexGrid& grid, const QString& typed,
                     const QString& title, const std::function<void()>& pickOne);

} // namespace security
