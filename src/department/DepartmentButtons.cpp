/*
 * Lays out, fills and finds a window's department option buttons, and moves the controls below
 * them as rows are added. createDepartmentButtons builds a fixed grid of hidden buttons.
 * showDepartments reloads the revenue list and shows one button for each leading listed
 * department. offerDepartments also selects the current department's button. DepartmentRowRoom
 * then moves the controls underneath and makes the window taller by the extra rows, measuring the
 * starting layout once. Each button carries its revenue ID in its Tag, which departmentButtonOf
 * searches.
 */
#include "DepartmentButtons.h"

#include "DepartmentContext.h"
#include "RadioSetup.h"

#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Colors.h>
#include <platform/ui/Control.h>
#include <platform/ui/Form.h>
#include <platform/ui/Host.h>

#include <algorithm>

namespace department {

namespace ui = platform::ui;

void createDepartmentButtons(ui::ControlArray<ui::OptionButton>& buttons, ui::Place place,
                             const DepartmentButtonRows& rows)
{
    for (int i = 1; i <= kDepartmentButtons; ++i) {
        // Buttons fill row by row: with perRow 5, button 7 lands in column 1, row 1, counting from
        // zero.
        const int column = (i - 1) % rows.perRow;
        const int row = (i - 1) / rows.perRow;
        ui::OptionButton& button =
            buttons.add(i, place, QString(),
                        {rows.left + column * rows.step, rows.top + row * rows.rowStep, rows.width,
                         rows.height});
        if (rows.banded) {
            button.setBackColor(ui::RGB(128, 128, 128));
            button.setForeColor(ui::vbWhite);
        }
        // Every button starts hidden, and showDepartments reveals the listed ones.
        button.setVisible(false);
    }
}

int showDepartments(ui::ControlArray<ui::OptionButton>& buttons)
{
    LoadRevenueList(true);
    const auto& list = departmentContext().RevenueList;
    int shown = 0;
    for (int i = 1; i <= kDepartmentButtons; ++i) {
        // A button is shown only if every earlier one was. The first empty ID therefore hides that
        // button and all later ones, even when later entries have IDs.
        const bool listed = shown == i - 1 && !list[size_t(i)].ID.isEmpty();
        if (listed) {
            buttons(i).setCaption(list[size_t(i)].ID);
            buttons(i).setToolTipText(list[size_t(i)].SectionName);
            buttons(i).setTag(list[size_t(i)].ID);
            shown = i;
        }
        buttons(i).setVisible(listed);
    }
    // The result is the count of leading listed departments, which is also the index of the last
    // visible button.
    return shown;
}

int departmentButtonRows(int shown, const DepartmentButtonRows& rows)
{
    // This is ceiling division: 7 shown with perRow 5 gives (7 + 4) / 5 = 2 rows.
    return shown <= 0 ? 0 : (shown + rows.perRow - 1) / rows.perRow;
}

int departmentButtonOf(const ui::ControlArray<ui::OptionButton>& buttons, const QString& revenueId)
{
    // Only visible buttons are matched. The result 0 means none, since the buttons created here
    // are numbered from 1.
    for (int i : buttons.indexes()) {
        if (buttons(i).Visible() && buttons(i).Tag() == revenueId)
            return i;
    }
    return 0;
}

DepartmentRowRoom::DepartmentRowRoom(ui::Form* window, const std::vector<ui::Control*>& below)
    : m_window(window), m_controls(below)
{
}

int DepartmentRowRoom::fit(int shown, const DepartmentButtonRows& rows)
{
    // The tops and window height are measured on the first fit only, so every later fit moves from
    // the starting layout and the shifts do not add up.
    if (!m_measured) {
        m_measured = true;
        m_height = m_window ? m_window->Height() : 0;
        for (const ui::Control* control : m_controls)
            m_tops.push_back(control->Top());
    }
    // The first row fits in the layout as designed. With rowStep 400, two rows move everything
    // down by 400, and 0 or 1 row moves nothing.
    const int extra = std::max(0, departmentButtonRows(shown, rows) - 1) * rows.rowStep;
    for (size_t i = 0; i < m_controls.size(); ++i)
        m_controls[i]->setTop(m_tops[i] + extra);
    // Without a window, only the controls move.
    if (m_window)
        m_window->setHeight(m_height + extra);
    return extra;
}

int offerDepartments(ui::ControlArray<ui::OptionButton>& buttons)
{
    const int shown = showDepartments(buttons);
    const int index = GetRevenueIndex(departmentContext().CurrentGtype, true);
    // The current department's button is selected only when its index is among the shown buttons.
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
        // The message names CurrentRevenueID as read after SelectRevenue returns.
        if (SelectRevenue(revenueId) == SetupRecord::Missing)
            ui::MsgBox(noSetupRecordText(departmentContext().CurrentRevenueID),
                       ui::vbInformation | ui::vbOKOnly);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // An empty title shows the box with its default caption.
        if (title.isEmpty())
            ui::MsgBox(e.Description(), ui::vbCritical);
        else
            ui::MsgBox(e.Description(), ui::vbCritical, title);
    }
}

} // namespace department
