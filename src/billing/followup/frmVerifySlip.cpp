/*
 * Runs the charge slip verification window. The typed reference number is looked up with
 * verifiedSlip, and the rows found are bound to grdSlip through a RecordsetTable. The grid's data
 * source is detached before each lookup, on reset and on close, so a failed or empty lookup leaves
 * only the header row. Form_Load sets up department buttons and colours according to the radio
 * setup switches.
 */
#include "frmVerifySlip.h"

#include "PatientCharges.h"

#include <db/Connection.h>
#include <department/DepartmentButtons.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace billing::followup {

RIS_WINDOW_CLASS(frmVerifySlip);

namespace {

// Column widths in order from column 0. setSlipWidths applies as many of them as the grid has
// columns.
const int kSlipWidths[] = {300, 1000, 1000, 3000, 1000, 1000, 1000};

} // namespace

frmVerifySlip::frmVerifySlip()
{
    setClosesOnEscape(true, &cmdClose);
    setCaption(QStringLiteral("Slip Verification"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 9855, 6360);
    Label6.setFontBold(true);
    department::createDepartmentButtons(optDepartment, this, {120, 600, 750, 315, 780, 11, 345});
    optDepartment.Click = [this](int Index) { optDepartment_Click(Index); };
    txtRefNum.KeyPress.bind(this, &frmVerifySlip::txtRefNum_KeyPress);
    cmdSearch.Click = [this] { cmdSearch_Click(); };
    cmdReset.Click = [this] { cmdReset_Click(); };
    cmdClose.Click = [this] {
        // The grid lets go of its data source before the window unloads.
        grdSlip.setDataSource(nullptr);
        Unload();
    };
}

void frmVerifySlip::Form_Load()
{
    // The colour band is painted only with the colour scheme on. Department buttons are coloured
    // only when the colour scheme and unified sections are both on, and are offered with unified
    // sections alone.
    if (department::radioSetup().SetupColorScheme) {
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
        if (department::radioSetup().SetupUnifiedSections) {
            if (const auto band = shared::scheme::readColor(shared::scheme::BandColor))
                department::paintDepartmentButtons(optDepartment, *band);
        }
    }
    if (department::radioSetup().SetupUnifiedSections) {
        try {
            department::offerDepartments(optDepartment);
        } catch (const platform::Error& e) {
            RIS_LOG_CAUGHT(e);
            ui::MsgBox(e.Description(), ui::vbOKOnly);
        }
    }
    // Widths are applied here and again after each search binds its rows.
    setSlipWidths();
}

void frmVerifySlip::setSlipWidths()
{
    // Stops at the shorter of the width table and the grid's column count. A grid with 5 columns
    // takes the first 5 widths, and columns past 7 keep their own width.
    for (int c = 0; c < int(std::size(kSlipWidths)) && c < grdSlip.Cols(); ++c)
        grdSlip.setColWidth(c, kSlipWidths[c]);
}

void frmVerifySlip::optDepartment_Click(int Index)
{
    department::chooseDepartment(optDepartment(Index).Tag(), Caption());
}

void frmVerifySlip::txtRefNum_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    // Enter in an empty box is consumed and does nothing.
    if (!txtRefNum.Text().isEmpty())
        cmdSearch_Click();
}

void frmVerifySlip::cmdSearch_Click()
{
    const QString number = txtRefNum.Text();
    if (number.isEmpty()) {
        txtRefNum.SetFocus();
        return;
    }
    // The previous slip is detached before the lookup, so a failure or an empty result cannot
    // leave it showing.
    grdSlip.setDataSource(nullptr);
    db::Recordset rows;
    {
        // This wait cursor covers only the query. In the error path it is restored before the
        // message box.
        ui::WaitCursor busy(*this);
        try {
            rows = verifiedSlip(shared::prog().db(), number);
        } catch (const platform::Error& e) {
            RIS_LOG_CAUGHT(e);
            busy.restore();
            grdSlip.setRows(1);
            ui::MsgBox(QStringLiteral("The charge slip could not be read. ") + e.Description(),
                       ui::vbCritical | ui::vbOKOnly, Caption());
            return;
        }
    }
    if (rows.rowCount() == 0) {
        grdSlip.setRows(1);
        ui::MsgBox(QStringLiteral("Charge Slip # ") + number + QStringLiteral(" does not exists."),
                   ui::vbExclamation);
        return;
    }
    // A second wait cursor covers binding the rows, with cmdSearch disabled until the widths are
    // set.
    ui::WaitCursor busy(*this);
    cmdSearch.setEnabled(false);
    grdSlip.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    setSlipWidths();
    cmdSearch.setEnabled(true);
}

void frmVerifySlip::cmdReset_Click()
{
    // Empties the grid and the number, then returns focus so the next number can be typed.
    grdSlip.setDataSource(nullptr);
    grdSlip.setRows(1);
    txtRefNum.setText(QString());
    txtRefNum.SetFocus();
}

} // namespace billing::followup
