// The saves of the assessment window: the checks of the three commands, the assessment written
// for the cashier under one number, and its papers.

#include "AssessmentDocuments.h"
#include "frmAssess.h"

#include <db/Connection.h>
#include <db/Errors.h>
#include <department/ChargeSlip.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WaitCursor.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/CommonLookups.h>
#include <shared/Program.h>

namespace billing::assessment {
namespace {

const QString kTitle = QStringLiteral("Raraderizi Vozevuv Uderav");

} // namespace

bool frmAssess::ReasonRefused(bool walkInsToo)
{
    // Refuses only when the setup requires an imaging reason and the reason box is blank once
    // trimmed. A walk-in is exempt unless walkInsToo is set. cmdSave passes false; print and
    // quotation pass true. On refusal, focus goes to the reason box.
    if (!department::radioSetup().SetupImagingReason || (optWalkin.Value() && !walkInsToo) ||
        !txtReason.Text().trimmed().isEmpty())
        return false;
    ui::MsgBox(QStringLiteral("No chief complaint or purpose of request is indicated. "
                              "Interpretations can be entered only after this information is "
                              "provided in the request."),
               ui::vbInformation, QStringLiteral("MESSAGE"));
    txtReason.SetFocus();
    return true;
}

bool frmAssess::DoctorRefused()
{
    // A doctor ID of "0" skips the existence check. Any other ID must exist, and after that the
    // doctor name must not be blank.
    if (txtDoctorID.Text() != QLatin1String("0") &&
        !shared::DoctorExists(shared::prog().db(), txtDoctorID.Text())) {
        ui::MsgBox(QStringLiteral("Please enter patient's requesting doctor"), ui::vbExclamation,
                   kTitle);
        return true;
    }
    if (txtDoctor.Text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Pls verify the doctor name."), ui::vbInformation,
                   QStringLiteral("Message"));
        txtDoctor.SetFocus();
        return true;
    }
    return false;
}

AssessmentEntry frmAssess::collectEntry() const
{
    AssessmentEntry e;
    e.lastName = txtSname.Text();
    e.firstName = txtFname.Text();
    e.middleName = txtMname.Text();
    e.idNum = txtIDNum.Text();
    e.hospNum = txtHospNum.Text();
    e.doctorId = txtDoctorID.Text();
    e.doctorName = txtDoctor.Text();
    e.reason = txtReason.Text();
    e.history = txtSurgical.Text();
    e.remarks = txtRemarks.Text();
    e.radTechId = txtRadTechID.Text();
    for (int i = 0; i < 3; ++i)
        e.emails << txtEmailAdd(i).Text();
    // Row 0 is the grid header, so lines are read from row 1. Each line carries the seven film
    // columns that start at colFirstFilm.
    for (int row = 1; row < grdTable.Rows(); ++row) {
        AssessmentLine line;
        line.department = grdTable.TextMatrix(row, colDepartment);
        line.code = grdTable.TextMatrix(row, colCode);
        line.particular = grdTable.TextMatrix(row, colExam);
        line.quantity = grdTable.TextMatrix(row, colQuantity);
        line.amount = grdTable.TextMatrix(row, colAmount);
        for (int i = 0; i < 7; ++i)
            line.films << grdTable.TextMatrix(row, colFirstFilm + i);
        line.reader = grdTable.TextMatrix(row, colReader);
        line.readerFee = grdTable.TextMatrix(row, colReaderFee);
        e.lines << line;
    }
    return e;
}

SaveContext frmAssess::saveContext() const
{
    const department::FeatureSwitches& features = department::featureSwitches();
    SaveContext c;
    c.departments = department::PostingDepartments(department::currentPostingDepartment());
    c.siteCode = department::siteRecord().SiteCode;
    c.outPatient = optReg.Value();
    c.featureEmail = features.FeatureEmail;
    c.featureQueueNumber = features.FeatureQueueNumber;
    c.queueNumber = features.QueueNumberValue;
    c.actingEmployee = security::actingEmployeeCode();
    return c;
}

// The checks that can refuse come first: a refused save draws no number and writes nothing.
bool frmAssess::SaveAssessment(QString& number)
{
    return saveAs(number, SaveKind::Assessment);
}

bool frmAssess::saveAs(QString& number, SaveKind kind)
{
    db::Connection& db = shared::prog().db();
    // The entry and context are captured once, so the earlier-save check, the checks and the save
    // all see the same values.
    const AssessmentEntry entry = collectEntry();
    SaveContext context = saveContext();
    SaveCheck check;
    try {
        // A save whose commit went unanswered is looked for before anything is saved again.
        if (const std::optional<SavedAs> earlier = m_saveOnce.landedEarlier(db)) {
            // An earlier save of the other kind is finished by finishEarlier, which unloads the
            // window. False is returned so the caller does nothing more. An earlier save of the
            // same kind hands back its number as if it had just been saved, so the caller prints
            // it.
            if (earlier->kind != kind) {
                finishEarlier(*earlier);
                return false;
            }
            number = earlier->number;
            return true;
        }
        check = checkAssessment(db, entry, context);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical, kTitle);
        return false;
    }
    // Every Refusal value has a case. NoEmailAddress opens the e-mail details; UnknownDoctor
    // focuses the ID box only when that box is enabled.
    switch (check.refusal) {
    case Refusal::None:
        break;
    case Refusal::NoEntries:
        ui::MsgBox(refusalText(check), ui::vbExclamation);
        return false;
    case Refusal::NoEmailAddress:
        ui::MsgBox(refusalText(check), ui::vbInformation);
        cmdEmailDetails_Click();
        return false;
    case Refusal::UnknownDoctor:
        ui::MsgBox(refusalText(check), ui::vbExclamation, kTitle);
        if (txtDoctorID.Enabled())
            txtDoctorID.SetFocus();
        return false;
    case Refusal::NoPatientName:
    case Refusal::ZeroQuantity:
        ui::MsgBox(refusalText(check), ui::vbExclamation, kTitle);
        return false;
    }
    try {
        // The wait cursor stays on through the department resolution and the save, and ends when
        // the try block exits.
        ui::WaitCursor busy;
        // Each line's department is known before the save begins: the save makes none current,
        // so a failed one leaves the department as the clerk had it.
        context.departments = department::PostingDepartments::Resolve(
            db, context.departments.current(), department::radioSetup().SetupUnifiedSections,
            lineRevenues(entry));
        // The fully qualified name selects the namespace function rather than the member
        // SaveAssessment(QString&). The number comes from the SavedAs that m_saveOnce returns.
        number = m_saveOnce
                     .save(db,
                           [&] {
                               return SavedAs{billing::assessment::SaveAssessment(
                                                  db, entry, context, kind, check),
                                              kind};
                           })
                     .number;
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical, kTitle);

        return false;
    }
    return true;
}

