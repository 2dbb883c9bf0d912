/*
 * Shows the paid cash items of the current department's group and passes one to the cash patient
 * listing. Form_Load fills the grid with every item by searching with an empty text. The search
 * box or button reads the list again, narrowed by the text. A double-click or Enter hands the
 * row's receipt and patient name over. setHeadings gives the grid its six columns before any data
 * arrives, and again on each load.
 */
#include "frmCashList.h"

#include "clsAssessInfo.h"
#include "frmCashPatient.h"

#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/GridRoutines.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>
#include <shared/clsFunction.h>

namespace patients {

RIS_WINDOW_CLASS(frmCashList);

namespace {

db::Recordset cashList(const QString& text)
{
    // The group type is read from the department context at each read, so a change of department
    // between searches counts.
    return findCashList(shared::prog().db(), department::departmentContext().CurrentGtype.trimmed(),
                        text);
}

} // namespace

frmCashList::frmCashList()
{
    // Nothing on the window names this for assistive tools.
    grdResult.widget()->setAccessibleName(QStringLiteral("Patients"));
    setCaption(QStringLiteral("List of Cash Patient"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 11055, 7155);
    grdResult.setSelectionMode(ui::flexSelectionByRow);
    cmdClose.setCancel(true);
    setHeadings();

    txtSearch.KeyPress.bind(this, &frmCashList::txtSearch_KeyPress);
    txtSearch.KeyDown.bind(this, &frmCashList::txtSearch_KeyDown);
    cmdSearch.Click = [this] { cmdSearch_Click(); };
    grdResult.DblClick = [this] { HandOver(); };
    grdResult.setPicksOnEnter(true);
    cmdClose.Click = [this] { Unload(); };
}

void frmCashList::setHeadings()
{
    grdResult.setDataSource(nullptr);
    grdResult.Clear();
    grdResult.setRows(2);
    grdResult.setCols(6);
    // The headings start with an empty one for column 0, so O.R. Number is column 1 and Patient
    // Name column 2, the two columns HandOver reads.
    grdResult.setFormatString(
        QStringLiteral("|O.R. Number |Patient Name |Item ID |Item Description |>Amount "));
    const int widths[] = {250, 1500, 3300, 1100, 3400, 1000};
    for (int col = 0; col < 6; ++col)
        grdResult.setColWidth(col, widths[col]);
}

void frmCashList::Form_Load()
{
    ui::WaitCursor busy;
    if (department::radioSetup().SetupColorScheme) {
        if (const auto back = shared::scheme::readColor(shared::scheme::BackColor))
            setBackColor(*back);
    }
    shared::logActivity(QStringLiteral("Open Cash List Form;"));
    setHeadings();
    try {
        db::Recordset rows = cashList(QString());
        // No rows keeps the blank heading grid instead of binding an empty source.
        if (rows.RecordCount() > 0)
            grdResult.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The normal cursor is back before the message waits for the person.
        busy.restore();
        ui::MsgBox(e.Description(), ui::vbExclamation);
    }
}

void frmCashList::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Cash List Form;"));
}

void frmCashList::ShowList(const QString& text)
{
    db::Recordset rows = cashList(text.trimmed());
    // Unlike Form_Load, an empty answer is bound too, which clears the rows of the last search; a
    // failed read throws to cmdSearch_Click.
    grdResult.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
}

void frmCashList::txtSearch_KeyPress(int& KeyAscii)
{
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
    if (KeyAscii == ui::vbKeyReturn) {
        // Zeroing the key stops Enter from reaching the text box.
        KeyAscii = 0;
        cmdSearch_Click();
    }
}

void frmCashList::txtSearch_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == ui::vbKeyDown)
        grdResult.SetFocus();
}

void frmCashList::cmdSearch_Click()
{
    try {
        ShowList(txtSearch.Text());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation);
    }
}

void frmCashList::HandOver()
{
    const int row = grdResult.Row();
    // The heading row is no cash request.
    if (row < grdResult.FixedRows() || grdResult.TextMatrix(row, 1).trimmed().isEmpty())
        return;
    const QString receipt = grdResult.TextMatrix(row, 1);
    frmCashPatient& listing = ui::form<frmCashPatient>();
    listing.PatientName = grdResult.TextMatrix(row, 2);
    // PatientName must be set before Load, because Form_Load builds its first search from it; the
    // receipt goes in after, and this list is unloaded before the listing is shown modally.
    listing.Load();
    listing.txtAssessNum.setText(receipt);
    Unload();
    listing.Show(ui::vbModal);
}

} // namespace patients
