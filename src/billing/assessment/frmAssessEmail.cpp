// The e-mail details of the assessment window: up to three addresses of the patient, each
// checked, and the check that an earlier charge slip did not carry the e-mail service fee.

#include "frmAssess.h"

#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <requests/common/EmailAddressBox.h>
#include <platform/ui/WaitCursor.h>
#include <requests/outpatient/EmailChargeSlip.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>

namespace billing::assessment {
namespace {

const QString kEmailTitle = QStringLiteral("Raraderizi Vozevuv Uderav");

} // namespace

// Opens the e-mail frame; a click while it is already shown does nothing.
void frmAssess::cmdEmailDetails_Click()
{
    if (fraEmail.Visible())
        return;
    fraEmail.setVisible(true);
    fraEmail.ZOrder(0);
    txtEmailAdd(0).SetFocus();
}

void frmAssess::cmdOkEmailAdds_Click()
{
    requests::common::checkEmailBoxes(txtEmailAdd);
    fraEmail.setVisible(false);
}

// Cancel empties the second and third addresses but keeps the first.
void frmAssess::cmdCancelOK_Click()
{
    fraEmail.setVisible(false);
    txtEmailAdd(1).setText(QString());
    txtEmailAdd(2).setText(QString());
}

// An empty slip is not checked. An unknown slip is cleared and the box is refocused. A slip whose
// lines carry the e-mail charge is cleared, with the message shown once for each such line. Focus
// then moves to the first address.
void frmAssess::txtEmailChargeSlip_Validate(bool& /*Cancel*/)
{
    const QString slip = txtEmailChargeSlip.Text().trimmed();
    if (slip.isEmpty())
        return;
    QList<requests::outpatient::EmailChargeSlipLine> lines;
    try {
        // The wait cursor lasts only for the query.
        ui::WaitCursor busy(*this);
        lines = requests::outpatient::findChargeSlipLines(shared::prog().db(), slip);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical, kEmailTitle);
        return;
    }
    if (lines.isEmpty()) {
        ui::MsgBox(QStringLiteral("Chargeslip not found!"), ui::vbInformation, kEmailTitle);
        txtEmailChargeSlip.setText(QString());
        txtEmailChargeSlip.SetFocus();
        return;
    }
    for (const requests::outpatient::EmailChargeSlipLine& line : lines) {
        if (!line.emailCharge)
            continue;
        ui::MsgBox(QStringLiteral("Request has already charged with e-mail service fee."),
                   ui::vbCritical, kEmailTitle);
        txtEmailChargeSlip.setText(QString());
    }
    txtEmailAdd(0).SetFocus();
}

} // namespace billing::assessment
