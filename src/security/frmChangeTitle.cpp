/*
 * Looks up a doctor, shows the radiologist position and title stored for that doctor, and saves
 * the edited values together with the values first read. cmdDoctor_Click is reached by the button
 * or by Enter in the code box. It fills the boxes and the m_ members, and it is the only place
 * that enables "&Save". cmbSave_Click builds a TitleChange from those members, the two edit boxes,
 * the logged-in employee and the current revenue form, and empties the window once the change is
 * saved.
 */
#include "frmChangeTitle.h"

#include "DoctorTagging.h"

#include <components/UserComponent.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/DoctorPicker.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/Program.h>

namespace security {

RIS_WINDOW_CLASS(frmChangeTitle);

frmChangeTitle::frmChangeTitle()
{
    setCaption(QStringLiteral("Doctor's Title and Position"));
    setBorderStyle(ui::vbFixedDialog);
    setClosesOnEscape(true);
    Move(0, 0, 6945, 3450);
    txtDoctor.setLocked(true);

    txtDoctorID.KeyPress.bind(this, &frmChangeTitle::txtDoctorID_KeyPress);
    cmdDoctor.Click = [this] { cmdDoctor_Click(); };
    cmbSave.Click = [this] { cmbSave_Click(); };
}

void frmChangeTitle::Form_Load()
{
    // Saving stays off until a look-up has filled m_doctorId and the old values.
    cmbSave.setEnabled(false);
}

void frmChangeTitle::txtDoctorID_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    // Zeroing the key keeps the Enter out of the box; the look-up then runs as if "..." had been
    // clicked.
    KeyAscii = 0;
    cmdDoctor_Click();
}

void frmChangeTitle::cmdDoctor_Click()
{
    std::optional<DoctorTitle> found;
    try {
        department::DoctorRecord doctor;
        if (department::chooseDoctor(txtDoctorID.Text().trimmed(), doctor)) {
            txtDoctorID.setText(doctor.ResultCode);
            txtDoctor.setText(doctor.displayName());
        }
        // The title is read for whatever the code box holds after the picker, so when the picker
        // returns nothing the typed code itself is looked up.
        found = loadRadiologistTitle(shared::prog().db(), txtDoctorID.Text());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbExclamation | ui::vbOKOnly);
        // A failed read leaves "&Save" and the remembered values as they were.
        return;
    }
    if (!found) {
        cmbSave.setEnabled(false);
        return;
    }
    m_doctorId = txtDoctorID.Text();
    m_doctorName = txtDoctor.Text();
    // The position goes to the box framed "DOCTOR TITLE" and the title to the one framed "DOCTOR
    // EXTENSION"; the save reads them back in the same order.
    txtTitle.setText(found->position);
    Text1.setText(found->title);
    m_oldPosition = found->position;
    m_oldTitle = found->title;
    cmbSave.setEnabled(true);
}

void frmChangeTitle::cmbSave_Click()
{
    // No second log-in is asked here: the change is the logged-in user's.
    // The change is the looked-up radiologist's, even when the code box was typed over since.
    const TitleChange change{m_doctorId,
                             m_doctorName,
                             {m_oldPosition, m_oldTitle},
                             {txtTitle.Text(), Text1.Text()},
                             shared::prog().UserComponent().employeecode,
                             department::departmentContext().CurrentRevenueForm};
    bool saved = false;
    try {
        saved = saveRadiologistTitle(shared::prog().db(), change);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // Nothing was written: the entries stay for another try.
        ui::MsgBox(db::saveFailureText(e), ui::vbExclamation | ui::vbOKOnly);
        return;
    }
    // False means the radiologist was not found at save time; the entries stay.
    if (!saved) {
        ui::MsgBox(QStringLiteral("Doctor not found."), ui::vbExclamation | ui::vbOKOnly);
        return;
    }
    ui::MsgBox(QStringLiteral("Done."), ui::vbOKOnly);
    // The boxes and the remembered values are both cleared, so the next change starts from a fresh
    // look-up.
    txtDoctorID.setText({});
    txtDoctor.setText({});
    txtTitle.setText({});
    Text1.setText({});
    m_doctorId.clear();
    m_doctorName.clear();
    m_oldPosition.clear();
    m_oldTitle.clear();
}

} // namespace security
