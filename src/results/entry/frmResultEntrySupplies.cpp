// The supplies panel of the result window: the exam's default supplies, the rows the user
// changes or adds, and the stock-card lines a verification posts for the items chosen here.

#include "frmResultEntry.h"

#include <components/LookupHost.h>
#include <components/StockCardComponent.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/LookupWindows.h>
#include <department/RevenueCodeLookup.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <shared/CommonLookups.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>

namespace results::entry {
namespace {

namespace rt = platform::runtime;

// Caption of the message boxes that the supply look-ups raise when they fail or find nothing.
const QString kSuppliesTitle = QStringLiteral("Raraderizi Vozevuv Uderav");

// Column 0 is the grid's fixed row-header column, so the data columns start at 1 and SupplyColumns
// comes to 9, the count of every column including column 0.
enum SupplyColumn {
    colDepartment = 1,
    colCode,
    colDescription,
    colQuantity,
    colLocation,
    colInventoryCode,
    colExamCode,
    colKind,
    SupplyColumns
};

// Lowercases the text, then uppercases each letter that starts the text or follows whitespace, so
// "SYRINGE 5ML" becomes "Syringe 5ml": the 5 clears the start flag, so the M stays lower.
QString supplyListTitle(const QString& text)
{
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = c.isSpace();
    }
    return out;
}

} // namespace

// The panel starts hidden, and cmdSupplies brings it up above the other controls. The editor's and
// the grid's enter and leave events reach the same two handlers, so a click, a key or the editor's
// own walk into a cell places the editor the same way.
void frmResultEntry::bindSupplyHandlers()
{
    picSupplies.setVisible(false);
    picSupplies.setBorderStyle(1);
    txtEntry.setVisible(false);
    txtEntry.setText(QStringLiteral("Entry"));
    txtRevenueID.setVisible(false);
    Image11.setStyle(1);
    Image11.setPicture(ui::themePicture(QStringLiteral("window-close"), 20));
    Image11.setToolTipText(QStringLiteral("Close"));
    Image11.widget()->setAccessibleName(QStringLiteral("Close Supplies"));
    cmdSupplies.Click = [this] {
        picSupplies.setVisible(true);
        picSupplies.ZOrder();
    };
    Image11.Click = [this] {
        picSupplies.setVisible(false);
        keyboardBackToText();
    };
    m_supplyEditor.LeaveCell = [this] { grdSupplies_LeaveCell(); };
    m_supplyEditor.MoveToNextCell = [this] { MoveToNextSupplyCell(); };
    m_supplyEditor.EnterCell = [this] { grdSupplies_EnterCell(); };
    grdSupplies.Click = [this] { grdSupplies_EnterCell(); };
    grdSupplies.EnterCell = [this] { grdSupplies_EnterCell(); };
    grdSupplies.LeaveCell = [this] { grdSupplies_LeaveCell(); };
    txtEntry.Change = [this] { txtEntry_Change(); };
    txtEntry.GotFocus = [this] { txtEntry_GotFocus(); };
    txtEntry.KeyPress.bind(this, &frmResultEntry::txtEntry_KeyPress);
}

// Leaves a header row and one empty row with no supplies counted. Only department, code and
// quantity stay editable; the zero widths hide location, inventory code and exam code.
void frmResultEntry::SetUpSuppliesGrid()
{
    SupplyRowCount = 0;
    grdSupplies.setCols(SupplyColumns);
    grdSupplies.setRows(2);
    grdSupplies.setFixedRows(1);
    grdSupplies.setFixedCols(1);
    const struct {
        const char* header;
        int width;
    } columns[SupplyColumns] = {
        {"", 200},       {"Department", 1000}, {"Code", 1000}, {"Exam", 3000}, {"Quantity", 1000},
        {"Location", 0}, {"InventoryCode", 0}, {"", 0},        {"", 1211}};
    for (int col = 0; col < SupplyColumns; ++col) {
        grdSupplies.setTextMatrix(0, col, QString::fromLatin1(columns[col].header));
        grdSupplies.setColWidth(col, columns[col].width);
        ui::CellEditor::Column& rule = m_supplyEditor.column(col);
        rule.locked = col == 0 || col == colDescription || col >= colLocation;
        rule.lookup = col == colDepartment || col == colCode;
        rule.upperCase = rule.lookup;
        // Quantity takes digits, a point and a plus sign; the other columns get no character
        // filter.
        rule.allowed = col == colQuantity ? QStringLiteral("1234567890.+") : QString();
    }
}

