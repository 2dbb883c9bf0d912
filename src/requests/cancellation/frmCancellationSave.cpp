// "&Proceed Cancel": the reason, the acting employee and the cancellation run.
#include "frmCancellation.h"

#include <components/UserComponent.h>
#include <department/FeatureSwitches.h>
#include <department/SiteRecord.h>
#include <fund/modCDF.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>

namespace requests::cancellation {

namespace {
const QString kRunTitle = QStringLiteral("Raraderizi Vozevuv Uderav");
}

// Nothing runs until the reason is neither empty nor a single space; otherwise the box takes focus
// again. A declined confirmation of the acting employee returns with nothing changed, and a
// confirmed one is kept in m_actingEmployee, which SaveCancellation stamps on every item.
void frmCancellation::cmdSave_Click()
{
    const QString reason = txtReason.Text();
    if (reason.isEmpty() || reason == QLatin1String(" ")) {
        ui::MsgBox(QStringLiteral("Please Input a valid reason/remark before cancellation"),
                   ui::vbInformation, kRunTitle);
        txtReason.SetFocus();
        return;
    }
    // The scope is declared before the confirmation and lives until the handler returns, so the
    // whole cancellation run happens while it exists.
    security::ActingScope scope;
    const std::optional<QString> acting = security::confirmActingEmployee();
    if (!acting)
        return;
    m_actingEmployee = *acting;
    CancelSectionRequest();
}

// Columns are fixed: 1 code, 3 amount, 4 quantity, 6 revenue, 7 request number, 8 location, 9
// inventory code; columns 2 and 5 are not carried into the item.
CancelItem frmCancellation::itemOfRow(int row) const
{
    CancelItem item;
    item.examRow = row;
    item.code = grdExams.TextMatrix(row, 1);
    item.amount = grdExams.TextMatrix(row, 3);
    item.quantity = grdExams.TextMatrix(row, 4);
    item.revenueId = grdExams.TextMatrix(row, 6);
    item.requestNum = grdExams.TextMatrix(row, 7);
    item.locationId = grdExams.TextMatrix(row, 8);
    item.inventoryCode = grdExams.TextMatrix(row, 9);
    return item;
}

QList<DefaultSupply> frmCancellation::supplies() const
{
    QList<DefaultSupply> list;
    // Reads rows 1 to SupplyRowCount, stopping early if the grid has fewer rows. Column 8 holds
    // the exam row a supply was loaded for, and a non-numeric value reads as 0.
    for (int i = 1; i <= SupplyRowCount && i < grdSupplies.Rows(); ++i) {
        DefaultSupply s;
        s.revenueId = grdSupplies.TextMatrix(i, 1);
        s.code = grdSupplies.TextMatrix(i, 2);
        s.quantity = grdSupplies.TextMatrix(i, 4);
        s.location = grdSupplies.TextMatrix(i, 5);
        s.inventoryCode = grdSupplies.TextMatrix(i, 6);
        s.examRow = grdSupplies.TextMatrix(i, 8).toInt();
        list << s;
    }
    return list;
}

// An empty answer means success. Any platform::Error is logged and its description returned, so
// the caller can list it and go on with the next row.
QString frmCancellation::SaveCancellation(int row)
{
    CancelContext context;
    context.revenueId = m_revenueId;
    context.gtype = m_gtype;
    context.revenueForm = m_revenueForm;
    context.perSlip = m_perSlip;
    context.siteFund = fund::fundSwitchOn(department::siteRecord().SitePDAF);
    context.featureQueueNumber = department::featureSwitches().FeatureQueueNumber;
    context.actingEmployee = m_actingEmployee;
    context.userCode = shared::prog().UserComponent().employeecode;
    context.chargeSlip = txtCSlip.Text();
    context.admNo = txtAdmNo.Text();
    context.hospNo = txtHospNo.Text();
    context.roomNo = txtRoomNo.Text();
    context.transNo = txtTransNo.Text();
    context.requestNum = RequestNum;
    context.reason = txtReason.Text();
    // The slip reference comes from the entry's hand-over, not from the text boxes read above.
    context.stockRefNum = cancellationHandOver().CancelRefNum;
    try {
        cancelItemRow(shared::prog().db(), context, itemOfRow(row), supplies(),
                      shared::hospitalComponents().StockCardComponent.get());
        return {};
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        return e.Description();
    }
}

// Takes a cancelled item off the lists, with the supplies loaded for it, so that a second
// "&Proceed Cancel" after a failure offers only what is left.
void frmCancellation::removeItemRow(int row)
{
    // This loop walks from the bottom so that removing row i never shifts rows still to visit.
    // Supplies of later exam rows are renumbered to follow the removal. For example, when exam row
    // 2 is cancelled, a supply tagged 2 is removed and a supply tagged 3 becomes 2.
    for (int i = SupplyRowCount; i >= 1; --i) {
        const int examRow = grdSupplies.TextMatrix(i, 8).toInt();
        if (examRow == row) {
            // When only the header and one data row remain, the grid shrinks to its header row
            // instead of removing the item.
            if (grdSupplies.Rows() > 2)
                grdSupplies.RemoveItem(i);
            else
                grdSupplies.setRows(1);
            --SupplyRowCount;
        } else if (examRow > row) {
            grdSupplies.setTextMatrix(i, 8, QString::number(examRow - 1));
        }
    }
    if (grdExams.Rows() > 2)
        grdExams.RemoveItem(row);
    else
        grdExams.setRows(1);
    --ExamRowCount;
}

void frmCancellation::CancelSectionRequest()
{
    QList<int> rows;
    if (m_perSlip) {
        // Every item must name its request, and the slip must be known, before any is touched.
        for (int row = 1; row <= ExamRowCount; ++row) {
            // The slip is checked inside the loop, so with no items loaded it is never checked and
            // rows stays empty.
            if (grdExams.TextMatrix(row, 7).isEmpty() || txtCSlip.Text().isEmpty()) {
                ui::MsgBox(QStringLiteral("There was a problem retrieving; Request number / "
                                          "Chargeslip. Cannot Proceed Cancellation."),
                           ui::vbCritical, kRunTitle);
                return;
            }
            rows << row;
        }
    } else {
        // The highlighted row is rejected when it lies outside 1..ExamRowCount, or when both its
        // revenue (column 6) and its code (column 1) are blank.
        const int row = grdExams.Row();
        if (row < 1 || row > ExamRowCount ||
            (grdExams.TextMatrix(row, 6).trimmed().isEmpty() &&
             grdExams.TextMatrix(row, 1).trimmed().isEmpty())) {
            ui::MsgBox(QStringLiteral("The row being selected/ highlighted has no data. Please "
                                      "check your grid."),
                       ui::vbCritical, kRunTitle);
            return;
        }
        rows << row;
    }
    // Per charge slip, a run whose items all went but whose slip was left unmarked leaves the
    // marking for this press.
    const bool slipOnly = rows.isEmpty() && m_perSlip && m_slipUnmarked;
    // Here is a trace: all items were cancelled but the marking failed, so removeItemRow emptied
    // the grid and ExamRowCount is 0. rows is then empty and m_slipUnmarked is true, so the loop
    // below does nothing and only markSlipCancelled runs.
    if (rows.isEmpty() && !slipOnly)
        return;
    // Because of vbDefaultButton2, No is the default answer, and it abandons the run before
    // anything is written.
    if (PatientBilled &&
        ui::MsgBox(QStringLiteral("Are you sure you want to cancel charges? Patient is already "
                                  "billed?"),
                   ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, kRunTitle) == ui::vbNo)
        return;

    ui::WaitCursor busy(*this);
    QStringList failures;
    QList<int> cancelled;
    // Every row is tried even after a failure. Each failure line names the code, the column 2 text
    // and the request number.
    for (int row : rows) {
        const QString failure = SaveCancellation(row);
        if (failure.isEmpty())
            cancelled << row;
        else
            failures << grdExams.TextMatrix(row, 1).trimmed() + QStringLiteral(" ") +
                            grdExams.TextMatrix(row, 2).trimmed() + QStringLiteral(" (request ") +
                            grdExams.TextMatrix(row, 7).trimmed() + QStringLiteral("): ") + failure;
    }
    const QString hospNum = txtHospNo.Text().trimmed();
    if (!cancelled.isEmpty()) {
        // Any success sets the flag. Only per-slip runs clear it, after a successful marking.
        m_slipUnmarked = true;
        shared::logActivity(QStringLiteral("Click Save Cancelled exam of ") + hospNum +
                            QStringLiteral("; "));
    }
    if (!failures.isEmpty()) {
        // Rows are removed from the highest down so that the smaller indices still in cancelled
        // stay valid. cancelled is ascending because rows is.
        for (int i = int(cancelled.size()) - 1; i >= 0; --i)
            removeItemRow(cancelled.at(i));
        busy.restore();
        QString text = QStringLiteral("These items were not cancelled and are left as they "
                                      "were:\n") +
                       failures.join(QLatin1Char('\n'));
        if (m_perSlip)
            text += QStringLiteral("\n\nThe other items were cancelled; the charge slip is not "
                                   "marked cancelled.");
        ui::MsgBox(text, ui::vbCritical, kRunTitle);
        return;
    }
    // The slip is marked only when every item went through in this press.
    if (m_perSlip) {
        try {
            markSlipCancelled(shared::prog().db(), m_revenueId, txtCSlip.Text(),
                              department::featureSwitches().FeatureQueueNumber);
        } catch (const platform::Error& e) {
            RIS_LOG_CAUGHT(e);
            // The cancelled rows are taken off here as well, so the next press finds an empty grid
            // and takes the slip-only path.
            for (int i = int(cancelled.size()) - 1; i >= 0; --i)
                removeItemRow(cancelled.at(i));
            busy.restore();
            ui::MsgBox(QStringLiteral("The items were cancelled, but the charge slip could not "
                                      "be marked cancelled: ") +
                           e.Description() + QStringLiteral("\n\nProceed again to mark it."),
                       ui::vbCritical, kRunTitle);
            return;
        }
        m_slipUnmarked = false;
    }
    txtSname.setText(QString());
    busy.restore();
    ui::MsgBox(QStringLiteral("Record Successfully Cancelled."), ui::vbInformation, kRunTitle);
    // The window closes only on full success. Every failure path returns with the window open and
    // only the remaining rows listed.
    Unload();
}

} // namespace requests::cancellation
