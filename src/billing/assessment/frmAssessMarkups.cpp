// The mark-ups of the assessment window: the department's settings, the day's conditions at
// load, and the re-pricing of every line from the ticked boxes.

#include "frmAssess.h"

#include <billing/markups/Markups.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <shared/Program.h>

namespace billing::assessment {

bool frmAssess::GetMarkUps()
{
    // Reads the settings of the current revenue department. When there are none, it answers false
    // and leaves m_markUps as it was. Otherwise it copies the settings and lays the setup's
    // assessment flags over them.
    const std::optional<markups::Settings> settings = markups::readSettings(
        shared::prog().db(), department::departmentContext().CurrentRevenueID);
    if (!settings)
        return false;
    m_markUps = *settings;
    markups::copyAssessmentSetupFlags(m_markUps, department::radioSetup());
    return true;
}

void frmAssess::EvaluateMarkUps()
{
    db::Connection& db = shared::prog().db();
    const department::DepartmentContext& context = department::departmentContext();
    // closeEntry disables the grid and the save, print and quotation commands, so nothing can be
    // entered or saved after a settings problem.
    const auto closeEntry = [this] {
        grdTable.setEnabled(false);
        cmdSave.setEnabled(false);
        cmdPrint.setEnabled(false);
        cmdRequestQuotation.setEnabled(false);
    };
    try {
        // Without the department's mark-up settings nothing can be priced.
        if (!GetMarkUps()) {
            ui::MsgBox(markups::missingSettingsText(context.CurrentRevenueID), ui::vbInformation);
            closeEntry();
            // This early return skips InitMarkUps, so the lines are not repriced when no settings
            // exist.
            return;
        }
        // The boxes follow the settings of this load: a box another department's zero
        // mark-up disabled is enabled again.
        const pricing::MarkUpBoxesEnabled enabled = pricing::boxesEnabled(m_markUps);
        chkStat.setEnabled(enabled.Stat);
        chkERPatient.setEnabled(enabled.ERPatient);
        chkHoliday.setEnabled(enabled.Holiday);
        chkPortable.setEnabled(enabled.Portable);
        const markups::DayConditions day =
            markups::evaluateDay(m_markUps, markups::readDayFacts(db, context.CurrentRevenueForm));
        // This flag is kept for InitMarkUps, which has no other way to know the day's after-hours
        // state.
        m_beyondRegHrsActive = day.BeyondRegHrs;
        // A setup error closes entry but does not return. The holiday tick and the repricing below
        // still run.
        if (day.SetupError) {
            ui::MsgBox(*day.SetupError, ui::vbInformation);
            closeEntry();
        }
        if (day.TickHoliday)
            chkHoliday.setValue(ui::vbChecked);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical);
        closeEntry();
    }
    // Runs after a successful evaluation, a setup error or a caught exception, using whatever
    // m_markUps then holds.
    InitMarkUps();
}

void frmAssess::InitMarkUps()
{
    const auto ticked = [](const ui::CheckBox& box) { return box.Value() == ui::vbChecked; };
    // Each grid line is repriced from the four ticked boxes plus the stored after-hours flag.
    const markups::RepriceResult outcome =
        markups::reprice(grdTable, m_markUps,
                         {ticked(chkStat), ticked(chkERPatient), ticked(chkHoliday),
                          ticked(chkPortable), m_beyondRegHrsActive});
    // One message box is shown for each unknown operator counted. For example, two unknown
    // operators show the same message twice.
    for (int i = 0; i < outcome.UnknownOperators; ++i)
        ui::MsgBox(QString::fromLatin1(pricing::MarkUpOperatorMessage), ui::vbOKOnly);
    ComputeTotals();
}

} // namespace billing::assessment