// New rows go after the SupplyRowCount rows already filled. With 0 counted and 3 loaded, the grid
// becomes 4 rows and rows 1 to 3 are filled; an empty load leaves the grid as it was.
void frmResultEntry::LoadExamSupplies(const QString& examCode, const QString& revenueId,
                                      const QString& kind)
{
    const QList<SupplyRow> rows = loadExamSupplies(conn(), examCode, revenueId, kind);
    if (rows.isEmpty())
        return;
    grdSupplies.setRows(SupplyRowCount + int(rows.size()) + 1);
    for (const SupplyRow& r : rows) {
        const int row = ++SupplyRowCount;
        const QString values[] = {r.revenueId, r.itemCode,      r.description, r.quantity,
                                  r.location,  r.inventoryCode, r.examCode,    r.kind};
        // The values array follows column order from colDepartment, so column c reads values[c -
        // 1].
        for (int col = colDepartment; col < SupplyColumns; ++col)
            grdSupplies.setTextMatrix(row, col, values[col - colDepartment]);
    }
}

// Reads every row below the header as it stands, blank ones included.
QList<SupplyRow> frmResultEntry::supplyRows() const
{
    QList<SupplyRow> rows;
    for (int row = 1; row < grdSupplies.Rows(); ++row) {
        auto cell = [&](int col) { return grdSupplies.TextMatrix(row, col); };
        rows << SupplyRow{cell(colDepartment), cell(colCode),     cell(colDescription),
                          cell(colQuantity),   cell(colLocation), cell(colInventoryCode),
                          cell(colExamCode),   cell(colKind)};
    }
    return rows;
}

QList<shared::StockCardItem> frmResultEntry::suppliesOfVerification() const
{
    // Once the supplies are posted, a verification posts none of them again.
    if (SuppliesPosted)
        return {};
    return suppliesToPost(supplyRows(),
                          SupplyPosting{txtHospitalNo.Text(), txtAdmNo.Text(), txtRoomNo.Text(),
                                        RequestRefNum, RequestExamID});
}

// An empty department cell is filled before the editor is placed. The cell's text on entry is then
// kept as the accepted value that the leave handler restores.
void frmResultEntry::grdSupplies_EnterCell()
{
    const int row = grdSupplies.Row();
    if (row < 1)
        return;
    if (grdSupplies.Col() == colDepartment &&
        grdSupplies.TextMatrix(row, colDepartment).trimmed().isEmpty()) {
        txtRevenueID_GotFocus();
        grdSupplies.setTextMatrix(row, colDepartment, txtRevenueID.Text());
    }
    m_supplyEditor.place();
    AcceptedSupplyCode = {row, grdSupplies.Col(), grdSupplies.TextMatrix(row, grdSupplies.Col())};
}

void frmResultEntry::grdSupplies_LeaveCell()
{
    m_supplyEditor.hide();
    restoreAcceptedSupplyCode();
}

void frmResultEntry::restoreAcceptedSupplyCode()
{
    // The editor writes every change into its cell; a code the look-up has not taken never
    // stays there beside the name of the code it replaced, to be posted in its place.
    const auto& [row, col, code] = AcceptedSupplyCode;
    // Only the look-up columns are put back, so a quantity edit stays. A remembered row that no
    // longer exists in the grid is skipped.
    if (row < 1 || row >= grdSupplies.Rows() || !m_supplyEditor.column(col).lookup)
        return;
    if (grdSupplies.TextMatrix(row, col) != code)
        grdSupplies.setTextMatrix(row, col, code);
}

void frmResultEntry::txtEntry_Change()
{
    m_supplyEditor.editorChanged();
}

void frmResultEntry::txtEntry_GotFocus()
{
    const int row = grdSupplies.Row();
    const int col = grdSupplies.Col();
    // An empty department cell takes the window's own department in both the cell and the editor.
    if (col == colDepartment && grdSupplies.TextMatrix(row, col).isEmpty()) {
        grdSupplies.setTextMatrix(row, col, propRevenueID);
        txtEntry.setText(propRevenueID);
    }
    // The quantity editor always starts at 1, whatever the cell held.
    if (col == colQuantity)
        txtEntry.setText(QStringLiteral("1"));
}

void frmResultEntry::txtEntry_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0;
        const int row = grdSupplies.Row();
        const int col = grdSupplies.Col();
        // A quantity that Val reads as 0, whether empty or not a number, becomes 1 before the
        // editor moves on.
        if (col == colQuantity && rt::Val(grdSupplies.TextMatrix(row, col)) == 0)
            grdSupplies.setTextMatrix(row, col, QStringLiteral("1"));
        // Look-up cells move on only when ValidateSupplyCell accepts them; other cells move on at
        // once.
        if (m_supplyEditor.column(col).lookup)
            ValidateSupplyCell(grdSupplies.TextMatrix(row, col));
        else
            m_supplyEditor.advance();
        return;
    }
    // Escape hides the editor and leaves the cell where it is.
    if (KeyAscii == ui::vbKeyEscape) {
        KeyAscii = 0;
        m_supplyEditor.hide();
        return;
    }
    m_supplyEditor.filterKey(KeyAscii);
}

