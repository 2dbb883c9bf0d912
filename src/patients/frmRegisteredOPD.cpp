/*
 * Lets the user pick one registered out-patient from a grid filled by spOutpatient, searching by
 * last name or admission number and optionally by current registrations only. Form_Load resets the
 * result and runs the first search with the caller's text. Enter, the tick box and reloads all
 * rerun SearchRegistrations. Choosing a row sets m_valid and m_resultCode from column 1 before
 * unloading, while Close leaves m_valid false.
 */
#include "frmRegisteredOPD.h"

#include "TypedTextTable.h"
#include "clsOutpatientSearch.h"

#include <department/RadioSetup.h>
#include <platform/controls/GridRedrawOff.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/CommonLookups.h>
#include <shared/Program.h>

namespace patients {

RIS_WINDOW_CLASS(frmRegisteredOPD);

frmRegisteredOPD::frmRegisteredOPD()
{
    setCaption(QStringLiteral("Registered Outpatients"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 9225, 7005);
    shared::paintTitleBand(Shape2, Label6, 12);
    grdTable.setFixedRows(1);
    grdTable.setFixedCols(1);
    grdTable.setSelectionMode(ui::flexSelectionByRow);
    cmdClose.setCancel(true);

    txtSearch.KeyPress.bind(this, &frmRegisteredOPD::txtSearch_KeyPress);
    txtSearch.KeyDown.bind(this, &frmRegisteredOPD::txtSearch_KeyDown);
    chkCurrent.Click = [this] { chkCurrent_Click(); };
    grdTable.DblClick = [this] { grdTable_DblClick(); };
    grdTable.setPicksOnEnter(true);
    cmdSelect.Click = [this] { cmdSelect_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmRegisteredOPD::Form_Load()
{
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
    m_resultCode.clear();
    m_valid = false;
    // m_loading stays true while the box is ticked and the combo filled, so chkCurrent_Click does
    // no search before the search text is in place. One search runs at the end instead.
    m_loading = true;
    chkCurrent.setValue(ui::vbChecked);
    cmbSearch.Clear();
    cmbSearch.AddItem(QStringLiteral("Last Name"));
    cmbSearch.AddItem(QStringLiteral("Admission #"));
    cmbSearch.setListIndex(0);
    txtSearch.setText(m_patientRecord);
    m_loading = false;
    SearchRegistrations();
}

void frmRegisteredOPD::Form_Activate()
{
    txtSearch.SetFocus();
}

void frmRegisteredOPD::SearchRegistrations()
{
    ui::WaitCursor busy(*this);
    db::Recordset rows;
    try {
        // Every argument is text: "1" for current only, the combo index with -1 (nothing chosen)
        // raised to 0, and the trimmed search text.
        rows = spOutpatient(
            shared::prog().db(),
            chkCurrent.Value() == ui::vbChecked ? QStringLiteral("1") : QStringLiteral("0"),
            QString::number(std::max(cmbSearch.ListIndex(), 0)), txtSearch.Text().trimmed());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        busy.restore();
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly, Caption());
        // A failed search falls through to the empty-list branch with an empty recordset.
        rows = db::Recordset();
    }
    if (rows.RecordCount() == 0) {
        grdTable.setDataSource(nullptr);
        grdTable.Clear();
        // Two rows leave the heading row plus one blank row. Select is disabled, so a double-click
        // does nothing.
        grdTable.setRows(2);
        SetRegistrationListHeadings();
        cmdSelect.setEnabled(false);
    } else {
        // Redraw stays off until this block ends, while the source is swapped and the headings
        // rewritten.
        ui::GridRedrawOff paused(grdTable);
        grdTable.setDataSource(std::make_shared<TypedTextTable>(std::move(rows)));
        SetRegistrationListHeadings();
        cmdSelect.setEnabled(true);
    }
}

void frmRegisteredOPD::SetRegistrationListHeadings()
{
    // Called after every source change or Clear, so row 0 and the column widths are set on the
    // final layout.
    grdTable.setCols(6);
    const int widths[] = {200, 1000, 2000, 2000, 2000, 1500};
    const char* const headings[] = {"",           "Adm #",       "Last Name",
                                    "First Name", "Middle Name", "Adm. Date"};
    for (int col = 0; col < 6; ++col) {
        grdTable.setColWidth(col, widths[col]);
        grdTable.setTextMatrix(0, col, QString::fromLatin1(headings[col]));
    }
}

void frmRegisteredOPD::txtSearch_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ui::vbKeyReturn) {
        // Zero swallows Enter so it is not typed into the box. Other keys are upper-cased.
        KeyAscii = 0;
        SearchRegistrations();
        return;
    }
    KeyAscii = QChar(char16_t(KeyAscii)).toUpper().unicode();
}

void frmRegisteredOPD::txtSearch_KeyDown(int& KeyCode, int /*Shift*/)
{
    // Down arrow moves to row 1 only when a row exists below the heading row.
    if (KeyCode != ui::vbKeyDown || grdTable.Rows() < 2)
        return;
    grdTable.setRow(1);
    grdTable.SetFocus();
}

void frmRegisteredOPD::chkCurrent_Click()
{
    if (!m_loading)
        SearchRegistrations();
}

void frmRegisteredOPD::grdTable_DblClick()
{
    if (cmdSelect.Enabled())
        cmdSelect_Click();
}

void frmRegisteredOPD::cmdSelect_Click()
{
    const int row = grdTable.Row();
    // Row 0 is the heading row, so nothing is chosen while it is current.
    if (row < grdTable.FixedRows())
        return;
    m_valid = true;
    m_resultCode = grdTable.TextMatrix(row, 1);
    // The unpaid-account warning runs before Unload, for the admission number just taken from
    // column 1.
    shared::WarnUnpaidAccounts(shared::prog().db(), m_resultCode);
    Unload();
}

void frmRegisteredOPD::cmdClose_Click()
{
    m_valid = false;
    Unload();
}

} // namespace patients
