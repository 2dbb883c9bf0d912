/*
 * This window gives an exam of the current department, identified by CurrentRevenueID, its result
 * form format, and it keeps the department's list of formats in the fmeAdd panel. An exam search
 * through the master file picker stores the exam in m_examCode and m_examName. findExamAndFormat
 * then shows that exam's stored format, and chooseFormat lets the user pick another format in a
 * modal search window. cmdSave_Click checks the exam and format boxes before it writes the link.
 * The panel opens with F10 or the New Format button. ListFormats fills its grid, cmdAdd_Click and
 * grdExam_Click switch it into add or edit state, cmdSave2_Click and cmdUpdate_Click write, and
 * ResetFormatPanel returns it to browsing.
 */
#include "frmBuildFormFormats.h"

#include "SectionExamPick.h"

#include "FormFormats.h"
#include "TemplateSupport.h"
#include "frmSearchFormFormats.h"

#include <components/MasterFilePicker.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/HospitalComponents.h>
#include <shared/LoginSession.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>
#include <shared/clsFunction.h>

namespace results::templates {

RIS_WINDOW_CLASS(frmBuildFormFormats);

frmBuildFormFormats::frmBuildFormFormats()
{
    // Escape is tied to cmdClose, so it unloads the window the same way the Close button does.
    setClosesOnEscape(true, &cmdClose);
    setCaption(QStringLiteral("BUILD FILE: Result Form Formats"));
    setBorderStyle(ui::vbFixedDialog);
    // Key preview lets Form_KeyDown see F10 before the focused control does, so F10 opens the
    // format panel from anywhere on the window.
    setKeyPreview(true);
    Move(0, 0, 7425, 4320);
    lblFormatNote.setWordWrap(true);
    lblFormatNote.setCaption(QStringLiteral(
        "An exam with a result format opens in the external result window, not in the "
        "program's result entry. Save an empty format to take it away."));
    shared::paintTitleBand(Shape1, Label6, 11.25);
    // The two name boxes are locked because only a search or the format chooser fills them; the
    // code boxes beside them stay editable.
    txtExam.setLocked(true);
    txtFormat.setLocked(true);
    fmeAdd.setVisible(false);
    // The panel starts browsing: nothing is being added or edited.
    cmdSave2.setEnabled(false);
    cmdUpdate.setVisible(false);
    fraAddFormat.setEnabled(false);
    grdExam.setRows(1);
    grdExam.setFixedRows(1);
    grdExam.setFixedCols(1);
    grdExam.setSelectionMode(ui::flexSelectionByRow);

    cmdSearch.Click = [this] { findExamAndFormat(false); };
    // Enter in the exam code box runs the search with byEnter set; setting KeyAscii to 0 keeps the
    // key from reaching the box.
    txtExamID.KeyPress = [this](int& KeyAscii) {
        if (KeyAscii == ui::vbKeyReturn) {
            KeyAscii = 0;
            findExamAndFormat(true);
        }
    };
    cmdFormat.Click = [this] { chooseFormat(); };
    // Enter opens the format chooser, and F10 also opens the format panel, because KeyDown runs
    // here as well as in Form_KeyDown.
    txtFormatID.KeyDown = [this](int& KeyCode, int) {
        if (KeyCode == ui::vbKeyReturn)
            chooseFormat();
        else if (KeyCode == ui::vbKeyF10)
            fmeAdd.setVisible(true);
    };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdClose.Click = [this] { Unload(); };
    // New Format only shows the panel in its browsing state; adding starts with cmdAdd.
    cmdView.Click = [this] { ResetFormatPanel(); };
    cmdAdd.Click = [this] { cmdAdd_Click(); };
    grdExam.Click = [this] { grdExam_Click(); };
    cmdSave2.Click = [this] { cmdSave2_Click(); };
    cmdUpdate.Click = [this] { cmdUpdate_Click(); };
    cmdCancel.Click = [this] { cmdCancel_Click(); };
}

void frmBuildFormFormats::Form_Load()
{
    // Both start empty; findExamAndFormat writes m_examCode back into the code box even when a
    // search finds nothing.
    m_examCode.clear();
    m_examName.clear();
    if (department::radioSetup().SetupColorScheme) {
        shared::scheme::paintBandedWindow(*this, Shape1, {});
        Label6.setForeColor(
            shared::scheme::readColor(shared::scheme::OtherColor)
                .value_or(shared::scheme::defaultColor(shared::scheme::OtherColor)));
    }
    // At this position the panel covers the exam frame, the format frame and the note below them.
    fmeAdd.Move(30, 480);
    shared::logActivity(QStringLiteral("Open BUILD FILE: Result Form Formats; "));
    // At load the new-format code box is empty, so the list is built with an empty third argument.
    ListFormats();
}

void frmBuildFormFormats::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit BUILD FILE: Result Form Formats; "));
}

void frmBuildFormFormats::Form_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == ui::vbKeyF10) {
        KeyCode = 0;
        fmeAdd.setVisible(true);
    }
}

