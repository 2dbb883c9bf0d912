/*
 * Window for entering an exam's result turnaround targets. The user picks an exam with the picker
 * button or Enter in the code box, and ChooseExam fills the four boxes from the stored targets, or
 * with 0 when there are none. The target boxes accept digits and backspace only, and Enter moves
 * to the next control. Save checks the texts, confirms the exam belongs to the current department,
 * asks for the acting employee and stores the targets. After a successful save it clears the
 * window for the next exam.
 */
#include "frmBuildTAT.h"

#include "TurnaroundTargets.h"

#include <db/Connection.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <results/templates/SectionExamPick.h>
#include <security/ActingUser.h>
#include <shared/ColorScheme.h>
#include <shared/Program.h>

namespace masters::exams {

RIS_WINDOW_CLASS(frmBuildTAT);

frmBuildTAT::frmBuildTAT()
{
    setCaption(QString());
    setBorderStyle(ui::vbFixedDialog);
    setClosesOnEscape(true);
    Move(0, 0, 6225, 4200);
    shared::paintTitleBand(Shape1, lblTitle, 11.25);
    txtExam.setLocked(true);
    cmdExam.Click = [this] { ChooseExam(); };
    txtExamID.KeyPress.bind(this, &frmBuildTAT::txtExamID_KeyPress);
    // All four target boxes share one key handler.
    for (ui::TextBox* box : {&txtOutHours, &txtOutMinutes, &txtInHours, &txtInMinutes})
        box->KeyPress.bind(this, &frmBuildTAT::targetKeyPress);
    cmdSave.Click = [this] { cmdSave_Click(); };
}

void frmBuildTAT::Form_Load()
{
    // The chosen exam is remembered between picks, so ChooseExam falls back to it when the picker
    // returns nothing.
    m_examCode.clear();
    m_examName.clear();
    if (department::radioSetup().SetupColorScheme)
        shared::scheme::paintBandedWindow(*this, Shape1, {&lblTitle});
}

int frmBuildTAT::ValiText(int KeyIn, const QString& ValidateString, bool Editable) const
{
    // Backspace passes only when Editable is set. Any other key passes when its upper-case form
    // appears in the upper-cased ValidateString, and returns 0 otherwise, which cancels it. Codes
    // outside 1 to 0xFFFF also give 0.
    if (Editable && KeyIn == ui::vbKeyBack)
        return KeyIn;
    if (KeyIn <= 0 || KeyIn > 0xFFFF)
        return 0;
    const QString typed = QString(QChar(KeyIn)).toUpper();
    return ValidateString.toUpper().contains(typed) ? KeyIn : 0;
}

void frmBuildTAT::ChooseExam()
{
    components::MasterFilePicker& picker = results::templates::masterFilePicker();
    // A cancelled pick keeps the previous exam. The boxes are still rewritten and its targets are
    // read again.
    if (const std::optional<results::templates::PickedExam> exam = results::templates::pickExam(
            picker, txtExamID.Text(), results::templates::sectionExamMode(picker))) {
        m_examCode = exam->code;
        m_examName = exam->name;
    }
    txtExamID.setText(m_examCode);
    txtExam.setText(m_examName);
    // Until an exam has been chosen, m_examCode is empty and the read is made with an empty code.
    const std::optional<TurnaroundTarget> target = readTurnaroundTarget(
        shared::prog().db(), department::departmentContext().CurrentRevenueID, m_examCode);
    txtInHours.setText(target ? target->InHours : QStringLiteral("0"));
    txtInMinutes.setText(target ? target->InMinutes : QStringLiteral("0"));
    txtOutHours.setText(target ? target->OutHours : QStringLiteral("0"));
    txtOutMinutes.setText(target ? target->OutMinutes : QStringLiteral("0"));
    // An exam without targets leaves the box as it stands, for the targets about to be entered.
    if (target)
        chkActive.setValue(target->Active ? ui::vbChecked : ui::vbUnchecked);
}

void frmBuildTAT::txtExamID_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    // Setting KeyAscii to 0 swallows the Enter key, so it reaches the box no further.
    KeyAscii = 0;
    ChooseExam();
}

void frmBuildTAT::targetKeyPress(int& KeyAscii)
{
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        focusNextControl();
        return;
    }
    KeyAscii = ValiText(KeyAscii, QStringLiteral("1234567890"), true);
}

void frmBuildTAT::cmdSave_Click()
{
    // The trimmed text of the code box is what gets saved, not m_examCode, so a code typed without
    // pressing Enter is still used.
    const QString code = txtExamID.Text().trimmed();
    if (code.isEmpty()) {
        ui::MsgBox(QString::fromLatin1(NoTargetDataText));
        return;
    }
    const TurnaroundTarget target{txtInHours.Text(), txtInMinutes.Text(), txtOutHours.Text(),
                                  txtOutMinutes.Text(), chkActive.Value() == ui::vbChecked};
    // The text checks run before any database call.
    if (const std::optional<QString> problem = turnaroundTargetProblem(target)) {
        ui::MsgBox(*problem, ui::vbExclamation);
        return;
    }
    db::Connection& conn = shared::prog().db();
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    try {
        // The exam lookup, the employee confirmation and the save share one catch. A database
        // failure in any of them shows the save-failure message and leaves the boxes as typed.
        if (!isDepartmentExam(conn, revenueId, code)) {
            ui::MsgBox(
                QStringLiteral("%1 is not an exam of the department; nothing was saved.").arg(code),
                ui::vbExclamation);
            txtExamID.SetFocus();
            return;
        }
        // The acting scope lasts to the end of the try block, covering the confirmation and the
        // save.
        security::ActingScope acting;
        const std::optional<QString> employee = security::confirmActingEmployee();
        // When no employee is confirmed, nothing is saved and no message is shown.
        if (!employee)
            return;
        saveTurnaroundTarget(conn, revenueId, code, target, *employee);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical);

        return;
    }
    // The boxes are reset only after a successful save; chkActive keeps its state for the next
    // exam.
    ui::MsgBox(QString::fromLatin1(TargetSavedText));
    for (ui::TextBox* box : {&txtOutHours, &txtOutMinutes, &txtInHours, &txtInMinutes})
        box->setText(QStringLiteral("0"));
    txtExam.setText(QString());
    txtExamID.setText(QString());
    txtExamID.SetFocus();
}

} // namespace masters::exams
