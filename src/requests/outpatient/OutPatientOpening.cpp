/*
 * Opens the out-patient request window from the main window's command. OpenOutPatientRequest asks
 * the look-up component for an out-patient, refuses a closed account or, with the switch on, a
 * personal account, and clears the window's hand-over state. Only then does it call
 * fillOutPatientRequest and show the window modally. fillOutPatientRequest copies the picked visit
 * into the window's fields and boxes, and reads the account, the Philhealth number, the civil
 * status and the file number from the database. Any platform::Error along the way is logged and
 * shown as a message rather than passed to the caller.
 */
#include "OutPatientOpening.h"

#include "frmOutPatient.h"

#include <components/LookupComponent.h>
#include <department/ClosedAccount.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/CommonLookups.h>
#include <shared/DoctorPatientLookups.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>

namespace requests::outpatient {

namespace ui = platform::ui;

void fillOutPatientRequest(frmOutPatient& w, const components::OutpatientLookup& p)
{
    db::Connection& db = shared::prog().db();
    w.IdNum = p.Idnumber;
    w.HospNum = p.HospitalNumber;
    w.txtHospNo.setText(p.HospitalNumber);
    w.txtOPDNo.setText(p.Idnumber);
    w.txtSname.setText(p.LastName);
    w.txtFname.setText(p.FirstName);
    w.txtMname.setText(p.MiddleName);
    w.txtRoomNo.setText(QStringLiteral("OPD"));
    w.txtBirth.setText(p.BirthDate);
    w.txtAge.setText(p.Age);
    // The account's three texts from one read of the visit's account.
    const department::VisitAccount account = department::getAccount(p.Idnumber);
    w.txtAccountName.setText(account.text);
    w.txtAccountNum.setText(account.number);
    w.txtAccount.setText(account.company);
    w.lblAccountName.setCaption(account.company);
    w.txtPhilhealth.setText(department::GetOPDPhilhealthNum(p.Idnumber));
    // Only a sex of exactly "M" counts as male; any other value, empty included, selects the
    // second option and shows "Female".
    const bool male = p.Sex == QLatin1String("M");
    w.optSex(male ? 0 : 1).setValue(true);
    w.txtGender.setText(male ? QStringLiteral("Male") : QStringLiteral("Female"));
    w.txtCivil.setText(shared::GetCivilStatus(db, p.CivilStatus));
    w.txtHouse.setText(p.HouseStreet);
    w.txtBarangay.setText(p.Barangay);
    w.txtTown.setText(p.Town + QStringLiteral(", ") + p.Province);
    w.Account = p.company;
    w.CompanyClassID = p.CompanyClassID;
    // With outside doctors set up, the doctor ID box starts at "0". Otherwise its text is left as
    // it was, while the doctor name box is always emptied.
    if (department::radioSetup().SetupOutsideDoctors)
        w.txtDoctorID.setText(QStringLiteral("0"));
    w.txtDoctor.setText(QString());
    w.txtFileNumber.setText(shared::SearchFileNum(
        db, department::departmentContext().CurrentRevenueID, p.HospitalNumber.trimmed()));
    // Built from the boxes' own texts, so it must come after the lines that set age, gender,
    // house, barangay and town. For example, "34" and "Male" give "34/Male".
    w.txtAgeSex.setText(w.txtAge.Text() + QStringLiteral("/") + w.txtGender.Text());
    w.txtAddress.setText(w.txtHouse.Text() + QStringLiteral(" ") + w.txtBarangay.Text() +
                         QStringLiteral(" ") + w.txtTown.Text());
}

void OpenOutPatientRequest(ui::Form* owner)
{
    try {
        components::LookupComponent* lookup = shared::hospitalComponents().LookupComponent.get();
        if (!lookup)
            throw platform::Error(platform::errnum::InvalidProcedureCall,
                                  QStringLiteral("The look-up component is not created."),
                                  components::LookupComponent::libraryName());
        QString text;
        // A false return from the listing ends the command quietly, with no message and no window.
        if (!lookup->PatientListing(text, components::LookupComponent::OutpatientType, true))
            return;
        const components::OutpatientLookup& p = lookup->Outpatient();
        if (department::isAccountClosed(department::ChargingWindow::OutPatient, p.BillingDate,
                                        department::GetDateToday())) {
            ui::MsgBox(QStringLiteral("Cannot post charges because the patient's account has "
                                      "already been closed. \nPlease contact BILLING DEPARTMENT "
                                      "for further instructions."),
                       ui::vbExclamation, QStringLiteral("Closed Bill"));
            return;
        }
        // A personal account is one whose account number equals the patient's hospital number.
        if (p.HospitalNumber == p.AccountNum &&
            department::featureSwitches().FeaturePersonalAccountToCash) {
            ui::MsgBox(QStringLiteral("Patient`s with Personal Account is Not Allowed.\nPlease Use "
                                      "Cash Assessment Entry Option for this Patient."),
                       ui::vbInformation, QStringLiteral("Message"));
            return;
        }
        frmOutPatient& w = ui::form<frmOutPatient>();
        // A hand-over that never showed the window leaves its request behind: this opening is
        // the counter's own, with no ward, scheduled or cash request.
        if (w.isLoaded())
            w.Unload();
        w.CashRequest = false;
        w.NursingRequest = false;
        w.SchedRequest = false;
        w.ItemID.clear();
        w.RequestingNurse.clear();
        w.NursingRemarks.clear();
        fillOutPatientRequest(w, p);
        w.Show(ui::vbModal, owner);
    } catch (const platform::Error& e) {
        // The error is logged before the message. The box offers OK and Cancel, but the answer is
        // not read, so both simply end the command.
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(components::LookupComponent::libraryName() + QStringLiteral(" error: ") +
                       e.Description(),
                   ui::vbCritical | ui::vbOKCancel, QStringLiteral("Raraderizi Vozevuv Uderav"));
    }
}

} // namespace requests::outpatient