void frmAssess::finishEarlier(const SavedAs& earlier)
{
    // An earlier quotation still gets its request-for-quote printed and logged. An earlier
    // assessment gets only the message and the log line. Both mark the entry saved and unload.
    if (earlier.kind == SaveKind::Quotation) {
        ui::MsgBox(QStringLiteral("The entries were already saved for a quotation as ") +
                       earlier.number + QStringLiteral(": they were not saved again."),
                   ui::vbInformation, kTitle);
        printSaved(earlier.number, [&] { PrintRequestForQuote(earlier.number, txtIDNum.Text()); });
        shared::logActivity(QStringLiteral("Request Quote; "));
    } else {
        ui::MsgBox(QStringLiteral("The entries were already saved as assessment ") +
                       earlier.number + QStringLiteral(": no quotation was made of them."),
                   ui::vbInformation, kTitle);
        shared::logActivity(QStringLiteral("Click Save; "));
    }
    EntrySaved = true;
    Unload();
}

void frmAssess::printSaved(const QString& number, const std::function<void()>& print)
{
    // A printing error is logged and shown together with the saved number, but is not rethrown, so
    // the caller still clears and unloads the window.
    try {
        print();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The assessment is saved whatever its papers meet: told otherwise, or kept on the
        // screen, the clerk would enter it again.
        ui::MsgBox(QStringLiteral("The assessment was saved as ") + number +
                       QStringLiteral(". Its papers could not be printed: ") + e.Description(),
                   ui::vbExclamation, kTitle);
    }
}

void frmAssess::cmdSave_Click()
{
    // The reason and doctor checks run before the acting-employee confirmation, so a refused entry
    // never asks for a log-in. The acting scope lasts to the end of the method.
    if (ReasonRefused(false) || DoctorRefused())
        return;
    security::ActingScope acting;
    if (!security::confirmActingEmployee())
        return;
    // EntrySaved is false for the whole save and becomes true only after a successful one.
    EntrySaved = false;
    QString number;
    const bool saved = SaveAssessment(number);
    // The section slip numbers are cleared whether or not the save succeeded.
    if (department::radioSetup().SetupUnifiedSections)
        department::ClearSectionSlipNums();
    if (!saved)
        return;
    EntrySaved = true;
    shared::logActivity(QStringLiteral("Click Save; "));
    Unload();
}

void frmAssess::cmdPrint_Click()
{
    // Unlike cmdSave, this command leaves EntrySaved untouched and prints the charge slip after
    // the save.
    if (ReasonRefused(true) || DoctorRefused())
        return;
    security::ActingScope acting;
    if (!security::confirmActingEmployee())
        return;
    QString number;
    const bool saved = SaveAssessment(number);
    if (department::radioSetup().SetupUnifiedSections)
        department::ClearSectionSlipNums();
    if (!saved)
        return;
    shared::logActivity(QStringLiteral("Click Save and Print; "));
    printSaved(number, [&] { PrintChargeSlip(number, txtIDNum.Text()); });
    txtSname.setText(QString());
    Unload();
}

void frmAssess::cmdRequestQuotation_Click()
{
    // Only the reason is checked here; DoctorRefused is not called for a quotation.
    if (ReasonRefused(true))
        return;
    security::ActingScope acting;
    if (!security::confirmActingEmployee())
        return;
    // A blank doctor ID becomes "0" with a one-blank name, so the entry is saved with those values
    // instead of empty ones.
    if (txtDoctorID.Text().isEmpty()) {
        txtDoctorID.setText(QStringLiteral("0"));
        txtDoctor.setText(QStringLiteral(" "));
    }
    QString number;
    // The quotation's assessment is revoked with its save: a refused save revokes nothing.
    const bool saved = saveAs(number, SaveKind::Quotation);
    if (department::radioSetup().SetupUnifiedSections)
        department::ClearSectionSlipNums();
    if (!saved)
        return;
    // Both log lines are written for a saved quotation, the save line before printing and the
    // quote line after it.
    shared::logActivity(QStringLiteral("Click Save and Print; "));
    printSaved(number, [&] { PrintRequestForQuote(number, txtIDNum.Text()); });
    shared::logActivity(QStringLiteral("Request Quote; "));
    txtSname.setText(QString());
    Unload();
}

} // namespace billing::assessment
