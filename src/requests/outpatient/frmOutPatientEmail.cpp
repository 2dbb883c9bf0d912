// The e-mail details of the out-patient window: up to three addresses of the patient and a
// mobile number, each address checked, and the check that an earlier request's charge slip did
// not carry the e-mail service fee already.

#include "frmOutPatient.h"

#include "EmailChargeSlip.h"

#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <requests/common/EmailAddressBox.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>

namespace requests::outpatient {
namespace {

const QString kEmailTitle = QStringLiteral("Raraderizi Vozevuv Uderav");

} // namespace

void frmOutPatient::cmdEmailDetails_Click()
{
    if (fraEmail.Visible()) {
        fraEmail.setVisible(false);
        return;
    }
    fraEmail.setVisible(true);
    fraEmail.ZOrder(0);
    txtEmailAdd(0).SetFocus();
}

void frmOutPatient::txtEmailAdd_KeyPress(int Index, int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn && KeyAscii != ui::vbKeyTab)
        return;
    ui::TextBox& box = txtEmailAdd(Index);
    if (!requests::common::emailBoxAccepted(box))
        box.SetFocus();
}

void frmOutPatient::cmdOkEmailAdds_Click()
{
    requests::common::checkEmailBoxes(txtEmailAdd);
    fraEmail.setVisible(false);
}

void frmOutPatient::cmdCancelOK_Click()
{
    fraEmail.setVisible(false);
    txtEmailAdd(1).setText(QString());
    txtEmailAdd(2).setText(QString());
}

void frmOutPatient::txtEmailChargeSlip_Validate(bool& Cancel)
{
    const QString slip = txtEmailChargeSlip.Text().trimmed();
    // Moving the focus on from here leaves the box again: that leave is this check's own.
    if (slip.isEmpty() || m_checkingChargeSlip)
        return;
    QList<EmailChargeSlipLine> lines;
    {
        ui::WaitCursor busy(*this);
        lines = findChargeSlipLines(shared::prog().db(), slip);
    }
    if (lines.isEmpty()) {
        ui::MsgBox(QStringLiteral("Chargeslip not found!"), ui::vbInformation, kEmailTitle);
        txtEmailChargeSlip.setText(QString());
        Cancel = true;
        return;
    }
    for (const EmailChargeSlipLine& line : lines) {
        if (!line.emailCharge)
            continue;
        ui::MsgBox(QStringLiteral("Request has already charged with e-mail service fee."),
                   ui::vbCritical, kEmailTitle);
        txtEmailChargeSlip.setText(QString());
        Cancel = true;
    }
    if (Cancel)
        return;
    m_checkingChargeSlip = true;
    txtEmailAdd(0).SetFocus();
    m_checkingChargeSlip = false;
}

} // namespace requests::outpatient
