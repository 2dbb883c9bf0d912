#pragma once

#include <platform/ui/Colors.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/OptionButton.h>

#include <QString>

#include <utility>
#include <vector>

namespace platform::ui {
class Control;
class Form;
} // namespace platform::ui

// The department buttons of the windows that list one department's requests: with the set-up's
// unified sections the user's active departments are offered as option buttons 1 to 20 (index 0
// is never used), as many as the user has; choosing one makes it the program's current
// department.
namespace department {

inline constexpr int kDepartmentButtons = 20;

// Where the buttons sit: button i of a row of `perRow` stands `step` twips right of the one
// before it; the next row starts `rowStep` twips lower.
struct DepartmentButtonRows {
    int left = 120;
    int top = 0;
    int width = 750;
    int height = 315;
    int step = 780;
    int perRow = 11;
    int rowStep = 360;
    // In the band's grey with white text; otherwise in the colours of what they sit on.
    bool banded = true;
};

// Buttons 1 to 20, hidden and without caption, in the band's grey with white text when banded.
void createDepartmentButtons(platform::ui::ControlArray<platform::ui::OptionButton>& buttons,
                             platform::ui::Place place, const DepartmentButtonRows& rows);

// Reloads the user's list of active departments and shows one button per department up to the
// first empty entry (caption and tag its RevenueID, tool tip its section name), hiding the
// others. Returns how many buttons are shown. Database errors go to the caller.
int showDepartments(platform::ui::ControlArray<platform::ui::OptionButton>& buttons);

// How many rows of `rows.perRow` buttons `shown` buttons take.
int departmentButtonRows(int shown, const DepartmentButtonRows& rows);

// The shown button whose tag is `revenueId`; 0 when there is none.
int departmentButtonOf(const platform::ui::ControlArray<platform::ui::OptionButton>& buttons,
                       const QString& revenueId);

// The room a window makes under its buttons for the rows beyond the first: the controls under
// the buttons move down by the extra rows and the window (when given) grows by as much, from
// where they were at the first fit (the window's design), so showing the buttons again never
// moves them twice. fit answers the twips added.
class DepartmentRowRoom {
public:
    DepartmentRowRoom(platform::ui::Form* window, const std::vector<platform::ui::Control*>& below);
    int fit(int shown, const DepartmentButtonRows& rows);

private:
    platform::ui::Form* m_window;
    std::vector<platform::ui::Control*> m_controls;
    bool m_measured = false;
    int m_height = 0;
    std::vector<int> m_tops;
};

// As showDepartments, then chooses the button of the current department's group type, which runs
// its Click when it was not chosen. Returns how many buttons are shown. Database errors go to the
// caller.
int offerDepartments(platform::ui::ControlArray<platform::ui::OptionButton>& buttons);

// Gives every button the back colour (the colour scheme's band colour).
void paintDepartmentButtons(platform::ui::ControlArray<platform::ui::OptionButton>& buttons,
                            platform::ui::OleColor color);

// Makes the department of a chosen button the current one. A department without its set-up
// record, and a database error, are told in a message box (`title` its caption when given).
void chooseDepartment(const QString& revenueId, const QString& title = {});

} // namespace department
