// The hand-over of the chosen ward request to the in-patient or out-patient request window.

#include "HandOver.h"
#include "frmNursingRequest.h"

#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <requests/inpatient/frmInPatient.h>
#include <requests/outpatient/frmOutPatient.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>

namespace ward {
namespace {

// What a request window reads its ward-request lines by when it loads, set before anything
// touches it, and its "Send for Payment" as the hand-over decided.
template <class RequestWindow> void prepareRequestWindow(RequestWindow& w, const HandOver& h)
{
    w.NursingRequest = true;
    w.IdNum = h.IdNum;
    w.ItemID = h.ItemID;
    // The button's visibility changes only when the hand-over carries a value for it; when it
    // carries none, the window keeps whatever visibility it already has.
    if (h.sendPaymentVisible)
        w.cmdSendPayment.setVisible(*h.sendPaymentVisible);
    w.RequestingNurse = h.RequestingNurse;
}

} // namespace

// Double-clicking a row hands the chosen ward request to a request window. prepareHandOver reads
// the database, the chosen request and the current hand-over settings, and returns one of three
// results: a reason is still needed, the patient is cash-basis, or a filled hand-over for the
// in-patient or out-patient window.
void frmNursingRequest::grdRequest_DblClick()
{
    // Rows below 1 are the header row, so a double-click there does nothing.
    if (grdRequest.RowSel() < 1)
        return;
    // Without a chosen request, or with one whose RequestNum is empty, nothing is prepared.
    if (!m_chosen || m_chosen->RequestNum.isEmpty()) {
        ui::MsgBox(QStringLiteral("Reference number is missing."), ui::vbCritical);
        return;
    }
    try {
        const PreparedHandOver prepared =
            prepareHandOver(shared::prog().db(), *m_chosen, currentHandOverSettings());
        // When the request has no reason yet, the reason frame is shown instead of any request
        // window.
        if (prepared.outcome == PreparedHandOver::NoReason) {
            showReasonMessage();
            return;
        }
        if (prepared.outcome == PreparedHandOver::CashBasis) {
            ui::MsgBox(QStringLiteral("Non-Emergency items cannot be charged for CASH-BASIS "
                                      "patient(s).") +
                           QStringLiteral(" Please proceed to Cash Assessment entry. "),
                       ui::vbExclamation, QString::fromLatin1(MessageTitle));
            return;
        }
        // The revenue ID goes into the program-wide state before either request window is built
        // and shown.
        shared::mainState().HandoverRevenueID = prepared.handOver.HandoverRevenueID;
        if (prepared.handOver.window == RequestWindow::InPatient)
            OpenInPatientRequest(prepared.handOver);
        else
            OpenOutPatientRequest(prepared.handOver);
    } catch (const platform::Error& e) {
        // An error while preparing or filling the window is logged and shown. The list window
        // stays as it is, unless the Open method had already reached its Unload.
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

// The window loads at the first write to one of its controls and reads the ward request's lines
// then: the three request properties are set before anything touches it.
void frmNursingRequest::OpenInPatientRequest(const HandOver& h)
{
    requests::inpatient::frmInPatient& w = ui::form<requests::inpatient::frmInPatient>();
    prepareRequestWindow(w, h);
    w.txtHospNo.setText(h.txtHospNo);
    w.txtAdmNo.setText(h.txtAdmNo);
    // Each text box is paired with its hand-over value, so that one loop fills all ten of them.
    const std::pair<ui::TextBox*, QString> header[] = {
        {&w.txtSname, h.txtSname},   {&w.txtFname, h.txtFname},     {&w.txtMname, h.txtMname},
        {&w.txtRoomNo, h.txtRoomNo}, {&w.txtAdmDate, h.txtAdmDate}, {&w.txtBirth, h.txtBirth},
        {&w.txtAge, h.txtAge},       {&w.txtHouse, h.txtHouse},     {&w.txtBarangay, h.txtBarangay},
        {&w.txtTown, h.txtTown}};
    for (const auto& [box, text] : header)
        box->setText(text);
    w.lblItemID.setCaption(h.lblItemID);
    w.txtAccountName.setText(h.txtAccountName);
    w.txtPhilhealth.setText(h.txtPhilhealth);
    w.txtCivil.setText(h.txtCivil);
    // The hand-over's optSex value is the index of the sex option button to select.
    w.optSex(h.optSex).setValue(true);
    w.txtGender.setText(h.txtGender);
    // The window's status check, total and diagnosis run only after the patient fields and the sex
    // are filled.
    w.ValidateStat();
    w.ComputeTotal();
    w.GetDiagnosis();
    w.NursingRemarks = h.NursingRemarks;
    w.RoomClassID = h.RoomClassID;
    // The patient header comes from the ward request, so its boxes are disabled and cannot be
    // edited in this window.
    for (ui::TextBox* box :
         {&w.txtHospNo, &w.txtAdmNo, &w.txtSname, &w.txtFname, &w.txtMname, &w.txtRoomNo,
          &w.txtAdmDate, &w.txtBirth, &w.txtAge, &w.txtHouse, &w.txtBarangay, &w.txtTown})
        box->setEnabled(false);
    w.txtPReason.setText(h.txtPReason);
    // When the hand-over asks for no exam validation, priced stays true and Save and Print are
    // enabled.
    bool priced = true;
    if (h.validateExam) {
        // h is const, so the item ID is passed through a local copy.
        QString item = h.validationItemID;
        priced = w.ValidateExams(item);
    }
    w.cmdSave.setEnabled(priced);
    w.cmdPrint.setEnabled(priced);
    // The nursing request window is unloaded first, and then the request window is shown modally.
    Unload();
    w.Show(ui::vbModal);
}

void frmNursingRequest::OpenOutPatientRequest(const HandOver& h)
{
    requests::outpatient::frmOutPatient& w = ui::form<requests::outpatient::frmOutPatient>();
    prepareRequestWindow(w, h);
    w.txtHospNo.setText(h.txtHospNo);
    w.HospNum = h.HospNum;
    // The out-patient window has no admission box: the hand-over's admission number goes into
    // txtOPDNo.
    const std::pair<ui::TextBox*, QString> header[] = {{&w.txtOPDNo, h.txtAdmNo},
                                                       {&w.txtSname, h.txtSname},
                                                       {&w.txtFname, h.txtFname},
                                                       {&w.txtMname, h.txtMname},
                                                       {&w.txtRoomNo, h.txtRoomNo},
                                                       {&w.txtBirth, h.txtBirth},
                                                       {&w.txtAge, h.txtAge},
                                                       {&w.txtHouse, h.txtHouse},
                                                       {&w.txtBarangay, h.txtBarangay},
                                                       {&w.txtTown, h.txtTown},
                                                       {&w.txtAccountName, h.txtAccountName},
                                                       {&w.txtAccountNum, h.txtAccountNum},
                                                       {&w.txtAccount, h.txtAccount},
                                                       {&w.txtPhilhealth, h.txtPhilhealth},
                                                       {&w.txtCivil, h.txtCivil}};
    for (const auto& [box, text] : header)
        box->setText(text);
    // The account label shows the txtAccount value, not the account name.
    w.lblAccountName.setCaption(h.txtAccount);
    w.optSex(h.optSex).setValue(true);
    w.txtGender.setText(h.txtGender);
    w.txtDoctorID.setText(h.txtDoctorID);
    w.txtDoctor.setText(h.txtDoctor);
    w.txtAgeSex.setText(h.txtAgeSex);
    w.txtAddress.setText(h.txtAddress);
    w.Account = h.Account;
    // A request handed over from the ward is always opened as a non-cash request.
    w.CashRequest = false;
    for (ui::TextBox* box :
         {&w.txtHospNo, &w.txtOPDNo, &w.txtSname, &w.txtFname, &w.txtMname, &w.txtRoomNo,
          &w.txtBirth, &w.txtAge, &w.txtHouse, &w.txtBarangay, &w.txtTown})
        box->setEnabled(false);
    w.NursingRemarks = h.NursingRemarks;
    w.txtPReason.setText(h.txtPReason);
    w.GetDiagnosis();
    Unload();
    w.Show(ui::vbModal);
}

// Shows the reason frame with cmdOk focused, and disables the grid, Process and Cancel Request so
// that no other request can be picked meanwhile.
void frmNursingRequest::showReasonMessage()
{
    fraMsg.setVisible(true);
    cmdOk.SetFocus();
    grdRequest.setEnabled(false);
    cmdProcess.setEnabled(false);
    cmdCancelRequest.setEnabled(false);
}

} // namespace ward
