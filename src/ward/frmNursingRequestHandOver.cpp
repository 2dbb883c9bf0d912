// The hand-over of the chosen ward request to the in-patient or out-patient request window.

#include "HandOver.h"
#include "RequestWindowHooks.h"
#include "frmNursingRequest.h"

#include <department/WardRequestWindows.h>
#include <platform/runtime/Error.h>
#include <platform/ui/Host.h>
#include <shared/Program.h>

namespace ward {

void frmNursingRequest::grdRequest_DblClick()
{
    if (grdRequest.RowSel() < 1)
        return;
    if (!m_chosen || m_chosen->RequestNum.isEmpty()) {
        ui::MsgBox(QStringLiteral("Reference number is missing."), ui::vbCritical);
        return;
    }
    try {
        const PreparedHandOver prepared =
            PrepareHandOver(shared::prog().db(), *m_chosen, currentHandOverSettings());
        if (prepared.outcome == PreparedHandOver::NoReason) {
            showReasonMessage();
            return;
        }
        if (prepared.outcome == PreparedHandOver::CashBasis) {
            ui::MsgBox(QStringLiteral("Non-Emergency items cannot be charged for CASH-BASIS "
                                      "patient(s).") +
                           QStringLiteral(" Please proceed to Cash Assessment entry. "),
                       ui::vbExclamation, QString::fromLatin1(MessageTitle));
            return;
        }
        const HandOver& handOver = prepared.handOver;
        const RequestWindowHooks& hooks = requestWindowHooks();
        const bool inPatient = handOver.window == RequestWindow::InPatient;
        const auto& fill = inPatient ? hooks.fillInPatientRequest : hooks.fillOutPatientRequest;
        const auto& show = inPatient ? hooks.showInPatientRequest : hooks.showOutPatientRequest;
        if (!fill || !show) {
            ui::MsgBox(inPatient ? QStringLiteral("The in-patient request window is not "
                                                  "available.")
                                 : QStringLiteral("The out-patient request window is not "
                                                  "available."),
                       ui::vbInformation, QString::fromLatin1(MessageTitle));
            return;
        }
        department::wardHandOver().HandoverRevenueID = handOver.HandoverRevenueID;
        fill(handOver);
        // The list closes before the request window shows; it does not come back after.
        const auto showWindow = show;
        Unload();
        showWindow();
    } catch (const platform::Error& e) {
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

void frmNursingRequest::showReasonMessage()
{
    fraMsg.setVisible(true);
    cmdOk.SetFocus();
    grdRequest.setEnabled(false);
    cmdProcess.setEnabled(false);
    cmdCancelRequest.setEnabled(false);
}

} // namespace ward
