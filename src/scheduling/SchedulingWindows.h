#pragma once

namespace platform::ui {
class Form;
}

namespace scheduling {

// Installs the scheduling and procedure-document windows as the request windows open them
// (department::schedulingSlots()).
void installSchedulingWindows();

// The main window's "Appoint- ments": the department's due appointments, modally.
void showAppointments(platform::ui::Form* owner);

} // namespace scheduling
