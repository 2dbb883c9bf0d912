// The header of the in-patient window: the admitted patient found by last name, the requesting
// doctor and doctor-fee rows, the technologist, the diagnosis, the e-mail addresses and the film
// file number.

#include "frmInPatient.h"

#include <components/LookupComponent.h>
#include <components/MasterFilePicker.h>
#include <db/Connection.h>
#include <db/Values.h>
#include <department/ClosedAccount.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/FeatureSwitches.h>
#include <department/FileNumbers.h>
#include <department/PatientClass.h>
#include <department/RadioSetup.h>
#include <department/Site.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Beep.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <requests/common/ClinicalTexts.h>
#include <requests/common/EmailAddressBox.h>
#include <shared/CommonLookups.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>

#include <QScopedValueRollback>

#include <optional>

namespace requests::inpatient {
// --- The admitted patient -------------------------------------------------------------------

void frmInPatient::txtSname_KeyPress(int& KeyAscii)
{
    // Enter looks the patient up and goes on into the grid, Escape closes the window, and any
    // other key is upper-cased as it is typed.
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        lookUpPatient(true);
    } else if (KeyAscii == ui::vbKeyEscape) {
        KeyAscii = 0;
        Unload();
    } else {
        KeyAscii = QChar(KeyAscii).toUpper().unicode();
    }
}

void frmInPatient::txtSname_Validate(bool& /*Cancel*/)
{
    // Validation looks the patient up without entering the grid, unless a patient is found.
    lookUpPatient(false);
}

void frmInPatient::lookUpPatient(bool enterGrid)
{
    // Entering the grid at the end moves the focus out of the box, which validates it again.
    if (m_findingPatient)
        return;
    // The rollback clears the flag again on every return below, including the early ones.
    const QScopedValueRollback<bool> finding(m_findingPatient, true);
    // From the search until the patient is filled in, or to the end when none is found.
    std::optional<ui::WaitCursor> busy;
    // The search runs only while the first name is empty, that is before a patient is filled in;
    // afterwards only the diagnosis and the admission check run.
    if (txtFname.Text().isEmpty()) {
        components::LookupComponent* lookup = shared::hospitalComponents().LookupComponent.get();
        busy.emplace(*this);
        try {
            QString text = txtSname.Text();
            if (lookup &&
                lookup->PatientListing(text, components::LookupComponent::InpatientType, true)) {
                busy.reset();
                fillPatient();
                if (!isLoaded())
                    return; // a closed account: the window has closed
                // A patient found from the list always enters the grid, even when called from
                // Validate.
                enterGrid = true;
            }
        } catch (const platform::Error& e) {
            RIS_LOG_CAUGHT(e);
            busy.reset();
            ui::MsgBox(QStringLiteral("Cant retrieve admission patientlist. ") + e.Description() +
                           QStringLiteral(" (") + components::LookupComponent::libraryName() +
                           QStringLiteral(")"),
                       ui::vbOKOnly);
            return;
        }
    }
    // These run even when no patient was found; with an empty admission number the check shows
    // "Enter a Valid Patient!".
    GetDiagnosis();
    bool cancel = false;
    txtAdmNo_Validate(cancel);
    // The grid's cell takes the focus once a patient is found, or on Enter; leaving the box of
    // the patient already on the window by Tab or a click goes where the person went (the
    // reason and history boxes, which Tab reaches after the name).
    if (enterGrid)
        grdTable_EnterCell();
}

void frmInPatient::fillPatient()
{
    db::Connection& db = shared::prog().db();
    const components::InpatientLookup& p =
        shared::hospitalComponents().LookupComponent->Inpatient();
    // The grid is enabled here, once a patient record is filled in.
    grdTable.setEnabled(true);
    txtSname.setText(p.LastName);
    txtFname.setText(p.FirstName);
    txtMname.setText(p.MiddleName);
    txtHospNo.setText(p.HospitalNumber);
    txtAdmNo.setText(p.Idnumber);
    txtRoomNo.setText(p.RoomID);
    txtAdmDate.setText(p.AdmDate);
    txtBirth.setText(p.BirthDate);
    txtAge.setText(p.Age);
    txtHouse.setText(p.HouseStreet);
    txtBarangay.setText(p.Barangay);
    txtTown.setText(p.Town + QStringLiteral(", ") + p.Province);
    txtPhilhealth.setText(department::GetIPDPhilhealthNum(p.Idnumber));
    txtCivil.setText(shared::GetCivilStatus(db, p.CivilStatus));
    const bool male = p.Sex == QLatin1String("M");
    // Option 0 is male; any sex other than "M" selects option 1 and shows Female.
    optSex(male ? 0 : 1).setValue(true);
    txtGender.setText(male ? QStringLiteral("Male") : QStringLiteral("Female"));
    // The attending doctor is copied only when both doctor boxes are empty, so a doctor chosen
    // before the patient is kept.
    if (txtDoctor.Text().trimmed().isEmpty() && txtDoctorID.Text().trimmed().isEmpty()) {
        txtDoctorID.setText(p.AttendingDrID);
        txtDoctor.setText(p.AttendingDr);
    }
    // An empty doctor ID becomes "0", which txtDoctorID_KeyPress treats as an outside doctor.
    if (txtDoctorID.Text().trimmed().isEmpty()) {
        txtDoctorID.setText(QStringLiteral("0"));
        txtDoctor.setText(QString());
    }
    AccountText = p.AccountNum + QStringLiteral(" ") + p.company;
    txtAccountName.setText(AccountText);
    if (department::featureSwitches().FeatureFileNumber)
        txtFileNumber.setText(shared::SearchFileNum(
            db, department::departmentContext().CurrentRevenueID, p.HospitalNumber.trimmed()));
    const QString package = shared::GetExecutivePackage(db, p.Idnumber);
    lblExecPackage.setCaption(package);
    lblExecPackage.setVisible(!package.isEmpty());
    // A closed account unloads the window; lookUpPatient checks isLoaded right after this call for
    // that reason.
    if (department::isAccountClosed(department::ChargingWindow::InPatient, p.BillingDate, {})) {
        ui::MsgBox(QStringLiteral("Cannot post charges. The patient's account has been already "
                                  "closed. Please contact billing for further instructions."),
                   ui::vbExclamation);
        Unload();
    }
}

