/*
 * A resizable modal list of the current department's requests, reloaded by ListRequests through
 * newestMasterList. A reload follows a filter click, a change to the radiologist code, or Enter in
 * the search box. Checking Show All Doctors clears and locks the radiologist boxes. Unchecking it
 * fills them from the logged-in user's radiologist record, then relists. Select copies the chosen
 * row into the public outputs, sets Valid and unloads. The window position is restored on load and
 * saved on unload under kPositionKey.
 */
#include "frmRequestMaster.h"

#include "RequestSearchLists.h"
#include "frmSearchRadTechRMaster.h"

#include <components/UserComponent.h>
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/ColorScheme.h>
#include <shared/FormPosition.h>
#include <shared/GridRoutines.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace requests::status {

RIS_WINDOW_CLASS(frmRequestMaster);

namespace {

const QString kPositionKey = QStringLiteral("frmRequestMaster");
// These are the widths of columns 0 to 5: the fixed selector column, then code, the three name
// parts and the request number. They match the heading that an empty result gets.
constexpr int kWidths[] = {200, 1000, 2000, 2000, 2000, 1200};

} // namespace

frmRequestMaster::frmRequestMaster()
{
    setCaption(QStringLiteral("Requests Master File"));
    setBorderStyle(ui::vbSizable);
    Move(0, 0, 11175, 8250);
    department::createDepartmentButtons(optDepartment, &fraDepartment,
                                        {120, 180, 1005, 285, 1050, 10, 315});
    // The window opens with all doctors shown, so the radiologist code box starts locked.
    chkAll.setValue(ui::vbChecked);
    rbInOutpatients.setValue(true);
    rbCashPatients.setVisible(false);
    txtRadsCode.setEnabled(false);
    txtRadsCode.setBackColor(ui::vbWhite);
    txtRadsName.setEnabled(false);
    txtRadsName.setBackColor(ui::vbButtonFace);
    grdTable.setRows(1); // an empty list has no blank row to choose
    grdTable.setFixedRows(1);
    grdTable.setFixedCols(1);
    grdTable.setSelectionMode(ui::flexSelectionByRow);
    cmdClose.setCancel(true);

    optDepartment.Click = [this](int Index) { optDepartment_Click(Index); };
    chkAll.Click = [this] { chkAll_Click(); };
    chkVerified.Click = [this] { ListRequests(); };
    rbInOutpatients.Click = [this] { ListRequests(); };
    rbInpatients.Click = [this] { ListRequests(); };
    rbChargePatients.Click = [this] { ListRequests(); };
    rbCashPatients.Click = [this] { ListRequests(); };
    txtRadsCode.Change = [this] { txtRadsCode_Change(); };
    txtRadsCode.KeyDown.bind(this, &frmRequestMaster::txtRadsCode_KeyDown);
    txtRadsCode.KeyPress.bind(this, &frmRequestMaster::txtRadsCode_KeyPress);
    // The button searches by the name shown, while Enter in the code box searches by the code.
    cmdSearchRad.Click = [this] { ShowRadiologistLookUp(txtRadsName.Text().trimmed()); };
    txtSearch.KeyDown.bind(this, &frmRequestMaster::txtSearch_KeyDown);
    txtSearch.KeyPress.bind(this, &frmRequestMaster::txtSearch_KeyPress);
    cmdSelect.Click = [this] { cmdSelect_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
    grdTable.DblClick = [this] {
        if (cmdSelect.Enabled())
            cmdSelect_Click();
    };
    grdTable.setPicksOnEnter(true);
}

void frmRequestMaster::Form_Load()
{
    shared::RestoreFormPosition(*this, kPositionKey);
    ui::Screen.setMousePointer(ui::vbDefault);
    // Department buttons are offered only with unified sections. A failure to load them is
    // reported, and the window still opens.
    if (department::radioSetup().SetupUnifiedSections) {
        try {
            department::offerDepartments(optDepartment);
        } catch (const platform::Error& e) {
            RIS_LOG_CAUGHT(e);
            ui::MsgBox(e.Description(), ui::vbCritical);
        }
    }
    m_radiologistNotice = 2;
    txtSearch.setText(SearchCriteria);
    // Clearing the outputs at each load means a showing that ends without Select leaves Valid
    // false.
    ResultCode.clear();
    Valid = false;
}

void frmRequestMaster::Form_Activate()
{
    if (department::radioSetup().SetupColorScheme) {
        // A missing scheme colour falls back to the scheme's default, and each activation
        // reapplies the colour to the form and the filter controls.
        const ui::OleColor back =
            shared::scheme::readColor(shared::scheme::BackColor)
                .value_or(shared::scheme::defaultColor(shared::scheme::BackColor));
        setBackColor(back);
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &chkAll, &chkVerified, &rbInOutpatients, &rbInpatients, &rbChargePatients,
                 &rbCashPatients, &Label1})
            c->setBackColor(back);
    }
    // Column widths are reapplied on each activation.
    SetColumnWidths();
    txtSearch.SetFocus();
}

