/*
 * Looks up a doctor by code, then shows and saves the doctor's log-in ID and two tag boxes.
 * txtDoctorID_KeyPress runs the doctor picker on Enter and, once both code and name are filled,
 * loads the stored tags. cmdTagRad_Click writes the log-in ID box and both ticks for the code in
 * the box, after a second log-in when the set-up asks for one. Index 0 of chkRadiologist is the
 * reader tag and index 1 the resident tag.
 */
#include "frmRadiologist.h"

#include "ActingUser.h"
#include "DoctorTagging.h"

#include <db/Errors.h>
#include <department/DoctorPicker.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/Constants.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/Program.h>

namespace security {

RIS_WINDOW_CLASS(frmRadiologist);

frmRadiologist::frmRadiologist()
{
    setClosesOnEscape(true, &cmdCancel);
    setCaption(QStringLiteral("Tag Doctor as"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 5955, 3075);
    chkRadiologist.add(0, this, QStringLiteral("&Reader/Interventionist"), {1500, 1380, 2895, 255});
    chkRadiologist.add(1, this, QStringLiteral("R&esident/Typist"), {1500, 1710, 2895, 255});

    txtDoctorID.KeyPress.bind(this, &frmRadiologist::txtDoctorID_KeyPress);
    cmdTagRad.Click = [this] { cmdTagRad_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmRadiologist::Form_Activate()
{
    // Focus only goes to the code box when that box can take it.
    if (txtDoctorID.Enabled())
        txtDoctorID.SetFocus();
}

void frmRadiologist::txtDoctorID_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    try {
        department::DoctorRecord doctor;
        // The untrimmed text goes to the picker; a pick replaces the code with the picked doctor's
        // and moves focus to "Update".
        if (department::chooseDoctor(txtDoctorID.Text(), doctor)) {
            txtDoctorID.setText(doctor.ResultCode);
            txtDoctorName.setText(doctor.displayName());
            cmdTagRad.SetFocus();
        }
        // Without both a code and a name nothing is loaded; a code typed but not picked, with an
        // empty name box, stops here.
        if (txtDoctorID.Text().trimmed().isEmpty() || txtDoctorName.Text().trimmed().isEmpty())
            return;
        const std::optional<DoctorTags> tags =
            loadDoctorTags(shared::prog().db(), txtDoctorID.Text());
        // With no stored tags, the log-in ID and the ticks stay as they were.
        if (!tags)
            return;
        txtEmployeeCode.setText(tags->userId);
        chkRadiologist(0).setValue(tags->radiologist ? ui::vbChecked : ui::vbUnchecked);
        chkRadiologist(1).setValue(tags->resident ? ui::vbChecked : ui::vbUnchecked);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

void frmRadiologist::cmdTagRad_Click()
{
    if (txtDoctorID.Text().trimmed().isEmpty()) {
        ui::MsgBox(
            QStringLiteral("No doctor is selected. ") + platform::runtime::vbCrLf +
                QStringLiteral("Input Doctor's Code in text area and press Enter to search."),
            ui::vbOKOnly);
        return;
    }
    // Asked after the empty-code check, so a missing code never prompts a second log-in.
    if (department::radioSetup().SetupLoginID && !VerifyActingUser())
        return;
    const DoctorTags tags{txtEmployeeCode.Text(), chkRadiologist(0).Value() == ui::vbChecked,
                          chkRadiologist(1).Value() == ui::vbChecked};
    bool saved = false;
    try {
        // Saved for the code now in the box, which may differ from the one last looked up.
        saved = saveDoctorTags(shared::prog().db(), txtDoctorID.Text(), tags);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // Nothing was written: the entries stay for another try.
        ui::MsgBox(db::saveFailureText(e), ui::vbExclamation | ui::vbOKOnly);
        return;
    }
    // False means no doctor has that code, and nothing was written.
    if (!saved) {
        ui::MsgBox(QStringLiteral("Doctor not found."), ui::vbExclamation | ui::vbOKOnly);
        return;
    }
    ui::MsgBox(QStringLiteral("Data successfully saved."), ui::vbInformation | ui::vbOKOnly);
}

void frmRadiologist::cmdCancel_Click()
{
    Unload();
}

} // namespace security