void frmResultEntry::MoveToNextSupplyCell()
{
    m_supplyEditor.walk();
}

void frmResultEntry::ValidateSupplyCell(const QString& text)
{
    const int row = grdSupplies.Row();
    bool found = false;
    try {
        if (grdSupplies.Col() == colDepartment) {
            found = ApplySupplyDepartment(text);
        } else {
            // The item search runs after the shared department context is given this row's
            // department.
            department::departmentContext().RowRevenueID =
                grdSupplies.TextMatrix(row, colDepartment);
            found = FindSupplyItem(text, grdSupplies.TextMatrix(row, colLocation));
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical, kSuppliesTitle);
        restoreAcceptedSupplyCode();
        return;
    }
    if (!found) {
        // The editor keeps the refused text to be corrected; the cell keeps the code it had.
        restoreAcceptedSupplyCode();
        return;
    }
    // The accepted value becomes the cell's text after the look-up, which can be a code picked
    // from the list rather than the text typed, so a later leave keeps it.
    AcceptedSupplyCode.code = grdSupplies.TextMatrix(row, grdSupplies.Col());
    m_supplyEditor.advance();
}

// Only NoMatch shows a message; any other outcome that finds nothing returns false silently. The
// description column takes the department's name, and FindSupplyItem later uses it as the pick
// list's caption.
bool frmResultEntry::ApplySupplyDepartment(const QString& code)
{
    department::clsRadioRevenueCode& revenue = department::RevenueCodeLookup();
    // The result's own department and its switch, whatever department is current.
    const department::LookupResult found = revenue.Validate(
        conn(), code,
        department::departmentRevenueCodeSearch(Department.revenueId, Setup.SetupUnifiedSections));
    if (found.outcome == department::LookupResult::NoMatch)
        ui::MsgBox(QString::fromLatin1(department::RevenueCodeNotFoundText), ui::vbExclamation);
    if (!found.found())
        return false;
    txtRevenueID.setText(revenue.RevenueID());
    const int row = grdSupplies.Row();
    grdSupplies.setTextMatrix(row, colDepartment, revenue.RevenueID());
    grdSupplies.setTextMatrix(row, colDescription, revenue.Revenue());
    grdSupplies.setTextMatrix(row, colLocation, revenue.LocationID());
    grdSupplies.setTextMatrix(row, colInventoryCode, revenue.InventoryCode());
    return true;
}

// A sole supply department for the window's form is applied at once. An empty box then goes to
// ApplySupplyDepartment with empty text. A box still holding earlier text when there is no sole
// department is left as it is.
void frmResultEntry::txtRevenueID_GotFocus()
{
    if (const std::optional<QString> sole = soleSupplyDepartment(conn(), Department.form)) {
        txtRevenueID.setText(*sole);
        if (!txtRevenueID.Text().isEmpty())
            ApplySupplyDepartment(txtRevenueID.Text());
    }
    if (txtRevenueID.Text().isEmpty())
        ApplySupplyDepartment(QString());
}

// Numeric text is taken as the item code itself. Other text opens a pick list searched by that
// text within the row's location, with the row's description in title case as its caption.
bool frmResultEntry::FindSupplyItem(const QString& search, const QString& location)
{
    const int row = grdSupplies.Row();
    QString code = search;
    if (!rt::IsNumeric(code)) {
        components::PickListRequest request;
        request.SearchCaption = supplyListTitle(grdSupplies.TextMatrix(row, colDescription));
        request.Criteria = search;
        request.Query = supplyItemList(location);
        // A cancelled pick gives an empty code, which fails as not found.
        code = department::programLookupHost().showPickList(request).value_or(QString());
    }
    components::StockCardComponent* stock = shared::hospitalComponents().StockCardComponent.get();
    // The item is searched for this window's patient, never the one another window last held.
    if (code.isEmpty() || !shared::SearchDrug(stock, code, location, txtAdmNo.Text(),
                                              shared::commonState().InventorySwitchOn)) {
        ui::MsgBox(QStringLiteral("Supply not found on file."), ui::vbInformation, kSuppliesTitle);
        return false;
    }
    grdSupplies.setTextMatrix(row, colCode, code);
    grdSupplies.setTextMatrix(row, colDescription, stock->Drug.DrugName);
    // Rows loaded with the exam keep their kind; an item chosen here is given none.
    grdSupplies.setTextMatrix(row, colKind, QString());
    return true;
}

} // namespace results::entry
