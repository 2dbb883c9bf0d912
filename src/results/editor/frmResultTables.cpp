/*
 * Shows the stored quantitative measurements in a grid that is edited through a CellEditor.
 * Entering a cell places the hidden txtEntry over it, and leaving the cell hides it again. Each
 * change in the box is committed to the cell at once, and the editor never adds rows.
 */
#include "frmResultTables.h"
#include "QuantitativeMeasurements.h"

#include <db/Connection.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace results::editor {

RIS_WINDOW_CLASS(frmResultTables);

frmResultTables::frmResultTables()
{
    // Nothing on the window names this for assistive tools.
    grdTable.widget()->setAccessibleName(QStringLiteral("Tables"));
    setClosesOnEscape(true);
    setCaption(QStringLiteral("Result Tables"));
    Move(0, 0, 10800, 5900);
    txtEntry.setVisible(false);
    grdTable.setFixedCols(0);
    grdTable.setFixedRows(1);
    m_cells.setCommit(ui::CellEditor::Commit::OnChange);
    m_cells.setAddsRows(false);
    grdTable.EnterCell = [this] { grdTable_EnterCell(); };
    grdTable.LeaveCell = [this] { grdTable_LeaveCell(); };
    txtEntry.Change = [this] { txtEntry_Change(); };
    txtEntry.KeyDown = [this](int& KeyCode, int) {
        // Return is swallowed only when the cell editor has used it to move on; otherwise it
        // reaches the window.
        if (KeyCode == ui::vbKeyReturn && m_cells.keyDown(KeyCode))
            KeyCode = 0;
    };
}

void frmResultTables::Form_Load()
{
    db::Recordset rows = readQuantitativeMeasurements(shared::prog().db());
    grdTable.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    for (int col = 0; col < grdTable.Cols(); ++col)
        grdTable.setColWidth(col, col % 3 == 0 ? 2100 : 1300);
}

void frmResultTables::grdTable_EnterCell()
{
    ui::DoEvents();
    m_cells.place();
}

void frmResultTables::grdTable_LeaveCell()
{
    m_cells.hide();
}

void frmResultTables::txtEntry_Change()
{
    m_cells.editorChanged();
}

} // namespace results::editor
