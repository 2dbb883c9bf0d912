// "&Save", "Save&&Print" and "Send for Payment" of the in-patient window: the header checks, the
// acting employee, the checks of the rows, the one-transaction save or cashier route, then the
// request form and the charge slip.

#include "frmInPatient.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Errors.h>
#include <department/ChargeSlip.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/Site.h>
#include <department/SiteRecord.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <requests/slips/RequestForms.h>
#include <security/ActingUser.h>
#include <security/UserRights.h>
#include <shared/ActivityLog.h>
#include <shared/CommonLookups.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>

namespace requests::inpatient {
namespace {

} // namespace

// Copies the window's entries into one InPatientRequest, so the checks, the save and the cashier
// route all work on these values and not on the controls.
InPatientRequest frmInPatient::collectRequest() const
{
    InPatientRequest r;
    r.admNo = txtAdmNo.Text();
    r.hospNo = txtHospNo.Text();
    r.lastName = txtSname.Text();
    r.firstName = txtFname.Text();
    r.middleName = txtMname.Text();
    r.roomNo = txtRoomNo.Text();
    r.doctorId = txtDoctorID.Text();
    r.doctorName = txtDoctor.Text();
    r.radTechId = txtRadTechID.Text();
    r.reason = txtReason.Text();
    r.briefHistory = txtBriefKo.Text();
    r.remarks = txtPReason.Text();
    // The two check boxes are stored as the text of their values, for example a checked box whose
    // value is 1 gives "1".
    r.portable = QString::number(chkPortable.Value());
    r.stat = QString::number(chkStat.Value());
    r.fileNumber = txtFileNumber.Text();
    r.fileNumberProposal = ProposedFileNo;
    // All three e-mail boxes are collected in index order 0 to 2, including empty ones.
    for (int i = 0; i < 3; ++i)
        r.emailAddresses << txtEmailAdd(i).Text();
    r.nursingRequest = NursingRequest;
    // A nursing request is never also a schedule request: if both flags are set, this gives false.
    r.schedRequest = SchedRequest && !NursingRequest;
    r.loadedRequestNum = LoadedRequestNum;
    // The rows are read with the in-patient column layout, so each ChargeRow keeps its gridRow for
    // messages and for moving the cursor back to it.
    r.rows = pricing::readChargeRows(grdTable, pricing::ExamGridColumns::InPatient());
    r.supplies = m_supplies.rows();
    return r;
}

// Gathers the switches, site and users that the checks and the save need. The departments set here
// are only the current posting department; the callers replace them with postingDepartments before
// any check. The audit text joins action, hospital number and admission number, for example "SAVE
// IN-PATIENT REQUEST; HOSPNUM:" with "123" and "456" gives "SAVE IN-PATIENT REQUEST; HOSPNUM:123;
// IDNUM:456".
InPatientContext frmInPatient::saveContext(const QString& actingEmployee,
                                           const QString& action) const
{
    const department::FeatureSwitches& features = department::featureSwitches();
    InPatientContext c;
    c.departments = department::PostingDepartments(department::currentPostingDepartment());
    c.siteCode = department::siteRecord().SiteCode;
    c.featureEmail = features.FeatureEmail;
    c.featureFileNumber = features.FeatureFileNumber;
    c.featureQueueNumber = features.FeatureQueueNumber;
    c.queueNumber = features.QueueNumberValue;
    c.featureCashBasisCheck = features.FeatureCashBasisCheck;
    c.actingEmployee = actingEmployee;
    c.userCode = shared::prog().UserComponent().employeecode;
    c.auditAction = action + txtHospNo.Text() + QStringLiteral("; IDNUM:") + txtAdmNo.Text();
    return c;
}

void frmInPatient::cmdSave_Click()
{
    saveClick(false);
}

void frmInPatient::cmdPrint_Click()
{
    saveClick(true);
}

// Runs in this order: the reason check, the doctor check, the acting employee, a look for earlier
// landings, the row checks, the save under the once-guard, and then the papers. Any step that
// stops returns before anything is written.
void frmInPatient::saveClick(bool print)
{
    // The save and its papers are one action: they record the employee this save confirmed.
    const security::ActingScope action;
    const department::RadioSetup& setup = department::radioSetup();
    db::Connection& db = shared::prog().db();
    // With this setup, GetDiagnosis runs first. A reason that is empty after trimming then stops
    // both Save and Save&Print.
    if (setup.SetupImagingReason) {
        GetDiagnosis();
        if (txtReason.Text().trimmed().isEmpty()) {
            // Only a plain Save disables the grid; Save&Print leaves it editable.
            if (!print)
                grdTable.setEnabled(false);
            ui::MsgBox(QStringLiteral("No chief complaint or purpose of request is indicated. "
                                      "Interpretations can be entered only after this "
                                      "information is provided in the request."),
                       ui::vbInformation | ui::vbOKOnly, QStringLiteral("MESSAGE"));
            txtReason.SetFocus();
            return;
        }
    }
    if (!requests::common::requestDoctorAccepted(db, txtDoctorID, txtDoctor, print,
                                                 QStringLiteral("Message")))
        return;
    // At site ZEL a user whose code has six characters prints without the second log-in; the
    // save is then the logged-in user's.
    const QString user = shared::prog().UserComponent().employeecode;
    const bool noSecondLogIn = print && department::radioSetup().SetupLoginID &&
                               department::atSite(department::Site::ZEL) && user.size() == 6;
    // When no employee is confirmed, nothing is collected or saved.
    const std::optional<QString> acting =
        noSecondLogIn ? std::optional<QString>(user) : security::confirmActingEmployee();
    if (!acting)
        return;

    InPatientRequest request = collectRequest();
    InPatientContext context =
        saveContext(*acting, print ? QStringLiteral("SAVE/PRINT IPD REQUEST; HOSPNUM:")
                                   : QStringLiteral("SAVE IN-PATIENT REQUEST; HOSPNUM:"));
    std::optional<Posted> saved;
    std::optional<Posted> sentEarlier;
    // Held as an optional so the wait cursor starts only once the checks have passed, and can be
    // dropped before any message box.
    std::optional<ui::WaitCursor> busy;
    try {
        // A save or a route to the cashier whose commit went unanswered is looked for before
        // anything is saved again.
        sentEarlier = m_sendOnce.landedEarlier(db);
        if (!sentEarlier)
            saved = m_saveOnce.landedEarlier(db);
        if (!saved && !sentEarlier) {
            // Each row's department is known before the checks: the save makes none current, so
            // a failed one leaves the department as the clerk had it.
            context.departments = postingDepartments(request);
            const SaveCheck check = checkInCharges(db, request, context);
            // refused reports the rows that were taken out and any refusal; only when it returns
            // false does the save run.
            if (!refused(check, request, context)) {
                busy.emplace(*this);
                saved = m_saveOnce.save(db, [&] {
                    return saveInCharges(db, request, context, check,
                                         shared::hospitalComponents().StockCardComponent.get());
                });
            }
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The cursor is dropped before the message so the box does not open under the wait cursor.
        // The reset after the catch then does nothing.
        busy.reset();
        // Nothing of the request was written: the entries stay for another try.
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical | ui::vbOKOnly, kTitle);
    }
    busy.reset();
    // Outcomes are taken in this order: an earlier route, then a save, else nothing was saved. In
    // the last case, with unified sections, the section slip numbers are cleared.
    if (sentEarlier) {
        ui::MsgBox(QStringLiteral("The entries were already sent for payment as ") +
                       sentEarlier->number + QStringLiteral(": they were not saved again."),
                   ui::vbInformation | ui::vbOKOnly, kTitle);
        finishSent(*sentEarlier);
    } else if (saved) {
        finishSaved(*saved, print);
    } else if (setup.SetupUnifiedSections) {
        department::ClearSectionSlipNums();
    }
}

// Keeps each posted charge slip and logs the save's activity lines. On print, it prints one
// request form per posted department under that department's first reference. On a plain save it
// only logs "Click Save; ". The window is unloaded in both cases.
void frmInPatient::finishSaved(const Posted& saved, bool print)
{
    for (const department::ChargeSlip& slip : saved.slips)
        department::keepChargeSlip(slip);
    for (const QString& line : saved.activityLines)
        shared::logActivity(line);
    if (print) {
        for (const department::PostedDepartment& posted : saved.departments)
            PrintRequestForm(posted.first, posted.department);
    } else
        shared::logActivity(QStringLiteral("Click Save; "));
    if (department::radioSetup().SetupUnifiedSections)
        department::ClearSectionSlipNums();
    Unload();
}

// A route to the cashier has one number, so its form is printed once, under the current posting
// department.
void frmInPatient::finishSent(const Posted& sent)
{
    PrintRequestForm(sent.number, department::currentPostingDepartment());
    shared::logActivity(QStringLiteral("Click Save; "));
    Unload();
}

// Returns true when the save must stop. Rows taken out for a cash-basis patient are reported
// first, but they alone do not stop it: with Refusal::None the save goes on without them.
bool frmInPatient::refused(const SaveCheck& check, const InPatientRequest& request,
                           const InPatientContext& context)
{
    if (!check.removedRows.isEmpty()) {
        QStringList names;
        // removedRows holds indexes into request.rows, not grid rows. row.gridRow maps each one
        // back so its department and code cells can be blanked.
        for (int i : check.removedRows) {
            const pricing::ChargeRow& row = request.rows.at(i);
            names << row.description.trimmed();
            grdTable.setTextMatrix(row.gridRow, colDepartment, QString());
            grdTable.setTextMatrix(row.gridRow, colCode, QString());
        }
        ui::MsgBox(QStringLiteral("These items cannot be charged to a CASH-BASIS patient and "
                                  "were taken out of the request: ") +
                       names.join(QStringLiteral(", ")) + QLatin1Char('.'),
                   ui::vbExclamation | ui::vbOKOnly, kTitle);
    }
    switch (check.refusal) {
    case Refusal::None:
        return false;
    case Refusal::CashBasis:
        ui::MsgBox(QStringLiteral("Patient has been placed under cash basis. Please contact the "
                                  "credit and collections officer."),
                   ui::vbExclamation, kTitle);
        return true;
    case Refusal::DoctorUnknown:
        ui::MsgBox(QStringLiteral("Please enter patient's requesting doctor"), ui::vbExclamation,
                   kTitle);
        return true;
    case Refusal::NoPatient:
        ui::MsgBox(QStringLiteral("No patient is loaded: the request cannot be saved."),
                   ui::vbExclamation | ui::vbOKOnly, kTitle);
        return true;
    case Refusal::NoEntries:
        ui::MsgBox(QString::fromLatin1(NoEntriesText), ui::vbExclamation);
        return true;
    case Refusal::Unpostable:
        ui::MsgBox(unpostableText(request, check, context), ui::vbExclamation | ui::vbOKOnly,
                   kTitle);
        return true;
    case Refusal::ZeroQuantity:
    // Both quantity refusals put the cursor on the offending row's quantity cell and unlock that
    // column, so the clerk can type the quantity at once.
    case Refusal::BadQuantity: {
        const pricing::ChargeRow& row = request.rows.at(check.row);
        if (check.refusal == Refusal::ZeroQuantity)
            ui::MsgBox(QStringLiteral("Enter the quantity for ") + row.description +
                           QStringLiteral("."),
                       ui::vbInformation);
        else
            ui::MsgBox(QStringLiteral("The quantity of ") + row.description.trimmed() +
                           QStringLiteral(" is not a number of at most 2147483647."),
                       ui::vbInformation);
        grdTable_LeaveCell();
        grdTable.setRow(row.gridRow);
        grdTable.setCol(colQuantity);
        m_editor.setColumnLocked(colQuantity, false);
        grdTable_EnterCell();
        return true;
    }
    }
    // Any refusal value not listed above also stops the save.
    return true;
}

// Sends the request to the cashier instead of saving it. It needs at least one coded row and a Yes
// answer, and like saveClick it guards against a route or save that already landed.
void frmInPatient::cmdSendPayment_Click()
{
    const InPatientRequest request = collectRequest();
    if (!hasCodedRow(request)) {
        ui::MsgBox(QString::fromLatin1(NoEntriesText), ui::vbExclamation);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Payment will be made first in the cashier before the patient "
                                  "will undergo this exam or procedure. Do you want to proceed?"),
                   ui::vbQuestion | ui::vbYesNo, QStringLiteral("Send Payment")) != ui::vbYes)
        return;
    // The route records the logged-in user: it asks for no second log-in of its own.
    const security::ActingScope action;
    std::optional<Posted> sent;
    std::optional<Posted> savedEarlier;
    // The wait cursor covers the whole route and is restored before every message box.
    ui::WaitCursor busy(*this);
    try {
        InPatientContext context = saveContext(security::actingEmployeeCode(), QString());
        db::Connection& db = shared::prog().db();
        // A route or a save whose commit went unanswered is looked for before anything is sent
        // again.
        savedEarlier = m_saveOnce.landedEarlier(db);
        if (!savedEarlier)
            sent = m_sendOnce.landedEarlier(db);
        if (!sent && !savedEarlier) {
            // Each row's department is known before the route begins: it makes none current.
            context.departments = postingDepartments(request);
            sent = m_sendOnce.save(db, [&] { return sendToCashier(db, request, context); });
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // Nothing was sent (or that is not known yet): the request stays for another try.
        busy.restore();
        // When the outcome is unknown, the "not sent" sentence is left out, because the route may
        // in fact have landed.
        ui::MsgBox((shared::outcomeUnknown(e)
                        ? QString()
                        : QStringLiteral("The request was not sent for payment. ")) +
                       db::saveFailureText(e),
                   ui::vbCritical | ui::vbOKOnly, kTitle);

        return;
    }
    busy.restore();
    // An earlier save is finished as a plain Save, with no printing, and nothing is sent.
    if (savedEarlier) {
        ui::MsgBox(
            QStringLiteral("The entries were already saved: they were not sent for payment."),
            ui::vbInformation | ui::vbOKOnly, kTitle);
        finishSaved(*savedEarlier, false);
        return;
    }
    finishSent(*sent);
}

// Works out each row's department from the current posting department, the unified-sections setup
// and the rows' revenues, without changing the current department.
department::PostingDepartments frmInPatient::postingDepartments(const InPatientRequest& request)
{
    return department::PostingDepartments::Resolve(
        shared::prog().db(), department::currentPostingDepartment(),
        department::radioSetup().SetupUnifiedSections, rowRevenues(request));
}

void frmInPatient::PrintRequestForm(const QString& reference,
                                    const department::PostingDepartment& lines)
{
    // The request form is included only when the user has the right to print it and either this is
    // a nursing request or the department's setup asks for the admission request form.
    const bool requestForm = security::userRights().RightPrintRequestForm &&
                             (NursingRequest || lines.setup.SetupAdmRequestForm);
    requests::slips::SlipWindowValues values;
    values.OPDNo = txtAdmNo.Text();
    values.HospNo = txtHospNo.Text();
    values.NursingRequest = NursingRequest;
    requests::slips::RequestForms(values, lines).PrintInPatientForms(reference, requestForm);
    shared::logActivity(QStringLiteral("Click Print Request Form from Communication; "));
}

} // namespace requests::inpatient
