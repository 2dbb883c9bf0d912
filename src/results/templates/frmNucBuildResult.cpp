/*
 * Drives the reference-value window. The exam picker fills the hidden code box and the name box,
 * and LoadReferenceRows then lists that exam's rows in the grid. Add reads the exam code and
 * checks that both range boxes are empty or numeric. It then asks who is acting, writes the row
 * under the current revenue form, reloads the grid for that exam and empties the entry boxes.
 * Clicking the exam name empties both exam boxes, so Add refuses until an exam is picked again.
 */
#include "frmNucBuildResult.h"

#include "SectionExamPick.h"

#include "NuclearReferenceValues.h"

#include <components/MasterFilePicker.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <security/ActingUser.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace results::templates {

RIS_WINDOW_CLASS(frmNucBuildResult);

frmNucBuildResult::frmNucBuildResult()
{
    setClosesOnEscape(true);
    setCaption(QStringLiteral("Result Entry Build File"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 6750, 6330);
    txtExamName.setLocked(true);
    // The hidden box holds the picked exam code, which Add and the grid load read.
    txtExamID.setVisible(false);
    txtExamID.setTabStop(false);
    MSHFlexGrid1.setRows(1);
    MSHFlexGrid1.setFixedRows(1);
    MSHFlexGrid1.setFixedCols(0);

    cmdSearchExam.Click = [this] { cmdSearchExam_Click(); };
    txtExamName.Click = [this] { txtExamName_Click(); };
    cmdAdd.Click = [this] { cmdAdd_Click(); };
}

void frmNucBuildResult::Form_Load()
{
    MSHFlexGrid1.setDataSource(nullptr);
    MSHFlexGrid1.setRows(1);
}

void frmNucBuildResult::cmdSearchExam_Click()
{
    txtExamName.setText(QString());
    txtExamID.setText(QString());
    // Both boxes are emptied first, so the picker gets an empty starting code, and a cancelled
    // pick leaves no exam selected.
    const std::optional<PickedExam> exam = pickExam(masterFilePicker(), txtExamID.Text().trimmed(),
                                                    components::MasterFilePicker::NuclearExams);
    if (!exam)
        return;
    txtExamID.setText(exam->code);
    txtExamName.setText(exam->name);
    LoadReferenceRows(txtExamID.Text());
}

void frmNucBuildResult::txtExamName_Click()
{
    txtExamName.setText(QString());
    txtExamID.setText(QString());
}

void frmNucBuildResult::LoadReferenceRows(const QString& examCode)
{
    // The grid drops back to its header row first, so an exam with no rows shows an empty grid
    // rather than the last exam's rows.
    MSHFlexGrid1.setDataSource(nullptr);
    MSHFlexGrid1.setRows(1);
    db::Recordset rows = listReferenceValues(shared::prog().db(), examCode);
    if (!rows.Eof())
        MSHFlexGrid1.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    MSHFlexGrid1.setColWidth(0, 1100);
    MSHFlexGrid1.setColWidth(1, 1500);
}

bool frmNucBuildResult::NumberIsValid(ui::TextBox& box, const QString& what)
{
    const QString typed = box.Text().trimmed();
    // An empty box passes because the value is optional; "abc" is refused, and focus goes back to
    // that box.
    if (typed.isEmpty() || platform::runtime::IsNumeric(typed))
        return true;
    ui::MsgBox(what + QStringLiteral(" must be a number."), ui::vbExclamation);
    box.SetFocus();
    return false;
}

void frmNucBuildResult::cmdAdd_Click()
{
    ReferenceValue value;
    // Option1 gives "M", Option2 gives "F", and neither gives an empty gender.
    value.Gender = Option1.Value()   ? QStringLiteral("M")
                   : Option2.Value() ? QStringLiteral("F")
                                     : QString();
    value.ItemID = txtExamID.Text().trimmed();
    if (value.ItemID.isEmpty()) {
        ui::MsgBox(QStringLiteral("No Exam Selected"), ui::vbOKOnly);
        return;
    }
    // Minimum is checked before maximum, and the maximum is not checked when the minimum fails, so
    // at most one message is shown.
    if (!NumberIsValid(txtMinValue, QStringLiteral("The minimum value")) ||
        !NumberIsValid(txtMaxValue, QStringLiteral("The maximum value")))
        return;
    // The acting scope covers both the confirmation and the write; if the person declines, nothing
    // is written.
    security::ActingScope actingScope;
    const std::optional<QString> acting = security::confirmActingEmployee();
    if (!acting)
        return;
    value.MinValue = txtMinValue.Text().trimmed();
    value.MaxValue = txtMaxValue.Text().trimmed();
    value.NormalValue = txtNormalValue.Text().trimmed();
    value.Units = txtUnits.Text().trimmed();
    value.Guide = txtGuide.Text().trimmed();
    try {
        addReferenceValue(shared::prog().db(), value, *acting,
                          department::departmentContext().CurrentRevenueForm);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The typed values stay in place so the add can be retried.
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical);

        return;
    }
    ui::MsgBox(QStringLiteral("Data Successfully Added."), ui::vbInformation,
               QStringLiteral("Message"));
    LoadReferenceRows(value.ItemID);
    // The exam stays selected, so further rows can be added for it without picking it again.
    for (ui::TextBox* box : {&txtMaxValue, &txtMinValue, &txtNormalValue, &txtUnits, &txtGuide})
        box->setText(QString());
    Option1.setValue(false);
    Option2.setValue(false);
}

} // namespace results::templates
