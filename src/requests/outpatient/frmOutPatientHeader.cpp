// The header of the out-patient window: the requesting doctor, the performing technologist, the
// film file number and the reason box.

#include "frmOutPatient.h"

#include <components/LookupComponent.h>
#include <components/MasterFilePicker.h>
#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <department/DepartmentContext.h>
#include <department/FileNumbers.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/Format.h>
#include <platform/ui/Host.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace outpatient {
namespace {

namespace rt = platform::runtime;

} // namespace

void frmOutPatient::cmdDoctor_Click()
{
    components::MasterFilePicker* picker = shared::hospitalComponents().MasterFilePicker.get();
    if (!picker)
        return;
    QString text = txtDoctorID.Text().trimmed();
    if (!picker->SearchListing(text, components::MasterFilePicker::Doctors))
        return;
    const components::DoctorRecord& doctor = picker->DoctorRecord;
    txtDoctorID.setText(doctor.ResultCode());
    txtDoctor.setText(doctor.LastName() + QStringLiteral(", ") + doctor.FirstName() +
                      QStringLiteral(" ") + doctor.MiddleName());
    grdTable.setEnabled(true);
    if (grdTable.Visible())
        grdTable.SetFocus();
}

void frmOutPatient::txtDoctorID_KeyPress(int& KeyAscii)
{
    const bool outside = department::radioSetup().SetupOutsideDoctors;
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        ui::DoEvents();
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
    grdTable_Click();
}

void frmOutPatient::cmdRadCode_Click()
{
    db::Recordset rs = shared::prog().db().call(
        QStringLiteral("DEDUVUROZ"), QStringLiteral("spRadio_SelectRadTech"), {txtRadTech.Text()});
    grdDoctors.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rs)));
    Init_DoctorsGrid();
    pctDoctors.setVisible(true);
    pctDoctors.ZOrder(0);
}

void frmOutPatient::Init_DoctorsGrid()
{
    lblDoctors.setCaption(QStringLiteral("RadTech"));
    grdDoctors.setColWidth(0, 200);
    grdDoctors.setColWidth(1, 1000);
    grdDoctors.setColWidth(2, 3000);
}

void frmOutPatient::grdDoctors_DblClick()
{
    const int row = grdDoctors.Row();
    if (row < 1)
        return;
    txtRadTechID.setText(grdDoctors.TextMatrix(row, 1));
    txtRadTech.setText(grdDoctors.TextMatrix(row, 2));
    pctDoctors.setVisible(false);
}

void frmOutPatient::grdDoctors_Click()
{
    if (grdDoctors.Rows() < 8)
        grdDoctors_DblClick();
}

void frmOutPatient::cmdFileNum_Click()
{
    components::LookupComponent* lookup = shared::hospitalComponents().LookupComponent.get();
    if (!lookup)
        return;
    if (const std::optional<QString> picked = department::PickFileNumber(
            *lookup, department::departmentContext().CurrentRevenueID, txtSname.Text())) {
        txtFileNumber.setText(*picked);
        txtFileNumber.SetFocus();
    }
}

void frmOutPatient::txtFileNumber_Validate(bool& /*Cancel*/)
{
    components::LookupComponent* lookup = shared::hospitalComponents().LookupComponent.get();
    if (!lookup)
        return;
    const std::optional<department::FileNumberClash> clash =
        department::CheckTypedFileNumber(*lookup, txtFileNumber.Text(), txtHospNo.Text());
    if (!clash)
        return;
    if (ui::MsgBox(clash->Question, ui::vbQuestion | ui::vbYesNo) == ui::vbNo)
        txtFileNumber.setText(QString());
    else
        txtFileNumber.setText(clash->GeneratedNumber);
}

void frmOutPatient::CmdNewFileNo_Click()
{
    // A department without a file-number set-up asks again until the clerk says No.
    for (;;) {
        txtFileNumber.setText(
            department::NextFileNumber(shared::prog().db(),
                                       department::departmentContext().CurrentRevenueID)
                .value_or(QString()));
        if (!txtFileNumber.Text().isEmpty() && txtFileNumber.Text() != QLatin1String(" ")) {
            CmdNewFileNo.setEnabled(true);
            cmdSaveFileNum.setEnabled(true);
            return;
        }
        const int answer = ui::MsgBox(QStringLiteral("Do you want to generate a new File Number?"),
                                      ui::vbQuestion | ui::vbYesNo | ui::vbDefaultButton2,
                                      QStringLiteral("Confirmation"));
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
    if (txtFileNumber.Text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("No file number found!"));
        return;
    }
    try {
        department::SaveFileNumber(
            shared::prog().db(), department::departmentContext().CurrentRevenueID,
            txtFileNumber.Text(),
            {txtHospNo.Text(), txtSname.Text(), txtFname.Text(), txtMname.Text()});
    } catch (const platform::Error& e) {
        ui::MsgBox(e.Description(), ui::vbExclamation);
        return;
    }
    ui::MsgBox(QStringLiteral("File Number Saved!"));
}

void frmOutPatient::txtReason_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ui::vbKeyReturn && department::radioSetup().SetupImagingReason) {
        KeyAscii = 0;
        txtBriefHistory.SetFocus();
    }
}

} // namespace outpatient
