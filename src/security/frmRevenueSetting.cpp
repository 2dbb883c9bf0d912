/*
 * Maintains the department list shown in grdRevenues. New asks nextDepartmentType for a type ID. A
 * double-click copies a listed row into the boxes by fixed column positions, and the search panel
 * copies a hospital revenue code's ID, description and location. IsNewRevenue tells cmdSave_Click
 * whether to refuse a revenue ID already listed. setEditing keeps New enabled exactly when Save
 * and Cancel are not. A successful save clears the boxes and reloads the list.
 */
#include "frmRevenueSetting.h"

#include <db/Errors.h>
#include <department/DepartmentList.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace security {

RIS_WINDOW_CLASS(frmRevenueSetting);

namespace {

void showFailure(const platform::Error& e)
{
    ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly);
}

// Save failures are worded by db::saveFailureText; other failures show the bare description.
void showSaveFailure(const platform::Error& e)
{
    ui::MsgBox(db::saveFailureText(e), ui::vbExclamation | ui::vbOKOnly);
}

} // namespace

frmRevenueSetting::frmRevenueSetting()
{
    setClosesOnEscape(true, &cmdCancel);
    setCaption(QStringLiteral(" RIS Modality Setting Form"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 12255, 6645);
    lblDescription.setFontSize(12);
    lblDescription.setFontBold(true);
    grdRevenues.setToolTipText(QStringLiteral("Double click an item to edit."));
    grdRevenues.setSelectionMode(ui::flexSelectionByRow);
    grdAddRevenue.setSelectionMode(ui::flexSelectionByRow);
    txtTypeID.setLocked(true);
    txtRevenueID.setLocked(true);
    txtLocationID.setLocked(true);
    txtSysDeptID.setToolTipText(
        QStringLiteral("UserManager Department Code. Link for user's RIS department grant"));
    txtSectionName.setToolTipText(QStringLiteral("For Title/Header Use."));
    txtSuffix.setToolTipText(QStringLiteral("Suffix for Reference Number Generation."));
    chkCommon.setToolTipText(QStringLiteral("Item/s to be displayed upon system start-up."));
    chkDepartmenCode.setToolTipText(QStringLiteral("Grouping for RevenueIDs per DepartmenCode"));
    // The same starting ticks that ClearRevenueFields restores.
    chkActive.setValue(ui::vbChecked);
    chkCommon.setValue(ui::vbUnchecked);
    lblRevenueList.setFontBold(true);
    imgClosePrevious.setToolTipText(QStringLiteral("Close"));
    pctAddRevenueList.setVisible(false);

    cmdAdd.Click = [this] { cmdAdd_Click(); };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
    grdRevenues.DblClick = [this] { grdRevenues_DblClick(); };
    txtDescription.KeyPress.bind(this, &frmRevenueSetting::txtDescription_KeyPress);
    txtRevenueSearch.Change = [this] { txtRevenueSearch_Change(); };
    txtRevenueSearch.KeyPress.bind(this, &frmRevenueSetting::txtRevenueSearch_KeyPress);
    txtRevenueSearch.KeyDown.bind(this, &frmRevenueSetting::txtRevenueSearch_KeyDown);
    grdAddRevenue.DblClick = [this] { grdAddRevenue_DblClick(); };
    imgClosePrevious.Click = [this] { imgClosePrevious_Click(); };
    chkActive.Click = [this] { chkActive_Click(); };
    // Enter walks Revenue ID, Form, Suffix, U.M.DeptID, Section Name, then Description; from Type
    // ID it jumps straight to Description.
    moveOnEnter(txtTypeID, txtDescription);
    moveOnEnter(txtRevenueID, txtForm);
    moveOnEnter(txtForm, txtSuffix);
    moveOnEnter(txtSuffix, txtSysDeptID);
    moveOnEnter(txtSysDeptID, txtSectionName);
    moveOnEnter(txtSectionName, txtDescription);
    for (ui::TextBox* box : {&txtForm, &txtRevenueID, &txtSuffix})
        upperCaseOnLeaving(*box);
}

// Replaces the box's KeyPress handler: Enter is consumed and focus goes to next, which is captured
// by reference and, like box, is a member of this form.
void frmRevenueSetting::moveOnEnter(ui::TextBox& box, ui::TextBox& next)
{
    box.KeyPress = [&next](int& KeyAscii) {
        if (KeyAscii != ui::vbKeyReturn)
            return;
        KeyAscii = 0;
        next.SetFocus();
    };
}

// Replaces the LostFocus handler: the whole text is upper-cased when focus leaves.
void frmRevenueSetting::upperCaseOnLeaving(ui::TextBox& box)
{
    box.LostFocus = [&box] { box.setText(box.Text().toUpper()); };
}

void frmRevenueSetting::Form_Load()
{
    LoadRevenues();
    SetRevenueGridColumns();
    IsNewRevenue = false;
    setEditing(false);
    chkDepartmenCode.setValue(ui::vbUnchecked);
}

void frmRevenueSetting::setEditing(bool editing)
{
    cmdSave.setEnabled(editing);
    cmdCancel.setEnabled(editing);
    cmdAdd.setEnabled(!editing);
}

void frmRevenueSetting::SetRevenueGridColumns()
{
    const int widths[] = {0, 500, 2000, 800, 800, 800, 2000, 800, 800, 800, 800, 800};
    for (int col = 0; col < int(std::size(widths)) && col < grdRevenues.Cols(); ++col)
        grdRevenues.setColWidth(col, widths[col]);
}

// Empties the grid to its header row first, so a failed read shows an empty list. An empty result
// also leaves only the header, since setDataSource runs only when rows exist.
void frmRevenueSetting::LoadRevenues()
{
    lblDescription.setCaption(QStringLiteral("Add a Revenue Code"));
    SetRevenueGridColumns();
    grdRevenues.Clear();
    grdRevenues.setRows(1);
    db::Recordset rows;
    try {
        rows = department::loadDepartmentList(shared::prog().db());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        showFailure(e);
        return;
    }
    if (rows.RecordCount() > 0)
        grdRevenues.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    SetRevenueGridColumns();
}

void frmRevenueSetting::ClearRevenueFields()
{
    for (ui::TextBox* box : {&txtTypeID, &txtDescription, &txtForm, &txtRevenueID, &txtSectionName,
                             &txtSuffix, &txtSysDeptID})
        box->setText({});
    chkActive.setValue(ui::vbChecked);
    chkCommon.setValue(ui::vbUnchecked);
    // Also when "Active" was ticked already: no department-code update is carried into the
    // next department.
    chkDepartmenCode.setEnabled(true);
    chkDepartmenCode.setValue(ui::vbUnchecked);
}

// Runs on each change of the search text as well as on Enter. Unlike LoadRevenues, an empty result
// also replaces the grid, so earlier matches disappear. Columns 1 to 3 hold what
// grdAddRevenue_DblClick copies: revenue ID, description and location.
void frmRevenueSetting::SearchRevenueCodes()
{
    db::Recordset rows;
    try {
        rows = department::searchHospitalRevenueCodes(shared::prog().db(), txtRevenueSearch.Text());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        showFailure(e);
        return;
    }
    grdAddRevenue.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    const int widths[] = {100, 1000, 3000, 1000};
    for (int col = 0; col < int(std::size(widths)) && col < grdAddRevenue.Cols(); ++col)
        grdAddRevenue.setColWidth(col, widths[col]);
}

// Compares column 4 of each data row, the column grdRevenues_DblClick reads as revenue ID, trimmed
// and ignoring case: a listed " xr01" matches "XR01". Row 0 is the header and is skipped.
bool frmRevenueSetting::IsRevenueListed(const QString& revenueId) const
{
    for (int row = 1; row < grdRevenues.Rows(); ++row) {
        if (grdRevenues.TextMatrix(row, 4).trimmed().compare(revenueId, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Only the type ID is filled; Save and Cancel clear the other boxes before New is enabled again. A
// failed read leaves the window in browse mode.
void frmRevenueSetting::cmdAdd_Click()
{
    QString type;
    try {
        type = department::nextDepartmentType(shared::prog().db());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        showFailure(e);
        return;
    }
    txtTypeID.setText(type);
    IsNewRevenue = true;
    txtDescription.SetFocus();
    setEditing(true);
}

// Needs a data row and at least 12 columns, as it reads up to column 11; column 7 is not copied.
// Active and Common are ticked only for the exact text "1". Clearing IsNewRevenue makes Save skip
// the duplicate check, which the row's own listed ID would otherwise fail.
void frmRevenueSetting::grdRevenues_DblClick()
{
    const int row = grdRevenues.Row();
    if (row < 1 || row >= grdRevenues.Rows() || grdRevenues.Cols() < 12)
        return;
    auto cell = [this, row](int col) { return grdRevenues.TextMatrix(row, col); };
    txtTypeID.setText(cell(1));
    txtDescription.setText(cell(2));
    txtForm.setText(cell(3));
    txtRevenueID.setText(cell(4));
    txtSysDeptID.setText(cell(5));
    txtSectionName.setText(cell(6));
    txtSuffix.setText(cell(8));
    txtLocationID.setText(cell(11));
    chkActive.setValue(cell(9) == QLatin1String("1") ? ui::vbChecked : ui::vbUnchecked);
    chkCommon.setValue(cell(10) == QLatin1String("1") ? ui::vbChecked : ui::vbUnchecked);
    IsNewRevenue = false;
    setEditing(true);
}

// Enter opens the search panel seeded with the description and runs the search at once.
void frmRevenueSetting::txtDescription_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    pctAddRevenueList.setVisible(true);
    txtRevenueSearch.setText(txtDescription.Text());
    SearchRevenueCodes();
    txtRevenueSearch.SetFocus();
}

void frmRevenueSetting::txtRevenueSearch_Change()
{
    SearchRevenueCodes();
}

void frmRevenueSetting::txtRevenueSearch_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    SearchRevenueCodes();
}

// Down moves focus into the results. Escape is consumed, closes the panel and returns to the
// description box. Other keys pass through.
void frmRevenueSetting::txtRevenueSearch_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == ui::vbKeyDown)
        grdAddRevenue.SetFocus();
    if (KeyCode == ui::vbKeyEscape) {
        KeyCode = 0;
        pctAddRevenueList.setVisible(false);
        txtDescription.SetFocus();
    }
}

// Copies only from a data row of a grid with the four expected columns: column 1 to revenue ID, 2
// to description, 3 to location. The type ID and the other boxes keep their values.
void frmRevenueSetting::grdAddRevenue_DblClick()
{
    const int row = grdAddRevenue.Row();
    if (row < 1 || row >= grdAddRevenue.Rows() || grdAddRevenue.Cols() < 4)
        return;
    txtDescription.setText(grdAddRevenue.TextMatrix(row, 2));
    txtRevenueID.setText(grdAddRevenue.TextMatrix(row, 1));
    txtLocationID.setText(grdAddRevenue.TextMatrix(row, 3));
    pctAddRevenueList.setVisible(false);
}

void frmRevenueSetting::imgClosePrevious_Click()
{
    pctAddRevenueList.setVisible(false);
}

// Each click clears the department-code update; it can be ticked again only while Active is
// ticked.
void frmRevenueSetting::chkActive_Click()
{
    chkDepartmenCode.setValue(ui::vbUnchecked);
    chkDepartmenCode.setEnabled(chkActive.Value() == ui::vbChecked);
}

// Required boxes are checked in order and the first blank one gets focus; whitespace alone counts
// as blank. For a new department the trimmed revenue ID must not be in the list yet. The
// department-code tick goes to saveDepartment as a separate flag.
void frmRevenueSetting::cmdSave_Click()
{
    ui::TextBox* required[] = {&txtDescription, &txtRevenueID, &txtForm, &txtSuffix};
    for (ui::TextBox* box : required) {
        if (box->Text().trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("Fields: Description, Revenue ID, Form, and Suffix are "
                                      "required to save data."),
                       ui::vbInformation | ui::vbOKOnly);
            box->SetFocus();
            return;
        }
    }
    if (IsNewRevenue && IsRevenueListed(txtRevenueID.Text().trimmed())) {
        ui::MsgBox(txtRevenueID.Text() + QStringLiteral(" is already added in the Revenue List."),
                   ui::vbInformation | ui::vbOKOnly);
        return;
    }
    department::DepartmentEntry entry;
    entry.typeId = txtTypeID.Text();
    entry.description = txtDescription.Text();
    entry.revenueId = txtRevenueID.Text();
    entry.form = txtForm.Text();
    entry.userManagerDeptId = txtSysDeptID.Text();
    entry.sectionName = txtSectionName.Text();
    entry.suffix = txtSuffix.Text();
    entry.active = chkActive.Value() == ui::vbChecked;
    entry.common = chkCommon.Value() == ui::vbChecked;
    entry.locationId = txtLocationID.Text();
    try {
        department::saveDepartment(shared::prog().db(), entry,
                                   chkDepartmenCode.Value() == ui::vbChecked);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // Nothing was written: the boxes stay for another try.
        showSaveFailure(e);
        return;
    }
    // After a save the boxes are emptied, the list reloads and the window returns to browse mode,
    // so the next New starts clean.
    ClearRevenueFields();
    SetRevenueGridColumns();
    LoadRevenues();
    setEditing(false);
}

// Discards the edit and closes the search panel without touching the database.
void frmRevenueSetting::cmdCancel_Click()
{
    pctAddRevenueList.setVisible(false);
    ClearRevenueFields();
    setEditing(false);
}

} // namespace security
