/*
 * Shows and sets the default radiologist of the current department. On opening, the department's
 * stored radiologist, if any, fills the four boxes. Typing a last name and leaving the box
 * searches the doctor picker and fills all four boxes from the chosen doctor; m_nameTyped links
 * the key handler, the leave handler and the load so that only a typed name is searched. Save
 * needs a code from that search and a confirmed acting employee. It then stores the doctor, copies
 * him into the program-wide default-radiologist values and closes the window.
 */
#include "frmDefaultRadio.h"

#include "DefaultRadiologist.h"

#include <components/MasterFilePicker.h>
#include <db/Connection.h>
#include <db/Errors.h>
#include <db/Values.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/GridRoutines.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>

namespace masters::exams {

RIS_WINDOW_CLASS(frmDefaultRadio);

namespace {

} // namespace

frmDefaultRadio::frmDefaultRadio()
{
    // Escape works as the Close button, so closing that way is also logged.
    setClosesOnEscape(true, &cmdClose);
    setCaption(QString());
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 5865, 3540);
    shared::paintTitleBand(Shape1, lblTitle, 11.25);
    // Code, first and middle name are filled only from stored data or the picker, never typed.
    for (ui::TextBox* box : {&txtCode, &txtFirstName, &txtMiddleName})
        box->setLocked(true);
    txtLastName.KeyPress.bind(this, &frmDefaultRadio::txtLastName_KeyPress);
    txtLastName.LostFocus = [this] { txtLastName_LostFocus(); };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmDefaultRadio::Form_Load()
{
    if (department::radioSetup().SetupColorScheme) {
        namespace scheme = shared::scheme;
        const ui::OleColor band =
            scheme::readColor(scheme::BandColor).value_or(scheme::defaultColor(scheme::BandColor));
        Shape1.setFillColor(band);
        Shape1.setBorderColor(band);
        Shape2.setBorderColor(band);
        lblTitle.setForeColor(scheme::readColor(scheme::OtherColor)
                                  .value_or(scheme::defaultColor(scheme::OtherColor)));
    }
    shared::logActivity(QStringLiteral("Open Default Radiologist form; "));
    // The boxes are about to be filled from storage, so nothing typed is pending a search.
    m_nameTyped = false;
    const std::optional<DefaultRadiologist> doctor = readDefaultRadiologist(
        shared::prog().db(), department::departmentContext().CurrentRevenueID);
    // With no stored radiologist for the department, all four boxes stay empty.
    if (doctor) {
        txtCode.setText(doctor->Code);
        txtLastName.setText(doctor->LastName);
        txtFirstName.setText(doctor->FirstName);
        txtMiddleName.setText(doctor->MiddleName);
    }
}

void frmDefaultRadio::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit Default Radiologist form; "));
}

void frmDefaultRadio::txtLastName_KeyPress(int& KeyAscii)
{
    // Enter moves the focus instead of being typed, which leaves the box and so runs the search in
    // txtLastName_LostFocus.
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        focusNextControl();
        return;
    }
    m_nameTyped = true;
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
}

void frmDefaultRadio::txtLastName_LostFocus()
{
    // Leaving an untouched or empty box does not open the picker.
    if (!m_nameTyped || txtLastName.Text().isEmpty())
        return;
    auto& picker = shared::hospitalComponents().MasterFilePicker;
    if (!picker)
        throw platform::Error(platform::errnum::ObjectNotSet,
                              QStringLiteral("The master-file picker is not available."));
    QString text = txtLastName.Text();
    picker->SearchMode = true;
    // If nothing is chosen, the boxes keep their text and m_nameTyped stays set, so leaving the
    // box again searches again.
    if (!picker->SearchListing(text, components::MasterFilePicker::Doctors))
        return;
    const components::DoctorRecord& doctor = picker->DoctorRecord;
    txtCode.setText(doctor.ResultCode());
    txtLastName.setText(db::fromStored(doctor.LastName()));
    txtFirstName.setText(db::fromStored(doctor.FirstName()));
    txtMiddleName.setText(db::fromStored(doctor.MiddleName()));
    // The box now holds the picked doctor's stored name, not typed text.
    m_nameTyped = false;
}

void frmDefaultRadio::cmdSave_Click()
{
    // The code box is locked, so an empty code means no doctor was picked or loaded.
    if (txtCode.Text().trimmed().isEmpty()) {
        ui::MsgBox(QString::fromLatin1(ChooseRadiologistText), ui::vbInformation);
        txtLastName.SetFocus();
        return;
    }
    // The acting scope lasts until the method returns, covering both the confirmation and the
    // save.
    security::ActingScope acting;
    const std::optional<QString> employee = security::confirmActingEmployee();
    // If the employee is not confirmed, nothing is saved and the window stays open.
    if (!employee)
        return;
    const department::DepartmentContext& dept = department::departmentContext();
    const DefaultRadiologist doctor{txtCode.Text(), txtLastName.Text(), txtFirstName.Text(),
                                    txtMiddleName.Text()};
    try {
        saveDefaultRadiologist(shared::prog().db(), dept.CurrentRevenueID, doctor, *employee,
                               dept.CurrentRevenueForm);
    } catch (const platform::Error& e) {
        // On a failed save the error is logged and shown, and the window stays open with the
        // program-wide values unchanged.
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical);

        return;
    }
    shared::logActivity(QStringLiteral("Click Save; "));
    department::UserDoctor& values = department::userDoctor();
    // Example: code "D01", last "LN", first "FN" gives "D01 - LN, FN" here and "FN LN" as the name
    // below, with the parts trimmed only in ID and name.
    values.DefaultRadiologistText = doctor.Code + QStringLiteral(" - ") + doctor.LastName +
                                    QStringLiteral(", ") + doctor.FirstName;
    values.DefaultRadiologistID = doctor.Code.trimmed();
    values.DefaultRadiologistName =
        doctor.FirstName.trimmed() + QLatin1Char(' ') + doctor.LastName.trimmed();
    Unload();
}

void frmDefaultRadio::cmdClose_Click()
{
    shared::logActivity(QStringLiteral("Close Default Radiologist form; "));
    Unload();
}

} // namespace masters::exams
