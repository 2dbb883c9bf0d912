/*
 * Collects a new walk-in patient's name, sex, birth date, age, civil status and address. It checks
 * them with checkWalkIn and saves them through registerWalkIn under the acting employee the user
 * confirms. A successful save stores the returned number in WalkInNumber and sets NewEntry. When
 * FromAssessment is set, it also passes the number on before the window unloads. Form_Load resets
 * every entry for each showing, and Form_Unload clears FromAssessment.
 */
#include "frmWalkIn.h"

#include "AddressPicker.h"
#include "WalkIns.h"
#include "clsAssessInfo.h"
#include "frmPatientList.h"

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
#include <shared/clsFunction.h>

namespace patients {

RIS_WINDOW_CLASS(frmWalkIn);

namespace runtime = platform::runtime;

namespace {

// Each entry's index is the civil status code saved for the patient, so the order must stay as it
// is.
const char* const kCivilStatus[] = {"Child",    "Single",    "Married",
                                    "Widow/er", "Separated", "Divorced"};

// The typed birth date; an invalid date when the workstation does not read it as one.
QDate typedBirthDate(const QString& text)
{
    const QString typed = text.trimmed();
    // The text is trimmed first, and text that IsDate rejects gives an invalid QDate.
    return runtime::IsDate(typed) ? runtime::CDate(typed).date() : QDate();
}

} // namespace

frmWalkIn::frmWalkIn()
{
    setCaption(QStringLiteral("Walk-In Patient Entry"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 6855, 6480);
    shared::paintTitleBand(Shape1, lblTitle);

    optSex.add(0, &fraSex, "Male", {240, 300, 1575, 255});
    optSex.add(1, &fraSex, "Female", {240, 600, 1575, 255});
    for (int i = 0; i < 6; ++i)
        optCivil.add(i, &fraCivil, kCivilStatus[i],
                     {120 + (i % 3) * 2100, 270 + (i / 3) * 300, 1995, 255});

    for (ui::TextBox* box : {&txtSname, &txtFname, &txtMname, &txtHouse, &txtBarangay})
        box->setMaxLength(30);
    txtBirth.setMaxLength(10);
    txtAge.setMaxLength(3);
    // Only the address picker fills the town box, and it also sets m_addressCode.
    txtTown.setLocked(true);
    cmdClose.setCancel(true);

    for (ui::TextBox* box : {&txtSname, &txtFname, &txtMname, &txtAge, &txtHouse, &txtBarangay})
        box->KeyPress.bind(this, &frmWalkIn::textBox_KeyPress);
    txtBirth.KeyPress.bind(this, &frmWalkIn::txtBirth_KeyPress);
    cmdAddress.Click = [this] { cmdAddress_Click(); };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmWalkIn::Form_Load()
{
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape1, {&lblTitle});
    shared::logActivity(QStringLiteral("Open Walk-In Patient Entry; "));
    NewEntry = false;
    for (ui::TextBox* box :
         {&txtSname, &txtFname, &txtMname, &txtBirth, &txtAge, &txtHouse, &txtBarangay, &txtTown})
        box->setText(QString());
    optSex(0).setValue(true);
    // The defaults are Male and Single (index 1).
    optCivil(1).setValue(true);
    m_addressCode.clear();
}

void frmWalkIn::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Walk-In Patient Entry; "));
    FromAssessment = false;
}

void frmWalkIn::textBox_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        // Enter is swallowed and moves focus on. Other keys are upper-cased.
        focusNextControl();
        return;
    }
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
}

void frmWalkIn::txtBirth_KeyPress(int& KeyAscii)
{
    const QDate birth = typedBirthDate(txtBirth.Text());
    const QDate today = runtime::Date().date();
    // On Enter with a birth date that isBirthDate accepts, the age box gets the completed years
    // before focus moves on. Otherwise the typed age stays.
    if (KeyAscii == ui::vbKeyReturn && isBirthDate(birth, today))
        txtAge.setText(QString::number(completedYears(birth, today)));
    textBox_KeyPress(KeyAscii);
}

void frmWalkIn::cmdAddress_Click()
{
    const std::optional<PickedAddress> address = chooseAddress(QString());
    // A cancelled pick leaves the town and the code as they were.
    if (!address)
        return;
    txtTown.setText(address->townProvince);
    m_addressCode = address->code;
}

void frmWalkIn::cmdSave_Click()
{
    const WalkInCheck check = checkWalkIn(txtSname.Text(), typedBirthDate(txtBirth.Text()),
                                          txtAge.Text(), runtime::Date().date());
    if (check.field != WalkInCheck::None) {
        ui::MsgBox(check.message, ui::vbInformation, QStringLiteral("Message"));
        // Focus goes to the box of the failed check. Any field other than last name or birth date
        // means the age box.
        ui::TextBox& box = check.field == WalkInCheck::LastName    ? txtSname
                           : check.field == WalkInCheck::BirthDate ? txtBirth
                                                                   : txtAge;
        box.SetFocus();
        return;
    }
    const std::optional<QString> acting = security::confirmActingEmployee();
    // Saving stops, with nothing written, when no acting employee is confirmed.
    if (!acting)
        return;
    WalkInEntry entry;
    entry.lastName = txtSname.Text();
    entry.firstName = txtFname.Text();
    entry.middleName = txtMname.Text();
    entry.houseStreet = txtHouse.Text();
    entry.barangay = txtBarangay.Text();
    entry.addressCode = m_addressCode;
    entry.birthDate = txtBirth.Text();
    entry.age = txtAge.Text();
    entry.sex = optSex(0).Value() ? QStringLiteral("M") : QStringLiteral("F");
    // The code is the index of the ticked civil status option.
    for (int i : optCivil.indexes()) {
        if (optCivil(i).Value())
            entry.civilStatus = QString::number(i);
    }
    QString number;
    try {
        number = registerWalkIn(shared::prog().db(), entry, *acting,
                                department::departmentContext().CurrentRevenueForm);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // On failure the window stays open with all entries kept, so the save can be retried.
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical | ui::vbOKOnly, Caption());

        return;
    }
    WalkInNumber = number;
    shared::logActivity(QStringLiteral("Click Save; "));
    NewEntry = true;
    // handOver must run before Unload, because Form_Unload clears FromAssessment.
    if (FromAssessment)
        handOver(number);
    Unload();
}

void frmWalkIn::handOver(const QString& number)
{
    frmPatientList& picker = ui::form<frmPatientList>();
    // The picker's hospital and ID numbers are both set to the new walk-in number.
    picker.HospNumber = number;
    picker.Idnumber = number;
    const auto& receive = assessmentWindow().receiveWalkIn;
    // When no assessment receiver is set, the number is shown in a message instead.
    if (receive)
        receive(number);
    else
        ui::MsgBox(assessmentWindowMissingText(number), ui::vbInformation | ui::vbOKOnly);
}

void frmWalkIn::cmdClose_Click()
{
    shared::logActivity(QStringLiteral("Exit Walk-In Patient Entry; "));
    // NewEntry is cleared so the opener sees no new entry after Close.
    NewEntry = false;
    Unload();
}

} // namespace patients
