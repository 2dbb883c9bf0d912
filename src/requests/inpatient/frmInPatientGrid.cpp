// The exam grid of the in-patient window: its 41 columns, the floating editors over the current
// cell, the moves from cell to cell, the code entry of a row and the pricing of an exam.

#include "frmInPatient.h"

#include "InPatientReads.h"

#include <components/MasterFilePicker.h>
#include <db/Connection.h>
#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/ExamListing.h>
#include <department/FeatureSwitches.h>
#include <department/PatientClass.h>
#include <department/RadioSetup.h>
#include <department/RevenueCodeLookup.h>
#include <department/SetupRecordReads.h>
#include <department/Site.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/Strings.h>
#include <platform/ui/Host.h>
#include <requests/common/WardRequests.h>
#include <shared/HospitalComponents.h>
#include <requests/common/ExamCellEntry.h>
#include <shared/Program.h>
#include <shared/StockCard.h>

namespace requests::inpatient {
namespace {

namespace rt = platform::runtime;

const QString kExamSelected = QStringLiteral("Exam already selected.");

// Every shared grid helper in this file gets its column positions through this function, so the
// layout, the duplicate checks and the charge writes all read the same in-patient column map.
pricing::ExamGridColumns columns()
{
    return pricing::ExamGridColumns::InPatient();
}

} // namespace

// Column 0 has an empty header and width 200; the columns given width 0 (Can Edit?, Regular Price,
// Portable Price, FixRate, Location, InventoryCode, Routine) still hold values the code reads,
// such as colCanEdit in MoveToNextCell and colLocation in enterItemCode.
void frmInPatient::LoadInPatientGridLayout()
{
    requests::common::layOutExamGrid(examGridParts(), columns(), ColumnCount,
                                     {{0, "", 200},
                                      {colDepartment, "Department", 1000},
                                      {colCode, "Code", 900},
                                      {colExam, "Exam", 3000},
                                      {colPrice, "Price", 1000},
                                      {colQuantity, "Quantity", 1000},
                                      {colAmount, "Amount", 1000},
                                      {colFilm, "Enter Film", 500},
                                      {colCanEdit, "Can Edit?", 0},
                                      {colRegular, "Regular Price", 0},
                                      {colPortable, "Portable Price", 0},
                                      {colFixRate, "FixRate", 0},
                                      {colLocation, "Location", 0},
                                      {colInventoryCode, "InventoryCode", 0},
                                      {colRoutine, "Routine", 0}},
                                     2500);
}

// Bundles the grid, the floating editor, the Routine/Stat combo and the film button so the shared
// requests::common helpers can work on this window's controls.
requests::common::ExamGridParts frmInPatient::examGridParts()
{
    return {grdTable, m_editor, cmbType, cmdFilm};
}

// Hiding the floating editor on leave keeps it from staying over the cell just left; the Escape
// key in both editors reuses this.
void frmInPatient::grdTable_LeaveCell()
{
    m_editor.hide();
}

void frmInPatient::grdTable_EnterCell()
{
    const department::SetupReadOnce setupOnce; // the mark-ups of the department column and the cell
    const int row = grdTable.Row();
    // Row 0 is the header, and a grid with fewer columns than ColumnCount has not been laid out
    // yet, so every TextMatrix read below would fall out of range.
    if (row < 1 || grdTable.Cols() < ColumnCount)
        return;
    const department::RadioSetup& setup = department::radioSetup();
    // The department column is unlocked on each entry, while MoveToNextCell and enterItemCode lock
    // and unlock the price, quantity and amount columns per row.
    m_editor.setColumnLocked(colDepartment, false);
    // When film is set up without a stock card, the film cell is edited only on rows of
    // classification "A". Other rows skip past it unless this is a nursing request.
    if (setup.SetupFilm && !setup.SetupFilmStockCard && grdTable.Col() == colFilm) {
        if (grdTable.TextMatrix(row, colClassification) == QLatin1String("A")) {
            m_editor.place();
            return;
        }
        if (!NursingRequest)
            MoveToNextCell();
    }
    // Read after the film step, because MoveToNextCell may already have moved to another column.
    const int col = grdTable.Col();
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    // An empty department cell takes the current revenue ID, and its mark-ups are fetched at once
    // so the row prices with them.
    if (col == colDepartment && grdTable.Text().trimmed().isEmpty()) {
        grdTable.setText(revenueId);
        GetMarkUps();
    }
    if (col == colQuantity && grdTable.Text().isEmpty())
        grdTable.setText(QStringLiteral("1"));
    // Outside the PRUX site an empty reader cell starts at "0"; the PF cell always does.
    if (col == colReader && !department::atSite(department::Site::PRUX) &&
        grdTable.Text().isEmpty())
        grdTable.setText(QStringLiteral("0"));
    if (col == colPF && grdTable.Text().isEmpty())
        grdTable.setText(QStringLiteral("0"));
    // The Routine column is edited with the type combo rather than the text editor, so it returns
    // here and never reaches the locking and placing steps below.
    if (col == colRoutine) {
        if (!requests::common::yieldInCell(grdTable))
            return;
        m_editor.placeControl(cmbType);
        cmbType.setVisible(true);
        // A row set to Stat shows Stat again, whatever mark-up text its cell holds.
        const QString type = grdTable.Text();
        const bool stat = grdTable.TextMatrix(grdTable.Row(), colRowStat) == QLatin1String("Y") ||
                          type == QLatin1String("* .25") || type.toUpper() == QLatin1String("STAT");
        // The flag stops cmbType_Change from writing the combo's text back into the Routine cell
        // while the combo is only being set up for this cell.
        m_placingType = true;
        cmbType.setText(stat ? QStringLiteral("Stat") : QStringLiteral("Routine"));
        m_placingType = false;
        if (cmbType.Visible())
            cmbType.SetFocus();
        ui::DoEvents();
        return;
    }
    // A locked column gets no editor at all, so its cell can only be changed by code.
    if (m_editor.ColumnLocked(col))
        return;
    if (!requests::common::yieldInCell(grdTable))
        return;
    // Mark-ups are read again for every unlocked cell entered, so a department changed in this row
    // is priced with its own mark-ups.
    GetMarkUps();
    // The editor that keeps the focus from the cell before gets no new focus event, yet its
    // rules for the new cell must run.
    const bool hadFocus = ActiveControl() == &txtEntry;
    if (m_editor.place() && hadFocus && m_editor.column(col).editor == nullptr)
        txtEntry_GotFocus();
}

void frmInPatient::MoveToNextCell()
{
    const int row = grdTable.Row();
    const QString department = grdTable.TextMatrix(row, colDepartment);
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    if (department::atSite(department::Site::QIRO)) {
        // At QIRO a department whose discharge clearance is already recorded blocks the move and
        // also turns off Save and Print. EnterExamCode reads the same flag and stops before it
        // checks the section.
        m_moveRefusedAsCleared = CheckClearance(department);
        if (m_moveRefusedAsCleared)
            ui::MsgBox(department + QStringLiteral(" is already cleared!"), ui::vbOKOnly);
        cmdSave.setEnabled(!m_moveRefusedAsCleared);
        cmdPrint.setEnabled(!m_moveRefusedAsCleared);
        if (m_moveRefusedAsCleared)
            return;
    }
    // The order matters: the locks set here are undone by the unlocks that follow. For example, a
    // doctor row filled by ValidateDoctorRow has Can Edit "Y", so price and amount are locked,
    // then price is unlocked again for the doctor department, leaving only amount locked.
    if (grdTable.TextMatrix(row, colCanEdit) == QLatin1String("Y")) {
        m_editor.setColumnLocked(colAmount, true);
        m_editor.setColumnLocked(colPrice, true);
    }
    if (department == QLatin1String("C2") || pricing::isDoctorDepartment(department))
        m_editor.setColumnLocked(colPrice, false);
    if (department == revenueId) {
        m_editor.setColumnLocked(colQuantity, false);
        m_editor.setColumnLocked(colAmount, false);
    }
    // Only after the locks are set does the editor walk to the next cell, so the walk skips the
    // locked columns of this row.
    m_editor.walk();
    const int now = grdTable.Row();
    // With film stock cards, arriving at the department cell of a new row right after an exam of
    // the current revenue rebuilds that exam's supply list. For example, moving to row 3 clears
    // and re-adds the supplies keyed "2", so passing the same row twice does not add them twice.
    if (department::radioSetup().SetupFilmStockCard && now >= 2 &&
        grdTable.TextMatrix(now - 1, colDepartment) == revenueId &&
        grdTable.Col() == colDepartment) {
        const QString examRow = QString::number(now - 1);
        m_supplies.clear(examRow);
        m_supplies.add(shared::prog().db(), grdTable.TextMatrix(now - 1, colCode), revenueId,
                       examRow);
    }
}

bool frmInPatient::CheckClearance(const QString& department)
{
    try {
        db::Recordset rs = admissionClearance(shared::prog().db(), txtAdmNo.Text(), department);
        // No clearance record means not cleared. A record counts only when RecordStatus is
        // non-null and true.
        if (rs.Eof())
            return false;
        const QVariant status = rs.value(u"RecordStatus");
        return !rt::IsNull(status) && rt::CBool(status);
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // A clearance that cannot be read is said and holds nothing up.
        ui::MsgBox(QStringLiteral("The discharge clearance could not be read. ") + e.Description(),
                   ui::vbExclamation | ui::vbOKOnly, kTitle);
        return false;
    }
}

void frmInPatient::advance()
{
    m_editor.advance();
}

void frmInPatient::grdTable_DblClick()
{
    // Cancelling a line by double-click exists only for nursing requests; other requests ignore
    // the double-click.
    if (!NursingRequest)
        return;
    if (ui::MsgBox(QStringLiteral("Do you want to cancel request?"), ui::vbQuestion | ui::vbYesNo,
                   QStringLiteral("Warning")) != ui::vbYes)
        return;
    try {
        // The line is found by the current revenue, the trimmed code of the clicked row and the
        // trimmed admission number.
        requests::common::revokeNurseRequestLine(
            shared::prog().db(), department::departmentContext().CurrentRevenueID,
            grdTable.TextMatrix(grdTable.Row(), colCode).trimmed(), txtAdmNo.Text().trimmed());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // The request stays pending and the window open.
        ui::MsgBox(QStringLiteral("The request was not cancelled. ") + db::saveFailureText(e),
                   ui::vbCritical | ui::vbOKOnly, kTitle);

        return;
    }
    // The window closes only after the revoke succeeded; a failure returns above and leaves the
    // window open.
    Unload();
}

void frmInPatient::txtEntry_Change()
{
    m_editor.setColumnLocked(colDepartment, false);
    // Each keystroke passes the new text to the grid cell through the editor and recomputes the
    // totals, so the totals follow the typing.
    m_editor.editorChanged();
    ComputeTotal();
}

void frmInPatient::txtEntry_GotFocus()
{
    m_editor.setColumnLocked(colDepartment, false);
    const int row = grdTable.Row();
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    bool skip = false;
    switch (grdTable.Col()) {
    case colDepartment:
        if (grdTable.Text().isEmpty())
            grdTable.setText(revenueId);
        txtEntry.setText(grdTable.Text());
        break;
    case colQuantity:
        // Quantity resets to 1 on focus, except for the MRI revenue form, where the typed value is
        // kept.
        if (department::departmentContext().CurrentRevenueForm != QLatin1String("MRI"))
            txtEntry.setText(QStringLiteral("1"));
        break;
    case colAmount:
        // The amount cell is skipped unless the row is marked Can Edit "Y", as doctor rows are.
        skip = grdTable.TextMatrix(row, colCanEdit) != QLatin1String("Y");
        break;
    case colReader:
        if (grdTable.Text().isEmpty())
            grdTable.setText(QStringLiteral("0"));
        break;
    case colPF:
        // Unlike the reader cell, the PF cell is set to "0" on every focus, whatever it held.
        grdTable.setText(QStringLiteral("0"));
        break;
    default:
        break;
    }
    // Skipped cells and doctor cells that are passed by move straight on; any other cell selects
    // its text, so typing replaces it.
    if (skip ||
        requests::common::doctorCellPassedBy(grdTable, columns(), row, grdTable.Col(), revenueId))
        advance();
    else
        m_editor.selectText();
}

void frmInPatient::txtEntry_KeyDown(int& KeyCode, int /*Shift*/)
{
    // The stock on hand is warned about only when the set-up allows zero on hand, and only on
    // Return in the quantity column.
    if (KeyCode == ui::vbKeyReturn && grdTable.Col() == colQuantity &&
        department::radioSetup().SetupAllowZeroOnHand)
        warnStockOnHand();
}

void frmInPatient::txtEntry_KeyPress(int& KeyAscii)
{
    // takeCellKey classifies the key; Escape only hides the editor without entering anything, and
    // keys other than Return go through the editor's filter, which may change KeyAscii.
    const requests::common::CellKey key = requests::common::takeCellKey(KeyAscii);
    if (key == requests::common::CellKey::Escape) {
        grdTable_LeaveCell();
        return;
    }
    if (key != requests::common::CellKey::Return) {
        m_editor.filterKey(KeyAscii);
        return;
    }
    const int row = grdTable.Row();
    const int col = grdTable.Col();
    switch (col) {
    case colCode:
        // A code already used in another row is refused here, before any look-up, and the row's
        // charge cells are cleared.
        if (refusedAsSelected(row))
            return;
        break;
    case colPrice:
        // A refused price or quantity empties the editor and stays in the cell; nothing is
        // recomputed or advanced.
        if (!requests::common::priceAccepted(grdTable, Columns, row)) {
            txtEntry.setText(QString());
            return;
        }
        ComputeRowAmount(row);
        break;
    case colQuantity:
        if (!requests::common::quantityAccepted(grdTable, Columns, row)) {
            txtEntry.setText(QString());
            return;
        }
        // A quantity read as 0 becomes 1, so the row amount is never priced at zero quantity.
        if (rt::Val(grdTable.TextMatrix(row, colQuantity)) == 0)
            grdTable.setTextMatrix(row, colQuantity, QStringLiteral("1"));
        ComputeRowAmount(row);
        break;
    case colAmount:
        requests::common::ComputeRowAmount(grdTable, Columns, row);
        break;
    case colReaderFee:
    case colPFFee:
    case colRoutine:
        ComputeTotal();
        break;
    default:
        break;
    }
    // Lookup columns hand the cell text and the row's department to EnterExamCode, which decides
    // for itself whether to advance; other columns advance at once.
    if (m_editor.column(col).lookup)
        EnterExamCode(grdTable.Text(), grdTable.TextMatrix(row, colDepartment));
    else
        advance();
}

void frmInPatient::cmbType_Change()
{
    // Row 0 is the header, so only data rows take the combo's text, and never while
    // grdTable_EnterCell is setting the combo.
    if (!m_placingType && grdTable.Row() >= 1)
        grdTable.setTextMatrix(grdTable.Row(), colRoutine, cmbType.Text());
}

void frmInPatient::cmbType_KeyPress(int& KeyAscii)
{
    const requests::common::CellKey key = requests::common::takeCellKey(KeyAscii);
    if (key == requests::common::CellKey::Escape) {
        grdTable_LeaveCell();
        return;
    }
    if (key != requests::common::CellKey::Return)
        return;
    const int row = grdTable.Row();
    // The shared helper applies the chosen type to the row and calls back into InitMarkUps for
    // that row; choosing Stat then also recomputes the total of all entered rows.
    requests::common::enterRowType(grdTable, Columns, row, cmbType.Text(), m_markUps,
                                   [this, row] { InitMarkUps(row); });
    if (cmbType.Text() == QLatin1String("Stat"))
        ComputeEnteredRowsTotal();
    advance();
}

bool frmInPatient::Check_Code(const QString& code)
{
    return requests::common::codeInOtherRow(grdTable, columns(), code);
}

bool frmInPatient::refusedAsSelected(int row)
{
    // Check_Code looks at the other rows for the editor's text, so the row being typed in does not
    // count against itself.
    if (!Check_Code(txtEntry.Text()))
        return false;
    ui::MsgBox(kExamSelected, ui::vbOKOnly);
    txtEntry.setText(QString());
    // The refused row keeps nothing a total or the save could count.
    pricing::clearExamChargeCells(grdTable, row, columns());
    ComputeTotal();
    return true;
}

void frmInPatient::EnterExamCode(const QString& code, const QString& department)
{
    // The action depends on the current column, not on the code, so the same code text means a
    // revenue, an exam, a reader or a PF doctor depending on where it was typed.
    switch (grdTable.Col()) {
    case colDepartment:
        // An unknown revenue code keeps the cursor in the department cell.
        if (!ValidateRevenueCode(code))
            return;
        advance();
        // The department's discharge clearance keeps saving off, whatever the account says.
        if (m_moveRefusedAsCleared)
            return;
        {
            db::Connection& db = shared::prog().db();
            // A supply or fee line keeps the request's department, whose section is checked.
            department::selectLineDepartment(grdTable.TextMatrix(grdTable.Row(), colDepartment));
            const bool open = shared::isSectionOpen(
                db, department::departmentContext().CurrentGtype, txtAdmNo.Text());
            if (!open)
                ui::MsgBox(QStringLiteral("Patient has been placed under cash basis. Please "
                                          "contact the credit and collections officer.\n "
                                          "Unable to continue."),
                           ui::vbExclamation, kTitle);
            // Save and Print follow the section state both ways, so an open section turns them
            // back on.
            cmdSave.setEnabled(open);
            cmdPrint.setEnabled(open);
        }
        return;
    case colCode:
        enterItemCode(code, department);
        return;
    case colReader: {
        // At PRUX the reader is set with empty text rather than the typed code.
        QString text = department::atSite(department::Site::PRUX) ? QString() : code;
        if (pricing::SetRowReader(grdTable, columns(), text))
            advance();
        return;
    }
    case colPF: {
        QString text = code;
        if (pricing::SetRowPFDoctor(grdTable, columns(), text))
            advance();
        return;
    }
    default:
        return;
    }
}

void frmInPatient::enterItemCode(const QString& code, const QString& department)
{
    db::Connection& db = shared::prog().db();
    const int row = grdTable.Row();
    // Quantity stays locked while the code is looked up, and each path below decides when to
    // unlock it.
    m_editor.setColumnLocked(colQuantity, true);
    department::departmentContext().RowRevenueID = department;
    // A supply or fee line keeps the request's department: only an exam's line moves it.
    department::selectLineDepartment(department);
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    // The look-ups below may wait for the person (a pick list, a message); a window closed
    // meanwhile is left alone, since touching it would load it afresh without the line.
    if (!department::revenueSettingsFound(db, revenueId) || !isLoaded())
        return;
    if (refusedAsSelected(row))
        return;
    // A row of another department is either a doctor line, priced by hand, or a supply line, which
    // is entered only when the row already has a location. Neither reaches the exam pricing or
    // ComputeRowAmount below.
    if (department != revenueId) {
        if (pricing::isDoctorDepartment(department)) {
            const bool found = ValidateDoctorRow(code);
            if (!isLoaded())
                return;
            if (!found) {
                ui::MsgBox(QStringLiteral("Invalid Code."), ui::vbExclamation);
                return;
            }
            requests::common::keepingPriceLocks(m_editor, columns(), [this] {
                m_editor.setColumnLocked(colPrice, false);
                m_editor.setColumnLocked(colQuantity, true);
                m_editor.setColumnLocked(colAmount, false);
                advance();
            });
        } else if (!grdTable.TextMatrix(row, colLocation).isEmpty() &&
                   EnterSupplyItem(code, grdTable.TextMatrix(row, colLocation), false)) {
            advance();
            m_editor.setColumnLocked(colQuantity, false);
        }
        return;
    }
    EntryDepartment = department;
    QString typed = code;
    const bool found = validateExam(typed, department);
    if (!isLoaded())
        return;
    if (found) {
        // The price and amount locks that validateExam set for this exam are saved before the move
        // and put back after it. Quantity is locked during the move when the exam's open quantity
        // is "0", then unlocked again.
        const bool price = m_editor.ColumnLocked(colPrice);
        const bool amount = m_editor.ColumnLocked(colAmount);
        m_editor.setColumnLocked(colQuantity, pricing::pricingState().CurrentExamOpenQuantity ==
                                                  QLatin1String("0"));
        grdTable.setTextMatrix(row, colQuantity, QStringLiteral("1"));
        advance();
        m_editor.setColumnLocked(colPrice, price);
        m_editor.setColumnLocked(colAmount, amount);
        m_editor.setColumnLocked(colQuantity, false);
    }
    // Runs whether or not the exam was found, so a cleared or refused row also updates the totals.
    ComputeRowAmount(row);
}

bool frmInPatient::ValidateRevenueCode(const QString& code)
{
    const department::LookupResult found =
        pricing::enterRowRevenue(shared::prog().db(), grdTable, columns(), code);
    // Only NoMatch gets a message here; other outcomes that are not found fail silently.
    if (found.outcome == department::LookupResult::NoMatch)
        ui::MsgBox(QString::fromLatin1(department::RevenueCodeNotFoundText), ui::vbExclamation);
    return found.found();
}

bool frmInPatient::ValidateExams(QString& code)
{
    // A handed-over request's item belongs to the request's revenue; a typed one to its row's.
    const QString handedOver = shared::mainState().HandoverRevenueID;
    return validateExam(code, handedOver.isEmpty()
                                  ? grdTable.TextMatrix(grdTable.Row(), colDepartment)
                                  : handedOver);
}

bool frmInPatient::validateExam(QString& code, const QString& rowSection)
{
    components::MasterFilePicker* picker = shared::hospitalComponents().MasterFilePicker.get();
    if (!picker)
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("The master-file picker is not created."),
                              QStringLiteral("ValidateExams"));
    const int row = grdTable.Row();
    const QString department = grdTable.TextMatrix(row, colDepartment);
    pricing::InPatientExamCharge charge;
    try {
        charge = pricing::validateInPatientExam(
            shared::prog().db(), *picker, code,
            {department, rowSection, txtAdmNo.Text(), txtRoomNo.Text(), NursingRequest},
            [&](const QString& found) {
                // Asked once the picker has waited: a closed window's grid is not touched.
                return isLoaded() &&
                       pricing::IsExamSelected(grdTable, columns(), row, found, department);
            });
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical | ui::vbOKOnly, kTitle);
        return false;
    }
    // A window closed while the picker waited returns false before any charge is written.
    if (!isLoaded())
        return false;
    if (!charge.RoomClassID.isEmpty())
        RoomClassID = charge.RoomClassID;
    if (charge.ClearNursingRequest)
        NursingRequest = false;
    if (charge.DepartmentNotice)
        ui::MsgBox(*charge.DepartmentNotice, ui::vbInformation);
    if (charge.CurrentChargesWarning)
        ui::MsgBox(*charge.CurrentChargesWarning, ui::vbInformation,
                   QString::fromLatin1(department::CurrentChargesTitle));
    // Only Priced returns true. Every other outcome falls through to ComputeTotal and returns
    // false; UnidentifiedRoom and CashBasis leave the row's cells as they were.
    switch (charge.Outcome) {
    case pricing::ExamChargeOutcome::Priced:
        pricing::writeExamCharge(grdTable, row, columns(), charge);
        m_editor.setColumnLocked(colPrice, charge.LockPrice);
        m_editor.setColumnLocked(colQuantity, charge.LockPrice);
        return true;
    case pricing::ExamChargeOutcome::Duplicate:
        ui::MsgBox(kExamSelected, ui::vbExclamation, kTitle);
        if (txtEntry.Visible())
            txtEntry.setText(QString());
        // The refused row keeps nothing a total or the save could count.
        pricing::clearExamChargeCells(grdTable, row, columns());
        // Leaving and re-entering the cell hides the editor and places it again on the cleared
        // row.
        grdTable_LeaveCell();
        grdTable_EnterCell();
        break;
    case pricing::ExamChargeOutcome::ZeroAmount:
        ui::MsgBox(*charge.RefusalText, ui::vbOKOnly);
        pricing::clearExamChargeCells(grdTable, row, columns());
        break;
    case pricing::ExamChargeOutcome::UnidentifiedRoom:
        ui::MsgBox(*charge.RefusalText, ui::vbCritical | ui::vbOKOnly);
        break;
    case pricing::ExamChargeOutcome::CashBasis:
        ui::MsgBox(*charge.RefusalText, ui::vbExclamation | ui::vbOKOnly, kTitle);
        break;
    case pricing::ExamChargeOutcome::NotFound:
        break;
    }
    ComputeTotal();
    return false;
}

void frmInPatient::ComputeRowAmount(int row)
{
    // A priced row carries the mark-ups of the ticked boxes from the start.
    if (!grdTable.TextMatrix(row, colQuantity).isEmpty())
        InitMarkUps(row);
    else
        ComputeTotal();
}

} // namespace requests::inpatient
