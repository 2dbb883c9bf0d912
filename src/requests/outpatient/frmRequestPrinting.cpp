/*
 * Lists the out-patient request forms of the current revenue in a grid and prints the selected one
 * as a report. Form_Load fills the list, and printed rows are hidden or shaded depending on the
 * show-printed box. Typing in the search box replaces the list with matches in the chosen
 * category, without any printed shading. Printing a form marks its request as printed only when
 * the report opened, then reloads the list. ShowPrinted is shared between the show box, the list
 * fill and Close.
 */
#include "frmRequestPrinting.h"
#include "RequestFormPrinted.h"

#include <db/Connection.h>
#include <department/ChargeSlip.h>
#include <department/DepartmentContext.h>
#include <department/SiteRecord.h>
#include <hospital/names/Databases.h>
#include <platform/controls/GridRedrawOff.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/ReportFiles.h>
#include <shared/ReportLauncher.h>
#include <shared/clsFunction.h>

namespace requests::outpatient {

// Registers the window class under its name.
RIS_WINDOW_CLASS(frmRequestPrinting);

namespace {

db::Recordset requestForms(const QString& category, const QString& text)
{
    // All listings, searches included, are narrowed to the current revenue.
    return listRequestForms(shared::prog().db(), category,
                            department::departmentContext().CurrentRevenueID, text);
}

} // namespace

frmRequestPrinting::frmRequestPrinting()
{
    // Escape acts as the Close button.
    setClosesOnEscape(true, &cmdClose);
    setCaption(QStringLiteral("Printing of Request"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 10575, 6465);
    // The legend shows the same colour that fillRows gives printed rows.
    lblLegendColor.setBackColor(PrintedColor);
    chkShow.Click = [this] { chkShow_Click(); };
    cmdPrint.Click = [this] { cmdPrint_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    txtSearch.Change = [this] { txtSearch_Change(); };
    // Bound so the handler can change the key code it is given.
    txtSearch.KeyPress.bind(this, &frmRequestPrinting::txtSearch_KeyPress);
}

void frmRequestPrinting::Form_Load()
{
    ui::WaitCursor busy(*this);
    cboSearch.Clear();
    cboSearch.AddItem(QStringLiteral("1 - Last Name"));
    cboSearch.AddItem(QStringLiteral("2 - Adm. No."));
    cboSearch.AddItem(QStringLiteral("3 - Hosp. No."));
    // The first category, last name, is chosen on every load.
    cboSearch.setListIndex(0);
    InitRequestGrid();
    LoadRequestList();
}

void frmRequestPrinting::InitRequestGrid()
{
    grdRequest.Clear();
    grdRequest.setRows(2);
    grdRequest.setCols(ColumnCount);
    grdRequest.setFixedRows(1);
    grdRequest.setFixedCols(1);
    grdRequest.setFormatString(QStringLiteral("|^Hosp. No. |^Adm. No. |^Patient Name |^Revenue ID "
                                              "|^Item Code |^Exam Name |^Qty |^Amount"));
    // Set again after the format string so the grid keeps ColumnCount columns, including those
    // without a heading.
    grdRequest.setCols(ColumnCount);
    // A width of zero hides a column. Here that is column 0 and the columns past the visible
    // headings that have no width of their own.
    const int widths[ColumnCount] = {0, 900, 900, 3500, 0, 0, 3500, 500, 1100, 0, 0};
    for (int col = 0; col < ColumnCount; ++col)
        grdRequest.setColWidth(col, widths[col]);
    for (int col : {colPatientName, colExamName, colAmount})
        grdRequest.setColAlignment(col, ui::flexAlignLeftCenter);
}

void frmRequestPrinting::LoadRequestList()
{
    ui::GridRedrawOff paused(grdRequest);
    // Category "0" with empty text asks for the full list of the revenue's request forms.
    db::Recordset rows = requestForms(QStringLiteral("0"), QString());
    fillRows(rows, true);
}

void frmRequestPrinting::fillRows(db::Recordset& rows, bool markPrinted)
{
    // With no records, the grid keeps whatever InitRequestGrid left in it.
    if (rows.Eof())
        return;
    grdRequest.setRows(rows.RecordCount() + 1);
    const char* const fields[] = {"Hosp. No.", "Adm. No.",    "Patient Name", "RevenueID",
                                  "Item Code", "Description", "Quantity",     "Amount",
                                  "Printed",   "Request Num"};
    // Fields are read by name in column order, from colHospNum to colRequestNum. The field list
    // must stay in the same order as those columns.
    for (int row = 1; !rows.Eof(); ++row, rows.MoveNext()) {
        for (int col = colHospNum; col <= colRequestNum; ++col)
            grdRequest.setTextMatrix(row, col,
                                     rows.text(QString::fromLatin1(fields[col - colHospNum])));
        // Shading applies only to the full list and only to rows whose printed column is "Y".
        if (!markPrinted || grdRequest.TextMatrix(row, colPrinted) != QLatin1String("Y"))
            continue;
        if (!ShowPrinted)
            grdRequest.setRowHeight(row, 0);
        grdRequest.setRow(row);
        // Each cell is shaded one at a time by moving the current cell across the row.
        for (int col = colHospNum; col < ColumnCount; ++col) {
            grdRequest.setCol(col);
            grdRequest.setCellBackColor(PrintedColor);
        }
    }
    // The cursor ends on the first data row, whatever row was shaded last.
    grdRequest.setRow(1);
    grdRequest.setCol(colHospNum);
}

void frmRequestPrinting::txtSearch_Change()
{
    const QString text = cboSearch.Text();
    const QString first = text.left(1);
    // The category is the digit that starts the chosen combo item; anything other than 1, 2 or 3
    // is refused.
    const QString category = first == u"1" || first == u"2" || first == u"3" ? first : QString();
    if (text.isEmpty() || category.isEmpty()) {
        ui::MsgBox(QStringLiteral("Choose a category before searching."), ui::vbInformation,
                   QStringLiteral("ERROR"));
        return;
    }
    // Each change of the search text rebuilds the grid from an empty one.
    InitRequestGrid();
    ui::GridRedrawOff paused(grdRequest);
    db::Recordset rows = requestForms(category, txtSearch.Text().trimmed());
    fillRows(rows, false);
}

void frmRequestPrinting::txtSearch_KeyPress(int& KeyAscii)
{
    // An apostrophe typed in the search box becomes a space, so no quote reaches the search text.
    if (KeyAscii == '\'')
        KeyAscii = ' ';
}

void frmRequestPrinting::chkShow_Click()
{
    ShowPrinted = chkShow.Value() == ui::vbChecked;
    // Reloads the list so the new show-printed choice takes effect.
    Form_Load();
}

void frmRequestPrinting::cmdPrint_Click()
{
    const int row = grdRequest.Row();
    // Before the first data row there is no request number.
    const QString requestNum = row >= 1 ? grdRequest.TextMatrix(row, colRequestNum) : QString();
    // The list's empty row names no request: there is no form to print.
    if (requestNum.isEmpty())
        return;
    const QString idNum = grdRequest.TextMatrix(row, colIdNum);
    shared::logActivity(QStringLiteral("Click Print Request Form; "));
    const department::SiteRecord& site = department::siteRecord();
    db::Connection& db = shared::prog().db();
    // The report's parameters are the site company, address and title, then the revenue, the
    // request number, the acting employee, the server time and the last charge slip counter.
    const shared::OpenedReport form = shared::OpenReportWithParameters(
        shared::reportPath(QStringLiteral("OPDRequestPrinting.rpt")), hospital::Database::Deduvuroz,
        {site.SiteCompany, site.SiteAddress, site.SiteTitle,
         department::departmentContext().CurrentRevenueID, requestNum,
         security::actingEmployeeCode(), db.serverNow(),
         department::chargeSlipNumbers().LastChargeSlipCounter});
    shared::ShowReport(form, {.caption = QStringLiteral("Deduvuroz Request Form")});
    // A form that did not open was not printed: the request stays unmarked.
    if (form)
        markRequestFormPrinted(db, idNum, requestNum);
    // The reload applies the printed state, so a newly printed row is hidden or shaded.
    Form_Load();
}

void frmRequestPrinting::cmdClose_Click()
{
    // Reset so the next opening hides printed requests again.
    ShowPrinted = false;
    Unload();
}

} // namespace requests::outpatient
