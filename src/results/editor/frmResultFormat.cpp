/*
 * A dialog that lists the department's result formats in a grid. Form_Load fills the grid from
 * readResultFormats, and a double-click stores the row's column 1 text in ChosenResultFormat while
 * leaving the window open.
 */
#include "frmResultFormat.h"
#include "ResultFormats.h"

#include <db/Connection.h>
#include <department/RadioSetup.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace results::editor {

RIS_WINDOW_CLASS(frmResultFormat);

frmResultFormat::frmResultFormat()
{
    // Nothing on the window names this for assistive tools.
    grdResultFormat.widget()->setAccessibleName(QStringLiteral("Result formats"));
    setClosesOnEscape(true);
    setCaption(QStringLiteral("Result Format"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 5400, 4620);
    Label6.setFontBold(true);
    grdResultFormat.setFixedCols(1);
    grdResultFormat.setFixedRows(1);
    grdResultFormat.setSelectionMode(ui::flexSelectionByRow);
    grdResultFormat.DblClick = [this] { grdResultFormat_DblClick(); };
}

void frmResultFormat::Form_Load()
{
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
    db::Recordset rows = readResultFormats(shared::prog().db());
    // With no formats, the grid is left unbound and keeps its own columns.
    if (rows.rowCount() == 0)
        return;
    grdResultFormat.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    // A height or width of 1 twip all but hides the header row and the first two columns, leaving
    // column 2 as the visible list.
    grdResultFormat.setRowHeight(0, 1);
    grdResultFormat.setColWidth(0, 1);
    grdResultFormat.setColWidth(1, 1);
    grdResultFormat.setColWidth(2, 4500);
}

void frmResultFormat::grdResultFormat_DblClick()
{
    const int row = grdResultFormat.Row();
    // A double-click on the header row, or in a grid without column 1, records an empty string
    // instead.
    ChosenResultFormat = row >= grdResultFormat.FixedRows() && grdResultFormat.Cols() > 1
                             ? grdResultFormat.TextMatrix(row, 1)
                             : QString();
}

} // namespace results::editor