bool frmBuildFormFormats::FindExam(const QString& searchText)
{
    components::MasterFilePicker& picker = masterFilePicker();
    // The search uses the picker's section exam mode. With no exam found or chosen, m_examCode and
    // m_examName keep the last exam found.
    const std::optional<PickedExam> exam = pickExam(picker, searchText, sectionExamMode(picker));
    if (!exam)
        return false;
    m_examCode = exam->code;
    m_examName = exam->name;
    return true;
}

void frmBuildFormFormats::findExamAndFormat(bool byEnter)
{
    // The search result is ignored, and the boxes are then reset to the stored exam. For example,
    // if m_examCode is "X1" and the user types "ZZ" with no match, the box shows "X1" again.
    FindExam(txtExamID.Text());
    txtExamID.setText(m_examCode);
    txtExam.setText(m_examName);
    // The format is looked up for the code now in the box and the current department.
    const std::optional<ExamFormat> format = readExamFormat(
        shared::prog().db(), m_examCode, department::departmentContext().CurrentRevenueID);
    if (format) {
        txtFormatID.setText(format->FormType);
        txtFormat.setText(format->FormDescription);
    } else if (byEnter) {
        txtFormatID.setText(QString());
        txtFormat.setText(QString());
    }
}

void frmBuildFormFormats::chooseFormat()
{
    frmSearchFormFormats& pick = ui::form<frmSearchFormFormats>();
    // The chooser is primed with the criteria and the current format. Show blocks until the modal
    // window closes, and then the boxes take the chooser's FormatID and FormatName, which start as
    // the current values.
    pick.Criteria = QStringLiteral("FORMATS");
    pick.FormatID = txtFormatID.Text();
    pick.FormatName = txtFormat.Text();
    pick.Show(ui::vbModal, this);
    txtFormatID.setText(pick.FormatID);
    txtFormat.setText(pick.FormatName);
}

void frmBuildFormFormats::cmdSave_Click()
{
    // The exam comes from the box, not from m_examCode, so a code typed without a search is saved
    // as typed once trimmed.
    const QString exam = txtExamID.Text().trimmed();
    const QString format = txtFormatID.Text().trimmed();
    if (exam.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please choose the exam first."), ui::vbInformation,
                   QStringLiteral("Message"));
        txtExamID.SetFocus();
        return;
    }
    db::Connection& conn = shared::prog().db();
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    // An empty format means the exam's format is removed, and this happens only after the user
    // answers Yes.
    if (format.isEmpty()) {
        if (ui::MsgBox(QStringLiteral("Remove the result format of the exam %1? Its results will "
                                      "then be entered in the program's result entry.")
                           .arg(exam),
                       ui::vbYesNo | ui::vbQuestion, QStringLiteral("Message")) != ui::vbYes) {
            txtFormatID.SetFocus();
            return;
        }
    } else if (!isDepartmentFormat(conn, revenueId, format)) {
        ui::MsgBox(QStringLiteral("%1 is not an active result format of this department; "
                                  "nothing was saved.")
                       .arg(format),
                   ui::vbExclamation, QStringLiteral("Message"));
        txtFormatID.SetFocus();
        return;
    }
    bool saved = false;
    try {
        // A thrown error is logged and shown, and no success message appears. A false result is
        // reported as the exam being outside the department's exam list.
        saved = saveExamFormat(conn, revenueId, exam, format);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical, QStringLiteral("Message"));
        return;
    }
    if (!saved) {
        ui::MsgBox(QStringLiteral("The exam %1 is not in the department's exam list; nothing was "
                                  "saved.")
                       .arg(exam),
                   ui::vbExclamation, QStringLiteral("Message"));
        return;
    }
    ui::MsgBox(QStringLiteral("Record Saved."), ui::vbInformation, QStringLiteral("Message"));
}

void frmBuildFormFormats::ListFormats()
{
    // The new-format code box text is passed as the third argument, so callers clear that box
    // before relisting when they want a listing built without it.
    db::Recordset rows =
        listFormFormats(shared::prog().db(), department::departmentContext().CurrentRevenueID,
                        txtNewFormatID.Text());
    // An empty result returns early, and the grid keeps showing its previous rows.
    if (rows.Eof())
        return;
    grdExam.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
    // A width of 0 hides columns 1, 4, 5 and 6. That leaves the fixed column, the code in column 2
    // and the description in column 3; grdExam_Click also reads column 5. The loop stops at the
    // grid's real column count.
    const int widths[] = {100, 0, 800, 2500, 0, 0, 0};
    for (int col = 0; col < 7 && col < grdExam.Cols(); ++col)
        grdExam.setColWidth(col, widths[col]);
}

void frmBuildFormFormats::ResetFormatPanel()
{
    // This is the browsing state: the panel is shown, the edit boxes are disabled, Save and Update
    // are off, and only Add starts an entry.
    fmeAdd.setVisible(true);
    cmdSave2.setEnabled(false);
    cmdUpdate.setVisible(false);
    fraAddFormat.setEnabled(false);
    cmdAdd.setEnabled(true);
}

