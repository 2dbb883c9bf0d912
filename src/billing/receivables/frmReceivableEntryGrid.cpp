// The item grid of the receivable charge entry: its 34 columns, the floating entry box over the
// current cell, the moves from cell to cell with each line's own locks, and the code entry of a
// line (exam, doctor's fee, supply).

#include "ReceivableExam.h"
#include "frmReceivableEntry.h"

#include <components/MasterFilePicker.h>
#include <components/StockCardComponent.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/RevenueCodeLookup.h>
#include <department/SupplyPicker.h>
#include <films/LineFilms.h>
#include <platform/runtime/Constants.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/runtime/Strings.h>
#include <platform/ui/Constants.h>
#include <platform/ui/Host.h>
#include <pricing/ExamPricing.h>
#include <shared/CommonLookups.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>
#include <shared/StockCard.h>

namespace billing::receivables {
namespace {

namespace rt = platform::runtime;

// Gives the positions of the mark-up columns shared with the pricing helpers, used by the heading
// table and the revenue and fee entries.
pricing::ExamGridColumns columns()
{
    return pricing::ExamGridColumns::Receivable();
}

QString currentRevenue()
{
    return department::departmentContext().CurrentRevenueID;
}

// The Film column is used only when films are set up but not tracked through the stock card. In
// that case MoveToNextCell reloads supplies instead.
bool filmsInGrid()
{
    const department::RadioSetup& setup = department::radioSetup();
    return setup.SetupFilm && !setup.SetupFilmStockCard;
}

} // namespace

void frmReceivableEntry::InitItemGrid()
{
    const pricing::ExamGridColumns cols = columns();
    grdTable.setCols(ColumnCount);
    grdTable.setFixedCols(1);
    // The grid starts with the heading row and one blank line.
    grdTable.setRows(2);
    grdTable.setFixedRows(1);
    for (int col = 0; col < ColumnCount; ++col) {
        grdTable.setTextMatrix(0, col, QString());
        grdTable.setTextMatrix(1, col, QString());
        // Every column starts hidden at width 0. The heading table below gives the visible widths;
        // hidden columns still carry each line's data.
        grdTable.setColWidth(col, 0);
        ui::CellEditor::Column& c = m_editor.column(col);
        // By default only Department, Code and Quantity are open to typing. applyLineLocks then
        // sets Price, Quantity and Amount for each line.
        c.locked = !(col == colDepartment || col == colCode || col == colQuantity);
        c.lookup = col == colDepartment || col == colCode;
        // Only the two lookup columns are forced to upper case.
        c.upperCase = c.lookup;
        c.allowed =
            col == colPrice || col == colQuantity ? QStringLiteral("1234567890.+") : QString();
        c.editor = nullptr;
    }
    // Each entry is a column, its heading and its width. Width 0 keeps a column hidden.
    const struct {
        int col;
        const char* heading;
        int width;
    } headings[] = {{0, "", 200},
                    {colDepartment, "Department", 1000},
                    {colCode, "Code", 1000},
                    {colExam, "Exam", 3000},
                    {colPrice, "Price", 1000},
                    {colQuantity, "Quantity", 1000},
                    {colAmount, "Amount", 1000},
                    {colClassification, "Classifiction", 0},
                    {colFilm, "Film?", filmsInGrid() ? 500 : 0},
                    {colCanEdit, "Can Edit?", 0},
                    {colRegular, "Regular", 0},
                    {colPortable, "Portable", 0},
                    {colFixedRate, "FixedRate", 0},
                    {colLocation, "LocationID", 0},
                    {colInventoryCode, "InventoryCode", 0},
                    {cols.Limit, "Highest Mark-up Limit", 0},
                    {cols.BeyondHours, "Beyond Regular Hrs Mark-up", 0},
                    {cols.Company, "Company Mark-up", 0},
                    {cols.Stat, "Stat Mark-up", 0},
                    {cols.ER, "ER Patient", 0},
                    {cols.Holiday, "Holiday", 0}};
    for (const auto& h : headings) {
        grdTable.setTextMatrix(0, h.col, QString::fromLatin1(h.heading));
        grdTable.setColWidth(h.col, h.width);
    }
    // The Film cell is unlocked only when films are kept in the grid, and its editor is the film
    // button rather than the text box.
    m_editor.column(colFilm).locked = !filmsInGrid();
    m_editor.column(colFilm).editor = &cmdFilm;
    m_editor.addControl(cmdFilm);
    // Return and Escape get no editor action, so txtEntry_KeyPress alone decides what they do.
    m_editor.setKeyAction(ui::vbKeyReturn, ui::CellEditor::KeyAction::None);
    m_editor.setKeyAction(ui::vbKeyEscape, ui::CellEditor::KeyAction::None);
    m_editor.EnterCell = [this] { grdTable_EnterCell(); };
    m_editor.LeaveCell = [this] { grdTable_LeaveCell(); };
    m_editor.MoveToNextCell = [this] { MoveToNextCell(); };
    grdTable.EnterCell = [this] { grdTable_EnterCell(); };
    // A click on the grid enters the cell just like a move does.
    grdTable.Click = [this] { grdTable_EnterCell(); };
    grdTable.LeaveCell = [this] { grdTable_LeaveCell(); };
    grdTable.setRow(1);
    grdTable.setCol(colDepartment);
}

void frmReceivableEntry::InitSuppliesGrid()
{
    // m_supplies holds the supply lines, which MoveToNextCell fills for each exam line when films
    // use the stock card.
    m_supplies.init(1000);
}

// Each line keeps its own locks: an exam's price and quantity are open unless its rate is
// fixed, a doctor's fee opens price, quantity and amount, a supply its price and quantity.
void frmReceivableEntry::applyLineLocks(int row)
{
    // Rows outside the data rows, including the heading row, are ignored.
    if (row < 1 || row >= grdTable.Rows())
        return;
    const QString department = grdTable.TextMatrix(row, colDepartment);
    // An uncoded line leaves only Quantity open.
    bool price = true, quantity = false, amount = true;
    if (!grdTable.TextMatrix(row, colCode).trimmed().isEmpty()) {
        if (department == currentRevenue()) {
            // For the window's own exams, a Can Edit? value of "Y" locks both Price and Quantity;
            // any other value opens them. Amount stays locked either way.
            const bool fixed = grdTable.TextMatrix(row, colCanEdit) == QLatin1String("Y");
            price = fixed;
            quantity = fixed;
        } else {
            price = false;
            // Other departments open Price and Quantity, and open Amount only for a doctor's
            // department.
            amount = !pricing::isDoctorDepartment(department);
        }
    }
    m_editor.setColumnLocked(colPrice, price);
    m_editor.setColumnLocked(colQuantity, quantity);
    m_editor.setColumnLocked(colAmount, amount);
}

void frmReceivableEntry::grdTable_LeaveCell()
{
    m_editor.hide();
}

void frmReceivableEntry::grdTable_EnterCell()
{
    int row = grdTable.Row();
    // Nothing happens on the heading row or before InitItemGrid has set the columns.
    if (row < 1 || grdTable.Cols() < ColumnCount)
        return;
    applyLineLocks(row);
    if (filmsInGrid() && grdTable.Col() == colFilm) {
        // Only classification "A" lines get the film button. Any other line skips past the Film
        // cell, and the row is read again because the walk may have changed it.
        if (grdTable.TextMatrix(row, colClassification) == QLatin1String("A")) {
            m_editor.place();
            return;
        }
        MoveToNextCell();
        row = grdTable.Row();
    }
    // A Price cell whose line has Can Edit? "Y" is skipped, matching that line's lock.
    if (grdTable.Col() == colPrice && grdTable.TextMatrix(row, colCanEdit) == QLatin1String("Y"))
        MoveToNextCell();
    // A new line's blank Department defaults to the window's own revenue.
    if (grdTable.Col() == colDepartment && grdTable.Text().trimmed().isEmpty())
        grdTable.setText(currentRevenue());
    if (grdTable.Enabled() && !m_editor.ColumnLocked(grdTable.Col())) {
        // Records whether the entry box had the focus before the editor moves it.
        const bool hadFocus = ActiveControl() == &txtEntry;
        m_editor.place();
        // When an imaging reason is required and still blank, the focus goes to the reason box
        // first.
        if (department::radioSetup().SetupImagingReason && txtReason.Text().trimmed().isEmpty())
            txtReason.SetFocus();
        else if (hadFocus)
            txtEntry_GotFocus();
    }
    // The total is recomputed on every cell entry.
    ComputeTotals();
}

void frmReceivableEntry::MoveToNextCell()
{
    const int from = grdTable.Row();
    // Locks are applied for the row being left before the walk and for the row reached after it,
    // so the walk sees the right open cells.
    applyLineLocks(from);
    m_editor.walk();
    const int now = grdTable.Row();
    applyLineLocks(now);
    const QString revenueId = currentRevenue();
    if (department::radioSetup().SetupFilmStockCard && now != from && now >= 2 &&
        grdTable.TextMatrix(now - 1, colDepartment) == revenueId &&
        grdTable.Col() == colDepartment) {
        const QString examRow = QString::number(now - 1);
        try {
            m_supplies.clear(examRow);
            m_supplies.add(shared::prog().db(), grdTable.TextMatrix(now - 1, colCode), revenueId,
                           examRow);
        } catch (const platform::Error& e) {
            RIS_LOG_CAUGHT(e);
            ui::MsgBox(e.Description(), ui::vbExclamation, kTitle);
        }
    }
}

void frmReceivableEntry::txtEntry_Change()
{
    m_editor.editorChanged();
}

void frmReceivableEntry::txtEntry_GotFocus()
{
    const int row = grdTable.Row();
    // Only the Quantity cell of a data row is handled.
    if (grdTable.Col() != colQuantity || row < 1)
        return;
    // An empty quantity defaults to 1.
    if (txtEntry.Text().isEmpty())
        txtEntry.setText(QStringLiteral("1"));
    // A classification "A" line confirms the quantity at once, as if Return had been pressed.
    if (grdTable.TextMatrix(row, colClassification) == QLatin1String("A")) {
        int enter = ui::vbKeyReturn;
        txtEntry_KeyPress(enter);
    }
}

void frmReceivableEntry::ComputeRowAmount()
{
    const int row = grdTable.Row();
    // The product of quantity and price is formatted and read back, so the stored amount equals
    // its formatted text.
    const double amount =
        rt::Val(pricing::formatAmount(rt::Val(grdTable.TextMatrix(row, colQuantity)) *
                                      rt::Val(grdTable.TextMatrix(row, colPrice))));
    grdTable.setTextMatrix(row, colAmount, pricing::formatAmount(amount));
}

void frmReceivableEntry::txtEntry_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ui::vbKeyEscape) {
        // Escape is swallowed and the editor is hidden.
        KeyAscii = 0;
        grdTable_LeaveCell();
        return;
    }
    if (KeyAscii != ui::vbKeyReturn) {
        // Any other key is filtered by the column's rules, such as the allowed characters and
        // upper case.
        m_editor.filterKey(KeyAscii);
        return;
    }
    KeyAscii = 0;
    const int row = grdTable.Row();
    const int col = grdTable.Col();
    switch (col) {
    case colPrice:
    case colQuantity:
        ComputeRowAmount();
        // A changed price or quantity first fixes the line's amount, then re-prices all lines.
        InitMarkUps();
        break;
    case colAmount: {
        // A typed amount becomes the unit price, so the re-pricing keeps it.
        double amount = rt::Val(grdTable.TextMatrix(row, colAmount));
        const double quantity = rt::Val(grdTable.TextMatrix(row, colQuantity));
        // An amount of 0 is rebuilt from quantity times price. Otherwise a typed 500 with quantity
        // 2 sets the price to 250.
        if (amount == 0)
            amount = quantity * rt::Val(grdTable.TextMatrix(row, colPrice));
        // With quantity 0, the price is left as it was.
        if (quantity != 0)
            grdTable.setTextMatrix(row, colPrice, pricing::formatAmount(amount / quantity));
        grdTable.setTextMatrix(row, colAmount, pricing::formatAmount(amount));
        InitMarkUps();
        break;
    }
    default:
        break;
    }
    // Department and Code go through the lookups, which decide whether to advance. Every other
    // column advances directly.
    if (col == colDepartment || col == colCode)
        CheckRevenueSettings(grdTable.Text(), grdTable.TextMatrix(row, colDepartment));
    else
        m_editor.advance();
}

