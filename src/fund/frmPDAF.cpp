#include "frmPDAF.h"

#include <department/DepartmentContext.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/Program.h>

namespace fund {

RIS_WINDOW_CLASS(frmPDAF);

frmPDAF::frmPDAF()
{
    setClosesOnEscape(true, &cmdClose);
    setCaption(QStringLiteral("Viewing"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 4935, 3435);
    lblTitle.setFontBold(true);
    for (ui::TextBox* box : {&txtHospBill, &txtTotalCDF, &txtCDFBalance, &txtNetHospBill}) {
        box->setLocked(true);
        box->setAlignment(ui::vbRightJustify);
    }
    cmdClose.Click = [this] { Unload(); };
}

void frmPDAF::Form_Load()
{
    for (ui::TextBox* box : {&txtHospBill, &txtTotalCDF, &txtCDFBalance, &txtNetHospBill})
        box->setText(QString());
    // Made at each opening and gone with it: it works on the connection of the current log-in.
    clsPDAF fund(shared::prog().db());
    fund.HospNum = HospNum;
    fund.IdNum = IdNum;
    fund.DeptID = department::departmentContext().CurrentRevenueID;
    try {
        fund.Show_FundBalance();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The window opens with its boxes empty, never with figures that were not read.
        ui::MsgBox(QStringLiteral("The fund (CDF) figures could not be read. ") + e.Description(),
                   ui::vbCritical | ui::vbOKOnly, Caption());
        return;
    }
    namespace rt = platform::runtime;
    txtCDFBalance.setText(rt::CStr(fund.OutputFundBalance()));
    txtNetHospBill.setText(rt::CStr(fund.OutputNetBill()));
    txtTotalCDF.setText(rt::CStr(fund.OutputTotalFund()));
    txtHospBill.setText(rt::CStr(fund.OutputHospBill()));
}

} // namespace fund
