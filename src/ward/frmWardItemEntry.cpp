/*
 * Provides the one entry window behind both the pharmacy and the CSS request windows; the
 * WardItemKind passed to the constructor decides the captions, the column widths and which cells a
 * row needs. A patient is first looked up by name as an out-patient or a confined patient and
 * checked by refuseWardItemPatient, and only then is the item grid enabled. Items are typed into a
 * single text box that the cell editor places over the current grid cell on every cell enter.
 * Leaving a cell hides that box and, when the row is complete, appends a new numbered row. Save
 * gathers every complete row, the loaded patient and the acting employee into a WardItemRequest
 * for saveWardItems, and closes the window only when that succeeds.
 */
#include "frmWardItemEntry.h"

#include "frmCSEntry.h"
#include "frmPHEntry.h"

#include <components/LookupComponent.h>
#include <components/LookupObjects.h>
#include <db/Connection.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <patients/clsOutpatientSearch.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/Screen.h>
#include <platform/ui/WindowClasses.h>
#include <security/ActingUser.h>
#include <shared/ActivityLog.h>
#include <shared/ColorScheme.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>

#include <QScopedValueRollback>

namespace ward {

RIS_WINDOW_CLASS(frmPHEntry);
RIS_WINDOW_CLASS(frmCSEntry);

namespace {

const QString kMessage = QStringLiteral("MESSAGE");

} // namespace

frmWardItemEntry::frmWardItemEntry(WardItemKind kind) : m_kind(kind)
{
    setCaption(pharmacy() ? QStringLiteral("Pharmacy Request Entry")
                          : QStringLiteral("CSS Request Entry"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 9600, 6600);
    // Button 1 means an out-patient and button 2 a confined patient; optType_Click and LoadPatient
    // both test button 1 to decide.
    optType.add(1, &fraType, QStringLiteral("&OPD Patients"), {240, 240, 2535, 255});
    optType.add(2, &fraType, QStringLiteral("&Confined Patients"), {5400, 240, 2535, 255});
    txtPname.setMaxLength(30);
    // These four boxes are filled only from the patient lookup.
    for (ui::TextBox* box : {&txtHospNum, &txtAgeSex, &txtIDNum, &txtRoomNo})
        box->setLocked(true);
    mshflexEntry.setFixedRows(1);
    mshflexEntry.setFixedCols(1);
    // Every change of the current cell, by the person or by the entry itself, runs the cell's
    // leave and enter handling.
    mshflexEntry.setCellEventsOnCodeMoves(true);
    txtEntry.setVisible(false);
    m_editor.setCommit(ui::CellEditor::Commit::OnAccept);
    m_editor.setOffsets(25, 25, -20);
    // Quantities are whole numbers; an amount (of a "00" row) takes a decimal point. Other
    // columns are typed in capitals.
    for (int col = colNumber; col < ColumnCount; ++col)
        m_editor.column(col).upperCase = true;
    // Each of these two assignments replaces the column's whole setting, so the upper-case flag
    // set by the loop above gives way to the setting's defaults for quantity and amount.
    m_editor.column(colQuantity) = {.allowed = QStringLiteral("0123456789")};
    m_editor.column(colAmount) = {.allowed = QStringLiteral("0123456789.")};
    lblMessage.setWordWrap(true);
    // Button indexes are 0 for Save, 1 for Cancel and 2 for Delete, as cmdMedOption_Click
    // dispatches them. EnableItemList enables or disables only Save.
    cmdMedOption.add(2, this, QStringLiteral("&Delete"), {5760, 5970, 1155, 435});
    cmdMedOption.add(0, this, QStringLiteral("&Save"), {6960, 5970, 1155, 435});
    cmdMedOption.add(1, this, QStringLiteral("&Cancel"), {8160, 5970, 1155, 435});
    // With key preview on, the form's KeyDown also sees keys typed into its controls, so F3
    // deletes a row while typing only in the pharmacy window.
    setKeyPreview(pharmacy());

    optType.Click = [this](int Index) { optType_Click(Index); };
    txtPname.KeyPress = [this](int& KeyAscii) { txtPname_KeyPress(KeyAscii); };
    txtPname.KeyDown = [this](int& KeyCode, int Shift) { txtPname_KeyDown(KeyCode, Shift); };
    mshflexEntry.EnterCell = [this] { mshflexEntry_EnterCell(); };
    mshflexEntry.LeaveCell = [this] { mshflexEntry_LeaveCell(); };
    cmdMedOption.Click = [this](int Index) { cmdMedOption_Click(Index); };
    txtEntry.Change = [this] { txtEntry_Change(); };
    txtEntry.GotFocus = [this] { txtEntry_GotFocus(); };
    txtEntry.KeyPress = [this](int& KeyAscii) { txtEntry_KeyPress(KeyAscii); };
    txtEntry.KeyDown = [this](int& KeyCode, int Shift) { txtEntry_KeyDown(KeyCode, Shift); };
}

frmWardItemEntry::~frmWardItemEntry() = default;

QString frmWardItemEntry::windowName() const
{
    return pharmacy() ? QStringLiteral("Pharmacy Request Entry Form")
                      : QStringLiteral("CSS Request Entry Form");
}

void frmWardItemEntry::Form_Load()
{
    Move((ui::Screen.Width() - Width()) / 2, (ui::Screen.Height() - Height()) / 2);
    if (department::radioSetup().SetupColorScheme) {
        if (const auto color = shared::scheme::readColor(shared::scheme::BackColor))
            setBackColor(*color);
    }
    shared::logActivity(QStringLiteral("Open ") + windowName() + QStringLiteral("; "));
    // Maximum text lengths, indexed by column number. mshflexEntry_EnterCell gives the entry box
    // the length for the current column, and 0 for any column beyond this list.
    ColMaxLength = {0, 5, 35, 8, 3, 3, 30, 0};
    // The amount column is skipped by the editor, except in a row whose code is "00" (see
    // ExcemptCol).
    ExemptCols[2] = colAmount;
    NumericCols = {false, false, false, false, true, true, false, false};
    m_patient.reset();
    // Each opening starts with Confined Patients selected and no patient loaded.
    optType(2).setValue(true);
    for (ui::TextBox* box : {&txtPname, &txtHospNum, &txtAgeSex, &txtIDNum, &txtRoomNo})
        box->setText(QString());
    ResetGrid();
    lblMessage.setCaption(
        QStringLiteral("Type Item Code or first 4 letters of Item Name then Press <Enter>...."));
    mshflexEntry.setScrollTrack(true);
    // The grid, the entry box and Save stay disabled until a patient is loaded.
    EnableItemList(false);
}

void frmWardItemEntry::ResetGrid()
{
    // Cell events are switched off while the grid is rebuilt, so that clearing, resizing and
    // moving to row 1 do not run the enter and leave handling on a half-built grid. They are
    // switched on again before the editor is placed.
    mshflexEntry.setCellEventsOnCodeMoves(false);
    mshflexEntry.Clear();
    mshflexEntry.setFormatString(QStringLiteral("<# |<Code |<Item Description    |<Freq.  "
                                                "|<Quantity|<Amount |<Remarks    |"));
    mshflexEntry.setCols(ColumnCount + 1); // the last one holds the in-patient unit price
    mshflexEntry.setRows(2);
    RowCounter = 1;
    mshflexEntry.setTextMatrix(1, colNumber, QStringLiteral("1"));
    // The widths build on each other. The number column uses the Frequency width as it stands
    // before this call sets it: with 900 there, number is 350, code is 850, and description is
    // 3400 for pharmacy or 4400 for CSS. Frequency becomes 850 for pharmacy and 0 for CSS.
    mshflexEntry.setColWidth(colQuantity, mshflexEntry.Width() / 11);
    mshflexEntry.setColWidth(colNumber, mshflexEntry.ColWidth(colFrequency) / 3 + 50);
    mshflexEntry.setColWidth(colCode, mshflexEntry.ColWidth(colNumber) + 500);
    mshflexEntry.setColWidth(colDescription,
                             mshflexEntry.ColWidth(colCode) * 4 + (pharmacy() ? 0 : 1000));
    mshflexEntry.setColWidth(colFrequency, pharmacy() ? mshflexEntry.ColWidth(colNumber) + 500 : 0);
    mshflexEntry.setColWidth(colAmount, 0);
    mshflexEntry.setColWidth(colRemarks, mshflexEntry.ColWidth(colQuantity) * 2 + 500);
    // The flag, the unit price and the extra last column are hidden at width 0.
    for (int col : {int(colFlag), int(colUnitPrice), int(ColumnCount)})
        mshflexEntry.setColWidth(col, 0);
    mshflexEntry.setRow(1);
    mshflexEntry.setCol(colCode);
    mshflexEntry.setCellEventsOnCodeMoves(true);
    txtEntry.setHeight(mshflexEntry.CellHeight());
    txtEntry.setMaxLength(ColMaxLength[colCode]);
    // The editor starts on row 1, in the Code column.
    PutTextBox(colCode, 1);
}

void frmWardItemEntry::Form_Unload(int& /*Cancel*/)
{
    shared::logActivity(QStringLiteral("Exit ") + windowName() + QStringLiteral("; "));
}

void frmWardItemEntry::Form_KeyDown(int& KeyCode, int /*Shift*/)
{
    // F3 deletes the current row only while the grid is enabled, that is, while a patient is
    // loaded.
    if (KeyCode == ui::vbKeyF3 && mshflexEntry.Enabled())
        DeleteRow(mshflexEntry.Row());
}

// --- The patient ---------------------------------------------------------------------------

void frmWardItemEntry::optType_Click(int /*Index*/)
{
    // The patient goes with the type he was loaded as: another type needs another load.
    if (m_patient && m_patient->type != (optType(1).Value() ? u'O' : u'I'))
        ClearPatient();
}

void frmWardItemEntry::txtPname_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    // Setting KeyAscii to 0 swallows the Enter key, so it is not typed into the name box.
    KeyAscii = 0;
    LoadPatient();
}

void frmWardItemEntry::txtPname_KeyDown(int& KeyCode, int /*Shift*/)
{
    if (KeyCode == ui::vbKeyEscape)
        Unload();
}

void frmWardItemEntry::ClearPatient()
{
    m_patient.reset();
    for (ui::TextBox* box : {&txtHospNum, &txtAgeSex, &txtIDNum, &txtRoomNo})
        box->setText(QString());
    EnableItemList(false);
}

void frmWardItemEntry::EnableItemList(bool enabled)
{
    fmeItemList.setEnabled(enabled);
    mshflexEntry.setEnabled(enabled);
    txtEntry.setEnabled(enabled);
    cmdMedOption(0).setEnabled(enabled);
}

void frmWardItemEntry::ShowPatient(const WardItemPatient& p)
{
    txtHospNum.setText(p.hospNum);
    txtIDNum.setText(p.idNum);
    txtPname.setText(p.name);
    txtRoomNo.setText(p.room);
}

bool frmWardItemEntry::AnyRowTyped() const
{
    // True as soon as any data row holds text in one of the columns QualifiedRow checks.
    for (int row = 1; row < mshflexEntry.Rows(); ++row) {
        if (QualifiedRow(row))
            return true;
    }
    return false;
}

void frmWardItemEntry::LoadPatient()
{
    // A load started while another one is running is ignored. The rollback clears the flag again
    // on every return path.
    if (m_loading)
        return;
    const QScopedValueRollback<bool> loading(m_loading, true);
    // The old patient is cleared first, so that a failed or refused lookup leaves no patient and a
    // disabled grid.
    ClearPatient();
    const bool outPatient = optType(1).Value();
    QString billingDate;
    std::optional<WardItemPatient> p =
        outPatient ? LoadOutpatient(billingDate) : LoadInpatient(billingDate);
    if (!p)
        return;
    db::Connection& conn = shared::prog().db();
    // The check uses the patient's type, ID number, billing date and the server's date. On a
    // refusal its message is shown and focus goes back to the name box.
    if (const std::optional<PatientRefusal> refusal =
            refuseWardItemPatient(conn, p->type, p->idNum, billingDate, conn.serverDate())) {
        ui::MsgBox(refusal->message, refusal->style, refusal->title);
        txtPname.SetFocus();
        return;
    }
    p->attendingDoctor = attendingDoctorOf(conn, p->type, p->idNum);
    // ClearPatient does not empty the grid. Items typed earlier are kept for the new patient
    // unless the person answers No, in which case the grid is reset.
    if (AnyRowTyped() &&
        ui::MsgBox(QStringLiteral("Items were entered for the previous patient. Keep them for ") +
                       p->name.trimmed() + QStringLiteral("?"),
                   ui::vbYesNo | ui::vbQuestion, kMessage) == ui::vbNo)
        ResetGrid();
    ShowPatient(*p);
    m_patient = *p;
    EnableItemList(true);
    txtEntry.setVisible(true);
    ReseatEditor();
}

std::optional<WardItemPatient> frmWardItemEntry::LoadInpatient(QString& billingDate)
{
    components::LookupComponent* lookup = shared::hospitalComponents().LookupComponent.get();
    if (!lookup)
        return std::nullopt;
    // The pharmacy window searches with the trimmed name; the CSS window passes the text as typed.
    QString text = pharmacy() ? txtPname.Text().trimmed() : txtPname.Text();
    // When there is no lookup component, or the listing finds or returns no patient, the result is
    // empty and LoadPatient stops with the patient cleared.
    if (!lookup->PatientListing(text, components::LookupComponent::InpatientType, true))
        return std::nullopt;
    const components::InpatientLookup& found = lookup->Inpatient();
    billingDate = found.BillingDate;
    // The name reads "Last, First Middle". The room class fills the room field, and the attending
    // doctor is filled in later by LoadPatient.
    return WardItemPatient{u'I',
                           found.HospitalNumber,
                           found.Idnumber,
                           found.LastName + QStringLiteral(", ") + found.FirstName +
                               QStringLiteral(" ") + found.MiddleName,
                           found.RoomClassID,
                           {}};
}

std::optional<WardItemPatient> frmWardItemEntry::LoadOutpatient(QString& billingDate)
{
    patients::clsOutpatientSearch search;
    // The pharmacy window searches with no text; the CSS window searches with the name box's text.
    if (!search.ValidatePatient(shared::prog().db(), pharmacy() ? QString() : txtPname.Text()))
        return std::nullopt;
    billingDate = search.BillingDate();
    // Out-patient names read "Last , First Middle", with a space before the comma, and the room is
    // always "OPD".
    return WardItemPatient{u'O',
                           search.HospitalNumber(),
                           search.Idnumber(),
                           search.LastName() + QStringLiteral(" , ") + search.FirstName() +
                               QStringLiteral(" ") + search.MiddleName(),
                           QStringLiteral("OPD"),
                           {}};
}

// --- The grid ------------------------------------------------------------------------------

void frmWardItemEntry::PutTextBox(int intCol, int intRow)
{
    // Exempt columns get no editor.
    if (ExcemptCol(intCol))
        return;
    if (mshflexEntry.Row() != intRow || mshflexEntry.Col() != intCol)
        return; // the editor serves the current cell only
    m_editor.placeControl(txtEntry);
    txtEntry.setVisible(true);
    txtEntry.setText(mshflexEntry.TextMatrix(intRow, intCol));
    m_editor.selectText();
    txtEntry_Change(); // the prompt of the cell the editor serves now
}

bool frmWardItemEntry::ExcemptCol(int column) const
{
    // In a row whose code is "00", every column is editable, including the amount.
    if (mshflexEntry.TextMatrix(mshflexEntry.Row(), colCode) == QLatin1String("00"))
        return false;
    // Only the first six entries of ExemptCols are checked.
    for (int i = 0; i <= 5; ++i) {
        if (ExemptCols[i] == column)
            return true;
    }
    return false;
}

bool frmWardItemEntry::CompleteRow(int intRow) const
{
    // A pharmacy row also needs its frequency; a CSS row needs only its code, quantity and amount.
    const QList<int> needed = pharmacy() ? QList<int>{colCode, colFrequency, colQuantity, colAmount}
                                         : QList<int>{colCode, colQuantity, colAmount};
    for (int col : needed) {
        if (mshflexEntry.TextMatrix(intRow, col).isEmpty())
            return false;
    }
    return true;
}

void frmWardItemEntry::AddRow(int row)
{
    const int last = mshflexEntry.Rows() - 1;
    // With a single data row, only that row must be complete. Otherwise the last row must be
    // complete as well, so a blank last row is never followed by another: with data rows 1 to 3, a
    // complete row 1 and a blank row 3 add nothing.
    if (mshflexEntry.Rows() < 3 ? !CompleteRow(row) : !(CompleteRow(last) && CompleteRow(row)))
        return;
    // RowCounter is the number written into the new row's first column.
    ++RowCounter;
    mshflexEntry.setRows(mshflexEntry.Rows() + 1);
    mshflexEntry.setTextMatrix(mshflexEntry.Rows() - 1, colNumber, QString::number(RowCounter));
}

bool frmWardItemEntry::Check_Code(const QString& code) const
{
    // Rows 1 up to the one before last are scanned, skipping the current row. The result is true
    // when another row already has the same code after trimming.
    for (int row = 1; row <= mshflexEntry.Rows() - 2; ++row) {
        if (row != mshflexEntry.Row() &&
            mshflexEntry.TextMatrix(row, colCode).trimmed() == code.trimmed())
            return true;
    }
    return false;
}

bool frmWardItemEntry::QualifiedRow(int row) const
{
    // The number column is left out because every row already has its number.
    for (int col = colCode; col <= colUnitPrice; ++col) {
        if (!mshflexEntry.TextMatrix(row, col).trimmed().isEmpty())
            return true;
    }
    return false;
}

void frmWardItemEntry::DeleteRow(int intRow)
{
    // The first data row is blanked rather than removed, so the grid always keeps at least one
    // data row, and RowCounter stays as it was.
    if (intRow == mshflexEntry.FixedRows()) {
        for (int col = colCode; col <= colRemarks; ++col)
            mshflexEntry.setTextMatrix(mshflexEntry.Row(), col, QString());
    } else {
        mshflexEntry.RemoveItem(intRow);
        --RowCounter;
    }
    // The editor goes to the Code cell of the last row, which becomes the current cell.
    MoveToRow(mshflexEntry.Rows() - 1);
    // The editor goes to the Code cell of the last row, which becomes the current cell.
    MoveToColumn(colCode);
    ReseatEditor();
}

void frmWardItemEntry::Renumber()
{
    // Rows are renumbered 1, 2, 3 … from the top.
    for (int row = 1; row < mshflexEntry.Rows(); ++row)
        mshflexEntry.setTextMatrix(row, colNumber, QString::number(row));
}

void frmWardItemEntry::mshflexEntry_EnterCell()
{
    const int col = mshflexEntry.Col();
    txtEntry.setMaxLength(col < int(ColMaxLength.size()) ? ColMaxLength[col] : 0);
    PutTextBox(col, mshflexEntry.Row());
    // Focus goes to the entry box only when PutTextBox has shown it over this cell and the box is
    // enabled.
    if (txtEntry.Visible() && txtEntry.Enabled())
        txtEntry.SetFocus();
}

void frmWardItemEntry::mshflexEntry_LeaveCell()
{
    // Leaving any cell hides and empties the entry box. Leaving a cell before the flag column on a
    // complete row may also append a new row (see AddRow).
    txtEntry.setVisible(false);
    txtEntry.setText(QString());
    if (mshflexEntry.Col() < colFlag && CompleteRow(mshflexEntry.Row()))
        AddRow(mshflexEntry.Row());
}

// --- The buttons ---------------------------------------------------------------------------

void frmWardItemEntry::cmdMedOption_Click(int Index)
{
    switch (Index) {
    case 0:
        SaveButton();
        break;
    case 1:
        shared::logActivity(QStringLiteral("Exit ") + windowName() + QStringLiteral("; "));
        Unload();
        break;
    case 2:
        DeleteButton();
        break;
    }
}

void frmWardItemEntry::DeleteButton()
{
    // The CSS window verifies the acting user before anything else; the pharmacy window does so
    // only after the deletion is confirmed.
    const bool loginId = department::radioSetup().SetupLoginID;
    if (!pharmacy() && loginId && !security::VerifyActingUser())
        return;
    const int row = mshflexEntry.Row();
    // A row with no entries cannot be deleted.
    if (!QualifiedRow(row)) {
        ui::MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."),
                   ui::vbInformation, kMessage);
        return;
    }
    if (ui::MsgBox(QStringLiteral("Are you sure to delete the request?"),
                   ui::vbYesNo | ui::vbQuestion, kMessage) == ui::vbYes) {
        if (pharmacy() && loginId && !security::VerifyActingUser())
            return;
        // With more than one data row the row is removed, and the current row moves up if it fell
        // past the end. The only data row is blanked instead, from Code through the last column.
        if (mshflexEntry.Rows() > 2) {
            mshflexEntry.RemoveItem(row);
            --RowCounter;
            if (mshflexEntry.Row() >= mshflexEntry.Rows())
                MoveToRow(mshflexEntry.Rows() - 1);
            ReseatEditor();
        } else {
            for (int col = colCode; col <= ColumnCount; ++col)
                mshflexEntry.setTextMatrix(row, col, QString());
            txtEntry.setText(QString());
        }
    }
    // The rows are renumbered and RowCounter follows the row count even when the deletion was
    // declined, and the click is logged in that case too.
    Renumber();
    RowCounter = mshflexEntry.Rows() - 1;
    shared::logActivity(pharmacy() ? QStringLiteral("Click Delete; ")
                                   : QStringLiteral("Click Delete CSS Resquest of ") +
                                         txtPname.Text().trimmed() + QStringLiteral(";"));
}

