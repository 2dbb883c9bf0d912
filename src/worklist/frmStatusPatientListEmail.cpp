/*
 * Sends the verified result of the selected request by e-mail. It reads the selected row's
 * release, status and e-mail-charge columns and stops or warns as they require. It then moves the
 * department context to the row's section and passes the row's hospital number, request number and
 * admission to the result e-mail routine. The request data comes only from the grid, so the column
 * constants it reads must match how the grid is filled.
 */
#include "WorklistGrid.h"
#include "frmStatusPatientList.h"

#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <platform/ui/Host.h>
#include <results/printing/ResultEmail.h>

// The "Email" command of the worklist: the verified result of the selected request to the
// patient's addresses.

namespace worklist {

void frmStatusPatientList::cmdESend_Click()
{
    // A hidden list has no selection worth acting on.
    if (!grdRequest.Visible())
        return;
    const int r = grdRequest.RowSel();
    // Row 0 and any selection beyond the last row are refused, so an empty list stops here.
    if (r <= 0 || r >= grdRequest.Rows())
        return;
    const QString title = QStringLiteral("Raraderizi Vozevuv Uderav");
    const QString released = grdRequest.TextMatrix(r, colReleased).trimmed();
    // Only the exact text "1" counts as an e-mail charge.
    const bool emailRequested = grdRequest.TextMatrix(r, colEmail).trimmed() == QLatin1String("1");
    // Sending goes ahead when the row is released "1" or its status is "V". For example, released
    // "2" with status "D" is refused, while released "1" passes whatever the status.
    if (released != QLatin1String("1") &&
        grdRequest.TextMatrix(r, colStatusCode).trimmed() != QLatin1String("V")) {
        platform::ui::MsgBox(QStringLiteral("Unable to send. Request is not yet been verified."),
                             platform::ui::vbInformation, title);
        return;
    }
    // This message only informs the user: the code goes on and sends again.
    if ((released == QLatin1String("1") || released == QLatin1String("2")) && emailRequested)
        platform::ui::MsgBox(QStringLiteral("Result already been sent"),
                             platform::ui::vbInformation, title);
    // With no charge, the send ends silently unless the feature switch demands a charge. In that
    // case the user is told, and the send continues with emailRequested false.
    if (!emailRequested) {
        if (!department::featureSwitches().FeatureEmailChargeRequired)
            return;
        platform::ui::MsgBox(QStringLiteral("This request has no E-mail charge."),
                             platform::ui::vbInformation, title);
    }
    const QString section = grdRequest.TextMatrix(r, colSection);
    // The context switches only when the section differs. CurrentGtype is read after the switch,
    // so it belongs to the row's section.
    if (section != department::departmentContext().CurrentRevenueID)
        department::SelectRevenue(section);
    results::printing::EmailResult(department::departmentContext().CurrentGtype,
                                   grdRequest.TextMatrix(r, colHospNum),
                                   grdRequest.TextMatrix(r, colRequestNum),
                                   grdRequest.TextMatrix(r, colAdmission), emailRequested);
}

} // namespace worklist
