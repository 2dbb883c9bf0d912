/*
 * A modal window that looks up a charge-slip or receipt number in the current department through
 * lookUpChargeDoctor. It shows that number's patient, date and current doctor, and saves a doctor
 * chosen from the master file picker through changeRequestDoctor. A successful search stores the
 * number and that search's department in m_found*. The save uses those stored values even if a
 * department button is clicked afterwards. Text1_Change and cmbSave_Click both compare the typed
 * number with m_foundNumber, so Save acts only on the number last found.
 */
#include "frmChangeRequestDoc.h"

#include "RequestDoctorChange.h"

#include <components/MasterFilePicker.h>
#include <components/UserComponent.h>
#include <db/Errors.h>
#include <department/DepartmentButtons.h>
#include <department/DepartmentContext.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WaitCursor.h>
#include <platform/ui/WindowClasses.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>

namespace requests::status {

RIS_WINDOW_CLASS(frmChangeRequestDoc);

frmChangeRequestDoc::frmChangeRequestDoc()
{
    setClosesOnEscape(true);
    setCaption(QStringLiteral("Modify Requesting Doctor"));
    Move(0, 0, 6735, 5160);
    department::createDepartmentButtons(optDepartment, this,
                                        {120, 120, 750, 315, 780, 8, 360, false});
    // The patient, date and doctor boxes are for display only and are filled by a search.
    for (ui::TextBox* shown : {&Text2, &Text3, &Text4})
        shown->setEnabled(false);
    cmdSearch.setDefault(true);
    cmdSearch.Click = [this] { cmdSearch_Click(); };
    cmdDoctor.Click = [this] { cmdDoctor_Click(); };
    cmbSave.Click = [this] { cmbSave_Click(); };
    Text1.Change = [this] { Text1_Change(); };
    optDepartment.Click = [this](int Index) { optDepartment_Click(Index); };
}

void frmChangeRequestDoc::Form_Load()
{
    // Each opening starts with no found number, so Save stays disabled until a search succeeds.
    m_foundNumber.clear();
    m_foundRevenueId.clear();
    m_foundRevenueForm.clear();
    Text1.setText(QString());
    for (ui::TextBox* shown : {&Text2, &Text3, &Text4})
        shown->setText(QString());
    // The doctor picker receives this code as its starting search text.
    txtDoctorID.setText(QStringLiteral("0"));
    txtDoctor.setText(QString());
    department::offerDepartments(optDepartment);
    cmbSave.setEnabled(false);
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
}

void frmChangeRequestDoc::optDepartment_Click(int Index)
{
    // Changing the department affects only the next search. The department stored with the found
    // number stays as it was, so a save still goes to the department where the number was found.
    department::chooseDepartment(optDepartment(Index).Tag(), Caption());
}

void frmChangeRequestDoc::Text1_Change()
{
    // A save changes only the number that was looked up: another number needs its own search.
    if (!m_foundNumber.isEmpty() && Text1.Text().trimmed() != m_foundNumber)
        cmbSave.setEnabled(false);
}

void frmChangeRequestDoc::cmdSearch_Click()
{
    const department::DepartmentContext& dept = department::departmentContext();
    const QString number = Text1.Text().trimmed();
    std::optional<ChargeDoctor> found;
    try {
        ui::WaitCursor busy(*this);
        // The search reads the current department at the moment of the click. That same department
        // is stored with the number below.
        found = lookUpChargeDoctor(shared::prog().db(), number, dept.CurrentRevenueID);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        cmbSave.setEnabled(false);
        ui::MsgBox(e.Description(), ui::vbCritical);
        // A failed search disables Save but keeps m_foundNumber. Save comes back only through a
        // new successful search.
        return;
    }
    // No match clears the found number and disables Save, but leaves the previous patient details
    // on screen.
    if (!found) {
        cmbSave.setEnabled(false);
        m_foundNumber.clear();
        return;
    }
    Text2.setText(found->patientName);
    Text3.setText(found->transDate);
    Text4.setText(found->doctorName);
    m_foundNumber = number;
    m_foundRevenueId = dept.CurrentRevenueID;
    m_foundRevenueForm = dept.CurrentRevenueForm;
    cmbSave.setEnabled(true);
}

void frmChangeRequestDoc::cmdDoctor_Click()
{
    components::MasterFilePicker* picker = shared::hospitalComponents().MasterFilePicker.get();
    // Without a picker component the button does nothing.
    if (!picker)
        return;
    QString code = txtDoctorID.Text().trimmed();
    // When nothing is chosen, the doctor boxes keep their current code and name.
    if (!picker->SearchListing(code, components::MasterFilePicker::Doctors))
        return;
    const components::DoctorRecord& doctor = picker->DoctorRecord;
    txtDoctorID.setText(doctor.ResultCode());
    // A doctor with names Last, First and M shows as "Last, First M".
    txtDoctor.setText(doctor.LastName() + QStringLiteral(", ") + doctor.FirstName() +
                      QStringLiteral(" ") + doctor.MiddleName());
}

void frmChangeRequestDoc::cmbSave_Click()
{
    const QString code = txtDoctorID.Text().trimmed();
    // An empty doctor code saves nothing and shows no message.
    if (code.isEmpty())
        return;
    // This repeats Text1_Change's rule at save time: if the typed number is no longer the one
    // found, nothing happens.
    if (m_foundNumber.isEmpty() || Text1.Text().trimmed() != m_foundNumber)
        return;
    try {
        DoctorChange change;
        change.number = m_foundNumber;
        change.revenueId = m_foundRevenueId;
        change.revenueForm = m_foundRevenueForm;
        change.doctorCode = code;
        // The typed doctor name is sent only when isTypedDoctor accepts the code; otherwise the
        // name is left empty.
        change.doctorName = isTypedDoctor(code) ? txtDoctor.Text().trimmed() : QString();
        // The window asks for no second log-in: the logged-in user is recorded.
        change.employee = shared::prog().UserComponent().employeecode;
        // The audit text uses the untrimmed typed number and the names on screen, for example
        // "Change Requesting Doctor 123 From A To B".
        change.action = QStringLiteral("Change Requesting Doctor ") + Text1.Text() +
                        QStringLiteral(" From ") + Text4.Text() + QStringLiteral(" To ") +
                        txtDoctor.Text();
        ui::WaitCursor busy(*this);
        changeRequestDoctor(shared::prog().db(), change);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // On failure the window stays open with its entries, so the save can be tried again.
        ui::MsgBox(db::saveFailureText(e));

        return;
    }
    ui::MsgBox(QStringLiteral("Done."), ui::vbOKOnly, QStringLiteral("Raraderizi Vozevuv Uderav"));
    // The window closes only after a successful save.
    Unload();
}

} // namespace requests::status
