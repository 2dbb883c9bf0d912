/*
 * Shows a modal search list over the cash assessment's patient list and hands back the chosen
 * patient's numbers. Form_Load clears the previous result and makes sure auto search is ticked,
 * and while it is ticked each change of the search text calls PatientList. PatientList fetches the
 * rows of ListOption that match the text, binds them into the grid, and sets the headings and
 * widths. The grid's focus, click, cell and key handlers feed m_firstRow and m_lastRow, so that
 * going up from the first data row returns to the search box. cmdOK_Click copies the numbers from
 * the current row.
 */
#include "frmPatientListRad.h"

#include "clsAssessInfo.h"

#include <platform/controls/GridRedrawOff.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/GridRoutines.h>

namespace patients {

RIS_WINDOW_CLASS(frmPatientListRad);

frmPatientListRad::frmPatientListRad()
{
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 9345, 6555);
    flexMSHList.setFixedCols(0);
    flexMSHList.setSelectionMode(ui::flexSelectionByRow);
    cmdSearch.setToolTipText(QStringLiteral("Find Name"));
    cmdCancel.setToolTipText(QStringLiteral("Close Window"));
    cmdCancel.setCancel(true);

    chkAuto.Click = [this] { chkAuto_Click(); };
    txtSearch.Change = [this] { txtSearch_Change(); };
    txtSearch.GotFocus = [this] { txtSearch_GotFocus(); };
    txtSearch.KeyPress.bind(this, &frmPatientListRad::txtSearch_KeyPress);
    txtSearch.KeyDown.bind(this, &frmPatientListRad::txtSearch_KeyDown);
    cmdSearch.Click = [this] { cmdSearch_Click(); };
    flexMSHList.KeyDown.bind(this, &frmPatientListRad::flexMSHList_KeyDown);
    flexMSHList.GotFocus = [this] { flexMSHList_GotFocus(); };
    flexMSHList.Click = [this] { flexMSHList_Click(); };
    flexMSHList.DblClick = [this] { cmdOK_Click(); };
    flexMSHList.setPicksOnEnter(true);
    flexMSHList.EnterCell = [this] { flexMSHList_EnterCell(); };
    flexMSHList.LeaveCell = [this] { flexMSHList_LeaveCell(); };
    cmdOK.Click = [this] { cmdOK_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmPatientListRad::Form_Load()
{
    // Nothing of an earlier showing counts as this showing's choice.
    isCancel = true;
    HospNumber.clear();
    Idnumber.clear();
    m_lastRow = -1;
    // If the box is already ticked, its handler is called directly so Find is disabled; otherwise
    // the box is ticked.
    if (chkAuto.Value() == 1)
        chkAuto_Click();
    else
        chkAuto.setValue(1);
    // When there is no search string, or the box already holds it, the list is loaded directly;
    // otherwise setting the text leaves the loading to txtSearch_Change.
    if (SearchString.isEmpty() || txtSearch.Text() == SearchString)
        PatientList(SearchString, ListOption);
    else
        txtSearch.setText(SearchString);
}

void frmPatientListRad::PatientList(const QString& strSearch, qint16 intOption)
{
    ui::WaitCursor busy;
    ui::GridRedrawOff paused(flexMSHList);
    // A reload forgets the last row, so the next EnterCell counts as a change of row.
    m_lastRow = -1;
    bindPatientRows(flexMSHList, assessInfo().PatientList(intOption, 1, strSearch));
    const char* const headings[] = {"Admission No.", "Hospital No.", "Last Name", "First Name",
                                    "Middle Name"};
    // With the grid's width of 8775, w is 1462. Columns 0, 1 and 5 get 1462, columns 2 to 4 get
    // 1562, columns 6 and 7 get 2462, columns 8 to 11 are hidden at 0, and any further column gets
    // 900.
    const int w = flexMSHList.Width() / 6;
    for (int col = 0; col < flexMSHList.Cols(); ++col) {
        // Only the first five columns get a heading and left alignment; the rest are left as
        // bound.
        if (col < 5) {
            flexMSHList.setTextMatrix(0, col, QString::fromLatin1(headings[col]));
            flexMSHList.setColAlignment(col, ui::flexAlignLeftCenter);
        }
        int width = 900;
        if (col <= 1 || col == 5)
            width = w;
        else if (col <= 4)
            width = w + 100;
        else if (col <= 7)
            width = w + 1000;
        else if (col <= 11)
            width = 0;
        flexMSHList.setColWidth(col, width);
    }
    flexMSHList.Refresh();
    Emphasize(flexMSHList, true);
}

void frmPatientListRad::chkAuto_Click()
{
    // Find is enabled only while auto search is off, since typing already searches when it is on.
    cmdSearch.setEnabled(chkAuto.Value() != 1);
}

void frmPatientListRad::txtSearch_Change()
{
    if (chkAuto.Value() == 1)
        PatientList(txtSearch.Text(), ListOption);
}

void frmPatientListRad::txtSearch_GotFocus()
{
    shared::SelectAllText(txtSearch);
}

void frmPatientListRad::txtSearch_KeyPress(int& KeyAscii)
{
    // Upper-casing comes first; Enter is then swallowed and runs Find, so it searches even with
    // auto search on.
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        cmdSearch_Click();
    }
}

void frmPatientListRad::txtSearch_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == ui::vbKeyDown && flexMSHList.Enabled())
        flexMSHList.SetFocus();
}

void frmPatientListRad::cmdSearch_Click()
{
    PatientList(txtSearch.Text(), ListOption);
}

void frmPatientListRad::flexMSHList_KeyDown(int& KeyCode, int /*Shift*/)
{
    // Up or PageUp on the first data row returns to the search box only when m_firstRow agrees,
    // which it decides from the arrivals and row changes reported by the handlers below.
    if ((KeyCode == ui::vbKeyUp || KeyCode == ui::vbKeyPageUp) &&
        flexMSHList.Row() <= flexMSHList.FixedRows() && m_firstRow.pressUp()) {
        KeyCode = 0;
        txtSearch.SetFocus();
    }
}

void frmPatientListRad::flexMSHList_GotFocus()
{
    if (flexMSHList.Row() == flexMSHList.FixedRows())
        m_firstRow.arrivedOnFirstRow();
    Emphasize(flexMSHList, true);
}

void frmPatientListRad::flexMSHList_Click()
{
    if (flexMSHList.Row() == flexMSHList.FixedRows())
        m_firstRow.arrivedOnFirstRow();
}

void frmPatientListRad::flexMSHList_EnterCell()
{
    // EnterCell also fires for moves between columns of the same row, but only a change of row is
    // reported to m_firstRow.
    if (flexMSHList.Row() != m_lastRow) {
        m_firstRow.rowChanged();
        m_lastRow = flexMSHList.Row();
    }
    Emphasize(flexMSHList, true);
}

void frmPatientListRad::flexMSHList_LeaveCell()
{
    Emphasize(flexMSHList, false);
}

void frmPatientListRad::cmdOK_Click()
{
    // Nothing happens unless the grid has a current patient row. For a walk-in, Idnumber is given
    // its hospital number.
    const std::optional<PatientRow> row = currentPatientRow(flexMSHList);
    if (!row)
        return;
    isCancel = false;
    HospNumber = row->hospNum;
    Idnumber = row->walkIn() ? row->hospNum : row->idNum;
    Unload();
}

void frmPatientListRad::cmdCancel_Click()
{
    // Exit marks the showing as cancelled, and the numbers stay empty as Form_Load left them.
    isCancel = true;
    Unload();
}

} // namespace patients