void frmReceivableEntry::CheckRevenueSettings(const QString& code, const QString& department)
{
    db::Connection& db = shared::prog().db();
    try {
        // A typed Department is looked up; only a match advances. A NoMatch outcome also shows a
        // message, while any other miss stays silent.
        if (grdTable.Col() == colDepartment) {
            const department::LookupResult found =
                pricing::enterRowRevenue(db, grdTable, columns(), code);
            if (found.outcome == department::LookupResult::NoMatch)
                ui::MsgBox(QString::fromLatin1(department::RevenueCodeNotFoundText),
                           ui::vbExclamation);
            if (found.found())
                m_editor.advance();
            return;
        }
        // Under unified sections an exam of another of the user's sections makes that section
        // current; a supply or fee revenue never does, so the window's own exams stay its own.
        if (department != currentRevenue() && department::radioSetup().SetupUnifiedSections &&
            department::isUserDepartment(department))
            department::SelectRevenue(department);
        // Without revenue settings for the current revenue, nothing is entered.
        if (!department::revenueSettingsFound(db, currentRevenue()))
            return;
        // From here the line's department chooses the entry: the current revenue enters an exam, a
        // doctor's department a fee, and anything else a supply from the line's location.
        if (department == currentRevenue()) {
            enterExamCode(code);
            return;
        }
        if (pricing::isDoctorDepartment(department)) {
            components::MasterFilePicker* picker =
                shared::hospitalComponents().MasterFilePicker.get();
            QString text = code;
            if (picker && pricing::AddProfessionalFee(*picker, grdTable, columns(), text)) {
                m_editor.advance();
                return;
            }
            ui::MsgBox(QStringLiteral("Invalid Code."), ui::vbExclamation);
            return;
        }
        const QString location = grdTable.TextMatrix(grdTable.Row(), colLocation);
        // A supply line with a blank LocationID does nothing.
        if (!location.isEmpty() && LoadSupplyItem(code, location)) {
            m_editor.advance();
            InitMarkUps();
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
}

bool frmReceivableEntry::IsExamSelected(int row, const QString& code,
                                        const QString& department) const
{
    // The line being entered is skipped, so retyping its own code does not count as a duplicate.
    for (int r = 1; r < grdTable.Rows(); ++r) {
        if (r != row && grdTable.TextMatrix(r, colCode) == code &&
            grdTable.TextMatrix(r, colDepartment) == department)
            return true;
    }
    return false;
}

void frmReceivableEntry::enterExamCode(QString code)
{
    components::MasterFilePicker* picker = shared::hospitalComponents().MasterFilePicker.get();
    if (!picker)
        return;
    const int row = grdTable.Row();
    ExamEntryRequest request;
    request.lineDepartment = grdTable.TextMatrix(row, colDepartment);
    request.idNo = txtAdmNo.Text();
    request.rateClass = RoomClass;
    request.companyMarkUp = m_markUps.CompanyMarkUp;
    request.optionMarkUp = m_optionMarkUp;
    request.optionOperator = m_optionOperator;
    request.holiday = chkHoliday.Value() == ui::vbChecked;
    request.portable = chkPortable.Value() == ui::vbChecked;
    // The department context's row revenue is set to the line's department before the lookup and
    // stays set afterwards.
    department::departmentContext().RowRevenueID = request.lineDepartment;
    const ExamEntry e =
        enterReceivableExam(shared::prog().db(), *picker, code, request, [&](const QString& found) {
            return IsExamSelected(row, found, request.lineDepartment);
        });
    switch (e.outcome) {
    case ExamEntryOutcome::NotFound:
        return;
    case ExamEntryOutcome::Duplicate:
        ui::MsgBox(QString::fromLatin1(ExamSelectedText), ui::vbExclamation, kTitle);
        // On a duplicate, the code is cleared and the cell re-entered so that the clerk can type
        // again.
        grdTable_LeaveCell();
        grdTable.setTextMatrix(row, colCode, QString());
        grdTable_EnterCell();
        return;
    case ExamEntryOutcome::Priced:
    case ExamEntryOutcome::ZeroAmount:
        break;
    }
    grdTable.setTextMatrix(row, colCode, e.code);
    grdTable.setTextMatrix(row, colExam, e.name);
    if (e.currentChargesWarning)
        ui::MsgBox(*e.currentChargesWarning, ui::vbInformation,
                   QString::fromLatin1(department::CurrentChargesTitle));
    grdTable.setTextMatrix(row, colRegular, e.regular);
    grdTable.setTextMatrix(row, colPortable, e.portablePrice);
    grdTable.setTextMatrix(row, colPrice, e.price);
    grdTable.setTextMatrix(row, colCanEdit, e.canEdit);
    grdTable.setTextMatrix(row, colClassification, e.classification);
    grdTable.setTextMatrix(row, colFixedRate, e.fixedRate);
    // A zero-priced exam keeps its code, name and prices, but gets no quantity, no amount, no
    // advance and no re-pricing.
    if (e.outcome == ExamEntryOutcome::ZeroAmount) {
        ui::MsgBox(zeroAmountText(e.name), ui::vbOKOnly);
        return;
    }
    // A priced exam starts at quantity 1 before its amount and the re-pricing.
    grdTable.setTextMatrix(row, colQuantity, QStringLiteral("1"));
    ComputeRowAmount();
    m_editor.advance();
    InitMarkUps();
}

bool frmReceivableEntry::LoadSupplyItem(const QString& typed, const QString& location)
{
    components::StockCardComponent* stock = shared::hospitalComponents().StockCardComponent.get();
    const int row = grdTable.Row();
    QString code = typed;
    // A numeric entry is taken as the item code. Any other text opens the supply picker, seeded
    // with the line's Exam text in proper case and searched at the location.
    if (!rt::IsNumeric(code)) {
        const std::optional<QString> chosen = department::pickSupplyItem(
            rt::StrConv(grdTable.TextMatrix(row, colExam), rt::vbProperCase), code, location);
        if (!chosen)
            return false;
        code = *chosen;
    }
    if (!shared::SearchDrug(stock, code, location, QString(),
                            shared::commonState().InventorySwitchOn)) {
        ui::MsgBox(QStringLiteral("Supply not found on file."), ui::vbInformation);
        return false;
    }
    const QString idNo = txtOPDNo.Text();
    // The inside selling price applies when the Adm No. ends in a digit, as in "00123", or when
    // FeatureSellingPriceIn is on. Otherwise the outside price applies.
    const bool inPrice = (!idNo.isEmpty() && idNo.back().isDigit()) ||
                         department::featureSwitches().FeatureSellingPriceIn;
    const double price =
        rt::Val(inPrice ? stock->Drug.Invent.SellingPriceIn : stock->Drug.Invent.SellingPriceOut);
    grdTable.setTextMatrix(row, colCode, code);
    grdTable.setTextMatrix(row, colExam, stock->Drug.DrugName);
    grdTable.setTextMatrix(row, colPrice, pricing::formatAmount(price));
    // A quantity already typed is kept; only a blank one becomes 1.
    if (grdTable.TextMatrix(row, colQuantity).trimmed().isEmpty())
        grdTable.setTextMatrix(row, colQuantity, QStringLiteral("1"));
    ComputeRowAmount();
    return true;
}

void frmReceivableEntry::cmdFilm_Click()
{
    // Films are counted for the current line starting at the first film column, and then the
    // editor moves on.
    films::countLineFilms(grdTable, grdTable.Row(), colFirstFilm, this);
    m_editor.advance();
}

} // namespace billing::receivables
