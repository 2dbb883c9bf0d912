/*
 * Runs the back-log entry window, which looks up a charge slip and posts it under a receipt
 * number. The constructor wires the slip box, Find, Save and Cancel. Form_Load clears the window.
 * LookUpChargeSlip fills the grid through findChargeSlip and keeps the trimmed slip in
 * m_foundSlip. The lookup, the Change handler and Save all share m_foundSlip: a successful lookup
 * enables Save, while a failed lookup or a different slip in the box disables it. cmdSave_Click
 * checks the entries with checkBackLog, compares the box with m_foundSlip again, posts through
 * postBackLog and closes the window.
 */
#include "frmBackLog.h"

#include "BackLog.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ActivityLog.h>
#include <shared/CommandPictures.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace billing::cashier {

RIS_WINDOW_CLASS(frmBackLog);

frmBackLog::frmBackLog()
{
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 9015, 2895);
    cmdFind.setStyle(1);
    cmdFind.setPicture(shared::commandPicture(QStringLiteral("Find"), 16));
    cmdFind.setToolTipText(QStringLiteral("Search Assessment Requests"));
    cmdSave.setToolTipText(QStringLiteral("Proceed saving to request tables"));
    cmdClose.setCancel(true);
    // "Cancel" closes whatever the slip box holds: leaving the box for it looks nothing up.
    cmdClose.setCausesValidation(false);
    grdDetails.setFixedCols(1);
    grdDetails.setColWidth(0, 200);
    // Leaving the box looks the slip up; an unknown slip keeps the focus in the box.
    txtChargeSlip.Validate = [this](bool& cancel) { cancel = !LookUpChargeSlip(); };
    txtChargeSlip.Change = [this] { txtChargeSlip_Change(); };
    // A failed lookup puts the focus back in the slip box. An empty box counts as success, so the
    // focus stays where it is.
    cmdFind.Click = [this] {
        if (!LookUpChargeSlip())
            txtChargeSlip.SetFocus();
    };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdClose.Click = [this] { Unload(); };
}

void frmBackLog::Form_Load()
{
    setCaption(QStringLiteral("Cash Assessment Back Log Entry - ") +
               shared::prog().UserComponent().employeename);
    txtChargeSlip.setText(QString());
    txtORNum.setText(QString());
    grdDetails.setDataSource(nullptr);
    grdDetails.setRows(1);
    // This is cleared together with the grid, so no slip counts as found and Save stays off until
    // a lookup succeeds.
    m_foundSlip.clear();
    cmdSave.setEnabled(false);
}

// A slip typed anew is not the one shown: it has to be looked up before it can be posted.
void frmBackLog::txtChargeSlip_Change()
{
    // The comparison is trimmed, so spaces around the found slip leave Save on. This handler only
    // ever turns Save off; only LookUpChargeSlip turns it back on.
    if (txtChargeSlip.Text().trimmed() != m_foundSlip)
        cmdSave.setEnabled(false);
}

bool frmBackLog::LookUpChargeSlip()
{
    const QString typed = txtChargeSlip.Text();
    // An empty box returns true, so leaving it or pressing Find does nothing. The grid and
    // m_foundSlip keep what they held.
    if (typed.trimmed().isEmpty())
        return true;
    db::Recordset found;
    try {
        // The wait cursor lives only inside the try, so it is gone before either message box
        // appears.
        ui::WaitCursor busy(*this);
        found = findChargeSlip(shared::prog().db(), typed);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical);
        // A failed query leaves the earlier grid and m_foundSlip untouched. Save keeps its state,
        // which the Change handler has already tied to the box matching that slip.
        return false;
    }
    if (found.Eof()) {
        // Nothing stays on show that Save could post.
        grdDetails.setDataSource(nullptr);
        grdDetails.setRows(1);
        m_foundSlip.clear();
        cmdSave.setEnabled(false);
        ui::MsgBox(chargeSlipNotFoundText(typed), ui::vbOKOnly);
        return false;
    }
    grdDetails.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(found)));
    // These are widths for the first six columns only. A result with fewer columns sets only as
    // many widths; extra columns keep the grid's own widths.
    const int widths[] = {200, 1400, 1200, 3000, 1600, 1200};
    for (int col = 0; col < grdDetails.Cols() && col < 6; ++col)
        grdDetails.setColWidth(col, widths[col]);
    // The slip is stored trimmed because txtChargeSlip_Change and cmdSave_Click compare against it
    // trimmed.
    m_foundSlip = typed.trimmed();
    cmdSave.setEnabled(true);
    return true;
}

void frmBackLog::cmdSave_Click()
{
    // checkBackLog judges the raw texts. A missing receipt number sends the focus to the receipt
    // box; any other refusal sends it to the slip box.
    const BackLogRefusal refusal = checkBackLog(txtChargeSlip.Text(), txtORNum.Text());
    if (refusal != BackLogRefusal::None) {
        ui::MsgBox(refusalText(refusal), ui::vbInformation);
        (refusal == BackLogRefusal::NoReceiptNumber ? txtORNum : txtChargeSlip).SetFocus();
        return;
    }
    // A slip that differs from the one shown is never posted. Save is turned off without a
    // message, and a new lookup is needed.
    if (txtChargeSlip.Text().trimmed() != m_foundSlip) {
        cmdSave.setEnabled(false);
        return;
    }
    BackLogPosting posting;
    posting.chargeSlip = txtChargeSlip.Text();
    posting.receiptNumber = txtORNum.Text();
    posting.actingEmployee = shared::prog().UserComponent().employeecode;
    posting.revenueForm = department::departmentContext().CurrentRevenueForm;
    try {
        ui::WaitCursor busy(*this);
        postBackLog(shared::prog().db(), posting);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // On failure the window stays open with its entries, so Save can be pressed again.
        ui::MsgBox(db::saveFailureText(e), ui::vbOKOnly);

        return;
    }
    // The activity log receives the slip as typed, untrimmed.
    shared::logActivity(QStringLiteral("Chargeslipnumber ") + txtChargeSlip.Text() +
                        QStringLiteral("; "));
    ui::MsgBox(QStringLiteral("Done."), ui::vbOKOnly, QStringLiteral("Raraderizi Vozevuv Uderav"));
    Unload();
}

} // namespace billing::cashier
