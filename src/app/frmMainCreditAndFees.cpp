// The main window's commands of credit memos, charge slip verification and the radiologists'
// professional fees.

#include "frmMain.h"

#include <billing/followup/frmCreditMemo.h>
#include <billing/followup/frmDoctorPF.h>
#include <billing/followup/frmPFStat.h>
#include <billing/followup/frmVerifySlip.h>
#include <platform/ui/Host.h>
#include <security/UserRights.h>
#include <security/frmDeletePassword.h>

namespace app {

// The slip verification, credit memo and doctor fee windows open modally over this window with no
// check of their own; only the fee status goes through a log-in first.
void frmMain::ConnectCreditAndFeeCommands()
{
    cmdSlip.Click = [this] {
        ui::form<billing::followup::frmVerifySlip>().Show(ui::vbModal, this);
    };
    mnuCreditMemo.Click = [this] {
        ui::form<billing::followup::frmCreditMemo>().Show(ui::vbModal, this);
    };
    DoctorPF.Click = [this] { ui::form<billing::followup::frmDoctorPF>().Show(ui::vbModal, this); };
    mnuPFStat.Click = [this] { mnuPFStat_Click(); };
}

void frmMain::mnuPFStat_Click()
{
    security::frmDeletePassword& password = ui::form<security::frmDeletePassword>();
    password.lblRemarks.setCaption(QStringLiteral("User Login Information needed."));
    password.Show(ui::vbModal, this);
    // The dialog must end with OKProceed and the rights must allow fee reports; a cancelled log-in
    // and a missing right both get the same "Insufficient User Rights." message.
    if (!password.OKProceed || !security::userRights().RightProfFeeReports) {
        ui::MsgBox(QStringLiteral("Insufficient User Rights."), ui::vbOKOnly);
        return;
    }
    ui::form<billing::followup::frmPFStat>().Show(ui::vbModal, this);
}

} // namespace app