void frmWardItemEntry::SaveButton()
{
    // Without a loaded patient, Save does nothing.
    if (!m_patient)
        return;
    WardItemRequest request;
    request.kind = m_kind;
    request.patient = *m_patient;
    request.requestingRevenue = department::departmentContext().CurrentRevenueID;
    // Only complete rows are saved; incomplete rows are left out without any notice.
    for (int row = 1; row < mshflexEntry.Rows(); ++row) {
        if (!CompleteRow(row))
            continue;
        request.rows.push_back(
            {mshflexEntry.TextMatrix(row, colCode), mshflexEntry.TextMatrix(row, colDescription),
             mshflexEntry.TextMatrix(row, colFrequency), mshflexEntry.TextMatrix(row, colQuantity),
             mshflexEntry.TextMatrix(row, colAmount), mshflexEntry.TextMatrix(row, colRemarks),
             mshflexEntry.TextMatrix(row, colFlag)});
    }
    if (request.rows.isEmpty()) {
        ui::MsgBox(QStringLiteral("There is nothing to save: no item has its code, quantity and "
                                  "amount yet."),
                   ui::vbInformation, kMessage);
        return;
    }
    // When the acting employee is not confirmed, the save is abandoned and the entries stay in the
    // window.
    const std::optional<QString> employee = security::confirmActingEmployee();
    if (!employee)
        return;
    request.employee = *employee;
    try {
        // Passes saveWardItems a callback that logs "Click Save" for the pharmacy window whenever
        // saveWardItems calls it.
        saveWardItems(shared::prog().db(), request, [this] {
            if (pharmacy())
                shared::logActivity(QStringLiteral("Click Save; "));
        });
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // After a failed save, the window stays open with its entries.
        ui::MsgBox(QStringLiteral("Error While Saving Pharmacy Requests  ") +
                       db::saveFailureText(e),
                   ui::vbOKOnly);

        return;
    }
    if (!pharmacy())
        shared::logActivity(QStringLiteral("Click Save CSS Resquest of ") +
                            txtPname.Text().trimmed() + QStringLiteral(";"));
    // The window closes only after a successful save.
    Unload();
}

} // namespace ward
