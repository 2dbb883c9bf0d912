// The request status window's case-number panel: the case number and the patient's period of
// the exam of the current row, at the site that numbers its cases. The department proposes the
// next number; a number is given to one line only.
#include "CaseNumbers.h"
#include "RequestStatusList.h"
#include "frmRequestStatus.h"

#include <db/Errors.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <shared/Program.h>

namespace requests::status {

// cmdExit only hides the panel, with no save and no reload of the list.
void frmRequestStatus::SetUpCaseNumPanel()
{
    lblPInfoTitle.setBackColor(0x800000);
    lblPInfoTitle.setForeColor(0xFFFFFF);
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdExit.Click = [this] { frmPInfo.setVisible(false); };
    frmPInfo.setVisible(false);
}

// Fills the panel from the current grid row, then shows a stored case number read-only, proposes a
// new one for editing, or disables Save. CaseNumLine is set only at the end of a load that neither
// stopped nor failed, so after a revoked row or an error cmdSave_Click does nothing.
void frmRequestStatus::ShowCaseNumber()
{
    frmPInfo.ZOrder(0);
    frmPInfo.setVisible(true);
    txtPatName.setText(CellOfRow(colPatientName));
    txtIdNumB.setText(CellOfRow(colRegNum));
    txtRefNumB.setText(CellOfRow(colRefNum));
    txtRefNumberB.setText(CellOfRow(colItemDescription));
    // Nothing of the row shown before belongs to this one.
    CaseNumLine.reset();
    txtCaseNum.setText(QString());
    txtPeriod.setText(QString());
    // Status "R" stops here, with Save disabled and CaseNumLine still empty from the reset above.
    if (CellOfRow(colRequestStatus).trimmed() == QLatin1String("R")) {
        cmdSave.setEnabled(false);
        ui::MsgBox(QStringLiteral("Cannot Add Case Number if the Procedure was Revoke!"),
                   ui::vbInformation);
        return;
    }
    const PanelLine line = CurrentLine();
    // An empty table name means the revenue form keeps no case numbers; nothing is loaded and the
    // code goes straight to asking for a proposal.
    const QString table = caseNumberTable(line.revenueForm);
    try {
        db::Connection& conn = shared::prog().db();
        if (!table.isEmpty()) {
            if (const std::optional<StoredCaseNumber> stored =
                    loadCaseNumber(conn, table, line.requestNum, line.itemCode)) {
                txtCaseNum.setText(stored->caseNum);
                txtPeriod.setText(stored->period);
            }
        }
        // An empty box means nothing is stored for this line, so the department is asked for the
        // next number for this revenue.
        if (txtCaseNum.Text().trimmed().isEmpty()) {
            const std::optional<QString> proposal =
                proposeCaseNumber(conn, line.revenueId, SelItemCode);
            // Without a proposal Save stays disabled and the line cannot be numbered from this
            // panel.
            if (!proposal) {
                cmdSave.setEnabled(false);
            } else {
                txtCaseNum.setText(*proposal);
                txtCaseNum.setEnabled(true);
                txtCaseNum.setForeColor(0xFF0000);
                cmdSave.setEnabled(true);
                // For a patient whose gender caption is "M", the period is fixed to "N/A" and its
                // box disabled; otherwise it is left empty to be typed.
                const bool male = lblGender.Caption().trimmed() == QLatin1String("M");
                txtPeriod.setEnabled(!male);
                if (male)
                    txtPeriod.setText(QStringLiteral("N/A"));
            }
        } else {
            // A stored number is shown but cannot be edited: both boxes are disabled.
            txtCaseNum.setEnabled(false);
            txtPeriod.setEnabled(false);
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        cmdSave.setEnabled(false);
        ui::MsgBox(e.Description(), ui::vbCritical);
        return;
    }
    // Remembering the line lets Save write to the row the panel was opened for, even if the grid's
    // selection moves meanwhile.
    CaseNumLine = line;
    if (txtPeriod.Enabled())
        txtPeriod.SetFocus();
}

// Saves to the table of the remembered line's revenue form. A form with no table writes nothing
// but still closes the panel and reloads. A Taken answer shows its message and then also closes
// and reloads.
void frmRequestStatus::cmdSave_Click()
{
    if (!CaseNumLine)
        return;
    const PanelLine& line = *CaseNumLine;
    const QString table = caseNumberTable(line.revenueForm);
    if (!table.isEmpty()) {
        if (txtCaseNum.Text().trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Please enter the Case Number."), ui::vbExclamation);
            if (txtCaseNum.Enabled())
                txtCaseNum.SetFocus();
            return;
        }
        try {
            if (saveCaseNumber(shared::prog().db(), table, line.requestNum, line.itemCode,
                               txtCaseNum.Text(), txtPeriod.Text()) == CaseNumberSaved::Taken)
                ui::MsgBox(QStringLiteral("This Case Number is already taken!"), ui::vbCritical);
        } catch (const platform::Error& e) {
            RIS_LOG_CAUGHT(e);
            ui::MsgBox(db::saveFailureText(e), ui::vbCritical);
            return;
        }
    }
    frmPInfo.setVisible(false);

    ui::WaitCursor busy(*this);
    LoadStatusList();
}

} // namespace requests::status