void frmInPatient::txtAdmNo_Validate(bool& /*Cancel*/)
{
    // Only warns; Cancel is never set, so the focus may still leave the box.
    if (txtAdmNo.Text().isEmpty())
        ui::MsgBox(QStringLiteral("Enter a Valid Patient!"), ui::vbOKOnly);
}

// --- Doctors ----------------------------------------------------------------------------------

void frmInPatient::txtDoctorID_KeyPress(int& KeyAscii)
{
    const department::RadioSetup& setup = department::radioSetup();
    // With scheduling per exam every key is discarded, so both doctor boxes cannot be typed in.
    if (setup.SetupSchedPerExam) {
        KeyAscii = 0;
        return;
    }
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        // A "0" with outside doctors allowed opens the name box for a typed name; any other ID is
        // looked up in the picker and the name box is locked.
        if (txtDoctorID.Text().trimmed() == QLatin1String("0") && setup.SetupOutsideDoctors) {
            txtDoctor.setLocked(false);
            txtDoctor.setText(QString());
            txtDoctor.SetFocus();
            return;
        }
        txtDoctor.setLocked(true);
        cmdDoctor_Click();
        if (setup.SetupImagingReason)
            txtReason.SetFocus();
        return;
    }
    // The code "0" (an outside doctor) is not typed when outside doctors are not allowed; a 0
    // within a code ("D001") is.
    const bool replacesAll = txtDoctorID.SelLength() == txtDoctorID.Text().size();
    if (KeyAscii == '0' && !setup.SetupOutsideDoctors &&
        (replacesAll || txtDoctorID.Text().trimmed().isEmpty())) {
        KeyAscii = 0;
        ui::Beep();
    }
}

void frmInPatient::txtDoctor_KeyPress(int& KeyAscii)
{
    if (department::radioSetup().SetupSchedPerExam) {
        KeyAscii = 0;
        return;
    }
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        focusGrid();
    }
}

void frmInPatient::cmdDoctor_Click()
{
    // At FENTU the doctor button does nothing, not even moving the focus to the grid.
    if (department::atSite(department::Site::FENTU))
        return;
    components::MasterFilePicker* picker = shared::hospitalComponents().MasterFilePicker.get();
    QString text = txtDoctorID.Text().trimmed();
    // The picker searches with the trimmed ID; only a pick fills the boxes, while the focus goes
    // to the grid either way.
    if (picker && picker->SearchListing(text, components::MasterFilePicker::Doctors)) {
        txtDoctorID.setText(picker->DoctorRecord.ResultCode());
        txtDoctor.setText(requests::common::doctorBoxName(picker->DoctorRecord));
    }
    focusGrid();
}

void frmInPatient::focusGrid()
{
    if (grdTable.Visible() && grdTable.Enabled())
        grdTable.SetFocus();
}

bool frmInPatient::ValidateDoctorRow(const QString& code)
{
    components::MasterFilePicker* picker = shared::hospitalComponents().MasterFilePicker.get();
    QString text = code;
    // A window closed while the picker waited returns false, so enterItemCode shows no "Invalid
    // Code." on a closed window.
    if (!picker || !picker->SearchListing(text, components::MasterFilePicker::Doctors) ||
        !isLoaded())
        return false;
    const int row = grdTable.Row();
    const components::DoctorRecord& d = picker->DoctorRecord;
    grdTable.setTextMatrix(row, colCode, d.ResultCode());
    grdTable.setTextMatrix(row, colExam, pricing::doctorCellName(d.LastName(), d.FirstName()));
    grdTable.setTextMatrix(row, colQuantity, QStringLiteral("1"));
    // Price and amount start empty for a doctor row and are typed by hand; Can Edit "Y" lets
    // MoveToNextCell and txtEntry_GotFocus treat the row as editable.
    grdTable.setTextMatrix(row, colPrice, QString());
    grdTable.setTextMatrix(row, colAmount, QString());
    grdTable.setTextMatrix(row, colCanEdit, QStringLiteral("Y"));
    return true;
}