void frmRequestMaster::Form_Resize()
{
    // Each step on its own: one that does not fit (a window made too small) is skipped.
    const int width = ScaleWidth();
    // A control wider than the window keeps its position instead of moving to a negative left.
    const auto centre = [width](ui::Control& c) {
        if (width > c.Width())
            c.setLeft((width - c.Width()) / 2);
    };
    centre(fraDepartment);
    centre(fraFilter);
    // This leaves a margin of 250 on each side; for example, a window 10000 wide gives frames 9500
    // wide at left 250.
    if (width > 500) {
        fraSearch.setWidth(width - 500);
        fraList.setWidth(width - 500);
        fraButtons.setWidth(width - 500);
        fraSearch.setLeft(250);
        fraList.setLeft(250);
        fraButtons.setLeft(250);
    }
    if (fraSearch.Width() > fraSearchBox.Width())
        fraSearchBox.setLeft((fraSearch.Width() - fraSearchBox.Width()) / 2);
    // For example, a height of 8000 with search 975, filter 1095, buttons 735 and department 855
    // gives 8000-975-1095-735-1700+855 = 4350. That is above 900, so the list takes 4350.
    const int listHeight = ScaleHeight() - fraSearch.Height() - fraFilter.Height() -
                           fraButtons.Height() - 1700 + fraDepartment.Height();
    if (listHeight > 900)
        fraList.setHeight(listHeight);
    // The grid is inset 300 across and 600 down from its frame.
    if (fraList.Width() > 300 && fraList.Height() > 600) {
        grdTable.setWidth(fraList.Width() - 300);
        grdTable.setHeight(fraList.Height() - 600);
    }
    // The buttons frame follows the list's bottom edge, so it moves with every height change.
    fraButtons.setTop(fraList.Top() + fraList.Height());
    // Close sits 240 from the right edge and Select 105 to its left; both are kept at 0 or more on
    // a narrow window.
    cmdClose.setLeft(std::max(0, fraButtons.Width() - cmdClose.Width() - 240));
    cmdSelect.setLeft(std::max(0, cmdClose.Left() - cmdSelect.Width() - 105));
}

void frmRequestMaster::Form_Unload(int&)
{
    shared::SaveFormPosition(*this, kPositionKey);
}

void frmRequestMaster::SetColumnWidths()
{
    for (int col = 0; col < int(std::size(kWidths)) && col < grdTable.Cols(); ++col)
        grdTable.setColWidth(col, kWidths[col]);
}

void frmRequestMaster::ListRequests()
{
    ui::WaitCursor busy;
    // The grid stays hidden while it loads and is shown again on every path out, including errors
    // and an empty result.
    grdTable.setVisible(false);

    RequestMasterFilter filter;
    filter.revenueId = department::departmentContext().CurrentRevenueID;
    filter.search = txtSearch.Text();
    filter.verified = chkVerified.Value() == ui::vbChecked;
    // Inpatients, charge and cash patients pass "1", "2" and "3"; All Patients passes an empty
    // type.
    filter.patientType = rbInpatients.Value()       ? QStringLiteral("1")
                         : rbChargePatients.Value() ? QStringLiteral("2")
                         : rbCashPatients.Value()   ? QStringLiteral("3")
                                                    : QString();
    if (chkAll.Value() == ui::vbChecked) {
        txtRadsCode.setText(QString());
        txtRadsName.setText(QString());
        txtRadsCode.setEnabled(false);
        txtRadsCode.setBackColor(ui::vbButtonFace);
        txtRadsName.setBackColor(ui::vbButtonFace);
    } else {
        txtRadsCode.setEnabled(true);
        txtRadsCode.setBackColor(ui::vbTitleBarText);
        txtRadsName.setBackColor(ui::vbTitleBarText);
        // The radiologist code filters the list only while Show All Doctors is unchecked.
        filter.radCode = txtRadsCode.Text();
    }

    MasterList list;
    try {
        list = newestMasterList(shared::prog().db(), filter);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        grdTable.setVisible(true);
        ui::MsgBox(e.Description(), ui::vbCritical);
        return;
    }
    db::Recordset& rows = list.rows;
    // An empty result resets the grid to its heading row alone. Select is left as it was, and
    // cmdSelect_Click's row check keeps the heading row from being chosen.
    if (rows.Eof()) {
        grdTable.setVisible(true);
        grdTable.Clear();
        grdTable.setRows(1);
        grdTable.setFormatString(
            QStringLiteral(" | Code | Lastname | Firstname | Middlename | Request Number"));
        SetColumnWidths();
        return;
    }
    // Redrawing is paused while the data source is replaced.
    grdTable.setRedraw(false);
    grdTable.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    grdTable.setRedraw(true);
    grdTable.setVisible(true);
    cmdSelect.setEnabled(true);
    SetColumnWidths();
    // list.cut reports that only the newest kMasterListMost rows came back.
    if (list.cut)
        ui::MsgBox(QStringLiteral("Only the newest %1 requests are listed. Type a hospital number "
                                  "or the beginning of a last name to find an older one.")
                       .arg(kMasterListMost),
                   ui::vbInformation);
}

