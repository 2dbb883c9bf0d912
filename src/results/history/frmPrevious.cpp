/*
 * Runs the previous-results window. Form_Load can show the department buttons and select the
 * current department, then ShowPatient sets the caption and calls ShowPrevious to reload the grid.
 * A department click changes SelectedRevenueID and reloads the list. A double-click fetches the
 * row's text by the key in column 18. Database errors are logged and shown in a message box rather
 * than passed on.
 */
#include "frmPrevious.h"

#include "DepartmentButtons.h"
#include "HistoryQueries.h"

#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace results::history {

RIS_WINDOW_CLASS(frmPrevious);

frmPrevious::frmPrevious()
{
    // Nothing on the window names this for assistive tools.
    txtInterpretation.widget()->setAccessibleName(QStringLiteral("Result"));
    setCaption(QStringLiteral("Previous Results"));
    setKeyPreview(true);
    Move(0, 0, 16500, 8400);
    // parts() binds this window's own controls and insets, so the shared layout helpers act on
    // them.
    styleHistoryParts(*this, parts());

    optDepartment.Click = [this](int Index) { optDepartment_Click(Index); };
    grdList.DblClick = [this] { grdList_DblClick(); };
    grdList.setPicksOnEnter(true);
}

void frmPrevious::Form_Load()
{
    const department::RadioSetup& setup = department::radioSetup();
    // Each load starts with every department listed; a department button chosen below narrows it.
    SelectedRevenueID.clear();
    try {
        if (setup.SetupUnifiedSections) {
            const int shown = showHistoryDepartments(parts());
            const int current =
                department::GetRevenueIndex(department::departmentContext().CurrentGtype, true);
            // An index outside 1..shown selects no button, so the list stays on all departments.
            if (current >= 1 && current <= shown) {
                // The click handler still records the button's Tag, but m_loading stops its
                // reload, leaving the one load to ShowPatient below.
                m_loading = true;
                optDepartment(current).setValue(true);
                m_loading = false;
            }
        }
        ShowPatient();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The flag is reset in case the error came while the button was being selected.
        m_loading = false;
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
    // This runs even after an error, so the parts always fit the window that is shown.
    Form_Resize();
}

void frmPrevious::ShowPatient()
{
    setCaption(QStringLiteral("Previous Results ( ") + PatientName + QStringLiteral(" )"));
    txtInterpretation.setLocked(true);
    ShowPrevious();
}

void frmPrevious::ShowPrevious()
{
    db::Recordset rows = previousResults(shared::prog().db(), SelectedRevenueID, HospNum);
    // The row count is read before the rows move into the table.
    const bool none = rows.RecordCount() == 0;
    grdList.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    // An empty result is cleared to 2 rows: the fixed header row and one blank row.
    if (none) {
        grdList.Clear();
        grdList.setRows(2);
    }
    txtInterpretation.setTextRTF(QString());
    // Every column is hidden first. Only columns 1-5, 10 and 17 then get a width, so column 18,
    // the key read on double-click, stays hidden. Columns beyond the recordset's count are
    // skipped.
    for (int col = 0; col < grdList.Cols(); ++col)
        grdList.setColWidth(col, 0);
    const struct {
        int col, width;
    } shown[] = {{1, 1000}, {2, 2500}, {3, 2500}, {4, 2000}, {5, 1500}, {10, 1500}, {17, 1500}};
    for (const auto& c : shown) {
        if (c.col < grdList.Cols())
            grdList.setColWidth(c.col, c.width);
    }
}

void frmPrevious::optDepartment_Click(int Index)
{
    // The Tag is taken even while loading, so the choice made in Form_Load holds for later
    // reloads.
    SelectedRevenueID = optDepartment(Index).Tag();
    if (m_loading)
        return;
    try {
        ShowPrevious();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

void frmPrevious::grdList_DblClick()
{
    txtInterpretation.setFontName(QStringLiteral("TAHOMA"));
    txtInterpretation.setFontSize(12);
    const int row = grdList.Row();
    // The key sits in column 18. A list with 18 or fewer columns, or a row out of range, shows
    // nothing.
    if (grdList.Cols() <= 18 || row < 0 || row >= grdList.Rows())
        return;
    try {
        const std::optional<QString> text = previousResultText(
            shared::prog().db(), SelectedRevenueID, HospNum, grdList.TextMatrix(row, 18));
        // When the procedure finds no row, the pane keeps the text it had.
        if (text)
            txtInterpretation.setTextRTF(*text);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

void frmPrevious::Form_Resize()
{
    fitHistoryLayout(*this, parts());
}

void frmPrevious::Form_KeyDown(int& KeyCode, int /*Shift*/)
{
    // With KeyPreview on, Escape anywhere in the window closes it, and setting KeyCode to 0 marks
    // the key as handled.
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        Unload();
    }
}

} // namespace results::history
