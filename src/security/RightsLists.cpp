/*
 * Fills and reads the pick lists and the employee grid that the rights windows share, and sends
 * their function keys on to other windows. A catalogue list box and its ID list run side by side:
 * fillCatalogue returns the IDs by list position, and selectSaved and selectedEntriesText convert
 * between those positions and the saved "|"-prefixed text. The employee grid is laid out once by
 * layOutEmployeeGrid, filled by searchEmployees through showEmployees, and read back through
 * employeeOnRow.
 */
#include "RightsLists.h"

#include "FingerprintWindows.h"
#include "frmProgSettings.h"

#include <db/Values.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/TemplateSlots.h>
#include <platform/controls/FlexGrid.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Host.h>
#include <platform/ui/ListBox.h>
#include <platform/ui/TextBox.h>
#include <platform/ui/WindowClasses.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace security {

namespace ui = platform::ui;

void layOutEmployeeGrid(ui::FlexGrid& grid)
{
    grid.setRows(1);
    grid.setCols(4);
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setSelectionMode(ui::flexSelectionByRow);
}

std::optional<GridEmployee> employeeOnRow(const ui::FlexGrid& grid)
{
    const int row = grid.Row();
    // Row 0 is the heading, and column 2 must exist to read the name, so three columns are the
    // minimum.
    if (row < grid.FixedRows() || row >= grid.Rows() || grid.Cols() < 3)
        return std::nullopt;
    return GridEmployee{grid.TextMatrix(row, 1).trimmed(), db::fromStored(grid.TextMatrix(row, 2))};
}

bool leaveByKey(ui::Form& window, ui::TextBox& employeeId, int& KeyCode)
{
    // The slots are referred to where they are: one that the program leaves empty opens nothing.
    const auto leaveFor = [&](const auto& show) {
        // The key is consumed even when the slot is empty, so the window stays open and the key
        // has no other effect.
        KeyCode = 0;
        if (show) {
            // The window is hidden while the other window runs and is unloaded only after show
            // returns, which for the modal settings window is when it closes.
            window.Hide();
            show();
            window.Unload();
        }
        return true;
    };
    switch (KeyCode) {
    case ui::vbKeyF12:
        return leaveFor(
            std::function<void()>([] { ui::form<frmProgSettings>().Show(ui::vbModal); }));
    case ui::vbKeyF2:
        return leaveFor(department::setupWindow().openSetupWindow);
    case ui::vbKeyF10:
        return leaveFor(department::templateSlots().showFormFormats);
    case ui::vbKeyF3:
        KeyCode = 0;
        // F3 with no ID still counts as handled: the message shows, focus returns to the box and
        // the window stays open.
        if (employeeId.Text().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please enter employee ID."),
                       ui::vbInformation | ui::vbOKOnly,
                       QStringLiteral("Raraderizi Vozevuv Uderav"));
            employeeId.SetFocus();
            return true;
        }
        return leaveFor(fingerprintWindows().showEnrolment);
    default:
        return false;
    }
}

QStringList fillCatalogue(platform::ui::ListBox& list, const QList<CatalogueEntry>& entries)
{
    list.Clear();
    QStringList ids;
    for (const CatalogueEntry& entry : entries) {
        list.AddItem(entry.text);
        ids << entry.id;
    }
    return ids;
}

void selectSaved(platform::ui::ListBox& list, const QStringList& ids, const QString& savedText)
{
    for (const QString& id : savedIDs(savedText)) {
        // A repeated ID resolves to its first position, because indexOf stops at the first match;
        // the bound check covers an ID list longer than the list box.
        const int index = int(ids.indexOf(id));
        if (index >= 0 && index < list.ListCount())
            list.setSelected(index, true);
    }
}

QString selectedEntriesText(const platform::ui::ListBox& list, const QStringList& ids)
{
    QStringList chosen;
    for (int i = 0; i < list.ListCount() && i < ids.size(); ++i) {
        // Two departments of one group type give one ID.
        if (list.Selected(i) && !chosen.contains(ids.at(i)))
            chosen << ids.at(i);
    }
    return iDsText(chosen);
}

void selectAllEntries(platform::ui::ListBox& list, bool selected)
{
    for (int i = 0; i < list.ListCount(); ++i)
        list.setSelected(i, selected);
}

void showEmployees(platform::ui::FlexGrid& grid, db::Recordset rows)
{
    grid.Clear();
    grid.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    // Headings and widths are written on row 0 after the data source is bound, and only for
    // columns the grid actually has.
    const char* const headings[] = {"", "Employee Code", "Employee Name", "Position"};
    const int widths[] = {80, 1100, 3000, 2000};
    for (int col = 0; col < 4 && col < grid.Cols(); ++col) {
        grid.setTextMatrix(0, col, QString::fromLatin1(headings[col]));
        grid.setColWidth(col, widths[col]);
    }
}

void searchEmployees(platform::ui::Frame& panel, platform::ui::FlexGrid& grid, const QString& typed,
                     const QString& title, const std::function<void()>& pickOne)
{
    namespace ui = platform::ui;
    panel.setVisible(true);
    db::Recordset rows;
    try {
        rows = searchRadioUsers(shared::prog().db(), department::departmentContext().BaseRevenueID,
                                typed);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly, title);
        return;
    }
    if (rows.RecordCount() > 0) {
        // The count is taken before the recordset is moved into the grid's table.
        const bool one = rows.RecordCount() == 1;
        showEmployees(grid, std::move(rows));
        grid.setEnabled(true);
        // With exactly one match, row 1 is the first data row under the heading, so the employee
        // is picked without a click.
        if (one) {
            grid.setRow(1);
            pickOne();
        }
    }
    // These run whether or not anything was found, so an empty search still leaves the panel and
    // grid usable.
    panel.setEnabled(true);
    grid.setEnabled(true);
    grid.setColSel(1);
}

} // namespace security