void frmRequestMaster::chkAll_Click()
{
    if (chkAll.Value() == ui::vbChecked) {
        txtRadsName.setEnabled(false);
        txtRadsCode.setEnabled(false);
        txtRadsName.setText(QString());
        txtRadsCode.setText(QString());
        ListRequests();
        return;
    }
    txtRadsName.setEnabled(true);
    txtRadsCode.setEnabled(true);
    // The logged-in radiologist's code is filled in before the list is reloaded, so the first
    // relist is already filtered by it.
    LoadLoggedInRadiologist();
    ListRequests();
}

void frmRequestMaster::LoadLoggedInRadiologist()
{
    std::optional<Radiologist> doctor;
    try {
        const QString employee = shared::prog().hasUserComponent()
                                     ? shared::prog().UserComponent().employeecode
                                     : QString();
        doctor = loggedInRadiologist(shared::prog().db(), employee);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical);
        return;
    }
    if (!doctor) {
        // Suppose the user unchecks Show All Doctors twice and has no radiologist record. The
        // first pass finds notice 2 and only sets it to 1; the second pass shows the notice.
        if (m_radiologistNotice == 1) {
            ui::MsgBox(QStringLiteral("No Logged In Radiologist detected. Kindly select a "
                                      "Radiologist to further filter search"),
                       ui::vbInformation);
            txtRadsCode.SetFocus();
        }
        txtRadsCode.setText(QString());
        txtRadsName.setText(QString());
        m_radiologistNotice = 1;
        return;
    }
    txtRadsCode.setText(doctor->doctorId);
    const QString name = doctor->lastName + QStringLiteral(", ") + doctor->firstName;
    // A record whose first and last names are both empty would give ", ", which is shown as a
    // blank name.
    txtRadsName.setText(name == QLatin1String(", ") ? QString() : name);
}

void frmRequestMaster::txtRadsCode_Change()
{
    // Emptying the code clears the name without a relist. Any other change relists at once, so
    // each keystroke reloads.
    if (txtRadsCode.Text().isEmpty())
        txtRadsName.setText(QString());
    else
        ListRequests();
}

void frmRequestMaster::txtRadsCode_KeyDown(int& KeyCode, int)
{
    if (KeyCode == ui::vbKeyDown) {
        // The Down arrow moves focus to the grid and does not reach the box.
        KeyCode = 0;
        grdTable.SetFocus();
    }
}

void frmRequestMaster::txtRadsCode_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        ShowRadiologistLookUp(txtRadsCode.Text().trimmed());
    }
}

void frmRequestMaster::ShowRadiologistLookUp(const QString& text)
{
    frmSearchRadTechRMaster& lookUp = ui::form<frmSearchRadTechRMaster>();
    lookUp.setSearchText(text);
    lookUp.Show(ui::vbModal);
}

void frmRequestMaster::txtSearch_KeyDown(int& KeyCode, int)
{
    if (KeyCode == ui::vbKeyDown) {
        KeyCode = 0;
        // Row 1 is the first request row when the list has one.
        if (grdTable.Rows() > 1)
            grdTable.setRow(1);
        grdTable.SetFocus();
    }
}

void frmRequestMaster::txtSearch_KeyPress(int& KeyAscii)
{
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        ListRequests();
    }
}

void frmRequestMaster::optDepartment_Click(int Index)
{
    department::chooseDepartment(optDepartment(Index).Tag());
}

void frmRequestMaster::cmdSelect_Click()
{
    // Only a listed request can be chosen: the heading row is no patient.
    const int row = grdTable.Row();
    // Six columns are required because columns 1 to 5 are read below.
    if (row < grdTable.FixedRows() || row >= grdTable.Rows() || grdTable.Cols() < 6)
        return;
    ResultCode = grdTable.TextMatrix(row, 1);
    // With an empty middle name this gives "Last, First ", and the loop below trims it to "Last,
    // First".
    QString name = grdTable.TextMatrix(row, 2) + QStringLiteral(", ") +
                   grdTable.TextMatrix(row, 3) + QLatin1Char(' ') + grdTable.TextMatrix(row, 4);
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    RecordName = name;
    // RequestCode is trimmed, while ResultCode is taken from column 1 as it stands.
    RequestCode = grdTable.TextMatrix(row, 5).trimmed();
    // RadCode is the code box's text, which is empty while all doctors are shown.
    RadCode = txtRadsCode.Text();
    Valid = true;
    Unload();
}

void frmRequestMaster::cmdClose_Click()
{
    Valid = false;
    Unload();
}

} // namespace requests::status
