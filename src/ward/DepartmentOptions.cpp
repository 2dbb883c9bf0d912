/*
 * Lays out the ward windows' row of department option buttons, hidden and without captions.
 * offerDepartments later captions and shows them from the reloaded revenue list, then selects the
 * current department's button.
 */
#include "DepartmentOptions.h"

#include <department/DepartmentContext.h>
#include <platform/ui/Colors.h>

namespace ward {

namespace ui = platform::ui;

void createDepartmentOptions(ui::ControlArray<ui::OptionButton>& options, ui::Place place, int left,
                             int top, int step)
{
    for (int i = 1; i <= kDepartmentOptions; ++i) {
        // Each button is 30 twips narrower than the step, which leaves a gap. For example, with
        // left 100 and step 900, button 3 starts at 1900 and is 870 wide.
        ui::OptionButton& option =
            options.add(i, place, QString(), {left + (i - 1) * step, top, step - 30, 315});
        option.setBackColor(ui::RGB(128, 128, 128));
        option.setForeColor(ui::vbWhite);
        option.setVisible(false);
    }
}

void offerDepartments(ui::ControlArray<ui::OptionButton>& options)
{
    department::LoadRevenueList(true);
    const department::DepartmentContext& context = department::departmentContext();
    const auto& list = context.RevenueList;
    // The revenue list is read from index 1 so its entries line up with the button indices, and
    // the loop stops at the first entry with an empty ID.
    for (int i = 1; i <= kDepartmentOptions && !list[size_t(i)].ID.isEmpty(); ++i) {
        options(i).setCaption(list[size_t(i)].ID);
        options(i).setToolTipText(list[size_t(i)].SectionName);
        options(i).setTag(list[size_t(i)].ID);
        options(i).setVisible(true);
    }
    const int index = department::GetRevenueIndex(context.CurrentGtype, true);
    if (index >= 1 && index <= kDepartmentOptions && options(index).Visible())
        options(index).setValue(true);
}

} // namespace ward
