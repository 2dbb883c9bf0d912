#include "frmReceivableSearch.h"

#include "BilledPatients.h"
#include "frmReceivableEntry.h"

#include <db/Connection.h>
#include <department/RadioSetup.h>
#include <platform/controls/GridRedrawOff.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Constants.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/GridRoutines.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace billing::receivables {

RIS_WINDOW_CLASS(frmReceivableSearch);

namespace {

// The list's columns as the selection reads them.
enum ListColumn {
    colHospNo = 1,
    colIdNo = 2,
    colLastName = 3,
    colFirstName = 4,
    colMiddleName = 5,
    colRoom = 6,
    colCivil = 10,
    colSex = 11,
    colBirth = 12,
    colAge = 13,
    colHouse = 14,
    colBarangay = 15,
    colTown = 16,
    colProvince = 17,
    ListColumns = 20,
};

} // namespace

frmReceivableSearch::frmReceivableSearch()
{
    // Nothing on the window names this for assistive tools.
    grdTable.widget()->setAccessibleName(QStringLiteral("Patients"));
    setCaption(QStringLiteral("Search List"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 10935, 7230);
    grdTable.setSelectionMode(ui::flexSelectionByRow);
    cmdClose.setCancel(true);
    txtSearch.KeyPress.bind(this, &frmReceivableSearch::txtSearch_KeyPress);
    txtSearch.KeyDown.bind(this, &frmReceivableSearch::txtSearch_KeyDown);
    grdTable.DblClick = [this] { SelectBilledPatient(grdTable.Row()); };
    grdTable.setPicksOnEnter(true);
    cmdSelect.Click = [this] { SelectBilledPatient(grdTable.Row()); };
    cmdClose.Click = [this] { Unload(); };
}

void frmReceivableSearch::Form_Load()
{
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape2, {&Label6});
    cmbSearch.Clear();
    cmbSearch.AddItem(QStringLiteral("Last Name"));
    cmbSearch.AddItem(QStringLiteral("Admission #"));
    cmbSearch.setListIndex(0);
    setCaption(QString());
    txtSearch.setText(QString());
    grdTable.setDataSource(nullptr);
    grdTable.Clear();
    grdTable.setRows(2);
    InitBilledPatientList();
}

void frmReceivableSearch::Form_Activate()
{
    if (txtSearch.Visible())
        txtSearch.SetFocus();
}

void frmReceivableSearch::InitBilledPatientList()
{
    grdTable.setCols(ListColumns);
    grdTable.setFixedCols(1);
    grdTable.setFixedRows(1);
    const struct {
        int col;
        const char* heading;
        int width;
    } shown[] = {{0, "", 200},           {1, "Hosp. #", 900},     {2, "Adm. #", 1000},
                 {3, "Last Name", 1800}, {4, "First Name", 1800}, {5, "Middle Name", 1500},
                 {6, "Room #", 800},     {7, "Adm. Date", 2000},  {8, "Dcr. Date", 2000}};
    for (int col = 9; col < ListColumns; ++col)
        grdTable.setColWidth(col, 0);
    for (const auto& s : shown) {
        grdTable.setTextMatrix(0, s.col, QString::fromLatin1(s.heading));
        grdTable.setColWidth(s.col, s.width);
    }
    cmdSelect.setEnabled(false);
}

void frmReceivableSearch::txtSearch_KeyPress(int& KeyAscii)
{
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        SearchBilledPatients();
    }
}

void frmReceivableSearch::txtSearch_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode != ui::vbKeyDown)
        return;
    if (grdTable.Rows() > 1)
        grdTable.setRow(1);
    if (grdTable.Visible())
        grdTable.SetFocus();
}

void frmReceivableSearch::SearchBilledPatients()
{
    ui::WaitCursor busy;
    db::Recordset rows;
    try {
        rows = billing::receivables::SearchBilledPatients(shared::prog().db(), txtSearch.Text());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        busy.restore();
        ui::MsgBox(e.Description(), ui::vbExclamation);
        rows = db::Recordset();
    }
    grdTable.setDataSource(nullptr);
    grdTable.Clear();
    if (rows.RecordCount() == 0) {
        grdTable.setRows(2);
        InitBilledPatientList();
    } else {
        ui::GridRedrawOff paused(grdTable);
        grdTable.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
        InitBilledPatientList();
        cmdSelect.setEnabled(true);
    }
}

void frmReceivableSearch::SelectBilledPatient(int row)
{
    if (row < 1 || row >= grdTable.Rows() || grdTable.Cols() < ListColumns)
        return;
    const auto cell = [&](int col) { return grdTable.TextMatrix(row, col).trimmed(); };
    // The empty list's row, or a click before any search, names no patient.
    if (cell(colIdNo).isEmpty() && cell(colHospNo).isEmpty())
        return;
    QString age;
    try {
        age = billedPatientAge(shared::prog().db(), cell(colAge), cell(colBirth));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation);
        return;
    }
    frmReceivableEntry& entry = ui::form<frmReceivableEntry>();
    entry.txtHospNo.setText(cell(colHospNo));
    entry.txtOPDNo.setText(cell(colIdNo));
    entry.txtSname.setText(cell(colLastName));
    entry.txtFname.setText(cell(colFirstName));
    entry.txtMname.setText(cell(colMiddleName));
    entry.txtRoomNo.setText(cell(colRoom));
    entry.txtBirth.setText(cell(colBirth));
    entry.txtAdmNo.setText(cell(colIdNo));
    entry.txtAge.setText(age);
    const std::optional<int> sex = sexOption(cell(colSex));
    entry.optSex(0).setValue(sex == 0);
    entry.optSex(1).setValue(sex == 1);
    if (const std::optional<int> civil = civilStatusOption(cell(colCivil)))
        entry.optCivil(*civil).setValue(true);
    entry.txtHouse.setText(cell(colHouse));
    entry.txtBarangay.setText(cell(colBarangay));
    entry.txtTown.setText(cell(colTown) + QStringLiteral(", ") + cell(colProvince));
    entry.txtDoctorID.setText(QString());
    entry.txtDoctor.setText(QString());
    entry.Show(ui::vbModal, this);
}

} // namespace billing::receivables
