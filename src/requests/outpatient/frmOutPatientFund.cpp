// The account and the fund (CDF) of the out-patient window: the company chosen for the account,
// the fund's figures, the fund check that keeps a patient without fund balance from being
// charged, and the department buttons it fills.

#include "frmOutPatient.h"

#include <components/MasterFilePicker.h>
#include <db/Connection.h>
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <fund/clsPDAF.h>
#include <fund/frmPDAF.h>
#include <fund/modCDF.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>

namespace requests::outpatient {

void frmOutPatient::cmdAccount_Click()
{
    components::MasterFilePicker* picker = shared::hospitalComponents().MasterFilePicker.get();
    if (!picker)
        return;
    QString text = txtAccountNum.Text();
    if (!picker->SearchListing(text, components::MasterFilePicker::Companies))
        return;
    txtAccount.setText(picker->CompanyRecord.CompanyName());
    txtAccountNum.setText(picker->CompanyRecord.ResultCode());
    if (grdTable.Visible())
        grdTable.SetFocus();
    focusNextControl();
}

void frmOutPatient::cmdCDF_Click()
{
    if (!fund::CheckCDFCompany(shared::prog().db(), txtOPDNo.Text().trimmed()))
        return;
    fund::frmPDAF& window = ui::form<fund::frmPDAF>();
    window.HospNum = txtHospNo.Text().trimmed();
    window.IdNum = txtOPDNo.Text().trimmed();
    window.Show(ui::vbModal, this);
}

void frmOutPatient::CheckCDFBalance(bool showMessage)
{
    if (txtOPDNo.Text().isEmpty())
        txtOPDNo.setText(IdNum);
    if (txtHospNo.Text().isEmpty())
        txtHospNo.setText(HospNum);
    db::Connection& db = shared::prog().db();
    double balance = 0;
    try {
        if (!fund::CheckCDFCompany(db, txtOPDNo.Text().trimmed())) {
            cmdCDF.setVisible(false);
            frdepartment.setVisible(false);
            return;
        }
        if (!m_fund)
            m_fund = std::make_unique<fund::clsPDAF>(db);
        m_fund->HospNum = txtHospNo.Text().trimmed();
        m_fund->IdNum = IdNum;
        m_fund->DeptID = department::departmentContext().CurrentRevenueID;
        m_fund->Show_FundBalance();
        balance = m_fund->OutputFundBalance();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // A fund that cannot be read cannot be charged against: nothing is saved until it can.
        ui::MsgBox(QStringLiteral("The patient's fund (CDF) could not be checked. ") +
                       e.Description(),
                   ui::vbCritical | ui::vbOKOnly, Caption());
        cmdSave.setVisible(false);
        cmdPrint.setVisible(false);
        return;
    }
    if (balance != 0) {
        for (ui::CommandButton* save : {&cmdSave, &cmdPrint}) {
            save->setVisible(true);
            save->setEnabled(true);
        }
        cmdCDF.setVisible(true);
    } else {
        if (showMessage)
            ui::MsgBox(QStringLiteral("Cannot post charges, CDF Balance is 0.00 or Cost Center is "
                                      "not applicable for the Fund.Contact Credit and Collection "
                                      "for Information"),
                       ui::vbExclamation | ui::vbOKOnly);
        cmdSave.setVisible(false);
        cmdPrint.setVisible(false);
    }
    if (department::radioSetup().SetupUnifiedSections)
        FillDepartmentButtons();
}

// The active departments of the user on their buttons, the current one chosen; choosing one
// by code switches the window to it as a click does.
void frmOutPatient::FillDepartmentButtons()
{
    department::offerDepartments(optDepartment);
}

void frmOutPatient::optDepartment_Click(int Index)
{
    for (int row = 0; row < grdTable.Rows(); ++row) {
        for (int col = 0; col < grdTable.Cols(); ++col)
            grdTable.setTextMatrix(row, col, QString());
    }
    const QString revenueId = optDepartment(Index).Tag();
    department::departmentContext().CurrentRevenueID = revenueId;
    department::SelectRevenue(revenueId);
    setCaption(department::departmentContext().CurrentSectionName +
               QStringLiteral(" REQUESTS STATUS"));
    GetMarkUps();
    LoadRequestEntry(true);
    grdTable_LeaveCell();
    grdTable_EnterCell();
}

} // namespace requests::outpatient
