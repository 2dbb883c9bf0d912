#include "DepartmentButtons.h"

#include "DepartmentContext.h"
#include "RadioSetup.h"

#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Colors.h>
#include <platform/ui/Host.h>

namespace department {

namespace ui = platform::ui;

void createDepartmentButtons(ui::ControlArray<ui::OptionButton>& buttons, ui::Place place,
                             const DepartmentButtonRows& rows)
{
    for (int i = 1; i <= kDepartmentButtons; ++i) {
        const int column = (i - 1) % rows.perRow;
        const int row = (i - 1) / rows.perRow;
        ui::OptionButton& button =
            buttons.add(i, place, QString(),
                        {rows.left + column * rows.step, rows.top + row * rows.rowStep, rows.width,
                         rows.height});
        button.setBackColor(ui::RGB(128, 128, 128));
        button.setForeColor(ui::vbWhite);
        button.setVisible(false);
    }
}

int offerDepartments(ui::ControlArray<ui::OptionButton>& buttons)
{
    LoadRevenueList(true);
    const DepartmentContext& context = departmentContext();
    const auto& list = context.RevenueList;
    int shown = 0;
    for (int i = 1; i <= kDepartmentButtons; ++i) {
        const bool listed = shown == i - 1 && !list[size_t(i)].ID.isEmpty();
        if (listed) {
            buttons(i).setCaption(list[size_t(i)].ID);
            buttons(i).setToolTipText(list[size_t(i)].SectionName);
            buttons(i).setTag(list[size_t(i)].ID);
            shown = i;
        }
        buttons(i).setVisible(listed);
    }
    const int index = GetRevenueIndex(context.CurrentGtype, true);
    if (index >= 1 && index <= shown)
        buttons(index).setValue(true);
    return shown;
}

void paintDepartmentButtons(ui::ControlArray<ui::OptionButton>& buttons, ui::OleColor color)
{
    for (int i = 1; i <= kDepartmentButtons; ++i)
        buttons(i).setBackColor(color);
}

void chooseDepartment(const QString& revenueId, const QString& title)
{
    try {
        if (SelectRevenue(revenueId) == SetupRecord::Missing)
            ui::MsgBox(NoSetupRecordText(departmentContext().CurrentRevenueID),
                       ui::vbInformation | ui::vbOKOnly);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        if (title.isEmpty())
            ui::MsgBox(e.Description(), ui::vbCritical);
        else
            ui::MsgBox(e.Description(), ui::vbCritical, title);
    }
}

} // namespace department
