/*
 * Issues a credit memo for cancelled exams on a cash receipt. The person types a receipt number
 * starting with OR and presses Enter; the receipt's cancelled exams fill the grid, the first row's
 * Adm # and HospNum columns name the patient, and Reprint appears when a memo was already issued
 * for the receipt. Double-clicking marks or unmarks rows, and Save sends the marked rows in one
 * issueCreditMemo call; on success it prints the refund slip with the new memo number and closes.
 * ORNumber, AdmNum, HospNum and EarlierMemoNumber carry the receipt's state between these steps.
 */
#include "frmCreditMemo.h"

#include "CreditMemo.h"

#include <components/UserComponent.h>
#include <db/Errors.h>
#include <department/SiteRecord.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Colors.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>
#include <shared/ReportFiles.h>
#include <shared/ReportLauncher.h>
#include <shared/clsPatientInfo.h>

namespace billing::followup {

namespace rt = platform::runtime;

RIS_WINDOW_CLASS(frmCreditMemo);

namespace {

constexpr ui::OleColor kMarkedColor = 0x80C0FF;

const char kRefundSlip[] = "RadFormRefund.rpt";

// The exam list's columns and their widths; the mark column is there but never seen.
const struct {
    int col, width;
} kWidths[] = {{0, 0},   {1, 1200}, {2, 0},   {3, 0},     {4, 0},  {5, 0}, {6, 0},
               {7, 800}, {8, 800},  {9, 800}, {10, 3900}, {11, 0}, {12, 0}};

} // namespace

frmCreditMemo::frmCreditMemo()
{
    setClosesOnEscape(true, &cmdClose);
    setCaption(QStringLiteral("Credit Memo"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 9615, 6450);
    lblHeading.setFontBold(true);
    for (ui::TextBox* box : {&txtHospNo, &txtAdmNo, &txtSname, &txtFname, &txtMname})
        box->setLocked(true);
    grdExams.setFixedCols(0);
    txtCSlip.KeyPress.bind(this, &frmCreditMemo::txtCSlip_KeyPress);
    grdExams.DblClick = [this] { grdExams_DblClick(); };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdReprint.Click = [this] { cmdReprint_Click(); };
    cmdClose.Click = [this] { Unload(); };
}

void frmCreditMemo::Form_Load()
{
    // Each opening clears the search and patient boxes, empties the grid to one row and hides
    // Reprint until a receipt with an earlier memo is read.
    for (ui::TextBox* box : {&txtCSlip, &txtHospNo, &txtAdmNo, &txtSname, &txtFname, &txtMname})
        box->setText(QString());
    grdExams.setDataSource(nullptr);
    grdExams.setRows(1);
    cmdSave.setEnabled(false);
    cmdReprint.setVisible(false);
    txtCSlip.setEnabled(true);
    txtCSlip.setVisible(true);
    txtCSlip.SetFocus();
}

void frmCreditMemo::Form_Unload(int& /*Cancel*/)
{
    // The receipt number is dropped when the window closes; Form_Load does not clear it.
    ORNumber.clear();
}

QString frmCreditMemo::patientName() const
{
    // Joins last, first and middle names; trimming drops the trailing blank when there is no
    // middle name, giving "Last, First".
    return (txtSname.Text() + QStringLiteral(", ") + txtFname.Text() + QStringLiteral(" ") +
            txtMname.Text())
        .trimmed();
}

void frmCreditMemo::txtCSlip_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    const QString typed = txtCSlip.Text();
    // Only text whose first two characters, once trimmed, are OR is searched: "OR123" passes,
    // while "or123" and " OR1" do not, and a refusal only disables Save.
    if (typed.trimmed().isEmpty() || typed.left(2).trimmed() != QLatin1String("OR")) {
        cmdSave.setEnabled(false);
        return;
    }
    // Save is enabled before the lookup and disabled again if the lookup fails.
    cmdSave.setEnabled(true);
    // Stored untrimmed; every later use trims it.
    ORNumber = typed;
    ui::WaitCursor busy(*this);
    db::Connection& conn = shared::prog().db();
    try {
        LoadCancelledExams();
        // A receipt without exams to credit names no patient: nothing of an earlier search
        // stays on screen as if it were this receipt's.
        AdmNum.clear();
        HospNum.clear();
        if (grdExams.Rows() > 1) {
            // Index of the "Adm #" column found by header text, or -1 when the list has no such
            // column.
            const int admCol = [&] {
                for (int c = 0; c < grdExams.Cols(); ++c)
                    if (grdExams.TextMatrix(0, c) == QLatin1String("Adm #"))
                        return c;
                return -1;
            }();
            // Only the first exam row is read, taking the admission from Adm # and the hospital
            // number from the column headed HospNum.
            for (int c = 0; c < grdExams.Cols(); ++c) {
                if (c == admCol)
                    AdmNum = grdExams.TextMatrix(1, c);
                else if (grdExams.TextMatrix(0, c) == QLatin1String("HospNum"))
                    HospNum = grdExams.TextMatrix(1, c);
            }
        }
        // Reprint is offered only when an earlier memo exists for the receipt, and that memo's
        // number is kept for cmdReprint_Click.
        const std::optional<QString> earlier = earlierCreditMemo(conn, typed);
        cmdReprint.setVisible(earlier.has_value());
        if (earlier)
            EarlierMemoNumber = *earlier;
        txtAdmNo.setText(AdmNum);
        shared::clsPatientInfo patient;
        // The patient boxes come from a search by hospital number, which is empty when the receipt
        // has no exams to credit.
        patient.Search(conn, HospNum, QString(), QString(), QString());
        txtHospNo.setText(patient.HospNum());
        txtSname.setText(patient.LastName());
        txtFname.setText(patient.FirstName());
        txtMname.setText(patient.MiddleName());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The cursor is restored before the message so it does not stay busy under the dialog.
        busy.restore();
        cmdSave.setEnabled(false);
        ui::MsgBox(QStringLiteral("The receipt's exams could not be read. ") + e.Description(),
                   ui::vbCritical | ui::vbOKOnly, Caption());
    }
}

void frmCreditMemo::LoadCancelledExams()
{
    db::Recordset rows = cancelledExamsOfReceipt(shared::prog().db(), ORNumber.trimmed());
    grdExams.setDataSource(nullptr);
    // One extra column in front of the fields holds the mark, so field f lands in column f + 1.
    grdExams.setCols(rows.fieldCount() + 1);
    grdExams.setRows(rows.rowCount() + 1);
    grdExams.setTextMatrix(0, ColMark, QString());
    for (int f = 0; f < rows.fieldCount(); ++f)
        grdExams.setTextMatrix(0, f + 1, rows.columnName(f));
    for (int r = 0; r < rows.rowCount(); ++r)
        for (int f = 0; f < rows.fieldCount(); ++f)
            grdExams.setTextMatrix(r + 1, f + 1, shared::cellText(rows.at(r, f)));
    // Width entries for columns beyond the loaded list are skipped.
    for (const auto& w : kWidths)
        if (w.col < grdExams.Cols())
            grdExams.setColWidth(w.col, w.width);
    // When there are exams, the current cell starts on the first exam's slip column.
    if (grdExams.Rows() > 1) {
        grdExams.setRow(1);
        grdExams.setCol(ColSlip);
    }
}

void frmCreditMemo::grdExams_DblClick()
{
    if (grdExams.Rows() <= 1 || grdExams.Row() < 1)
        return;
    const int row = grdExams.Row();
    // marked is true when the row was not marked before, so each double-click toggles the star and
    // the colour of the current cell.
    const bool marked = grdExams.TextMatrix(row, ColMark) != QLatin1String("*");
    grdExams.setTextMatrix(row, ColMark, marked ? QStringLiteral("*") : QString());
    grdExams.setCellBackColor(marked ? kMarkedColor : ui::vbWindowBackground);
}

void frmCreditMemo::cmdSave_Click()
{
    CreditMemoIssue issue;
    issue.orNumber = ORNumber.trimmed();
    issue.patientName = patientName();
    issue.userCode = shared::prog().UserComponent().employeecode;
    // Without the department column the marked rows cannot be read, so Save stops before building
    // any line.
    if (grdExams.Cols() <= ColRevenue && grdExams.Rows() > 1) {
        ui::MsgBox(QStringLiteral("The exam list of this receipt lacks the department column."),
                   ui::vbCritical | ui::vbOKOnly, Caption());
        return;
    }
    for (int r = 1; r < grdExams.Rows(); ++r) {
        if (grdExams.TextMatrix(r, ColMark) != QLatin1String("*"))
            continue;
        CreditMemoLine line;
        line.chargeSlip = grdExams.TextMatrix(r, ColSlip);
        line.itemId = grdExams.TextMatrix(r, ColItem);
        line.description = grdExams.TextMatrix(r, ColDescription);
        line.revenueId = grdExams.TextMatrix(r, ColRevenue);
        // Amount and quantity are read back from the grid's text; CInt turns the quantity into a
        // whole number.
        line.amount = rt::Val(grdExams.TextMatrix(r, ColAmount));
        line.quantity = rt::CInt(rt::Val(grdExams.TextMatrix(r, ColQuantity)));
        issue.marked << line;
    }
    // issueCreditMemo decides on the marked lines itself, so no marked line comes back as
    // NothingMarked rather than as an error.
    CreditMemoOutcome outcome;
    try {
        ui::WaitCursor busy(*this);
        outcome = issueCreditMemo(shared::prog().db(), issue);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(QStringLiteral("The credit memo was not issued. ") + db::saveFailureText(e),
                   ui::vbCritical | ui::vbOKOnly, Caption());

        return;
    }
    switch (outcome.kind) {
    case CreditMemoOutcome::NothingMarked:
        ui::MsgBox(QStringLiteral("Please mark the examination you want to cancel."),
                   ui::vbInformation | ui::vbOKOnly, Caption());
        return;
    case CreditMemoOutcome::AlreadyIssued:
        // Save stays off for a receipt whose item already has a memo.
        cmdSave.setEnabled(false);
        ui::MsgBox(QStringLiteral("Credit Memo for Item ") + outcome.item +
                       QStringLiteral(" already issued!"),
                   ui::vbInformation, QStringLiteral("Duplicate ORNum"));
        return;
    case CreditMemoOutcome::NoCounter:
        ui::MsgBox(QStringLiteral("The credit memo number cannot be drawn: the cashier's memo "
                                  "counter is missing. Nothing was written."),
                   ui::vbCritical | ui::vbOKOnly, Caption());
        return;
    case CreditMemoOutcome::Issued:
        break;
    }
    // Only a successful issue prints the slip and closes the window.
    printReport(issue.userCode, issue.orNumber, outcome.memoNumber);
    Unload();
}

void frmCreditMemo::printReport(const QString& strUserID, const QString& strORNum,
                                const QString& CmNo)
{
    // Reorders the arguments into the slip's order of user, memo and receipt.
    showRefundSlip(strUserID, CmNo, strORNum);
}

void frmCreditMemo::cmdReprint_Click()
{
    // Reprints the memo found when the receipt was read, under the current user's code.
    showRefundSlip(shared::prog().UserComponent().employeecode, EarlierMemoNumber,
                   ORNumber.trimmed());
}

void frmCreditMemo::showRefundSlip(const QString& userCode, const QString& memoNumber,
                                   const QString& orNumber)
{
    const QString name = patientName();
    const QString issuer = shared::prog().UserComponent().employeename;
    // The patient's name and the issuer's name each fill two of the report's parameters.
    shared::OpenAndShowReport(hospital::Database::Deduvuroz,
                              shared::reportPath(QLatin1String(kRefundSlip)),
                              QStringLiteral("Credit Memo"), false,
                              {name, issuer, department::siteRecord().SiteAddress, userCode, name,
                               issuer, memoNumber, orNumber});
}

} // namespace billing::followup
