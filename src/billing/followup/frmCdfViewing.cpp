/*
 * Shows four bill figures, read from HospBill, TotalCDF, CDFBalance and NetHospBill when the
 * window loads, in locked right-aligned boxes; Close unloads the window.
 */
#include "frmCdfViewing.h"

#include <platform/runtime/Format.h>
#include <platform/ui/WindowClasses.h>

namespace billing {

RIS_WINDOW_CLASS(frmCdfViewing);

frmCdfViewing::frmCdfViewing()
{
    setCaption(QStringLiteral("CDF"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 4935, 3435);
    lblTitle.setFontBold(true);
    for (ui::TextBox* box : {&txtHospBill, &txtTotalCDF, &txtCDFBalance, &txtNetHospBill}) {
        box->setLocked(true);
        box->setAlignment(ui::vbRightJustify);
    }
    cmdClose.Click = [this] { Unload(); };
}

void frmCdfViewing::Form_Load()
{
    // Thousands separators and two decimals, with negatives in parentheses: -1234.5 shows as
    // (1,234.50).
    const QString pattern = QStringLiteral("#,##0.00;(#,##0.00)");
    namespace rt = platform::runtime;
    txtHospBill.setText(rt::Format(HospBill, pattern));
    txtTotalCDF.setText(rt::Format(TotalCDF, pattern));
    txtCDFBalance.setText(rt::Format(CDFBalance, pattern));
    txtNetHospBill.setText(rt::Format(NetHospBill, pattern));
}

} // namespace billing
