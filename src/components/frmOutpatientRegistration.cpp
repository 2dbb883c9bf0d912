/*
 * A dialog that registers a new out-patient: the constructor fills the lists and wires the keys
 * and buttons. Form_Load resets the entries for each showing from SearchCriteria. Register
 * validates the entries, converts them into a NewOutpatient and calls registerOutpatient on
 * Connection. On success it stores the visit number in RegisteredIDNum and unloads the dialog.
 */
#include "frmOutpatientRegistration.h"

#include "OutpatientEnrolmentComponent.h"

#include <db/Errors.h>
#include <platform/runtime/DateTime.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>

namespace components {

namespace ui = platform::ui;

RIS_WINDOW_CLASS(frmOutpatientRegistration);

namespace {

const QString kTitle = QStringLiteral("Out-Patient Registration");

// The civil-status codes 0 to 5 in the order of the list.
const char* const kCivil[] = {"Child", "Single", "Married", "Widow/er", "Separated", "Divorced"};

} // namespace

frmOutpatientRegistration::frmOutpatientRegistration()
{
    setCaption(kTitle);
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 6015, 4125);
    cmbSex.AddItem(QStringLiteral("Male"));
    cmbSex.AddItem(QStringLiteral("Female"));
    for (const char* civil : kCivil)
        cmbCivil.AddItem(QString::fromLatin1(civil));
    for (ui::TextBox* name : {&txtLastName, &txtFirstName, &txtMiddleName})
        name->KeyPress = [](int& KeyAscii) {
            KeyAscii = QChar(char16_t(KeyAscii)).toUpper().unicode();
        };
    // Enter triggers Register and Esc triggers Cancel.
    cmdRegister.setDefault(true);
    cmdCancel.setCancel(true);
    cmdRegister.Click = [this] { cmdRegister_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmOutpatientRegistration::Form_Load()
{
    // Cleared at each load, so RegisteredIDNum reflects only this showing.
    RegisteredIDNum.clear();
    txtLastName.setText(SearchCriteria.trimmed().toUpper());
    for (ui::TextBox* box : {&txtFirstName, &txtMiddleName, &txtBirthDate})
        box->setText(QString());
    cmbSex.setListIndex(-1);
    // The civil status defaults to index 1, "Single".
    cmbCivil.setListIndex(1);
}

bool frmOutpatientRegistration::EntriesAreValid()
{
    // refuse always returns false, so each check can return its result directly.
    const auto refuse = [](const QString& text, ui::Control& control) {
        ui::MsgBox(text, ui::vbExclamation | ui::vbOKOnly, kTitle);
        control.SetFocus();
        return false;
    };
    if (txtLastName.Text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter the patient's last name."), txtLastName);
    if (txtFirstName.Text().trimmed().isEmpty())
        return refuse(QStringLiteral("Please enter the patient's first name."), txtFirstName);
    if (cmbSex.ListIndex() < 0)
        return refuse(QStringLiteral("Please choose the patient's sex."), cmbSex);
    const QString birth = txtBirthDate.Text().trimmed();
    // The birth date is optional; only a date that was entered is checked.
    if (!birth.isEmpty()) {
        if (!platform::runtime::IsDate(birth))
            return refuse(QStringLiteral("Please enter the birth date as mm/dd/yyyy."),
                          txtBirthDate);
        // The date is compared with the server's date rather than the workstation's. Connection is
        // non-null here because cmdRegister_Click checks it first.
        if (platform::runtime::CDate(birth).date() > Connection->serverDate())
            return refuse(QStringLiteral("The birth date cannot be after today."), txtBirthDate);
    }
    return true;
}

void frmOutpatientRegistration::cmdRegister_Click()
{
    if (!Connection || !EntriesAreValid())
        return;
    NewOutpatient patient;
    patient.LastName = txtLastName.Text();
    patient.FirstName = txtFirstName.Text();
    patient.MiddleName = txtMiddleName.Text();
    // Validation has already excluded index -1, so index 0 gives "M" and index 1 gives "F".
    patient.Sex = cmbSex.ListIndex() == 0 ? QStringLiteral("M") : QStringLiteral("F");
    const QString birth = txtBirthDate.Text().trimmed();
    if (!birth.isEmpty())
        patient.BirthDate = platform::runtime::CDate(birth).date();
    // No civil status selected falls back to code 1, matching the default set in Form_Load.
    patient.CivilStatus = QString::number(cmbCivil.ListIndex() < 0 ? 1 : cmbCivil.ListIndex());
    Registration registered;
    try {
        registered = registerOutpatient(*Connection, patient);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The dialog stays open with the entries intact, so the user can correct them and try
        // again.
        ui::MsgBox(QStringLiteral("The patient was not registered. ") + db::saveFailureText(e),
                   ui::vbCritical | ui::vbOKOnly, kTitle);

        return;
    }
    // Set before Unload so the component can read the new visit number after the dialog closes.
    RegisteredIDNum = registered.IDNum;
    ui::MsgBox(QStringLiteral("Patient registered. Hospital number %1, visit number %2.")
                   .arg(registered.HospNum, registered.IDNum),
               ui::vbInformation | ui::vbOKOnly, kTitle);
    Unload();
}

void frmOutpatientRegistration::cmdCancel_Click()
{
    Unload();
}

} // namespace components
