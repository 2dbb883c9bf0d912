/*
 * Registers the scheduling and procedure-document windows in the department's slots and opens the
 * appointment list for the main window.
 */
#include "SchedulingWindows.h"

#include "frmEditAppointment.h"
#include "frmSOP.h"
#include "frmScheduling.h"

#include <department/SchedulingSlots.h>
#include <platform/ui/WindowClasses.h>

namespace scheduling {

namespace ui = platform::ui;

void installSchedulingWindows()
{
    department::SchedulingSlots& windows = department::schedulingSlots();
    windows.scheduleExam = [](const department::ScheduleEntry& entry) {
        // The pending request is set before Load and the entry is filled after it, then the window
        // is shown modally.
        frmScheduling& w = ui::form<frmScheduling>();
        w.PendingRequest = entry.PendingRequest;
        w.Load();
        w.fill(entry);
        w.Show(ui::vbModal);
    };
    windows.showProcedureDocuments = [] { ui::form<frmSOP>().Show(ui::vbModal); };
}

void showAppointments(ui::Form* owner)
{
    ui::form<frmEditAppointment>().Show(ui::vbModal, owner);
}

} // namespace scheduling
