// The item grid of the assessment window: its 29 columns, the floating editor over the current
// cell, the moves from cell to cell and the stock check on a supply's quantity.

#include "frmAssess.h"

#include <department/DepartmentContext.h>
#include <department/ExamListing.h>
#include <department/RadioSetup.h>
#include <department/Site.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Format.h>
#include <platform/ui/Host.h>
#include <pricing/MarkUpAmounts.h>
#include <shared/CommonLookups.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>
#include <shared/StockCard.h>

namespace billing::assessment {
namespace {

namespace rt = platform::runtime;

QString currentRevenue()
{
    return department::departmentContext().CurrentRevenueID;
}

} // namespace

// Every column is first hidden, left without a caption and reset to a default editor set-up. The
// table then gives captions and widths to the columns it lists, so an unlisted column stays
// hidden. The films column shows only when films are used without a stock card. The reader columns
// show only when radio professional fees are on.
void frmAssess::InitItemGrid()
{
    const department::RadioSetup& setup = department::radioSetup();
    const bool films = setup.SetupFilm && !setup.SetupFilmStockCard;
    const bool fee = setup.SetupEnableRadioPF;
    grdTable.setCols(ColumnCount);
    grdTable.setFixedCols(1);
    grdTable.setRows(2);
    grdTable.setFixedRows(1);
    static const struct {
        int col;
        const char* caption;
        int width;
    } kColumns[] = {{0, "", 200},
                    {colDepartment, "Department", 1000},
                    {colCode, "Code", 1000},
                    {colExam, "Particular", 4000},
                    {colPrice, "Price", 1000},
                    {colQuantity, "Quantity", 1000},
                    {colAmount, "Amount", 1000},
                    {colRegular, "Regular Price", 0},
                    {colPortable, "Portable Price", 0},
                    {colClassification, "Classification", 0},
                    {colCanEdit, "FixedPrice", 0},
                    {colLocation, "FixedPrice", 0},
                    {colFilm, "", 0},
                    {Columns.Limit, "Highest Mark-up Limit", 0},
                    {Columns.BeyondHours, "Beyond Regular Hrs Mark-up", 0},
                    {Columns.Company, "Company Mark-up", 0},
                    {Columns.Stat, "Stat Mark-up", 0},
                    {Columns.ER, "ER Patient", 0},
                    {Columns.Holiday, "Holiday", 0},
                    {colReader, "ReaderID", 0},
                    {colReaderName, "Reader", 0},
                    {colReaderFee, "Reader's Fee", 0}};
    for (int col = 0; col < ColumnCount; ++col) {
        grdTable.setColWidth(col, 0);
        grdTable.setTextMatrix(0, col, QString());
        ui::CellEditor::Column& c = m_editor.column(col);
        c = ui::CellEditor::Column{};
    }
    for (const auto& c : kColumns) {
        grdTable.setTextMatrix(0, c.col, QString::fromLatin1(c.caption));
        grdTable.setColWidth(c.col, c.width);
    }
    m_editor.column(colDepartment).upperCase = true;
    m_editor.column(colCode).upperCase = true;
    m_editor.column(colQuantity).allowed = QStringLiteral("1234567890.+-");
    grdTable.setColWidth(colFilm, films ? 500 : 0);
    for (int col : {colExam, colPrice, colAmount, colRegular, colPortable, colClassification,
                    colCanEdit, colLocation})
        m_editor.setColumnLocked(col, true);
    // The columns numbered from colFirstFilm through Columns.Holiday are all read-only.
    for (int col = colFirstFilm; col <= Columns.Holiday; ++col)
        m_editor.setColumnLocked(col, true);
    m_editor.column(colDepartment).lookup = true;
    m_editor.column(colCode).lookup = true;
    m_editor.setColumnLocked(colFilm, !films);
    if (fee) {
        grdTable.setColWidth(colReader, 1000);
        grdTable.setColWidth(colReaderName, 3500);
        grdTable.setColWidth(colReaderFee, 1000);
        m_editor.column(colReader).lookup = true;
        m_editor.setColumnLocked(colReaderName, true);
    } else {
        for (int col : {colReader, colReaderName, colReaderFee})
            m_editor.setColumnLocked(col, true);
    }
    grdTable.setRow(1);
    grdTable.setCol(colDepartment);
}

// Places the editor over the cell just entered. The header row and a grid whose columns are not
// yet built are ignored. On the film column of an A line, the film button takes the editor's
// place. A blank department is filled with the current revenue, and its mark-ups are read.
void frmAssess::grdTable_EnterCell()
{
    const int row = grdTable.Row();
    const int col = grdTable.Col();
    if (row < 1 || grdTable.Cols() < ColumnCount)
        return;
    const department::RadioSetup& setup = department::radioSetup();
    const bool films = setup.SetupFilm && !setup.SetupFilmStockCard;
    if (films && col == colFilm && grdTable.TextMatrix(row, colClassification) == "A") {
        m_editor.placeControl(cmdFilm, true);
        cmdFilm.setVisible(true);
        if (cmdFilm.Visible())
            cmdFilm.SetFocus();
        return;
    }
    if (grdTable.TextMatrix(row, colDepartment).trimmed().isEmpty()) {
        grdTable.setTextMatrix(row, colDepartment, currentRevenue());
        GetMarkUps();
    }
    if (col == colQuantity && grdTable.TextMatrix(row, col).isEmpty())
        grdTable.setTextMatrix(row, col, QStringLiteral("1"));
    // Only the price column asks the database whether the code has a fixed rate. A code without
    // one opens the locked price; the lock is lifted just while the editor is placed, then
    // restored.
    bool fixedRate = true;
    if (col == colPrice)
        fixedRate = department::IsFixedRate(shared::prog().db(), currentRevenue(),
                                            grdTable.TextMatrix(row, colCode));
    if (!m_editor.ColumnLocked(col) || (col == colPrice && !fixedRate)) {
        const bool locked = m_editor.ColumnLocked(col);
        m_editor.setColumnLocked(col, false);
        m_editor.place();
        m_editor.setColumnLocked(col, locked);
        GetMarkUps();
    }
}

void frmAssess::grdTable_LeaveCell()
{
    m_editor.hide();
    cmdFilm.setVisible(false);
}

// Leave, walk and enter run in this order, so the editor is hidden before the move and placed over
// the new cell after it.
void frmAssess::passOn()
{
    grdTable_LeaveCell();
    MoveToNextCell();
    grdTable_EnterCell();
}

// Price is opened only for department C2 and for fee departments; a fee department also opens
// quantity and locks amount before the walk. With stock-card films, the line above gets its
// default film when the walk lands on a new row's department column and that line is in the
// current revenue.
void frmAssess::MoveToNextCell()
{
    const QString department = grdTable.TextMatrix(grdTable.Row(), colDepartment);
    m_editor.setColumnLocked(colPrice, department != QLatin1String("C2"));
    if (isFeeDepartment(department)) {
        m_editor.setColumnLocked(colPrice, false);
        m_editor.setColumnLocked(colQuantity, false);
        m_editor.setColumnLocked(colAmount, true);
    }
    const int before = grdTable.Row();
    m_editor.walk();
    const int now = grdTable.Row();
    if (department::radioSetup().SetupFilmStockCard && now > 1 && now != before &&
        grdTable.TextMatrix(now - 1, colDepartment) == currentRevenue() &&
        grdTable.Col() == colDepartment)
        AddDefaultFilms();
}

void frmAssess::txtEntry_Change()
{
    // A new department on a line drops the item the line held, its stock location included; a
    // key that changes nothing (a move, Shift) keeps the line.
    const int row = grdTable.Row();
    if (row >= 1 && grdTable.Col() == colDepartment && txtEntry.Text() != grdTable.Text()) {
        for (int c : {colCode, colExam, colPrice, colQuantity, colAmount, colRegular, colPortable,
                      colClassification, colLocation})
            grdTable.setTextMatrix(row, c, QString());
        m_editor.editorChanged();
        // Totals are summed again because the line's amount was just cleared.
        ComputeTotals();
        return;
    }
    m_editor.editorChanged();
    // Other edits only warn about stock; the line is kept.
    StockCheck(StockForm::MessageOnly);
}

// Cells that need no typing pass the cursor on. The department is prefilled and skipped unless the
// appointment timer is on. An amount on a line not marked Y is skipped. A reader on another
// department's line is skipped, and so is a reader fee on such a line or with reader 0. The reader
// starts at 0 except at site PRUX.
void frmAssess::txtEntry_GotFocus()
{
    const int row = grdTable.Row();
    const QString revenueId = currentRevenue();
    switch (grdTable.Col()) {
    case colDepartment:
        if (grdTable.Text().isEmpty()) {
            grdTable.setText(revenueId);
            txtEntry.setText(grdTable.Text());
        }
        if (!department::radioSetup().AppointmentTimerOn)
            passOn();
        return;
    case colQuantity:
        if (grdTable.Text().isEmpty())
            grdTable.setText(QStringLiteral("1"));
        break;
    case colAmount:
        if (grdTable.TextMatrix(row, colCanEdit) != QLatin1String("Y")) {
            passOn();
            return;
        }
        break;
    case colReader:
        if (!department::atSite(department::Site::PRUX))
            grdTable.setText(QStringLiteral("0"));
        if (grdTable.TextMatrix(row, colDepartment) != revenueId) {
            passOn();
            return;
        }
        break;
    case colReaderFee:
        if (grdTable.TextMatrix(row, colDepartment) != revenueId ||
            grdTable.TextMatrix(row, colReader) == QLatin1String("0")) {
            passOn();
            return;
        }
        break;
    default:
        break;
    }
    m_editor.selectText();
}

// Up and Down stay within the data rows, never reaching the header or going past the last row.
void frmAssess::txtEntry_KeyDown(int KeyCode)
{
    const int row = grdTable.Row();
    switch (KeyCode) {
    case ui::vbKeyUp:
        if (row > 1) {
            grdTable_LeaveCell();
            grdTable.setRow(row - 1);
            grdTable_EnterCell();
        }
        return;
    case ui::vbKeyDown:
        if (row < grdTable.Rows() - 1) {
            grdTable_LeaveCell();
            grdTable.setRow(row + 1);
            grdTable_EnterCell();
        }
        return;
    case ui::vbKeyReturn:
        StockCheck(StockForm::ClearLine);
        return;
    default:
        break;
    }
}

void frmAssess::txtEntry_KeyPress(int& KeyAscii)
{
    const int row = grdTable.Row();
    const int col = grdTable.Col();
    // On Enter, a failed stock check keeps the cursor in the cell. Amounts are refreshed before
    // any lookup. A lookup column goes to CheckRevenueSetup, which decides whether to pass on. A
    // typed price is locked again, amount is opened and quantity is reset to 1.
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        if (!StockCheck(StockForm::ClearLine))
            return;
        if (col == colQuantity) {
            ComputeRowAmount(row);
        } else if (col == colAmount) {
            writeAmount(row);
            ComputeTotals();
        } else if (col == colReaderFee) {
            ComputeTotals();
        }
        if (m_editor.column(col).lookup) {
            CheckRevenueSetup(grdTable.Text(), grdTable.TextMatrix(row, colDepartment));
            return;
        }
        if (col == colPrice) {
            m_editor.setColumnLocked(colPrice, true);
            m_editor.setColumnLocked(colAmount, false);
            grdTable.setTextMatrix(row, colQuantity, QStringLiteral("1"));
            writeAmount(row);
            InitMarkUps();
        }
        passOn();
        return;
    }
    // Escape only hides the editor and the film button; the cursor stays on the cell.
    if (KeyAscii == ui::vbKeyEscape) {
        KeyAscii = 0;
        grdTable_LeaveCell();
        return;
    }
    m_editor.filterKey(KeyAscii);
}

