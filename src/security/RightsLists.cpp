#include "RightsLists.h"

#include <platform/controls/FlexGrid.h>
#include <platform/ui/ListBox.h>
#include <shared/RecordsetTable.h>

namespace security {

QStringList FillCatalogue(platform::ui::ListBox& list, const QList<CatalogueEntry>& entries)
{
    list.Clear();
    QStringList ids;
    for (const CatalogueEntry& entry : entries) {
        list.AddItem(entry.text);
        ids << entry.id;
    }
    return ids;
}

void SelectSaved(platform::ui::ListBox& list, const QStringList& ids, const QString& savedText)
{
    for (const QString& id : SavedIDs(savedText)) {
        const int index = int(ids.indexOf(id));
        if (index >= 0 && index < list.ListCount())
            list.setSelected(index, true);
    }
}

QString SelectedText(const platform::ui::ListBox& list, const QStringList& ids)
{
    QStringList chosen;
    for (int i = 0; i < list.ListCount() && i < ids.size(); ++i) {
        // Two departments of one group type give one ID.
        if (list.Selected(i) && !chosen.contains(ids.at(i)))
            chosen << ids.at(i);
    }
    return IDsText(chosen);
}

void SelectAll(platform::ui::ListBox& list, bool selected)
{
    for (int i = 0; i < list.ListCount(); ++i)
        list.setSelected(i, selected);
}

void ShowEmployees(platform::ui::FlexGrid& grid, db::Recordset rows)
{
    grid.Clear();
    grid.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    const char* const headings[] = {"", "Employee Code", "Employee Name", "Position"};
    const int widths[] = {80, 1100, 3000, 2000};
    for (int col = 0; col < 4 && col < grid.Cols(); ++col) {
        grid.setTextMatrix(0, col, QString::fromLatin1(headings[col]));
        grid.setColWidth(col, widths[col]);
    }
}

} // namespace security
