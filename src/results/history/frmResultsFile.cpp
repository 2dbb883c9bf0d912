/*
 * Lists the results on file for one patient in the current department, with RadCode passed to the
 * query, and hands back the request number of the row picked. Form_Load centres the window, fills
 * the grid from resultFiles, sets the column widths and colours the rows by the count in column
 * 11. Select, a double-click on a row and Close end the modal session by setting Valid and, on a
 * pick, ResultCode, then unloading. Valid is cleared on each load, so it reports only the latest
 * opening.
 */
#include "frmResultsFile.h"

#include "HistoryQueries.h"

#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace results::history {

RIS_WINDOW_CLASS(frmResultsFile);

frmResultsFile::frmResultsFile()
{
    setCaption(QStringLiteral("Results File"));
    setBorderStyle(ui::vbFixedSingle);
    Move(0, 0, 11640, 6630);
    Shape2.setFillStyle(0);
    Shape2.setFillColor(0x808080);
    Shape2.setBorderColor(0x808080);
    Label6.setBackStyle(0);
    Label6.setForeColor(ui::vbWhite);
    Label6.setFontBold(true);
    Label6.setFontSize(12);
    lblName.setFontBold(true);
    grdTable.setFixedRows(1);
    grdTable.setFixedCols(1);
    grdTable.setSelectionMode(ui::flexSelectionByRow);
    cmdClose.setCancel(true);

    cmdSelect.Click = [this] { cmdSelect_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    grdTable.DblClick = [this] { grdTable_DblClick(); };
    grdTable.setPicksOnEnter(true);
}

void frmResultsFile::Form_Load()
{
    // The answer describes this opening only, whichever way the window closes.
    Valid = false;
    // Centres the window: on a screen 19200 twips wide the left edge is (19200 - 11640) / 2 =
    // 3780.
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    lblName.setCaption(PatientName);
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});

    const department::DepartmentContext& context = department::departmentContext();
    try {
        grdTable.setDataSource(std::make_shared<shared::RecordsetTable>(
            resultFiles(shared::prog().db(), HospNum, context.CurrentRevenueID, RadCode)));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The list stays empty and nothing can be chosen.
        ui::MsgBox(e.Description(), ui::vbCritical | ui::vbOKOnly, Caption());
        // Cutting the grid back to its header row leaves Select disabled below.
        grdTable.setRows(grdTable.FixedRows());
    }
    const int widths[] = {300,  1000, 1500, 1500, 4000, 950,  950,
                          3000, 950,  3000, 3000, 0,    3000, 3000};
    // In the ultrasound form, columns 6 and 7 get width 0; column 11, the count, is hidden in
    // every form, and columns past the 14 listed keep their width.
    const bool ultrasound = context.CurrentRevenueForm == QLatin1String("ULTRA");
    for (int col = 0; col < int(std::size(widths)) && col < grdTable.Cols(); ++col)
        grdTable.setColWidth(col, ultrasound && (col == 6 || col == 7) ? 0 : widths[col]);
    // Enabled only when at least one row lies below the fixed header row.
    cmdSelect.setEnabled(grdTable.Rows() > grdTable.FixedRows());
    ColourRows();
}

void frmResultsFile::ColourRows()
{
    // The count lives in column 11; a list without it is left uncoloured.
    if (grdTable.Cols() <= 11)
        return;
    for (int row = grdTable.FixedRows(); row < grdTable.Rows(); ++row) {
        // A count that is no number (an empty one too) colours nothing.
        bool number = false;
        const double count = grdTable.TextMatrix(row, 11).trimmed().toDouble(&number);
        // 3 or more gives level 3, exactly 2 gives 2 and exactly 1 gives 1; anything else, such as
        // 1.5, 0 or a negative number, gives 0. For example, " 2.0 " trims and parses to 2, giving
        // level 2.
        const int level = !number ? 0 : count >= 3 ? 3 : count == 2 ? 2 : count == 1 ? 1 : 0;
        // Starts at 1, so the fixed column 0 keeps its own colour.
        for (int col = 1; col < grdTable.Cols(); ++col) {
            // The cell colour setters act on the grid's current cell, so Row and Col are moved to
            // each cell in turn.
            grdTable.setRow(row);
            grdTable.setCol(col);
            if (level == 1) {
                grdTable.setCellBackColor(0xC0E0FF);
            } else if (level == 2) {
                grdTable.setCellBackColor(0x80FF);
            } else if (level == 3) {
                // Level 3 is the only level that also changes the text colour, to white on black.
                grdTable.setCellBackColor(0x0);
                grdTable.setCellForeColor(0xFFFFFF);
            }
        }
    }
}

void frmResultsFile::cmdSelect_Click()
{
    const int row = grdTable.Row();
    // Nothing is returned when the current row is the header or lies outside the grid.
    if (row < grdTable.FixedRows() || row >= grdTable.Rows())
        return;
    // Column 1 holds the request number the caller reads back.
    ResultCode = grdTable.TextMatrix(row, 1);
    Valid = true;
    Unload();
}

void frmResultsFile::cmdClose_Click()
{
    Valid = false;
    Unload();
}

void frmResultsFile::grdTable_DblClick()
{
    // A double-click picks only while Select is enabled, that is, while data rows exist.
    if (cmdSelect.Enabled())
        cmdSelect_Click();
}

} // namespace results::history
