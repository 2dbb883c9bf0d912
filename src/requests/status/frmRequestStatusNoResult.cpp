// The request status window's panel "Examinations Without Result": the imaging reason of a
// processed exam that has no result yet, written to the department's request table.
#include "ImagingReasons.h"
#include "RequestStatusList.h"
#include "frmRequestStatus.h"

#include <db/Errors.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <shared/ActivityLog.h>
#include <shared/Program.h>

namespace requests::status {

// lblCancelNoResult goes through CloseNoResult, so cancelling also clears the row details.
void frmRequestStatus::SetUpNoResultPanel()
{
    lblNoResultTitle.setBackColor(0x800000);
    lblNoResultTitle.setForeColor(0xFFFFFF);
    for (ui::Label* link : {&lblUpdateWoResult, &lblCancelNoResult}) {
        link->setForeColor(0xFF0000);
        link->setFontUnderline(true);
    }
    cmdEditWOResult.Click = [this] { cmdEditWOResult_Click(); };
    lblUpdateWoResult.Click = [this] { lblUpdateWoResult_Click(); };
    lblCancelNoResult.Click = [this] { CloseNoResult(); };
    fraNoResult.setVisible(false);
}

// Only a row with status "X" opens the panel. The cancel-reason box is disabled and its label
// hidden, because only the imaging reason is edited here. The row's details are copied into the
// panel only when a reason is found.
void frmRequestStatus::cmdEditWOResult_Click()
{
    if (CellOfRow(colRequestStatus).trimmed() != QLatin1String("X"))
        return;
    txtCancelReason.setEnabled(false);
    lblCancelReason.setVisible(false);
    const PanelLine line = CurrentLine();
    try {
        const std::optional<QString> reason =
            loadImagingReason(shared::prog().db(), line.refNum, line.itemCode, line.revenueId);
        if (reason) {
            txtImaginReason.setText(*reason);
            txtPatientName.setText(CellOfRow(colPatientName));
            txtAdmNum.setText(CellOfRow(colRegNum));
            txtRoom.setText(CellOfRow(colRoomID));
            txtHospNum.setText(CellOfRow(colHospNum));
            txtProcedure.setText(CellOfRow(colItemDescription));
            txtRefNum.setText(CellOfRow(colRefNum));
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical);
        return;
    }
    // NoResultLine is set only after a load that did not throw, so the update link saves to this
    // line even if the grid moves.
    NoResultLine = line;
    CentreOverGrid(fraNoResult);
    // The reason is what the person came to type.
    txtImaginReason.SetFocus();
}

// Saves the typed reason for the remembered line, keyed by revenue form, revenue id, reference
// number and item code. On success it logs the change with those numbers and closes the panel; on
// failure the panel stays open with the text.
void frmRequestStatus::lblUpdateWoResult_Click()
{
    if (!NoResultLine)
        return;
    const PanelLine& line = *NoResultLine;
    const QString reason = txtImaginReason.Text();
    try {
        saveImagingReason(shared::prog().db(), line.revenueForm, line.revenueId, line.refNum,
                          line.itemCode, reason);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical);

        return;
    }
    shared::logActivity(QStringLiteral("Updated Imaging Reason(") + reason +
                        QStringLiteral(", Refnum ") + line.refNum + QStringLiteral(" ItemCode ") +
                        line.itemCode + QStringLiteral("); "));
    CloseNoResult();
}

// Hides the panel and clears the row details and the cancel reason; the imaging-reason box is left
// as it is.
void frmRequestStatus::CloseNoResult()
{
    fraNoResult.setVisible(false);
    for (ui::TextBox* box : {&txtPatientName, &txtAdmNum, &txtHospNum, &txtProcedure,
                             &txtCancelReason, &txtRefNum, &txtRoom})
        box->setText(QString());
}

} // namespace requests::status
