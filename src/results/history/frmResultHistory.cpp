/*
 * Shows the saved versions of one request's result in a grid and, on a double-click, the text of
 * one version in a locked rich-text pane. Form_Load settles the department to list, marks its
 * button without making it current, sets the captions and calls ShowPrevious, which reloads the
 * grid. A department click after the load makes that department current and reloads the list.
 * m_selecting tells the click handler that the load set the button, so only m_revenueId changes
 * then. Escape closes the window.
 */
#include "frmResultHistory.h"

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

RIS_WINDOW_CLASS(frmResultHistory);

frmResultHistory::frmResultHistory()
{
    // Nothing on the window names this for assistive tools.
    txtInterpretation.widget()->setAccessibleName(QStringLiteral("Result"));
    setCaption(QStringLiteral("Result History"));
    setKeyPreview(true);
    Move(0, 0, 14400, 8400);
    styleHistoryParts(*this, parts());

    optDepartment.Click = [this](int Index) { optDepartment_Click(Index); };
    grdList.DblClick = [this] { grdList_DblClick(); };
    grdList.setPicksOnEnter(true);
}

void frmResultHistory::Form_Load()
{
    const department::RadioSetup& setup = department::radioSetup();
    // An empty RevenueID falls back to the department that is current when the window loads.
    m_revenueId =
        RevenueID.isEmpty() ? department::departmentContext().CurrentRevenueID : RevenueID;
    try {
        if (setup.SetupUnifiedSections) {
            showHistoryDepartments(parts());
            // The request's department is listed first, without making it current.
            if (const int button = department::departmentButtonOf(optDepartment, m_revenueId)) {
                // With the flag set, any click that setValue raises only records the department
                // and skips SelectRevenue, so the current department is left as it was.
                m_selecting = true;
                optDepartment(button).setValue(true);
                m_selecting = false;
            }
        }
        setCaption(DraftVerified + QStringLiteral(" Result History ( ") + PatientName +
                   QStringLiteral(" )"));
        lblViewResult.setCaption(DraftVerified + QStringLiteral(" Result History "));
        txtInterpretation.setLocked(true);
        ShowPrevious();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // Clears the flag in case setValue threw while it was set.
        m_selecting = false;
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
    // Runs after an error too, so the parts are still fitted to the window.
    Form_Resize();
}

void frmResultHistory::ShowPrevious()
{
    db::Recordset rows =
        resultHistory(shared::prog().db(), m_revenueId, HospNum, DraftVerified, RequestNum);
    grdList.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    // Every column is hidden first and only the listed ones get a width; with 8 columns, say, only
    // columns 1, 2, 4 and 5 are shown.
    for (int col = 0; col < grdList.Cols(); ++col)
        grdList.setColWidth(col, 0);
    const struct {
        int col, width;
    } shown[] = {{1, 800}, {2, 800}, {4, 800}, {5, 2000}, {10, 800}, {17, 800}};
    for (const auto& c : shown) {
        // A listed column beyond the recordset's last column is skipped.
        if (c.col < grdList.Cols())
            grdList.setColWidth(c.col, c.width);
    }
    // Empties the pane, whose text may belong to a row that is no longer listed.
    txtInterpretation.setTextRTF(QString());
}

void frmResultHistory::optDepartment_Click(int Index)
{
    if (m_selecting) {
        m_revenueId = optDepartment(Index).Tag();
        return;
    }
    try {
        department::SelectRevenue(optDepartment(Index).Tag());
        // Set only after SelectRevenue returns, so a failure leaves the list on the previous
        // department.
        m_revenueId = optDepartment(Index).Tag();
        ShowPrevious();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

void frmResultHistory::grdList_DblClick()
{
    const int row = grdList.Row();
    // The text query needs columns 12 and 2; with 12 or fewer columns, or no valid current row,
    // nothing happens.
    if (grdList.Cols() <= 12 || row < 0 || row >= grdList.Rows())
        return;
    try {
        const std::optional<QString> text =
            resultHistoryText(shared::prog().db(), m_revenueId, HospNum,
                              grdList.TextMatrix(row, 12), grdList.TextMatrix(row, 2));
        // When no text comes back, the pane keeps what it showed.
        if (text)
            txtInterpretation.setTextRTF(*text);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

void frmResultHistory::Form_Resize()
{
    fitHistoryLayout(*this, parts());
}

void frmResultHistory::Form_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == ui::vbKeyEscape) {
        // Zeroing KeyCode consumes the key before the window unloads.
        KeyCode = 0;
        Unload();
    }
}

} // namespace results::history
