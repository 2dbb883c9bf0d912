/*
 * Edits stored walk-in patients on two tabs. The search tab lists matches from listWalkIns by last
 * name or hospital number. Edit or a double-click loads the current row's record through
 * LoadWalkIn into the edit tab and enables Save. Save checks the fields with checkWalkIn, asks for
 * the acting employee and writes through updateWalkIn. It then clears the fields, returns to the
 * search tab and reruns the search. The birth date picker's lost focus keeps the age in step with
 * the date.
 */
#include "frmWalkInUpdate.h"

#include "AddressPicker.h"
#include "WalkIns.h"

#include <db/Connection.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/DateTime.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/GridRoutines.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>
#include <shared/clsFunction.h>

namespace patients {

RIS_WINDOW_CLASS(frmWalkInUpdate);

namespace runtime = platform::runtime;

namespace {

// The order matches the stored civil status codes: the combo index is saved, and LoadWalkIn
// selects by the stored number.
const char* const kCivilEntries[] = {"CHILD",    "SINGLE",    "MARRIED",
                                     "WIDOW/ER", "SEPARATED", "DIVORCED"};

} // namespace

frmWalkInUpdate::frmWalkInUpdate()
{
    setCaption(QStringLiteral("Walk-In Master File"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 9465, 7140);
    shared::paintTitleBand(Shape1, lblTitle);
    ssWalkIn.setTabCaption(0, QStringLiteral("&Search Entry"));
    ssWalkIn.setTabCaption(1, QStringLiteral("&Edit Entry"));
    cmbSearchBy.AddItem(QStringLiteral("Last Name"));
    cmbSearchBy.AddItem(QStringLiteral("Hospital #"));
    cmbSex.AddItem(QStringLiteral("MALE"));
    cmbSex.AddItem(QStringLiteral("FEMALE"));
    for (const char* civil : kCivilEntries)
        cmbCivil.AddItem(QString::fromLatin1(civil));
    grdTable.setSelectionMode(ui::flexSelectionByRow);
    txtHospNum.setLocked(true);
    txtAddress3.setLocked(true);
    // The check box lets the birth date be left empty, and isNull then reports no date.
    dtpBirthDate.setCheckBox(true);
    dtpBirthDate.setFormat(ui::dtpShortDate);
    cmdClose.setCancel(true);

    txtSearch.KeyPress.bind(this, &frmWalkInUpdate::txtSearch_KeyPress);
    txtSearch.KeyDown.bind(this, &frmWalkInUpdate::txtSearch_KeyDown);
    grdTable.DblClick = [this] { grdTable_DblClick(); };
    grdTable.setPicksOnEnter(true);
    cmdEdit.Click = [this] { cmdEdit_Click(); };
    dtpBirthDate.LostFocus = [this] { dtpBirthDate_LostFocus(); };
    for (ui::TextBox* box :
         {&txtLastName, &txtFirstName, &txtMiddleName, &txtAddress1, &txtAddress2})
        box->KeyPress.bind(this, &frmWalkInUpdate::upperBox_KeyPress);
    txtAge.KeyPress.bind(this, &frmWalkInUpdate::editBox_KeyPress);
    dtpBirthDate.KeyPress.bind(this, &frmWalkInUpdate::editBox_KeyPress);
    cmbSex.KeyPress.bind(this, &frmWalkInUpdate::editBox_KeyPress);
    cmbCivil.KeyPress.bind(this, &frmWalkInUpdate::editBox_KeyPress);
    txtZipCode.KeyPress.bind(this, &frmWalkInUpdate::txtZipCode_KeyPress);
    cmdZipCode.Click = [this] { cmdZipCode_Click(); };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmWalkInUpdate::Form_Load()
{
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape1, {&lblTitle});
    cmbSearchBy.setListIndex(0);
    cmbSex.setListIndex(0);
    cmbCivil.setListIndex(1);
    shared::logActivity(QStringLiteral("Open Update Walk In Update Form; "));
    ssWalkIn.setTab(0);
    cmdEdit.setEnabled(true);
    // Save stays disabled until a record has been loaded.
    cmdSave.setEnabled(false);
    grdTable.Clear();
    // One row leaves only the heading row, so the grid starts empty.
    grdTable.setRows(1);
    grdTable.setCols(5);
    grdTable.setFixedRows(1);
    grdTable.setFixedCols(1);
    grdTable.setFormatString(QStringLiteral("|Hospital #|Last Name|First Name|Middle Name"));
    ClearWalkInFields();
}

void frmWalkInUpdate::Form_Activate()
{
    if (ssWalkIn.Tab() == 0)
        txtSearch.SetFocus();
}

void frmWalkInUpdate::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Update Walk In Update Form; "));
}

void frmWalkInUpdate::Search()
{
    db::Recordset rows;
    try {
        // The search kind is the combo index (0 for last name, 1 for hospital number), and the
        // text is passed untrimmed.
        rows = listWalkIns(shared::prog().db(), QString::number(cmbSearchBy.ListIndex()),
                           txtSearch.Text());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly, Caption());
        return;
    }
    // Edit is usable only when the search found rows.
    cmdEdit.setEnabled(rows.RecordCount() > 0);
    grdTable.setRedraw(false);
    grdTable.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    const int widths[] = {0, 1500, 2250, 2250, 2250};
    const char* const headings[] = {"", "Hospital #", "Last Name", "First Name", "Middle Name"};
    // The loop is also bounded by Cols(), because the column count comes from the recordset. Width
    // 0 hides column 0.
    for (int col = 0; col < 5 && col < grdTable.Cols(); ++col) {
        grdTable.setColWidth(col, widths[col]);
        grdTable.setTextMatrix(0, col, QString::fromLatin1(headings[col]));
    }
    grdTable.setRedraw(true);
    txtSearch.SetFocus();
}