void frmBuildFormFormats::cmdAdd_Click()
{
    fraAddFormat.setEnabled(true);
    cmdSave2.setEnabled(true);
    cmdAdd.setEnabled(false);
    cmdUpdate.setVisible(false);
    txtNewFormatID.setText(QString());
    txtNewFormat.setText(QString());
    // The code box is enabled again because grdExam_Click disables it while a row is being edited.
    txtNewFormatID.setEnabled(true);
    chkActive.setValue(ui::vbChecked);
}

void frmBuildFormFormats::grdExam_Click()
{
    const int row = grdExam.Row();
    // Clicks are ignored on the header row, on grids with fewer than six columns (column 5 is read
    // below) and on rows with a blank code.
    if (row < grdExam.FixedRows() || grdExam.Cols() < 6 ||
        grdExam.TextMatrix(row, 2).trimmed().isEmpty())
        return;
    cmdUpdate.setVisible(true);
    txtNewFormatID.setText(grdExam.TextMatrix(row, 2));
    txtNewFormat.setText(grdExam.TextMatrix(row, 3));
    // Active is checked only when column 5 trims to exactly "1"; "0", "" or "Y" leave it
    // unchecked.
    chkActive.setValue(grdExam.TextMatrix(row, 5).trimmed() == QLatin1String("1")
                           ? ui::vbChecked
                           : ui::vbUnchecked);
    // The code is frozen because cmdUpdate_Click updates the format named by this box.
    txtNewFormatID.setEnabled(false);
    fraAddFormat.setEnabled(true);
}

void frmBuildFormFormats::cmdSave2_Click()
{
    const QString code = txtNewFormatID.Text().trimmed();
    if (code.isEmpty()) {
        ui::MsgBox(QStringLiteral("Please enter the format's code."), ui::vbInformation,
                   QStringLiteral("MESSAGE"));
        txtNewFormatID.SetFocus();
        return;
    }
    // This early check only gives a message; a code taken after it still comes back as a false
    // result from addFormFormat.
    if (FormatExists(shared::prog().db(), code)) {
        ui::MsgBox(QStringLiteral("Format Already Exist."), ui::vbInformation,
                   QStringLiteral("MESSAGE"));
        return;
    }
    // A declined confirmation leaves the entry in the boxes unsaved.
    if (!security::confirmActingEmployee())
        return;
    bool added = false;
    try {
        added = addFormFormat(shared::prog().db(), code, txtNewFormat.Text(),
                              department::departmentContext().CurrentRevenueID,
                              chkActive.Value() == ui::vbChecked);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical, QStringLiteral("MESSAGE"));
        return;
    }
    if (!added) {
        // Another workstation took the code since the check.
        ui::MsgBox(QStringLiteral("Format Already Exist."), ui::vbInformation,
                   QStringLiteral("MESSAGE"));
        return;
    }
    shared::logActivity(QStringLiteral("Click Save new format: ") + txtNewFormat.Text().trimmed() +
                        QStringLiteral("; "));
    ui::MsgBox(QStringLiteral("Saving Completed."), ui::vbInformation,
               QStringLiteral("Notification"));
    // The code box is cleared before ListFormats, so the new list is built with an empty third
    // argument.
    txtNewFormatID.setText(QString());
    txtNewFormat.setText(QString());
    chkActive.setValue(ui::vbUnchecked);
    ListFormats();
    ResetFormatPanel();
}

void frmBuildFormFormats::cmdUpdate_Click()
{
    if (!security::confirmActingEmployee())
        return;
    bool updated = false;
    try {
        // The update is keyed by the untrimmed text of the locked code box, which was loaded from
        // the grid row.
        updated = updateFormFormat(shared::prog().db(), txtNewFormatID.Text(), txtNewFormat.Text(),
                                   chkActive.Value() == ui::vbChecked);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(db::saveFailureText(e), ui::vbCritical, QStringLiteral("Notification"));
        return;
    }
    if (!updated) {

        ui::MsgBox(QStringLiteral("The format %1 does not exist any more; nothing was saved.")
                       .arg(txtNewFormatID.Text().trimmed()),
                   ui::vbExclamation, QStringLiteral("Notification"));
    } else {
        shared::logActivity(QStringLiteral("Click Update format: ") +
                            txtNewFormat.Text().trimmed() + QStringLiteral("; "));
        ui::MsgBox(QStringLiteral("Saving Completed."), ui::vbInformation,
                   QStringLiteral("Notification"));
    }
    // Either result clears the boxes and relists, so a format deleted elsewhere drops out of the
    // grid.
    txtNewFormatID.setText(QString());
    txtNewFormat.setText(QString());
    chkActive.setValue(ui::vbUnchecked);
    ListFormats();
    ResetFormatPanel();
}

void frmBuildFormFormats::cmdCancel_Click()
{
    shared::logActivity(QStringLiteral("Cancel BUILD FILE: Result Form Formats; "));
    // Cancel only hides the panel. The boxes keep their text and enabled state until the next Add,
    // grid click or ResetFormatPanel.
    fmeAdd.setVisible(false);
}

} // namespace results::templates
