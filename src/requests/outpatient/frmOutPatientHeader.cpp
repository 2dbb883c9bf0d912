// The header of the out-patient window: the requesting doctor, the performing technologist, the
// film file number and the reason box.

#include "frmOutPatient.h"

#include <components/MasterFilePicker.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/FileNumbers.h>
#include <department/RadioSetup.h>
#include <platform/ui/Host.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>

namespace requests::outpatient {

// Looks up the typed doctor code in the master-file picker's doctor listing. If there is no picker
// or the clerk cancels, the boxes stay as typed. On a pick, the code and display name are written
// back and the exam grid is unlocked. Focus moves to the grid only when it is visible.
void frmOutPatient::cmdDoctor_Click()
{
    components::MasterFilePicker* picker = shared::hospitalComponents().MasterFilePicker.get();
    if (!picker)
        return;
    QString text = txtDoctorID.Text().trimmed();
    if (!picker->SearchListing(text, components::MasterFilePicker::Doctors))
        return;
    txtDoctorID.setText(picker->DoctorRecord.ResultCode());
    txtDoctor.setText(requests::common::doctorBoxName(picker->DoctorRecord));
    grdTable.setEnabled(true);
    if (grdTable.Visible())
        grdTable.SetFocus();
}

void frmOutPatient::txtDoctorID_KeyPress(int& KeyAscii)
{
    // With the outside-doctors switch on, the code "0" means a doctor who is not on file.
    const bool outside = department::radioSetup().SetupOutsideDoctors;
    if (KeyAscii == ui::vbKeyReturn) {
        // Enter is swallowed so the box does not beep or take a newline.
        KeyAscii = 0;
        ui::DoEvents();
        // For example, "0" with outside doctors on unlocks the name box for typing a free name.
        // Any other code, or "0" with the switch off, locks the name and runs the picker.
        if (txtDoctorID.Text().trimmed() != QLatin1String("0") || !outside) {
            txtDoctor.setLocked(true);
            cmdDoctor_Click();
            ui::DoEvents();
        } else {
            txtDoctor.setLocked(false);
            txtDoctor.setText(QString());
            txtDoctor.SetFocus();
        }
    }
}

void frmOutPatient::txtDoctor_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    grdTable.SetFocus();
    // Enter in the name box moves to the exam grid and runs the grid's click handler, as if the
    // clerk had clicked it.
    grdTable_Click();
}

void frmOutPatient::cmdRadCode_Click()
{
    requests::common::fillRadTechList(radTechList());
    pctDoctors.setVisible(true);
    // ZOrder(0) raises the panel above the other controls that overlap it.
    pctDoctors.ZOrder(0);
}

requests::common::RadTechList frmOutPatient::radTechList()
{
    // Bundles this window's technologist controls so the shared request helpers can work on them.
    return {pctDoctors, lblDoctors, grdDoctors, txtRadTechID, txtRadTech};
}

requests::common::FileNumberBoxes frmOutPatient::fileNumberBoxes()
{
    // ProposedFileNo travels with the boxes, so the shared helpers see the number proposed by
    // CmdNewFileNo_Click.
    return {txtFileNumber, txtHospNo, txtSname, txtFname, txtMname, ProposedFileNo};
}

void frmOutPatient::Init_DoctorsGrid()
{
    requests::common::initRadTechGrid(radTechList());
}

void frmOutPatient::grdDoctors_DblClick()
{
    requests::common::pickRadTech(radTechList());
}

void frmOutPatient::grdDoctors_Click()
{
    // With fewer than 8 rows, header included, a single click picks the technologist just as a
    // double click does.
    if (grdDoctors.Rows() < 8)
        grdDoctors_DblClick();
}

void frmOutPatient::cmdFileNum_Click()
{
    requests::common::chooseFileNumber(fileNumberBoxes());
}

void frmOutPatient::txtFileNumber_Validate(bool& /*Cancel*/)
{
    requests::common::checkFileNumberBox(fileNumberBoxes());
}

void frmOutPatient::CmdNewFileNo_Click()
{
    // A department without a file-number set-up asks again until the clerk says No.
    for (;;) {
        // Only proposed: the number is drawn when it is saved.
        ProposedFileNo = department::proposeFileNumber(
                             shared::prog().db(), department::departmentContext().CurrentRevenueID)
                             .value_or(department::ProposedFileNumber{});
        txtFileNumber.setText(ProposedFileNo.Text);
        // A blank box, or one holding a single space, counts as no number. The clerk is then asked
        // whether to try again.
        if (!txtFileNumber.Text().isEmpty() && txtFileNumber.Text() != QLatin1String(" ")) {
            CmdNewFileNo.setEnabled(true);
            cmdSaveFileNum.setEnabled(true);
            return;
        }
        const int answer = ui::MsgBox(QStringLiteral("Do you want to generate a new File Number?"),
                                      ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2,
                                      QStringLiteral("Confirmation"));
        // Yes loops back for another proposal; only No ends the loop.
        if (answer == ui::vbNo) {
            ui::MsgBox(QStringLiteral("User cancelled the transaction!"));
            CmdNewFileNo.setEnabled(true);
            cmdSaveFileNum.setEnabled(true);
            return;
        }
    }
}

void frmOutPatient::cmdSaveFileNum_Click()
{
    requests::common::saveFileNumberBox(fileNumberBoxes());
}

void frmOutPatient::txtReason_KeyPress(int& KeyAscii)
{
    // Enter moves on to the history box only when imaging reasons are set up. Otherwise the key
    // passes through unchanged.
    if (KeyAscii == ui::vbKeyReturn && department::radioSetup().SetupImagingReason) {
        KeyAscii = 0;
        txtBriefHistory.SetFocus();
    }
}

} // namespace requests::outpatient