void frmWalkInUpdate::txtSearch_KeyPress(int& KeyAscii)
{
    // The key is upper-cased before the Enter test. Enter is swallowed and runs the search.
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        Search();
    }
}

void frmWalkInUpdate::txtSearch_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == ui::vbKeyDown)
        grdTable.SetFocus();
}

void frmWalkInUpdate::grdTable_DblClick()
{
    if (cmdEdit.Enabled())
        cmdEdit_Click();
}

void frmWalkInUpdate::cmdEdit_Click()
{
    shared::logActivity(QStringLiteral("Click Edit; "));
    const int row = grdTable.Row();
    // A record loads only from a data row of a grid that has a column 1. The edit tab opens either
    // way, showing whatever the fields already hold.
    if (row >= grdTable.FixedRows() && row < grdTable.Rows() && grdTable.Cols() > 1)
        LoadWalkIn(grdTable.TextMatrix(row, 1).trimmed());
    ssWalkIn.setTab(1);
}

void frmWalkInUpdate::LoadWalkIn(const QString& number)
{
    // An empty number, or a record that LoadWalkIn does not find, leaves the fields as they were.
    if (number.isEmpty())
        return;
    std::optional<WalkInRecord> found;
    try {
        found = patients::LoadWalkIn(shared::prog().db(), number);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly, Caption());
        return;
    }
    if (!found)
        return;
    const WalkInEntry& e = found->entry;
    cmdSave.setEnabled(true);
    txtHospNum.setText(found->hospNum);
    txtLastName.setText(e.lastName);
    txtFirstName.setText(e.firstName);
    txtMiddleName.setText(e.middleName);
    // The picker is given the server date first, then the stored date, or it is cleared to empty
    // when no date is stored.
    dtpBirthDate.setValue(QDateTime(shared::prog().db().serverDate(), QTime(0, 0)));
    if (e.birthDate.isEmpty())
        dtpBirthDate.setValue(QVariant());
    else
        dtpBirthDate.setValue(runtime::CDate(e.birthDate));
    txtAge.setText(e.age);
    // Only "M", in any case and after trimming, selects MALE. Any other text, including empty,
    // selects FEMALE.
    cmbSex.setListIndex(e.sex.trimmed().compare(QLatin1String("M"), Qt::CaseInsensitive) == 0 ? 0
                                                                                              : 1);
    bool ok = false;
    const int civil = e.civilStatus.trimmed().toInt(&ok);
    // A code that is not a number from 0 to 5 shows as SINGLE. For example, "3" selects WIDOW/ER,
    // while "7" or "x" selects index 1.
    cmbCivil.setListIndex(ok && civil >= 0 && civil <= 5 ? civil : 1);
    txtAddress1.setText(e.houseStreet);
    txtAddress2.setText(e.barangay);
    txtAddress3.setText(found->townProvince);
    // The zip code box holds the address code that pickAddress sets and the save stores.
    txtZipCode.setText(e.addressCode);
}

void frmWalkInUpdate::ClearWalkInFields()
{
    for (ui::TextBox* box : {&txtHospNum, &txtLastName, &txtFirstName, &txtMiddleName, &txtAge,
                             &txtAddress1, &txtAddress2, &txtAddress3, &txtZipCode})
        box->setText(QString());
    dtpBirthDate.setValue(QDateTime(shared::prog().db().serverDate(), QTime(0, 0)));
    // The birth date ends empty, as after loading a record with no stored date.
    dtpBirthDate.setValue(QVariant());
}

void frmWalkInUpdate::dtpBirthDate_LostFocus()
{
    // An empty birth date leaves the typed age alone.
    if (dtpBirthDate.isNull())
        return;
    const QDate birth = dtpBirthDate.Value().toDateTime().date();
    const QDate today = runtime::Date().date();
    if (!isBirthDate(birth, today))
        return; // no age to give; the save refuses the date
    const int age = completedYears(birth, today);
    bool ok = false;
    const int typed = txtAge.Text().trimmed().toInt(&ok);
    // A typed age that already matches passes without a message. Otherwise the user is told and
    // the box is overwritten: a typed 30 against 31 completed years becomes 31.
    if (ok && typed == age)
        return;
    ui::MsgBox(QStringLiteral("The patient's age will be updated to ") + QString::number(age) +
                   QStringLiteral("."),
               ui::vbOKOnly);
    txtAge.setText(QString::number(age));
}