// --- Technologist -----------------------------------------------------------------------------

void frmInPatient::cmdRadCode_Click()
{
    requests::common::fillRadTechList(radTechList());
    // The list's right edge lines up with the button's, and its bottom sits 10 units above the
    // technologist box. For example, with the button at 3000 wide 300, the frame at 100 and the
    // list 2000 wide, the left is 3000+100-1700=1400, so the right edge falls at 3400.
    pctDoctors.Move(cmdRadCode.Left() + fraExaminations.Left() -
                        (pctDoctors.Width() - cmdRadCode.Width()),
                    fraExaminations.Top() + txtRadTech.Top() - pctDoctors.Height() - 10);
    pctDoctors.setVisible(true);
    // ZOrder(0) brings the list in front of the other controls it overlaps.
    pctDoctors.ZOrder(0);
}

requests::common::RadTechList frmInPatient::radTechList()
{
    return {pctDoctors, lblDoctors, grdDoctors, txtRadTechID, txtRadTech};
}

requests::common::FileNumberBoxes frmInPatient::fileNumberBoxes()
{
    return {txtFileNumber, txtHospNo, txtSname, txtFname, txtMname, ProposedFileNo};
}

void frmInPatient::Init_DoctorsGrid()
{
    requests::common::initRadTechGrid(radTechList());
}

void frmInPatient::grdDoctors_DblClick()
{
    requests::common::pickRadTech(radTechList());
}

void frmInPatient::grdDoctors_Click()
{
    // A single click picks only when the grid has fewer than 8 rows; longer lists need a
    // double-click.
    if (grdDoctors.Rows() < 8)
        grdDoctors_DblClick();
}

// --- Diagnosis ----------------------------------------------------------------------------

void frmInPatient::GetDiagnosis()
{
    // The IdNum field stands in for the admission number when the box is empty.
    const QString admission = txtAdmNo.Text().isEmpty() ? IdNum : txtAdmNo.Text();
    try {
        const auto history = requests::common::readBriefHistory(
            shared::prog().db(), admission, txtReason.Text(), txtBriefKo.Text());
        if (!history)
            return;
        txtDiagnosis.setText(history->admDiagnosis);
        // The surgical reason replaces the brief text only when it is not empty; the diagnosis box
        // is always overwritten when a history is found.
        if (!history->surgicalReason.isEmpty())
            txtBriefKo.setText(history->surgicalReason);
    } catch (const platform::Error& caught) {
        RIS_LOG_CAUGHT(caught);
        // The diagnosis is shown for information only: a look-up that fails leaves the boxes.
    }
}

// --- E-mail addresses -----------------------------------------------------------------------

void frmInPatient::cmdEmailDetails_Click()
{
    // The button toggles the e-mail frame, and showing it puts the focus in the first address box.
    if (fraEmail.Visible()) {
        fraEmail.setVisible(false);
        return;
    }
    fraEmail.setVisible(true);
    fraEmail.ZOrder(0);
    txtEmailAdd(0).SetFocus();
}

void frmInPatient::txtEmailAdd_KeyDown(int index, int& KeyCode)
{
    // Only Return or Tab checks the address; other keys pass through untouched.
    if (KeyCode != ui::vbKeyReturn && KeyCode != ui::vbKeyTab)
        return;
    requests::common::emailBoxAccepted(txtEmailAdd(index));
}

// --- File number ----------------------------------------------------------------------------

void frmInPatient::cmdFileNum_Click()
{
    requests::common::chooseFileNumber(fileNumberBoxes());
}

void frmInPatient::txtFileNumber_Validate(bool& /*Cancel*/)
{
    requests::common::checkFileNumberBox(fileNumberBoxes());
}

void frmInPatient::CmdNewFileNo_Click()
{
    // An HMO patient's number, and at LOMBIX a fund patient's, starts with the set-up's letters.
    const auto prefix = [this] {
        const department::RadioSetup& setup = department::radioSetup();
        QString lead;
        if (department::IsHMOByClass(shared::prog().db(), txtAdmNo.Text()))
            lead = setup.SetupHMOFileNum + lead;
        if (department::atSite(department::Site::LOMBIX) &&
            department::CheckFundPatient(txtAdmNo.Text().trimmed()))
            lead = setup.SetupVelqoraFileNum + lead;
        return lead;
    };
    requests::common::proposeNewFileNumber(fileNumberBoxes(), prefix, CmdNewFileNo, cmdSaveFileNum,
                                           Caption());
}

void frmInPatient::cmdSaveFileNum_Click()
{
    requests::common::saveFileNumberBox(fileNumberBoxes());
}

} // namespace requests::inpatient
