// "&Process": the chosen booking of the schedule list opens the in-patient or out-patient request
// window in schedule mode, its header filled from the booking.

#include "frmScheduling.h"

#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <requests/inpatient/frmInPatient.h>
#include <requests/common/RequestHeaderParts.h>
#include <requests/outpatient/frmOutPatient.h>
#include <shared/clsPatientInfo.h>
#include <shared/DoctorPatientLookups.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>

namespace scheduling {

void frmScheduling::cmdProcess_Click()
{
    const int row = grdSchedule.Row();
    if (row < 1 || grdSchedule.Cols() <= colBarangay)
        return;
    const QString idNum = grdSchedule.TextMatrix(row, colIDNum);
    if (idNum.isEmpty())
        return;
    try {
        // The request window may be open on an entry not saved (the one that opened this
        // window): the booking takes its place only when the person abandons that entry, as
        // the window's own Exit asks. Saying no keeps the entry and this window.
        if (shared::isAdmissionNumber(idNum)) {
            requests::inpatient::frmInPatient& w = ui::form<requests::inpatient::frmInPatient>();
            if (w.isLoaded())
                w.cmdClose.setValue(true);
            if (w.isLoaded())
                return;
            shared::mainState().HandoverRevenueID =
                department::departmentContext().CurrentRevenueID;
            w.SchedRequest = true;
            w.IdNum = idNum;
            HandOverToInPatient();
        } else {
            requests::outpatient::frmOutPatient& w =
                ui::form<requests::outpatient::frmOutPatient>();
            if (w.isLoaded())
                w.cmdClose.setValue(true);
            if (w.isLoaded())
                return;
            shared::mainState().HandoverRevenueID =
                department::departmentContext().CurrentRevenueID;
            w.SchedRequest = true;
            w.IdNum = idNum;
            HandOverToOutPatient();
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(QString::number(e.Number()) + QStringLiteral(" ") + e.Description(),
                   ui::vbOKOnly);
    }
}

// The window loads at the first write to one of its boxes, with the booking's properties set:
// its load reads the booked exam; what the hand-over writes afterwards wins.
namespace {

// What the booking does not carry, as the request window shows the patient looked up there:
// the birth date and the sex, from the patient's record.
template <class RequestWindow> void showPatientAsLookedUp(RequestWindow& w)
{
    shared::clsPatientInfo patient;
    const bool found = patient.Search(shared::prog().db(), w.txtHospNo.Text().trimmed());
    w.txtBirth.setText(found ? patient.BirthDate() : QString());
    if (!found)
        return;
    const bool male = patient.Sex() == QLatin1String("M");
    w.optSex(male ? 0 : 1).setValue(true);
    w.txtGender.setText(male ? QStringLiteral("Male") : QStringLiteral("Female"));
}

} // namespace

void frmScheduling::HandOverToInPatient()
{
    const int row = grdSchedule.Row();
    const auto cell = [&](int col) { return grdSchedule.TextMatrix(row, col); };
    requests::inpatient::frmInPatient& w = ui::form<requests::inpatient::frmInPatient>();
    w.ItemID = cell(colItemID);
    // The booking names no requesting nurse.
    w.RequestingNurse.clear();
    w.ScheduleNum = cell(colSequenceNum).trimmed();
    w.txtHospNo.setText(cell(colHospNum));
    w.txtAdmNo.setText(cell(colIDNum));
    w.SchedRequest = true;
    const std::pair<ui::TextBox*, int> header[] = {
        {&w.txtSname, colLastName}, {&w.txtFname, colFirstName},   {&w.txtMname, colMiddleName},
        {&w.txtAge, colAge},        {&w.txtBarangay, colBarangay}, {&w.txtTown, colTown}};
    for (const auto& [box, col] : header)
        box->setText(cell(col));
    w.lblItemID.setCaption(cell(colItemID));
    w.txtAccountName.setText(department::GetAccountCompany(w.txtAdmNo.Text()));
    w.txtPhilhealth.setText(department::GetIPDPhilhealthNum(cell(colIDNum)));
    w.txtCivil.setText(cell(colCivil));
    w.txtGender.setText(cell(colGender));
    w.txtDoctorID.setText(cell(colDoctorID));
    showPatientAsLookedUp(w);
    w.ComputeTotal();
    w.RoomClassID.clear();
    for (ui::TextBox* box :
         {&w.txtHospNo, &w.txtAdmNo, &w.txtSname, &w.txtFname, &w.txtMname, &w.txtRoomNo,
          &w.txtAdmDate, &w.txtBirth, &w.txtAge, &w.txtHouse, &w.txtBarangay, &w.txtTown})
        box->setEnabled(false);
    Unload();
    w.Show(ui::vbModal);
}

void frmScheduling::HandOverToOutPatient()
{
    const int row = grdSchedule.Row();
    const auto cell = [&](int col) { return grdSchedule.TextMatrix(row, col); };
    requests::outpatient::frmOutPatient& w = ui::form<requests::outpatient::frmOutPatient>();
    w.IdNum = cell(colIDNum);
    // The booking names no requesting nurse.
    w.RequestingNurse.clear();
    w.ScheduleNum = cell(colSequenceNum).trimmed();
    w.txtHospNo.setText(cell(colHospNum));
    w.HospNum = cell(colHospNum);
    w.txtOPDNo.setText(cell(colIDNum));
    w.txtSname.setText(cell(colLastName));
    w.txtFname.setText(cell(colFirstName));
    w.txtMname.setText(cell(colMiddleName));
    w.txtRoomNo.setText(QStringLiteral("OPD"));
    w.txtAge.setText(cell(colAge));
    const QString idNum = cell(colIDNum);
    w.txtAccountName.setText(department::GetAccountText(idNum));
    w.txtAccountNum.setText(department::GetAccountNum(idNum));
    w.txtAccount.setText(department::GetAccountCompany(idNum));
    w.lblAccountName.setCaption(department::GetAccountCompany(idNum));
    w.txtPhilhealth.setText(department::GetOPDPhilhealthNum(idNum));
    w.txtTown.setText(cell(colTown));
    w.txtCivil.setText(cell(colCivil));
    w.txtBarangay.setText(cell(colBarangay));
    w.txtDoctorID.setText(cell(colDoctorID));
    // The doctor as the doctor box shows one chosen in the window.
    w.txtDoctor.setText(
        requests::common::doctorBoxName(shared::prog().db(), w.txtDoctorID.Text().trimmed()));
    showPatientAsLookedUp(w);
    w.txtAgeSex.setText(w.txtAge.Text() + QStringLiteral("/") + w.txtGender.Text());
    w.Account.clear();
    w.txtAddress.setText(cell(colHouse) + QStringLiteral(" ") + cell(colBarangay) +
                         QStringLiteral(" ") + cell(colTown));
    w.CashRequest = false;
    w.SchedRequest = true;
    w.NursingRequest = false;
    for (ui::TextBox* box :
         {&w.txtHospNo, &w.txtOPDNo, &w.txtSname, &w.txtFname, &w.txtMname, &w.txtRoomNo,
          &w.txtBirth, &w.txtAge, &w.txtHouse, &w.txtBarangay, &w.txtTown})
        box->setEnabled(false);
    Unload();
    w.Show(ui::vbModal);
}

} // namespace scheduling
