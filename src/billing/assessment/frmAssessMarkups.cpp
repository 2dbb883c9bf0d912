// The mark-ups of the assessment window: the department's settings, the day's conditions at
// load, and the re-pricing of every line from the ticked boxes.

#include "frmAssess.h"

#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <shared/Program.h>

namespace billing::assessment {

void frmAssess::GetMarkUps()
{
    const std::optional<pricing::MarkUpSettings> settings =
        pricing::GetMarkUps(shared::prog().db(), department::departmentContext().CurrentRevenueID);
    if (!settings)
        return;
    m_markUps = *settings;
    pricing::CopySetupFlags(m_markUps, department::radioSetup());
}

void frmAssess::EvaluateMarkUps()
{
    db::Connection& db = shared::prog().db();
    const department::DepartmentContext& context = department::departmentContext();
    try {
        GetMarkUps();
        // The boxes follow the settings of this load: a box another department's zero
        // mark-up disabled is enabled again.
        const pricing::MarkUpBoxesEnabled enabled = pricing::BoxesEnabled(m_markUps);
        chkStat.setEnabled(enabled.Stat);
        chkERPatient.setEnabled(enabled.ERPatient);
        chkHoliday.setEnabled(enabled.Holiday);
        chkPortable.setEnabled(enabled.Portable);
        const pricing::OpeningMarkUps opening = pricing::EvaluateOpening(
            m_markUps,
            pricing::ReadOpeningFacts(db, QString(), department::siteRecord().SiteCode,
                                      context.CurrentRevenueForm),
            pricing::RequestWindow::OutPatient);
        m_beyondRegHrsActive = opening.BeyondRegHrsActive;
        if (opening.SetupError) {
            ui::MsgBox(*opening.SetupError, ui::vbInformation);
            grdTable.setEnabled(false);
            cmdSave.setEnabled(false);
            cmdPrint.setEnabled(false);
            cmdRequestQuotation.setEnabled(false);
        }
        if (opening.TickHoliday)
            chkHoliday.setValue(ui::vbChecked);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical);
    }
    InitMarkUps();
}

void frmAssess::InitMarkUps()
{
    const auto ticked = [](const ui::CheckBox& box) { return box.Value() == ui::vbChecked; };
    const pricing::RepriceOutcome outcome =
        pricing::RepriceRows(grdTable, Columns, m_markUps,
                             {ticked(chkStat), ticked(chkERPatient), ticked(chkHoliday),
                              ticked(chkPortable), m_beyondRegHrsActive},
                             pricing::RequestWindow::OutPatient, 1, grdTable.Rows() - 1);
    for (int i = 0; i < outcome.UnknownOperators; ++i)
        ui::MsgBox(QString::fromLatin1(pricing::MarkUpOperatorMessage), ui::vbOKOnly);
    ComputeTotals();
}

} // namespace billing::assessment