void frmWalkInUpdate::editBox_KeyPress(int& KeyAscii)
{
    // Only Enter moves focus. Other keys pass through unchanged.
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    // Enter moves through the record in reading order.
    ui::Control* const order[] = {&txtLastName,  &txtFirstName, &txtMiddleName,
                                  &dtpBirthDate, &cmbSex,       &cmbCivil,
                                  &txtAddress1,  &txtAddress2,  &txtZipCode};
    const ui::Control* current = ActiveControl();
    // Focus goes to the first visible control after the active one. From the last control, or from
    // a control not in the list, focus stays put.
    for (std::size_t i = 0; i < std::size(order); ++i) {
        if (order[i] != current)
            continue;
        for (std::size_t j = i + 1; j < std::size(order); ++j) {
            if (order[j]->Visible()) {
                order[j]->SetFocus();
                return;
            }
        }
        return;
    }
}

void frmWalkInUpdate::upperBox_KeyPress(int& KeyAscii)
{
    // Upper-cases the key, then applies the same Enter handling as the other edit fields.
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
    editBox_KeyPress(KeyAscii);
}

void frmWalkInUpdate::txtZipCode_KeyPress(int& KeyAscii)
{
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        // Enter opens the address picker seeded with the typed text, while the button opens it
        // with none.
        pickAddress(txtZipCode.Text());
    }
}

void frmWalkInUpdate::cmdZipCode_Click()
{
    pickAddress(QString());
}

void frmWalkInUpdate::pickAddress(const QString& text)
{
    const std::optional<PickedAddress> address = chooseAddress(text);
    // A cancelled pick leaves the code and the town unchanged.
    if (!address)
        return;
    txtZipCode.setText(address->code);
    txtAddress3.setText(address->townProvince);
    // Focus moves to Save only while Save is shown and enabled.
    if (cmdSave.Visible() && cmdSave.Enabled())
        cmdSave.SetFocus();
}

bool frmWalkInUpdate::EntriesAreValid()
{
    // The hospital number box is locked and filled only by LoadWalkIn, so an empty one means no
    // record is loaded. Save remains enabled after ClearWalkInFields, and this check is what stops
    // a save then.
    if (txtHospNum.Text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Choose a walk-in patient from the search list first."),
                   ui::vbInformation | ui::vbOKOnly, Caption());
        ssWalkIn.setTab(0);
        return false;
    }
    // An unchecked picker is passed on as an invalid QDate.
    const QDate birth = dtpBirthDate.isNull() ? QDate() : dtpBirthDate.Value().toDateTime().date();
    const WalkInCheck check =
        checkWalkIn(txtLastName.Text(), birth, txtAge.Text(), runtime::Date().date());
    if (check.field == WalkInCheck::None)
        return true;
    ui::MsgBox(check.message, ui::vbInformation | ui::vbOKOnly, Caption());
    // Focus goes to the field of the failed check, and to the age box for any other.
    if (check.field == WalkInCheck::LastName)
        txtLastName.SetFocus();
    else if (check.field == WalkInCheck::BirthDate)
        dtpBirthDate.SetFocus();
    else
        txtAge.SetFocus();
    return false;
    return true;
}

void frmWalkInUpdate::cmdSave_Click()
{
    if (!EntriesAreValid())
        return;
    const std::optional<QString> acting = security::confirmActingEmployee();
    if (!acting)
        return;
    WalkInEntry entry;
    entry.lastName = txtLastName.Text();
    entry.firstName = txtFirstName.Text();
    entry.middleName = txtMiddleName.Text();
    // The birth date is saved as month/day/year text, or as empty text when the picker is
    // unchecked.
    entry.birthDate =
        dtpBirthDate.isNull()
            ? QString()
            : dtpBirthDate.Value().toDateTime().date().toString(QStringLiteral("MM/dd/yyyy"));
    entry.age = txtAge.Text().trimmed();
    // Taking the first letter of MALE or FEMALE gives "M" or "F".
    entry.sex = cmbSex.Text().left(1);
    // The civil status code is the combo index, in kCivilEntries order.
    entry.civilStatus = QString::number(cmbCivil.ListIndex());
    entry.houseStreet = txtAddress1.Text();
    entry.barangay = txtAddress2.Text();
    entry.addressCode = txtZipCode.Text();
    try {
        updateWalkIn(shared::prog().db(), txtHospNum.Text().trimmed(), entry, *acting,
                     department::departmentContext().CurrentRevenueForm);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // On failure the fields stay as entered, so the save can be retried.
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical | ui::vbOKOnly, Caption());

        return;
    }
    shared::logActivity(QStringLiteral("Click Save; "));
    ui::MsgBox(QStringLiteral("Patient's information has been updated."), ui::vbInformation);
    // Clears the edit tab and reruns the search with the same text, so the list shows the change.
    ClearWalkInFields();
    ssWalkIn.setTab(0);
    Search();
}

void frmWalkInUpdate::cmdClose_Click()
{
    shared::logActivity(QStringLiteral("Exit Update Walk In Update Form; "));
    Unload();
}

} // namespace patients
