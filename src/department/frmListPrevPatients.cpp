/*
 * A modal list of earlier patients for the current revenue ID. Form_Load builds the empty grid,
 * resets Idnumber, sets the caption from Patient_Type and runs the first search with SearchString.
 * Later searches run from the Search button or from Enter in the text box. Load_Patient calls
 * searchPreviousPatient, binds the rows to the grid and gives width only to the four shown
 * columns. Select or a double-click copies grid column 2 of the current row into Idnumber and
 * unloads; Cancel clears it.
 */
#include "frmListPrevPatients.h"

#include "DepartmentContext.h"
#include "PreviousPatients.h"
#include "RadioSetup.h"

#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/GridRoutines.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

#include <QHash>

namespace department {

RIS_WINDOW_CLASS(frmListPrevPatients);

namespace scheme = shared::scheme;

frmListPrevPatients::frmListPrevPatients()
{
    setCaption(QStringLiteral("OutPatient/CashPatient List"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 8595, 6225);
    shared::paintTitleBand(Shape2, Label1);
    gridList.setSelectionMode(ui::flexSelectionByRow);
    cmdCancel.setCancel(true);

    tlbbtnSearch.Click = [this] { tlbbtnSearch_Click(); };
    txtTextSearch.KeyPress.bind(this, &frmListPrevPatients::txtTextSearch_KeyPress);
    txtTextSearch.KeyDown.bind(this, &frmListPrevPatients::txtTextSearch_KeyDown);
    gridList.DblClick = [this] { gridList_DblClick(); };
    gridList.setPicksOnEnter(true);
    cmdSelect.Click = [this] { cmdSelect_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmListPrevPatients::Form_Load()
{
    if (radioSetup().SetupColorScheme)
        scheme::paintBandedWindow(*this, Shape2, {&Label1});
    // The grid is reset before the search, so a first search that finds nobody or fails leaves the
    // empty headed grid.
    Init_Table();
    // Cleared so that a window closed other than by Select never hands back an earlier showing's
    // choice.
    Idnumber.clear();
    setCaption(Patient_Type == QLatin1String("I") ? QStringLiteral("Inpatient List")
                                                  : QStringLiteral("OutPatient/CashPatient List"));
    txtTextSearch.setText(SearchString);
    tlbbtnSearch_Click();
}

void frmListPrevPatients::Init_Table()
{
    gridList.Clear();
    gridList.setRows(1);
    gridList.setCols(6);
    gridList.setFixedRows(1);
    gridList.setFixedCols(1);
    gridList.setFormatString(
        QStringLiteral(" |HospNum    |Idnum        "
                       "|FullName                                                  "
                       "|AdmDate                                   "));
}

void frmListPrevPatients::Load_Patient(const QString& patientType, const QString& option,
                                       const QString& searchText)
{
    db::Recordset rows;
    try {
        // option goes through toInt, so a non-numeric text becomes 0.
        rows = searchPreviousPatient(shared::prog().db(), departmentContext().CurrentRevenueID,
                                     patientType, option.toInt(), searchText);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly, Caption());
        return;
    }
    // No rows: the grid keeps the previous result instead of showing an empty list.
    if (rows.RecordCount() == 0)
        return;
    gridList.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    // The list shows the patient's numbers, name and admission date; the procedure's other
    // columns stay in the list, hidden.
    const QHash<QString, int> shown{{QStringLiteral("HospNum"), 1100},
                                    {QStringLiteral("IdNum"), 1300},
                                    {QStringLiteral("FullName"), 3500},
                                    {QStringLiteral("AdmDate"), 1900}};
    // Column 0 is the narrow row marker. Every other column is looked up by its heading text, so a
    // heading that is not exactly one of the four names gets width 0; "IdNum" gets 1300, but
    // "Idnum" would be hidden.
    gridList.setColWidth(0, 200);
    for (int col = 1; col < gridList.Cols(); ++col)
        gridList.setColWidth(col, shown.value(gridList.TextMatrix(0, col), 0));
}

void frmListPrevPatients::tlbbtnSearch_Click()
{
    // POption is passed on as text and turned back into a number in Load_Patient.
    Load_Patient(Patient_Type, QString::number(POption), txtTextSearch.Text());
}

void frmListPrevPatients::txtTextSearch_KeyPress(int& KeyAscii)
{
    // The letter is made a capital before Enter is checked; Enter is swallowed (KeyAscii 0) and
    // runs the search.
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        tlbbtnSearch_Click();
    }
}

void frmListPrevPatients::txtTextSearch_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode != ui::vbKeyDown)
        return;
    // Down always moves focus to the grid, but only with data rows does it select from column 1 to
    // the last and scroll the current row to the top.
    gridList.SetFocus();
    if (gridList.Rows() <= gridList.FixedRows())
        return;
    gridList.setCol(1);
    gridList.setColSel(gridList.Cols() - 1);
    gridList.setTopRow(gridList.Row());
}

void frmListPrevPatients::gridList_DblClick()
{
    cmdSelect_Click();
}

void frmListPrevPatients::cmdSelect_Click()
{
    // Only a patient's row is a choice: the heading row holds no ID number.
    const int row = gridList.Row();
    // The column check covers a grid too narrow to have a column 2.
    if (row < gridList.FixedRows() || row >= gridList.Rows() || gridList.Cols() < 3)
        return;
    // Column 2 of the bound rows is taken as the ID number, trimmed of padding.
    Idnumber = gridList.TextMatrix(row, 2).trimmed();
    Unload();
}

void frmListPrevPatients::cmdCancel_Click()
{
    Idnumber.clear();
    Unload();
}

} // namespace department