void frmAssess::txtEntry_Validate(bool& Cancel)
{
    if (!StockCheck(StockForm::KeepFocus))
        Cancel = true;
}

// The amount is quantity times price; for example, 2 × 150 gives 300, formatted by formatAmount.
void frmAssess::writeAmount(int row)
{
    grdTable.setTextMatrix(row, colAmount,
                           pricing::formatAmount(rt::Val(grdTable.TextMatrix(row, colQuantity)) *
                                                 rt::Val(grdTable.TextMatrix(row, colPrice))));
}

// Runs only when SetupAllowZeroOnHand is on and the cursor is in the quantity column. It passes on
// a blank or non-positive location, a non-numeric quantity, or an item not on the stock card. It
// fails when stock on hand is zero or below the quantity, for example 3 on hand against 5 wanted.
// MessageOnly only warns and passes; the other forms clear code, name and quantity and move to the
// code column.
bool frmAssess::StockCheck(StockForm form)
{
    if (!department::radioSetup().SetupAllowZeroOnHand || grdTable.Col() != colQuantity)
        return true;
    const int row = grdTable.Row();
    const QString location = grdTable.TextMatrix(row, colLocation);
    const QString quantity = grdTable.TextMatrix(row, colQuantity).trimmed();
    if (location.isEmpty() || rt::Val(location) <= 0 || !rt::IsNumeric(quantity))
        return true;
    components::StockCardComponent* stock = shared::hospitalComponents().StockCardComponent.get();
    if (!shared::SearchDrug(stock, grdTable.TextMatrix(row, colCode), location, txtIDNum.Text(),
                            shared::commonState().InventorySwitchOn))
        return true;
    const double onHand = stock->Drug.Invent.StockOnHand;
    if (onHand > 0 && onHand >= rt::Val(quantity))
        return true;
    ui::MsgBox(QStringLiteral("No stock available for this code!"), ui::vbOKOnly);
    if (!isLoaded())
        return false;
    if (form == StockForm::MessageOnly)
        return true;
    for (int c : {colCode, colExam, colQuantity})
        grdTable.setTextMatrix(row, c, QString());
    grdTable.setCol(colCode);
    return false;
}

} // namespace billing::assessment
