/*
 * Runs the verified-result cancellation dialog. Retrieve looks up the typed accession and hospital
 * numbers through findResult for the current department, fills the read-only details and records
 * the looked-up values in m_retrieved. Delete is enabled only after a successful retrieve. It is
 * disabled again whenever either number is edited or a new retrieve starts. Delete confirms,
 * optionally verifies the acting user and requires a reason. It then cancels what m_retrieved
 * holds, not what is typed now. After success the window closes, and a cancellation under an
 * employee other than the logged-in one calls the log-off slot.
 */
#include "frmRequestNumEntry.h"

#include "DepartmentButtons.h"

#include <components/UserComponent.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/RadioSetup.h>
#include <department/ResultHistorySlots.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WindowClasses.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/GridRoutines.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/clsFunction.h>
#include <shared/clsPatientInfo.h>

namespace results::history {

RIS_WINDOW_CLASS(frmRequestNumEntry);

using shared::prog;

namespace {

const QString kTitle = QStringLiteral("Raraderizi Vozevuv Uderav");
// This is the dialog's height with no department rows; Form_Load adds 450 twips for each row
// shown.
constexpr int kDesignHeight = 5520;

} // namespace

frmRequestNumEntry::frmRequestNumEntry()
{
    setCaption(QStringLiteral("Verified Result Cancellation"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 8895, kDesignHeight);
    // The department buttons sit at top 120, above the entry picture, which Form_Load moves down
    // beneath them.
    createHistoryButtons(optDepartment, this, 120);
    pctEntry.setBorderStyle(0);
    shpDetails.setFillStyle(0);
    shpDetails.setFillColor(0x808080);
    shpDetails.setBorderColor(0x808080);
    lblDetails.setBackStyle(0);
    lblDetails.setForeColor(ui::vbWhite);
    lblDetails.setFontBold(true);
    // The details come only from a lookup and cannot be typed.
    for (ui::TextBox* box :
         {&txtPatientName, &txtAgeSex, &txtExam, &txtRadiologist, &txtDateVerified})
        box->setLocked(true);
    // Enter presses Delete and Escape presses Cancel.
    cmdDelete.setDefault(true);
    cmdCancel.setCancel(true);

    optDepartment.Click = [this](int Index) { optDepartment_Click(Index); };
    cmdRetrieve.Click = [this] { cmdRetrieve_Click(); };
    cmdDelete.Click = [this] { cmdDelete_Click(); };
    cmdCancel.Click = [this] { Unload(); };
    for (ui::TextBox* box : {&txtRequestNum, &txtHospNum}) {
        box->GotFocus = [box] { shared::HighlightBox(*box); };
        box->LostFocus = [box] { shared::UnhighlightBox(*box); };
        // An edit of either number disables Delete through numberChanged.
        box->Change = [this] { numberChanged(); };
    }
}

void frmRequestNumEntry::Form_Load()
{
    // A reopened dialog forgets the result it retrieved last time.
    m_retrieved = {};
    const department::RadioSetup& setup = department::radioSetup();
    if (setup.SetupColorScheme) {
        if (const auto back = shared::scheme::readColor(shared::scheme::BackColor))
            setBackColor(*back);
    }
    int rows = 0;
    if (setup.SetupUnifiedSections) {
        const int shown = department::showDepartments(optDepartment);
        rows = department::departmentButtonRows(shown, historyButtonRows(120));
        // The entry sits under the rows of buttons shown.
        pctEntry.setTop(120 + rows * kSecondButtonRow);
        const int current =
            department::GetRevenueIndex(department::departmentContext().CurrentGtype, true);
        if (current >= 1 && current <= shown)
            optDepartment(current).setValue(true);
    }
    // Example: one row of buttons moves the entry to 120 + 450 = 570 and makes the dialog 5520 +
    // 450 = 5970 twips high.
    setHeight(kDesignHeight + rows * kSecondButtonRow);
    // The dialog is centred only after its height is final.
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    cmdDelete.setEnabled(false);
}

void frmRequestNumEntry::optDepartment_Click(int Index)
{
    // The department and its set-up record stay current after the window closes.
    department::SelectRevenue(optDepartment(Index).Tag());
}

void frmRequestNumEntry::numberChanged()
{
    // The details shown belong to the numbers looked up, not to the ones typed since.
    cmdDelete.setEnabled(false);
}

void frmRequestNumEntry::clearDetails()
{
    for (ui::TextBox* box :
         {&txtPatientName, &txtAgeSex, &txtExam, &txtRadiologist, &txtDateVerified})
        box->setText(QString());
}

void frmRequestNumEntry::cmdRetrieve_Click()
{
    // Delete and the last retrieval are dropped before any check, so a failed retrieve leaves
    // nothing to cancel.
    cmdDelete.setEnabled(false);
    m_retrieved = {};
    const QString requestNum = txtRequestNum.Text().trimmed();
    const QString hospNum = txtHospNum.Text().trimmed();
    // Both numbers are trimmed, so blanks alone count as empty. Focus goes to the first empty box.
    if (requestNum.isEmpty() || hospNum.isEmpty()) {
        ui::MsgBox(
            QStringLiteral("Please provide Patient request's ACCESSION and HOSPITAL number."),
            ui::vbInformation, kTitle);
        if (requestNum.isEmpty())
            txtRequestNum.SetFocus();
        else
            txtHospNum.SetFocus();
        return;
    }
    const department::DepartmentContext& context = department::departmentContext();
    std::optional<RetrievedResult> found;
    try {
        // The department used is the current context's, which a department button changes through
        // SelectRevenue.
        found = findResult(prog().db(), context.CurrentGtype, context.CurrentRevenueID, requestNum,
                           hospNum);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical, kTitle);
        return;
    }
    if (!found) {
        // The typed numbers are echoed, clipped: a pasted page must not fill the screen.
        const auto echo = [](const QString& typed) {
            constexpr int kShown = 30;
            // Example: a 40-character entry is shown as its first 30 characters followed by "...".
            return typed.size() > kShown ? typed.left(kShown) + QStringLiteral("...") : typed;
        };
        ui::MsgBox(QStringLiteral("Result not found! (") + echo(txtHospNum.Text()) +
                       QStringLiteral("-") + echo(txtRequestNum.Text()) + QStringLiteral(")"),
                   ui::vbCritical, kTitle);
        clearDetails();
        return;
    }
    QString user;
    department::LoadUserDoctor(user);
    txtExam.setText(found->examination);
    txtRadiologist.setText(found->radiologist);
    // A missing or invalid date shows as empty.
    txtDateVerified.setText(found->resultDate.isValid()
                                ? found->resultDate.toString(QStringLiteral("MM/dd/yyyy HH:mm:ss"))
                                : QString());
    shared::clsPatientInfo patient;
    // A hospital number the patient lookup does not know only blanks the name and age/sex; the
    // cancellation is still allowed.
    if (patient.Search(prog().db(), hospNum)) {
        txtPatientName.setText(patient.FirstName() + QLatin1Char(' ') + patient.LastName());
        txtAgeSex.setText(patient.Sex() + QLatin1Char('/') + patient.Age());
    } else {
        txtPatientName.setText(QString());
        txtAgeSex.setText(QString());
    }
    // What Delete will cancel is fixed here: the trimmed numbers and the department current at
    // retrieval, with that department's form as the audit module.
    m_retrieved = {requestNum, hospNum, context.CurrentRevenueID, context.CurrentRevenueForm};
    cmdDelete.setEnabled(true);
}

void frmRequestNumEntry::cmdDelete_Click()
{
    // The answer is read only after the acting-user and reason checks below. vbDefaultButton2
    // makes No the default.
    const int answer = ui::MsgBox(QStringLiteral("Proceed on Result Cancellation?"),
                                  ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2, kTitle);
    const bool confirmActing = department::radioSetup().SetupLoginID;
    // With SetupLoginID on, a failed verification stops here, and the verified employee becomes
    // the audit row's actor.
    if (confirmActing && !security::VerifyActingUser())
        return;
    if (txtCancelReason.Text().trimmed().isEmpty()) {
        ui::MsgBox(QStringLiteral("Reason for cancellation or result is empty"), ui::vbOKOnly);
        return;
    }
    // A No answer, or no retrieved result, stops without writing anything.
    if (answer == ui::vbNo || m_retrieved.requestNum.isEmpty())
        return;

    // An empty Employee falls back to the employee code of the program's user component.
    const QString employee = Employee.isEmpty() ? prog().UserComponent().employeecode : Employee;
    Cancellation cancellation{m_retrieved.requestNum,
                              m_retrieved.revenueId,
                              m_retrieved.hospNum,
                              employee,
                              txtCancelReason.Text().trimmed(),
                              confirmActing ? security::actingUser().VerifiedEmployeeCode
                                            : employee,
                              m_retrieved.form};
    try {
        cancelResult(prog().db(), cancellation);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The dialog stays open after a failed or refused cancellation, so the user can retry.
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical, kTitle);

        return;
    }
    // The activity log is written only once cancelResult has returned without error.
    shared::logActivity(QStringLiteral("Cancelled Result with administrator right,") +
                        m_retrieved.requestNum + QStringLiteral("-") + txtPatientName.Text() +
                        QStringLiteral("; ") + employee);
    ui::MsgBox(QStringLiteral("Request already updated. You can now enter new result."),
               ui::vbInformation, QStringLiteral("Update Successful"));
    // The dialog is unloaded before the session may end.
    Unload();
    // A cancellation made under another employee's log-in ends the session.
    if (employee != shared::mainState().LoginEmployeeCode) {
        // The log-off slot may be unset; in that case nothing further happens.
        if (const auto& logOff = department::resultHistorySlots().logOff)
            logOff();
    }
}

} // namespace results::history
