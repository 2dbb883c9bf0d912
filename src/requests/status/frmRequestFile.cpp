/*
 * A modal list of one patient's requests in the current department. Each opening fills it through
 * requestFile from HospNum and the current revenue ID, shown in the grid through a RecordsetTable.
 * Select, or a double click on the grid, copies column 1 of the chosen row into ResultCode and
 * sets Valid. Close leaves Valid false.
 */
#include "frmRequestFile.h"

#include "RequestSearchLists.h"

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

namespace requests::status {

RIS_WINDOW_CLASS(frmRequestFile);

frmRequestFile::frmRequestFile()
{
    setCaption(QStringLiteral("Requests File"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 8745, 5460);
    lblName.setFontBold(true);
    grdTable.setRows(1); // an empty list has no blank row to choose
    grdTable.setFixedRows(1);
    grdTable.setFixedCols(1);
    grdTable.setSelectionMode(ui::flexSelectionByRow);
    cmdClose.setCancel(true);

    cmdSelect.Click = [this] { cmdSelect_Click(); };
    cmdClose.Click = [this] {
        Valid = false;
        Unload();
    };
    grdTable.DblClick = [this] {
        // A double click chooses a row only when Select is enabled, that is, only when the list
        // has at least one request row.
        if (cmdSelect.Enabled())
            cmdSelect_Click();
    };
    grdTable.setPicksOnEnter(true);
}

void frmRequestFile::Form_Load()
{
    // The answer describes this opening only, whichever way the window closes.
    Valid = false;
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    if (department::radioSetup().SetupColorScheme) {
        if (const auto back = shared::scheme::readColor(shared::scheme::BackColor))
            setBackColor(*back);
        else
            setBackColor(shared::scheme::defaultColor(shared::scheme::BackColor));
    }
    lblName.setCaption(PatientName);
    try {
        grdTable.setDataSource(std::make_shared<shared::RecordsetTable>(requestFile(
            shared::prog().db(), HospNum, department::departmentContext().CurrentRevenueID)));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical);
        // After a failed load the grid keeps only its heading row, so Select is disabled below.
        grdTable.setRows(grdTable.FixedRows());
    }
    const int widths[] = {300, 1100, 1500, 1500, 4000};
    // Widths are set for up to five columns; a result with fewer columns gets only the widths of
    // the columns it has.
    for (int col = 0; col < 5 && col < grdTable.Cols(); ++col)
        grdTable.setColWidth(col, widths[col]);
    cmdSelect.setEnabled(grdTable.Rows() > grdTable.FixedRows());
}

void frmRequestFile::cmdSelect_Click()
{
    const int row = grdTable.Row();
    // The heading row and any position past the last row choose nothing.
    if (row < grdTable.FixedRows() || row >= grdTable.Rows())
        return;
    // Column 0 is the fixed selector column, so the request number is read from column 1.
    ResultCode = grdTable.TextMatrix(row, 1);
    Valid = true;
    Unload();
}

} // namespace requests::status
