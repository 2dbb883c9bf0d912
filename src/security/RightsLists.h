#pragma once

#include "RightsAdmin.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform::ui {
class FlexGrid;
class Form;
class Frame;
class ListBox;
class TextBox;
} // namespace platform::ui

namespace security {

// The pick lists and the employee grid the two rights windows share.

// Empties the list and fills it with the entries' texts; answers their IDs by list position.
QStringList fillCatalogue(platform::ui::ListBox& list, const QList<CatalogueEntry>& entries);
// Selects, for every ID of the saved text (the text before the first "|" is none), the first
// entry with that ID; an ID the list no longer offers is left out.
void selectSaved(platform::ui::ListBox& list, const QStringList& ids, const QString& savedText);
// The saved text of the selected entries, in list order: "|" before each ID.
QString selectedEntriesText(const platform::ui::ListBox& list, const QStringList& ids);
// Selects every entry or none.
void selectAllEntries(platform::ui::ListBox& list, bool selected);

// The employee grid's set-up: one heading row of four columns, the first column fixed, picked by
// row.
void layOutEmployeeGrid(platform::ui::FlexGrid& grid);
// The employee on the grid's current row: the code trimmed, the name as the user reads it; none
// on the heading row, past the rows or in a grid of fewer than three columns.
struct GridEmployee {
    QString code;
    QString name;
};
std::optional<GridEmployee> employeeOnRow(const platform::ui::FlexGrid& grid);

// The keys that leave a rights window for another administrator window, hiding it first and
// unloading it after: F12 the program settings, F2 the set-up, F10 the form formats, F3 the
// fingerprint enrolment (only with an employee ID typed in `employeeId`; else "Please enter
// employee ID."). Answers whether the key was one of them (KeyCode then 0).
bool leaveByKey(platform::ui::Form& window, platform::ui::TextBox& employeeId, int& KeyCode);

// Shows the found employees: the heading " | Employee Code | Employee Name | Position " and its
// widths.
void showEmployees(platform::ui::FlexGrid& grid, db::Recordset rows);

// The employee search of the rights windows: shows the panel, lists the department's employees
// whose code or name begins with the typed text and, when exactly one is found, selects it and
// calls `pickOne`. A failed search is shown under `title` and leaves the panel as it was.
void searchEmployees(platform::ui::Frame& panel, platform::ui::FlexGrid& grid, const QString& typed,
                     const QString& title, const std::function<void()>& pickOne);

} // namespace security
