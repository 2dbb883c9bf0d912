// "&Save" and "Save&&Print" of the out-patient window: the header checks, the acting employee,
// the checks of the rows and the one-transaction save, then the printing.

#include "frmOutPatient.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Errors.h>
#include <department/ChargeSlip.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <fund/frmPDAF.h>
#include <fund/modCDF.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/Format.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <requests/slips/RequestForms.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/CommonLookups.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>

namespace requests::outpatient {

department::PostingDepartments frmOutPatient::postingDepartments(const QStringList& revenues)
{
    // Resolves the posting department of each revenue listed, starting from the current posting
    // department, and honours the unified-sections setting.
    return department::PostingDepartments::Resolve(
        shared::prog().db(), department::currentPostingDepartment(),
        department::radioSetup().SetupUnifiedSections, revenues);
}

void frmOutPatient::cmdSave_Click()
{
    saveClick(false);
}

void frmOutPatient::cmdPrint_Click()
{
    saveClick(true);
}

OutPatientRequest frmOutPatient::collectRequest() const
{
    OutPatientRequest r;
    r.opdNo = txtOPDNo.Text();
    r.hospNo = txtHospNo.Text();
    r.accountNum = txtAccountNum.Text();
    r.roomNo = txtRoomNo.Text();
    r.lastName = txtSname.Text();
    r.firstName = txtFname.Text();
    r.middleName = txtMname.Text();
    r.doctorId = txtDoctorID.Text();
    r.doctorName = txtDoctor.Text();
    r.radTechId = txtRadTechID.Text();
    r.reason = txtReason.Text();
    r.briefHistory = txtBriefHistory.Text();
    r.remarks = txtPReason.Text();
    r.media = txtMedia.Text();
    r.creatinine = txtCreatinine.Text();
    r.ekg = txtEKG.Text();
    r.oximeter = txtOximeter.Text();
    r.particular = txtParticular.Text();
    r.relevant = txtRelevant.Text();
    r.precaution = txtPrecaution.Text();
    r.stat = chkStat.Value() == ui::vbChecked;
    r.portable = chkPortable.Value() == ui::vbChecked;
    // UBound is inclusive, so every e-mail box from index 0 up to it is read.
    for (int i = 0; i <= txtEmailAdd.UBound(); ++i)
        r.emailAddresses << txtEmailAdd(i).Text();
    r.orNo = txtORNo.Text();
    // The receipt counts as paid only when a paid receipt is known and the trimmed OR box equals
    // it. For example, PaidReceipt "1234" and a box holding " 1234 " give true; an empty
    // PaidReceipt always gives false.
    r.paidReceipt = !PaidReceipt.isEmpty() && txtORNo.Text().trimmed() == PaidReceipt;
    r.fileNumber = txtFileNumber.Text();
    r.fileNumberProposal = ProposedFileNo;
    r.nursingRequest = NursingRequest;
    r.schedRequest = SchedRequest;
    r.rows = pricing::readChargeRows(grdTable, pricing::ExamGridColumns::OutPatient());
    r.supplies = m_supplies.rows();
    return r;
}

void frmOutPatient::saveClick(bool print)
{
    // The save and its papers are one action: they record the employee this save confirmed.
    const security::ActingScope action;
    const department::RadioSetup& setup = department::radioSetup();
    db::Connection& db = shared::prog().db();
    // A CASH OPD number skips the reason check. For every other patient, GetDiagnosis is run first
    // so the reason box can be filled before it is tested.
    if (setup.SetupImagingReason && txtOPDNo.Text() != QLatin1String("CASH")) {
        GetDiagnosis();
        if (txtReason.Text().trimmed().isEmpty()) {
            ui::MsgBox(QStringLiteral("No chief complaint or purpose of request is indicated. "
                                      "Interpretations can be entered only after this "
                                      "information is provided in the request."),
                       ui::vbInformation | ui::vbOKOnly,
                       print ? QStringLiteral("MESSAGE") : Caption());
            txtReason.SetFocus();
            return;
        }
    }
    // The same doctor check runs on both buttons. Only the message caption differs.
    if (!requests::common::requestDoctorAccepted(db, txtDoctorID, txtDoctor, true,
                                                 print ? QStringLiteral("Message") : Caption()))
        return;
    // Without a confirmed employee nothing is collected or saved.
    const std::optional<QString> acting = security::confirmActingEmployee();
    if (!acting)
        return;

    // The request is read from the window once. Every later check and the save itself work on this
    // copy.
    const OutPatientRequest request = collectRequest();
    const department::FeatureSwitches& features = department::featureSwitches();
    SaveContext context;
    context.siteCode = department::siteRecord().SiteCode;
    context.featureEmail = features.FeatureEmail;
    context.featureFileNumber = features.FeatureFileNumber;
    context.featureQueueNumber = features.FeatureQueueNumber;
    context.queueNumber = features.QueueNumberValue;
    context.siteFund = fund::fundSwitchOn(department::siteRecord().SitePDAF);
    context.actingEmployee = *acting;
    context.userCode = shared::prog().UserComponent().employeecode;
    context.auditAction = (print ? QStringLiteral("SAVE/PRINT OPD REQUEST; HOSPNUM:")
                                 : QStringLiteral("SAVE OPD REQUEST; HOSPNUM:")) +
                          txtHospNo.Text() + QStringLiteral("; IDNUM:") + txtOPDNo.Text();

    std::optional<SavedRequest> saved;
    std::optional<QString> sentEarlier;
    try {
        // A save or a route to the cashier whose commit went unanswered is looked for before
        // anything is saved again.
        sentEarlier = m_sendOnce.landedEarlier(db);
        if (!sentEarlier)
            saved = m_saveOnce.landedEarlier(db);
        if (!saved && !sentEarlier) {
            // Each row's department is known before the save begins: the save makes none
            // current, so a failed one leaves the department as the clerk had it.
            context.departments = postingDepartments(rowRevenues(request));
            // The check runs before anything is written. A refusal shows its message and leaves
            // saved empty.
            const SaveCheck check = checkOutCharges(db, request, context);
            if (!refused(check, request, context))
                saved = m_saveOnce.save(db, [&] {
                    return SaveOutCharges(db, request, context, check,
                                          shared::hospitalComponents().StockCardComponent.get());
                });
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // Nothing of the request was written: the entries stay for another try.
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical | ui::vbOKOnly, Caption());
    }
    // The outcome is chosen after the try block, so a failed or refused save reaches only the last
    // branch.
    if (sentEarlier) {
        ui::MsgBox(QStringLiteral("The entries were already sent for payment as ") + *sentEarlier +
                       QStringLiteral(": they were not saved again."),
                   ui::vbInformation | ui::vbOKOnly, Caption());
        finishSent(*sentEarlier);
    } else if (saved) {
        finishSaved(*saved, print);
    } else if (setup.SetupUnifiedSections) {
        department::ClearSectionSlipNums();
    }
}

void frmOutPatient::finishSaved(const SavedRequest& saved, bool print)
{
    // Each charge slip of the save is kept before the fund, print and log steps.
    for (const department::ChargeSlip& slip : saved.slips)
        department::keepChargeSlip(slip);
    showFundAfterSave(saved, fund::fundSwitchOn(department::siteRecord().SitePDAF));
    if (print) {
        // The wait cursor lasts only while the forms print.
        ui::WaitCursor busy(*this);
        printSaved(saved);
        shared::logActivity(QStringLiteral("Click Save and Print; "));
    } else {
        shared::logActivity(QStringLiteral("Click Save; "));
    }
    if (department::radioSetup().SetupUnifiedSections)
        department::ClearSectionSlipNums();
    // The window closes after every successful save, printed or not.
    Unload();
}

bool frmOutPatient::refused(const SaveCheck& check, const OutPatientRequest& request,
                            const SaveContext& context)
{
    // Every refusal except None shows its message and returns true. A value matching no case also
    // returns true.
    switch (check.refusal) {
    case Refusal::None:
        return false;
    case Refusal::NoPatient:
        ui::MsgBox(QStringLiteral("No patient is loaded: the request cannot be saved."),
                   ui::vbExclamation | ui::vbOKOnly, Caption());
        return true;
    case Refusal::NoEntries:
        ui::MsgBox(QStringLiteral("There are no entries to be saved."), ui::vbExclamation);
        return true;
    case Refusal::Unpostable:
        ui::MsgBox(unpostableText(request, check, context), ui::vbExclamation | ui::vbOKOnly,
                   Caption());
        return true;
    case Refusal::ZeroQuantity:
    case Refusal::BadQuantity: {
        // check.row indexes the collected rows; row.gridRow is where that row sits in the grid.
        const ChargeRow& row = request.rows.at(check.row);
        if (check.refusal == Refusal::ZeroQuantity)
            ui::MsgBox(QStringLiteral("Please indicate the quantity for the exam '") +
                           row.description.trimmed() + QStringLiteral("'."),
                       ui::vbInformation | ui::vbOKOnly, QStringLiteral("Outpatient Charges"));
        else
            ui::MsgBox(QStringLiteral("The quantity of the exam '") + row.description.trimmed() +
                           QStringLiteral("' is not a number of at most 2147483647."),
                       ui::vbInformation | ui::vbOKOnly, QStringLiteral("Outpatient Charges"));
        // The current cell is left before the cursor moves, and entered after. The clerk then
        // lands in the quantity cell, unlocked, as if it had been clicked.
        grdTable_LeaveCell();
        grdTable.setRow(row.gridRow);
        grdTable.setCol(colQuantity);
        m_editor.setColumnLocked(colQuantity, false);
        grdTable_EnterCell();
        return true;
    }
    case Refusal::EmailRequired:
        ui::MsgBox(QStringLiteral("Atleast 1 email address is required."), ui::vbInformation);
        // The e-mail details are opened so an address can be added at once.
        cmdEmailDetails_Click();
        return true;
    case Refusal::UnknownReceipt:
        ui::MsgBox(QStringLiteral("The cashier issued no official receipt ") +
                       request.orNo.trimmed() + QStringLiteral(" for this department."),
                   ui::vbExclamation | ui::vbOKOnly, Caption());
        // Focus is tried only on a visible, enabled OR box.
        if (txtORNo.Visible() && txtORNo.Enabled())
            txtORNo.SetFocus();
        return true;
    }
    return true;
}

void frmOutPatient::showFundAfterSave(const SavedRequest& saved, bool siteFund)
{
    // Any part of the charges the fund did not post is reported first, whether or not the site
    // fund switch is on.
    if (saved.fundUnposted > platform::runtime::Currency())
        ui::MsgBox(QStringLiteral("The patient's fund (CDF) did not cover ") +
                       platform::runtime::Format(saved.fundUnposted, QStringLiteral("#,##0.00")) +
                       QStringLiteral(" of the charges: that amount stays on the patient's bill."),
                   ui::vbInformation | ui::vbOKOnly, Caption());
    if (!siteFund)
        return;
    db::Connection& db = shared::prog().db();
    try {
        // The fund window opens only for a patient whose company has CDF.
        if (!fund::CheckCDFCompany(db, txtOPDNo.Text().trimmed()))
            return;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The request is saved whatever this read meets: the clerk must not enter it again.
        ui::MsgBox(QStringLiteral("The request was saved. The patient's fund (CDF) could not be "
                                  "looked up: ") +
                       e.Description(),
                   ui::vbExclamation | ui::vbOKOnly, Caption());
        return;
    }
    fund::frmPDAF& window = ui::form<fund::frmPDAF>();
    window.HospNum = txtHospNo.Text().trimmed();
    window.IdNum = txtOPDNo.Text().trimmed();
    window.setCaption(txtSname.Text() + QStringLiteral(", ") + txtFname.Text() +
                      QStringLiteral(" [ ") + txtHospNo.Text() + QStringLiteral(" ]"));
    // The fund window opens modal over this window.
    window.Show(ui::vbModal, this);
}

requests::slips::SlipWindowValues frmOutPatient::slipValues() const
{
    return {txtOPDNo.Text(), txtHospNo.Text(), txtSname.Text(),  txtFname.Text(),
            txtMname.Text(), txtAge.Text(),    txtRoomNo.Text(), txtDoctor.Text(),
            Account,         RequestingNurse,  NursingRequest};
}

void frmOutPatient::printSaved(const SavedRequest& saved)
{
    requests::slips::SlipWindowValues values = slipValues();
    // One request form is printed for each department the save posted to, using that department's
    // saved first and second values.
    for (const department::PostedDepartment& posted : saved.departments)
        requests::slips::RequestForms(values, posted.department)
            .PrintSavedRequest(posted.first, posted.second);
    // After all the forms, whatever they left in values' Account and RequestingNurse is kept on
    // the window.
    Account = values.Account;
    RequestingNurse = values.RequestingNurse;
}

} // namespace requests::outpatient
