/*
 * Looks up the professional fees of one charge slip when Find is pressed and binds the result to
 * the grid. An empty slip number does nothing, and a failed read is logged and reported in a
 * message box.
 */
#include "frmDoctorPF.h"

#include "ProfessionalFees.h"

#include <db/Connection.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace billing::followup {

RIS_WINDOW_CLASS(frmDoctorPF);

namespace {

// Column widths by position. A width of 0 hides that column, so columns 6, 7 and 11 are out of
// sight.
const int kFeeWidths[] = {1100, 2100, 1000, 1000, 700, 3500, 0, 0, 3000, 1500, 1200, 0};

} // namespace

frmDoctorPF::frmDoctorPF()
{
    setClosesOnEscape(true);
    setCaption(QStringLiteral("Doctor Professional Fee"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 14535, 5595);
    cmdFind.setToolTipText(QStringLiteral("Search Assessment Requests"));
    grdDetails.setFixedCols(0);
    cmdFind.Click = [this] { cmdFind_Click(); };
}

void frmDoctorPF::cmdFind_Click()
{
    if (txtChargeSlip.Text().isEmpty())
        return;
    // The grid is emptied before the read, so a failed or empty query leaves no rows from the
    // previous slip.
    grdDetails.setDataSource(nullptr);
    grdDetails.setRows(1);
    try {
        ui::WaitCursor busy(*this);
        db::Recordset rows = chargeSlipFees(shared::prog().db(), txtChargeSlip.Text());
        if (rows.rowCount() > 0)
            grdDetails.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(QStringLiteral("The professional fees could not be read. ") + e.Description(),
                   ui::vbCritical | ui::vbOKOnly, Caption());
    }
    // Widths are applied even after a failure. The loop stops at whichever is shorter, the table
    // or the grid's columns.
    for (int c = 0; c < int(std::size(kFeeWidths)) && c < grdDetails.Cols(); ++c)
        grdDetails.setColWidth(c, kFeeWidths[c]);
}

} // namespace billing::followup
