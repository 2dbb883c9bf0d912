// The exam grid of the out-patient window: its columns, the floating editors over the current
// cell, the moves from cell to cell and the routing of a code confirmed with Enter.

#include "frmOutPatient.h"

#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/ExamListing.h>
#include <department/RadioSetup.h>
#include <department/RevenueCodeLookup.h>
#include <department/SetupRecordReads.h>
#include <department/Site.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <shared/HospitalComponents.h>
#include <requests/common/ExamCellEntry.h>
#include <shared/Program.h>

namespace requests::outpatient {
namespace {

namespace rt = platform::runtime;

const QString kGridTitle = QStringLiteral("Raraderizi Vozevuv Uderav");

} // namespace

void frmOutPatient::InitExamGrid()
{
    // Columns given width 0 are laid out but hidden: classification, can-edit, regular, portable,
    // fixed rate, location and inventory code. Column 0 is a narrow 200-wide row-header column.
    requests::common::layOutExamGrid(examGridParts(), pricing::ExamGridColumns::OutPatient(),
                                     ColumnCount,
                                     {{0, "", 200},
                                      {colDepartment, "Department", 1000},
                                      {colCode, "Code", 1000},
                                      {colExam, "Exam", 3000},
                                      {colPrice, "Price", 1000},
                                      {colQuantity, "Quantity", 1000},
                                      {colAmount, "Amount", 1000},
                                      {colClassification, "Classifiction", 0},
                                      {colFilm, "Film?", 500},
                                      {colCanEdit, "Can Edit?", 0},
                                      {colRegular, "Regular", 0},
                                      {colPortable, "Portable", 0},
                                      {colFixRate, "FixedRate", 0},
                                      {colLocation, "LocationID", 0},
                                      {colInventoryCode, "InventoryCode", 0},
                                      {colRoutine, "Routine", 750}},
                                     3000);
}

requests::common::ExamGridParts frmOutPatient::examGridParts()
{
    // The grid, its floating editor, the type combo and the film button are bundled so the shared
    // helpers can work on this window's controls.
    return {grdTable, m_editor, cmbType, cmdFilm};
}

void frmOutPatient::grdTable_Click()
{
    // A click goes through the same placement logic as entering a cell by keyboard.
    grdTable_EnterCell();
}

void frmOutPatient::grdTable_LeaveCell()
{
    m_editor.hide();
}

void frmOutPatient::grdTable_EnterCell()
{
    const department::SetupReadOnce setupOnce; // the mark-ups of the department column and the cell
    const department::RadioSetup& setup = department::radioSetup();
    const int row = grdTable.Row();
    // Row 0 is the header. A grid with fewer columns than ColumnCount has not been laid out yet,
    // so nothing is placed.
    if (row < 1 || grdTable.Cols() < ColumnCount)
        return;
    const bool films = setup.SetupFilm && !setup.SetupFilmStockCard;
    if (films && grdTable.Col() == colFilm) {
        // Only rows classified "A" get an editor in the film column; other rows move on unless the
        // cash, nursing and scheduled flags are all set.
        if (grdTable.TextMatrix(row, colClassification) == QLatin1String("A")) {
            m_editor.place();
            return;
        }
        if (!(CashRequest && NursingRequest && SchedRequest))
            MoveToNextCell();
    }
    const int col = grdTable.Col();
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    // An empty department cell takes the current revenue ID, and the mark-ups are re-read for it.
    if (col == colDepartment && grdTable.Text().trimmed().isEmpty()) {
        grdTable.setText(revenueId);
        GetMarkUps();
    }
    // The reader cell defaults to "0" everywhere except the PRUX site, where it is left empty.
    if (col == colReader && !department::atSite(department::Site::PRUX) &&
        grdTable.Text().isEmpty())
        grdTable.setText(QStringLiteral("0"));
    if (col == colPF && grdTable.Text().isEmpty())
        grdTable.setText(QStringLiteral("0"));
    // The defaults above are written even on a disabled grid; only the editor is withheld.
    if (!grdTable.Enabled())
        return;
    // The routine column is edited through the type combo, which starts at "Routine". If
    // yieldInCell refuses, no editor appears.
    if (col == colRoutine) {
        if (!requests::common::yieldInCell(grdTable))
            return;
        m_editor.placeControl(cmbType);
        cmbType.setVisible(true);
        cmbType.setText(QStringLiteral("Routine"));
        if (cmbType.Visible())
            cmbType.SetFocus();
        // Pending window events are processed before returning, so the combo's focus change takes
        // effect first.
        ui::DoEvents();
        return;
    }
    // A locked column shows no editor at all.
    if (m_editor.ColumnLocked(col))
        return;
    GetMarkUps();
    m_editor.place();
}

void frmOutPatient::MoveToNextCell()
{
    const int row = grdTable.Row();
    // The order matters: a CanEdit "Y" row locks price and amount, and then a "C2" or doctor
    // department unlocks price again. For example, CanEdit "Y" with department "C2" leaves price
    // editable and amount locked. Quantity is always unlocked.
    if (grdTable.TextMatrix(row, colCanEdit) == QLatin1String("Y")) {
        m_editor.setColumnLocked(colPrice, true);
        m_editor.setColumnLocked(colAmount, true);
    }
    m_editor.setColumnLocked(colQuantity, false);
    const QString department = grdTable.TextMatrix(row, colDepartment);
    if (department == QLatin1String("C2") || isDoctorDepartment(department))
        m_editor.setColumnLocked(colPrice, false);
    m_editor.walk();
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    // The row is read again because walk may have moved the cursor to another row.
    const int now = grdTable.Row();
    // With film stock cards on, arriving at the department column of a new row re-adds the
    // previous row's supplies when that row belongs to the current department. They are keyed by
    // the row index as text; at row 3 the key is "2".
    if (department::radioSetup().SetupFilmStockCard && now > 1 &&
        grdTable.TextMatrix(now - 1, colDepartment) == revenueId &&
        grdTable.Col() == colDepartment) {
        m_supplies.clear(QString::number(now - 1));
        m_supplies.add(shared::prog().db(), grdTable.TextMatrix(now - 1, colCode), revenueId,
                       QString::number(now - 1));
    }
}

void frmOutPatient::advance()
{
    m_editor.advance();
}

void frmOutPatient::txtEntry_Change()
{
    m_editor.editorChanged();
}

void frmOutPatient::txtEntry_GotFocus()
{
    const int row = grdTable.Row();
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    bool skip = false;
    switch (grdTable.Col()) {
    case colQuantity:
        // An empty quantity starts at 1.
        if (txtEntry.Text().isEmpty())
            txtEntry.setText(QStringLiteral("1"));
        break;
    case colDepartment:
        if (grdTable.Text().isEmpty()) {
            grdTable.setText(revenueId);
            txtEntry.setText(grdTable.Text());
        }
        break;
    case colAmount: {
        const QString canEdit = grdTable.TextMatrix(row, colCanEdit);
        // The amount cell is passed over by opposite rules. In a CTSCAN form it is skipped when
        // CanEdit is "Y"; in any other form it is skipped when CanEdit is "N".
        skip = department::departmentContext().CurrentRevenueForm == QLatin1String("CTSCAN")
                   ? canEdit == QLatin1String("Y")
                   : canEdit == QLatin1String("N");
        break;
    }
    case colReader:
        if (!department::atSite(department::Site::PRUX))
            grdTable.setText(QStringLiteral("0"));
        break;
    case colPF:
        // The professional-fee cell is always reset to "0" when its editor gains focus.
        grdTable.setText(QStringLiteral("0"));
        break;
    default:
        break;
    }
    // A skipped or passed-by cell moves straight on; otherwise the editor's text is selected so
    // typing replaces it.
    if (skip ||
        requests::common::doctorCellPassedBy(grdTable, Columns, row, grdTable.Col(), revenueId))
        advance();
    else
        m_editor.selectText();
}

void frmOutPatient::txtEntry_KeyPress(int& KeyAscii)
{
    const requests::common::CellKey key = requests::common::takeCellKey(KeyAscii);
    if (key == requests::common::CellKey::Return) {
        const int row = grdTable.Row();
        const int col = grdTable.Col();
        switch (col) {
        case colCode:
            // A code already used on another row is refused. The row's charge cells are cleared
            // and totals recomputed so nothing from it is counted.
            if (Check_Code(txtEntry.Text())) {
                ui::MsgBox(QStringLiteral("Exam already selected."), ui::vbOKOnly);
                txtEntry.setText(QString());
                // The refused line keeps nothing a total or the save could count, and keeps its
                // department with the department's stock location.
                pricing::clearExamChargeCells(grdTable, row, Columns);
                ComputeTotals();
                return;
            }
            break;
        case colPrice: {
            // A refused price empties the editor and keeps the cursor in the cell.
            if (!requests::common::priceAccepted(grdTable, Columns, row)) {
                txtEntry.setText(QString());
                return;
            }
            requests::common::ComputeRowAmount(grdTable, Columns, row);
            // Only lines of the current department get the full recompute, which also refreshes
            // the mark-ups.
            if (grdTable.TextMatrix(row, colDepartment) ==
                department::departmentContext().CurrentRevenueID)
                RecomputeRowAmounts();
            ComputeTotals();
            break;
        }
        case colQuantity:
            if (!requests::common::quantityAccepted(grdTable, Columns, row)) {
                txtEntry.setText(QString());
                return;
            }
            // A refused supply quantity returns without clearing the editor text.
            if (!SupplyQuantityAccepted())
                return;
            RecomputeRowAmounts();
            ComputeTotals();
            break;
        case colAmount:
            requests::common::ComputeRowAmount(grdTable, Columns, row);
            break;
        case colReaderFee:
        case colPFFee:
        case colRoutine:
            ComputeTotals();
            break;
        default:
            break;
        }
        // Lookup columns validate the cell's text against the row's department. Any other column
        // simply advances.
        if (m_editor.column(col).lookup)
            ValidateEntryCode(grdTable.Text(), grdTable.TextMatrix(row, colDepartment));
        else
            advance();
        return;
    }
    if (key == requests::common::CellKey::Escape) {
        grdTable_LeaveCell();
        return;
    }
    // Keys other than Return and Escape go to the editor's filter, which may change or swallow
    // them.
    m_editor.filterKey(KeyAscii);
}

void frmOutPatient::cmbType_KeyPress(int& KeyAscii)
{
    const requests::common::CellKey key = requests::common::takeCellKey(KeyAscii);
    if (key == requests::common::CellKey::Return) {
        GetMarkUps();
        // The mark-ups are read before the row type is applied; InitMarkUps is passed for the
        // helper to call back.
        requests::common::enterRowType(grdTable, Columns, grdTable.Row(), cmbType.Text(), m_markUps,
                                       [this] { InitMarkUps(); });
        ComputeGridTotal();
        advance();
        return;
    }
    if (key == requests::common::CellKey::Escape)
        grdTable_LeaveCell();
}

bool frmOutPatient::Check_Code(const QString& code)
{
    return requests::common::codeInOtherRow(grdTable, pricing::ExamGridColumns::OutPatient(), code);
}

bool frmOutPatient::IsExamInGrid(int row, const QString& code, const QString& department)
{
    return pricing::IsExamSelected(grdTable, pricing::ExamGridColumns::OutPatient(), row, code,
                                   department);
}

void frmOutPatient::ValidateEntryCode(const QString& code, const QString& department)
{
    db::Connection& db = shared::prog().db();
    const int row = grdTable.Row();
    // The department, reader and fee-doctor columns finish here. Only the code column goes on to
    // the charge logic below, and every other column does nothing.
    switch (grdTable.Col()) {
    case colDepartment:
        if (ValidateRowDepartment(code))
            advance();
        return;
    case colCode:
        break;
    case colReader: {
        QString text = code;
        if (pricing::SetRowReader(grdTable, pricing::ExamGridColumns::OutPatient(), text))
            advance();
        return;
    }
    case colPF: {
        // The fee cell is reset to "0" before the doctor lookup, so a failed lookup leaves zero
        // rather than an old value.
        grdTable.setText(QStringLiteral("0"));
        QString text = code;
        if (pricing::SetRowPFDoctor(grdTable, pricing::ExamGridColumns::OutPatient(), text))
            advance();
        return;
    }
    default:
        return;
    }

    // A supply or fee line keeps the request's department: only an exam's line moves it.
    department::selectLineDepartment(department);
    const QString revenueId = department::departmentContext().CurrentRevenueID;
    // The look-ups below may wait for the person (a pick list, a message); a window closed
    // meanwhile is left alone, since touching it would load it afresh without the line.
    if (!department::revenueSettingsFound(db, revenueId) || !isLoaded())
        return;
    // A line of another department is either a supply item, when the department is not a doctor's,
    // or a professional fee, when it is.
    if (department != revenueId) {
        if (!isDoctorDepartment(department)) {
            const QString location = grdTable.TextMatrix(row, colLocation);
            // A supply line without a stock location is left silently.
            if (location.isEmpty())
                return;
            if (AddSupplyItem(code, location)) {
                advance();
                InitMarkUps();
            }
            // The no-stock warning depends on m_lastStockNegative alone, whether or not the item
            // was added.
            if (department::radioSetup().SetupAllowZeroOnHand && m_lastStockNegative)
                ui::MsgBox(QStringLiteral("No stock available for this code!"), ui::vbOKOnly);
            return;
        }
        QString text = code;
        const bool found =
            pricing::AddProfessionalFee(*shared::hospitalComponents().MasterFilePicker, grdTable,
                                        pricing::ExamGridColumns::OutPatient(), text);
        // The fee lookup may wait on the picker, so the window is checked again before the grid is
        // touched.
        if (!isLoaded())
            return;
        if (found) {
            requests::common::keepingPriceLocks(m_editor, pricing::ExamGridColumns::OutPatient(),
                                                [this] {
                                                    // A fee line has an editable price and amount and a
                                                    // fixed quantity.
                                                    m_editor.setColumnLocked(colPrice, false);
                                                    m_editor.setColumnLocked(colQuantity, true);
                                                    m_editor.setColumnLocked(colAmount, false);
                                                    advance();
                                                });
        } else {
            ui::MsgBox(QStringLiteral("Invalid Code."), ui::vbExclamation);
        }
        return;
    }
    // Both revenue IDs are set before AddExamCharge, which passes EntryRevenueID in its request.
    EntryRevenueID = department;
    department::departmentContext().RowRevenueID = grdTable.TextMatrix(row, colDepartment);
    const bool added = AddExamCharge(code);
    if (!isLoaded())
        return;
    if (added)
        requests::common::keepingPriceLocks(m_editor, pricing::ExamGridColumns::OutPatient(),
                                            [this] { advance(); });
    // The counter is checked after every code entry, added or not.
    showChargeCount();
}

void frmOutPatient::showChargeCount()
{
    db::Connection& db = shared::prog().db();
    const int row = grdTable.Row();
    const QString department = grdTable.TextMatrix(row, colDepartment);
    const QString code = grdTable.TextMatrix(row, colCode);
    // Only free items show the counter; for any other item the label is left unchanged.
    if (!department::IsFreeItem(db, department, code))
        return;
    // With code "X1" and a count of 3, the caption reads " Exam (code : X1) Charge Counter : 3".
    lblChargeCount.setCaption(QStringLiteral(" Exam (code : ") + code +
                              QStringLiteral(") Charge Counter : ") +
                              QString::number(department::GetChargeCount(db, department, code)));
    lblChargeCount.setVisible(true);
}

bool frmOutPatient::AddExamCharge(QString code)
{
    components::MasterFilePicker* picker = shared::hospitalComponents().MasterFilePicker.get();
    // This throw happens before the try block below, so it reaches the caller instead of the
    // message box.
    if (!picker)
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("The master-file picker is not created."),
                              QStringLiteral("AddExamCharge"));
    const pricing::ExamGridColumns columns = pricing::ExamGridColumns::OutPatient();
    const int row = grdTable.Row();
    pricing::ExamCharge charge;
    try {
        // The duplicate check runs only after the picker has waited, and only if the window is
        // still loaded.
        charge = pricing::AddExamCharge(
            shared::prog().db(), *picker, code,
            {EntryRevenueID, txtOPDNo.Text(), grdTable.TextMatrix(row, colQuantity),
             NursingRequest},
            [&](const QString& found) {
                // Asked once the picker has waited: a closed window's grid is not touched.
                return isLoaded() &&
                       IsExamInGrid(row, found, grdTable.TextMatrix(row, colDepartment));
            });
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        // A pricing error is shown and the line is treated as not added.
        ui::MsgBox(e.Description(), ui::vbCritical | ui::vbOKOnly, kGridTitle);
        return false;
    }
    if (!isLoaded())
        return false;
    // The charge is written before its outcome is examined, so a zero-amount line is written first
    // and then cleared.
    pricing::writeExamCharge(grdTable, row, columns, charge);
    if (charge.CurrentChargesWarning)
        ui::MsgBox(*charge.CurrentChargesWarning, ui::vbInformation, QStringLiteral("WARNING!"));
    switch (charge.Outcome) {
    case pricing::ExamChargeOutcome::ZeroAmount:
        ui::MsgBox(QString::fromLatin1(pricing::ZeroAmountText), ui::vbCritical,
                   QString::fromLatin1(pricing::PricingTitle));
        // As in the in-patient window, the refused line keeps nothing a save could post.
        txtEntry.setText(QString());
        pricing::clearExamChargeCells(grdTable, row, columns);
        ComputeTotals();
        return false;
    case pricing::ExamChargeOutcome::Duplicate:
        ui::MsgBox(QString::fromLatin1(pricing::ExamSelectedText), ui::vbExclamation,
                   QString::fromLatin1(pricing::PricingTitle));
        grdTable_LeaveCell();
        grdTable_EnterCell();
        ComputeTotals();
        return false;
    case pricing::ExamChargeOutcome::NotFound:
    case pricing::ExamChargeOutcome::UnidentifiedRoom:
    case pricing::ExamChargeOutcome::CashBasis:
        // These outcomes return false with no message from here.
        return false;
    case pricing::ExamChargeOutcome::Priced:
        break;
    }
    // The price lock is always applied; the quantity lock only when the charge supplies one.
    m_editor.setColumnLocked(colPrice, charge.LockPrice);
    if (charge.LockQuantity)
        m_editor.setColumnLocked(colQuantity, *charge.LockQuantity);
    // The open-quantity flag goes to the shared pricing state, not to this window.
    pricing::pricingState().CurrentExamOpenQuantity = charge.OpenQuantity;
    InitMarkUps();
    return true;
}

bool frmOutPatient::ValidateRowDepartment(const QString& code)
{
    const department::LookupResult found = pricing::enterRowRevenue(
        shared::prog().db(), grdTable, pricing::ExamGridColumns::OutPatient(), code);
    // Only NoMatch gets a message; any other outcome that is not found fails silently.
    if (found.outcome == department::LookupResult::NoMatch)
        ui::MsgBox(QString::fromLatin1(department::RevenueCodeNotFoundText), ui::vbExclamation);
    return found.found();
}

void frmOutPatient::RecomputeRowAmounts()
{
    // This is the same row computation as in the price case, followed by a mark-up refresh.
    requests::common::ComputeRowAmount(grdTable, Columns, grdTable.Row());
    // The discount and net-amount columns hold no per-unit value to multiply: this window
    // computes no discount, so they stay as they are.
    InitMarkUps();
}

} // namespace requests::outpatient
