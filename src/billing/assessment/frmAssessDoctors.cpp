// The requesting doctor, the reading doctor of a line, the technologist and the film file
// number of the assessment window.

#include "frmAssess.h"

#include <components/MasterFilePicker.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/FileNumbers.h>
#include <department/RadioSetup.h>
#include <platform/ui/Host.h>
#include <shared/GridRoutines.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>

namespace billing::assessment {

// On Enter, an ID of 0 jumps to the free-text doctor name when outside doctors are allowed; any
// other ID searches the doctor listing. Without outside doctors, a typed 0 is turned into a space
// after leading spaces are stripped from the box.
void frmAssess::txtDoctorID_KeyPress(int& KeyAscii)
{
    const bool outside = department::radioSetup().SetupOutsideDoctors;
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        if (txtDoctorID.Text().trimmed() == QLatin1String("0") && outside)
            txtDoctor.SetFocus();
        else
            cmdDoctor_Click();
        return;
    }
    if (!outside && KeyAscii == '0') {
        QString text = txtDoctorID.Text();
        while (text.startsWith(QLatin1Char(' ')))
            text.remove(0, 1);
        txtDoctorID.setText(text);
        KeyAscii = ' ';
    }
}

void frmAssess::txtDoctor_KeyPress(int& KeyAscii)
{
    // Names are typed in upper case, and Enter moves to the grid only when the grid is shown.
    KeyAscii = shared::UpperKeyAscii(KeyAscii);
    if (KeyAscii == ui::vbKeyReturn && grdTable.Visible()) {
        KeyAscii = 0;
        grdTable.SetFocus();
    }
}

// Fills the name as "DR. last,first middle" and the ID from the picked record. With no picker or a
// cancelled search, both boxes keep their text.
void frmAssess::cmdDoctor_Click()
{
    components::MasterFilePicker* picker = shared::hospitalComponents().MasterFilePicker.get();
    if (!picker)
        return;
    QString text = txtDoctorID.Text().trimmed();
    if (!picker->SearchListing(text, components::MasterFilePicker::Doctors))
        return;
    const components::DoctorRecord& doctor = picker->DoctorRecord;
    txtDoctor.setText(QStringLiteral("DR. ") + doctor.LastName() + QStringLiteral(",") +
                      doctor.FirstName() + QStringLiteral(" ") + doctor.MiddleName());
    txtDoctorID.setText(doctor.ResultCode());
    txtDoctor.SetFocus();
}

bool frmAssess::FormatDoctorName(const QString& code)
{
    QString text = code;
    // A copy of the code is passed; the result tells CheckRevenueSetup whether to pass on or show
    // "Invalid Code.".
    return pricing::SetRowReader(grdTable, Columns, text);
}

void frmAssess::cmdRadCode_Click()
{
    const requests::common::RadTechList list{pctDoctors, lblDoctors, grdDoctors, txtRadTechID,
                                             txtRadTech};
    requests::common::fillRadTechList(list);
    requests::common::initRadTechGrid(list);
    pctDoctors.setVisible(true);
    pctDoctors.ZOrder(0);
}

// A single click picks only when the list has fewer than 8 rows; a longer list needs a double
// click.
void frmAssess::grdDoctors_Click()
{
    if (grdDoctors.Rows() < 8)
        grdDoctors_DblClick();
}

void frmAssess::grdDoctors_DblClick()
{
    requests::common::pickRadTech({pctDoctors, lblDoctors, grdDoctors, txtRadTechID, txtRadTech});
}

requests::common::FileNumberBoxes frmAssess::fileNumberBoxes()
{
    return {txtFileNumber, txtHospNum, txtSname, txtFname, txtMname, ProposedFileNo};
}

void frmAssess::NewFileNumber()
{
    // Only proposed: the number is drawn for good when it is saved. A cash patient's number
    // starts with the set-up's cash text.
    requests::common::proposeNewFileNumber(
        fileNumberBoxes(), [] { return department::radioSetup().SetupCashFileNum; }, CmdNewFileNo,
        cmdSaveFileNum, QStringLiteral("Raraderizi Vozevuv Uderav"));
}

} // namespace billing::assessment
