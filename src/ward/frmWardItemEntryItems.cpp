// The item entry of the ward item request: what the editor over the grid does with the keys,
// and how an item, a dosage and a quantity are accepted into the current row.
#include "frmWardItemEntry.h"

#include <components/MasterFilePicker.h>
#include <components/StockCardComponent.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/ExamFees.h>
#include <department/ExamListing.h>
#include <department/RadioSetup.h>
#include <department/SupplyPicker.h>
#include <platform/runtime/Constants.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Format.h>
#include <platform/runtime/Strings.h>
#include <platform/ui/Beep.h>
#include <platform/ui/Host.h>
#include <pricing/MarkUpAmounts.h>
#include <shared/CommonLookups.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>
#include <shared/StockCard.h>

namespace ward {

namespace rt = platform::runtime;

namespace {

// The prompt for each column the person types into; description, amount and any other column get
// an empty text, which txtEntry_Change takes as "leave the message as it is".
QString promptOf(int col)
{
    switch (col) {
    case frmWardItemEntry::colCode:
        return QStringLiteral(
            "Type Item Code or first 4 letters of Item Name then Press <Enter>....");
    case frmWardItemEntry::colFrequency:
        return QStringLiteral(
            "Type Dosage Code or first letters of Dosage Name then Press <Enter>....");
    case frmWardItemEntry::colQuantity:
        return QStringLiteral("Type Quantity to request then Press <Enter>....");
    case frmWardItemEntry::colRemarks:
        return QStringLiteral("Type Addition Remarks and then Press <Enter>....");
    default:
        return {};
    }
}

// A price as the grid shows an amount: a plain number (37.5, not 37.50).
QString plainNumber(double value)
{
    return rt::CStr(value);
}

} // namespace

// Runs on each change of the editor's text and puts up the current column's prompt; on a column
// without one, the last message stays.
void frmWardItemEntry::txtEntry_Change()
{
    const QString prompt = promptOf(mshflexEntry.Col());
    if (!prompt.isEmpty())
        lblMessage.setCaption(prompt);
}

void frmWardItemEntry::txtEntry_GotFocus()
{
    const int col = mshflexEntry.Col();
    // ColMaxLength has eight entries, so colUnitPrice (8) and any column after it get 0, which
    // txtEntry_KeyPress treats as no limit.
    txtEntry.setMaxLength(col < int(ColMaxLength.size()) ? ColMaxLength[col] : 0);
}

void frmWardItemEntry::txtEntry_KeyPress(int& KeyAscii)
{
    // Enter is swallowed here so it never lands in the text; txtEntry_KeyDown does the accepting.
    if (KeyAscii == ui::vbKeyReturn) {
        KeyAscii = 0; // accepted in KeyDown
        return;
    }
    // A character the cell cannot take is refused with a beep; a full cell takes no more.
    m_editor.filterKey(KeyAscii);
    // Only printable keys count, so Backspace (8) still gets through. A key typed over a selection
    // is let through because it replaces the selected text. With a limit of 4 and "1234"
    // unselected, the fifth key beeps.
    if (KeyAscii >= 32 && txtEntry.MaxLength() > 0 && txtEntry.SelLength() == 0 &&
        txtEntry.Text().size() >= txtEntry.MaxLength()) {
        KeyAscii = 0;
        ui::Beep();
    }
}

void frmWardItemEntry::txtEntry_KeyDown(int& KeyCode, int /*Shift*/)
{
    const int col = mshflexEntry.Col();
    const int row = mshflexEntry.Row();
    switch (KeyCode) {
    case ui::vbKeyHome:
        // Home steps one editable column to the left, never before colCode, rather than jumping to
        // the first column. When there is none, the editor is only re-placed at its current cell.
        for (int c = col - 1; c >= colCode; --c) {
            if (!ExcemptCol(c)) {
                MoveToColumn(c);
                break;
            }
        }
        ReseatEditor();
        break;
    case ui::vbKeyEnd:
        // End steps right the same way, up to Cols() - 4; with ten columns that is colRemarks (6),
        // so the flag and price columns are never reached.
        for (int c = col + 1; c <= mshflexEntry.Cols() - 4; ++c) {
            if (!ExcemptCol(c)) {
                MoveToColumn(c);
                break;
            }
        }
        ReseatEditor();
        break;
    case ui::vbKeyUp:
        // Row 0 is the heading, so Up stops at row 1 and Down stops at the last row; either way
        // the editor is re-placed over the resulting cell.
        if (row > 1)
            MoveToRow(row - 1);
        ReseatEditor();
        break;
    case ui::vbKeyDown:
        if (row < mshflexEntry.Rows() - 1)
            MoveToRow(row + 1);
        ReseatEditor();
        break;
    case ui::vbKeyLeft:
    // Left and Right leave the grid's cell as it is and only re-place the editor there, reloading
    // its length limit and selection.
    case ui::vbKeyRight:
        ReseatEditor();
        break;
    case ui::vbKeyReturn:
        // Enter is consumed and passed to the current column's accept step. Description and
        // remarks are taken as typed, amount keeps its price and only moves on, and any other
        // column ignores Enter.
        KeyCode = 0;
        switch (col) {
        case colCode:
            AcceptItem();
            break;
        case colDescription:
        case colRemarks:
            mshflexEntry.setTextMatrix(row, col, txtEntry.Text());
            MoveOn(col);
            break;
        case colFrequency:
            AcceptDosage();
            break;
        case colQuantity:
            AcceptQuantity();
            break;
        case colAmount:
            MoveOn(col);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void frmWardItemEntry::ReseatEditor()
{
    // Sets the same length limit as txtEntry_GotFocus before PutTextBox places the editor; focus
    // is given only when the editor ends up visible and enabled.
    const int col = mshflexEntry.Col();
    txtEntry.setMaxLength(col < int(ColMaxLength.size()) ? ColMaxLength[col] : 0);
    PutTextBox(col, mshflexEntry.Row());
    if (txtEntry.Visible() && txtEntry.Enabled())
        txtEntry.SetFocus();
}

void frmWardItemEntry::MoveToColumn(int col)
{
    if (col != mshflexEntry.Col())
        mshflexEntry.setCol(col);
}

void frmWardItemEntry::MoveToRow(int row)
{
    if (row != mshflexEntry.Row())
        mshflexEntry.setRow(row);
}

void frmWardItemEntry::MoveOn(int acceptedCol)
{
    // A row that has just become complete first gets an empty row appended, so after remarks the
    // step to the next row can land on that new row.
    const int row = mshflexEntry.Row();
    if (CompleteRow(row))
        AddRow(row);
    if (acceptedCol == colRemarks) {
        MoveToColumn(colCode);
        if (mshflexEntry.Row() < mshflexEntry.Rows() - 1)
            MoveToRow(mshflexEntry.Row() + 1);
    } else {
        // When the skipped columns are those AddExemptColumns lists, a pharmacy row goes from
        // colCode to colFrequency (3). A supply row goes to colQuantity (4), and after the
        // quantity it goes past the amount to colRemarks (6).
        int next = acceptedCol + 1;
        while (next < mshflexEntry.Cols() - 1 && ExcemptCol(next))
            ++next;
        MoveToColumn(next);
    }
    ReseatEditor();
}

void frmWardItemEntry::AddExemptColumns()
{
    // Fills slots 1 to 3 of ExemptCols and leaves the rest untouched; it runs for each accepted
    // item and writes the same values each time.
    ExemptCols[1] = colDescription;
    if (!pharmacy()) {
        ExemptCols[2] = colFrequency;
        ExemptCols[3] = colAmount;
    }
}

bool frmWardItemEntry::FindItem(const QString& code)
{
    // Looks the code up at this kind's item location for the admission number shown. AcceptItem
    // and WriteItem then read the result from the same StockCardComponent's Drug. A miss is
    // reported here, so callers just stop.
    const bool found = shared::SearchDrug(shared::hospitalComponents().StockCardComponent.get(),
                                          code, wardItemLocation(m_kind), txtIDNum.Text(),
                                          shared::commonState().InventorySwitchOn);
    if (!found)
        ui::MsgBox(QStringLiteral("Code Not Exists!"));
    return found;
}

void frmWardItemEntry::AcceptItem()
{
    db::Connection& conn = shared::prog().db();
    const int row = mshflexEntry.Row();
    const QString typed = txtEntry.Text();
    // "00", spaces aside, clears the editor and moves on with no item in the row.
    if (typed.trimmed() == QLatin1String("00")) {
        txtEntry.setText(QString());
        MoveOn(colCode);
        return;
    }
    AddExemptColumns();
    const components::StockCardDrug& drug = shared::hospitalComponents().StockCardComponent->Drug;
    // A text whose value is above zero ("123", "0012") is taken as a code. Anything else ("AMOX",
    // "0") opens the item list with the typed letters. A typed code is checked only for being
    // found and active; the stock checks below apply to items chosen from the list.
    if (rt::Val(typed) > 0) {
        if (!FindItem(typed))
            return;
        if (drug.Status) {
            ui::MsgBox(QStringLiteral("Record is inactive...please reenter..."), ui::vbExclamation,
                       QStringLiteral("Message"));
            return;
        }
    } else {
        const QString title = rt::StrConv(pharmacy() ? QStringLiteral("list of medicines")
                                                     : QStringLiteral("List of Supplies"),
                                          rt::vbProperCase);
        const std::optional<QString> chosen =
            department::pickSupplyItem(title, typed, wardItemLocation(m_kind));
        // Closing the list without a choice leaves the editor empty and the row as it was.
        txtEntry.setText(chosen.value_or(QString()));
        if (txtEntry.Text().isEmpty())
            return;
        if (!FindItem(txtEntry.Text()))
            return;
        // The pharmacy refuses an item with nothing on hand at its location. Supplies refuse one
        // whose stock card shows none only when the department setup's SetupAllowZeroOnHand is
        // set.
        if (pharmacy()) {
            if (department::GetOnHand(conn, txtEntry.Text(), wardItemLocation(m_kind)) <= 0) {
                ui::MsgBox(QStringLiteral("No stock available for this code!"));
                txtEntry.setText(QString());
                return;
            }
            if (drug.Status) {
                ui::MsgBox(QStringLiteral("Record is inactive...please reenter..."),
                           ui::vbExclamation, QStringLiteral("Message"));
                return;
            }
        } else if (department::readDepartmentSetup(conn,
                                                   department::departmentContext().CurrentRevenueID)
                       .SetupAllowZeroOnHand &&
                   drug.Invent.StockOnHand <= 0) {
            ui::MsgBox(drug.DrugName +
                           QStringLiteral(" has no stocks left. The system can't process the "
                                          "specified item."),
                       ui::vbCritical, QStringLiteral("Notification"));
            txtEntry.setText(QString());
            return;
        }
    }
    // From here on the editor holds the item's own code, even when the item was chosen by name, so
    // the duplicate check and the row both use that code.
    txtEntry.setText(drug.DrugCode);
    if (Check_Code(txtEntry.Text())) {
        ui::MsgBox(QStringLiteral("Can't Request the Same Medicine!"));
        txtEntry.setText(QString());
        return;
    }
    const QString idNum = txtIDNum.Text();
    const QString department = wardItemDepartment(m_kind);
    // An item already requested or posted for this admission number in this kind's department is
    // dropped: both the editor and the row's code cell are emptied.
    if (shared::ConfirmAlreadyRequested(conn, idNum.trimmed(), txtEntry.Text().trimmed(),
                                        department) ||
        shared::ConfirmNoRepeatPosting(conn, idNum.trimmed(), txtEntry.Text().trimmed(),
                                       department)) {
        txtEntry.setText(QString());
        mshflexEntry.setTextMatrix(row, colCode, QString());
        return;
    }
    WriteItem();
    MoveOn(colCode);
}

void frmWardItemEntry::WriteItem()
{
    db::Connection& conn = shared::prog().db();
    const int row = mshflexEntry.Row();
    const components::StockCardDrug& drug = shared::hospitalComponents().StockCardComponent->Drug;
    mshflexEntry.setTextMatrix(row, colCode, txtEntry.Text());
    mshflexEntry.setTextMatrix(row, colDescription, drug.DrugName);
    // The pharmacy price is SellingPriceIn, or, with the inventory switch on, the socialized price
    // for the patient's room class. That one formatted price fills the amount, colUnitPrice and
    // column 9, so unitPrice reads it for either patient type.
    if (pharmacy()) {
        double price = rt::Val(drug.Invent.SellingPriceIn);
        if (shared::commonState().InventorySwitchOn) {
            const QString idNum = txtIDNum.Text();
            price = shared::GetSocializedPrice(conn, txtEntry.Text(), wardItemLocation(m_kind),
                                               idNum, department::GetRoomClass(conn, idNum, false))
                        .toDouble();
        }
        const QString shown = pricing::formatAmount(price);
        mshflexEntry.setTextMatrix(row, colAmount, shown);
        mshflexEntry.setTextMatrix(row, colUnitPrice, shown);
        mshflexEntry.setTextMatrix(row, ColumnCount, shown);
    } else {
        // Supplies keep two prices. Column 9 holds SellingPriceIn, which unitPrice uses for
        // in-patients, and colUnitPrice holds SellingPriceOut, used for out-patients. The amount
        // shows SellingPriceIn until a quantity is accepted.
        mshflexEntry.setTextMatrix(row, colAmount, drug.Invent.SellingPriceIn);
        mshflexEntry.setTextMatrix(row, colUnitPrice, drug.Invent.SellingPriceOut);
        mshflexEntry.setTextMatrix(row, ColumnCount, drug.Invent.SellingPriceIn);
    }
    mshflexEntry.setTextMatrix(row, colFlag, QStringLiteral("0"));
}

void frmWardItemEntry::AcceptDosage()
{
    components::MasterFilePicker* picker = shared::hospitalComponents().MasterFilePicker.get();
    QString typed = txtEntry.Text();
    // A missing picker is reported the same way as an unknown code; the row is left unchanged and
    // the editor stays on the dosage.
    if (!picker || !picker->SearchListing(typed, components::MasterFilePicker::Dosages)) {
        ui::MsgBox(QStringLiteral("Dosage Code Does not Exist !"));
        return;
    }
    const int row = mshflexEntry.Row();
    mshflexEntry.setTextMatrix(row, colFrequency, picker->DosageRecord.ResultCode());
    // The dosage's usual quantity stands as the row's quantity, priced as a typed one would be;
    // one that is no whole number leaves the quantity to be typed.
    const QString frequency = picker->DosageRecord.Frequency().trimmed();
    bool whole = false;
    const int quantity = frequency.toInt(&whole);
    // For example, frequency "3" on a row priced 12.5 gives quantity 3 and amount 37.5, while
    // "1/2" or "0" empties the quantity cell.
    if (whole && quantity > 0) {
        mshflexEntry.setTextMatrix(row, colQuantity, frequency);
        mshflexEntry.setTextMatrix(row, colAmount, plainNumber(unitPrice(row) * quantity));
    } else {
        mshflexEntry.setTextMatrix(row, colQuantity, QString());
    }
    MoveOn(colFrequency);
}

double frmWardItemEntry::unitPrice(int row) const
{
    // The pharmacy prices from its one unit price; the supply from the out-patient or the
    // in-patient price by the patient's type.
    const bool outPatient = m_patient && m_patient->type == u'O';
    // For the pharmacy, both columns hold the same price, so it reads colUnitPrice. For supplies,
    // having no patient loaded counts as not an out-patient, so column 9 is read.
    const int col = pharmacy() || outPatient ? int(colUnitPrice) : int(ColumnCount);
    return rt::Val(mshflexEntry.TextMatrix(row, col));
}

void frmWardItemEntry::AcceptQuantity()
{
    db::Connection& conn = shared::prog().db();
    const int row = mshflexEntry.Row();
    // The stock on hand is read for the row's code, not for the editor's text.
    const double onHand = department::GetOnHand(conn, mshflexEntry.TextMatrix(row, colCode),
                                                wardItemLocation(m_kind));
    const QString typed = txtEntry.Text().trimmed();
    const double quantity = rt::Val(typed);
    // The stock check comes first. With 5 on hand, typing 7 shows "(5)" and clears the editor.
    // Typing 0, a negative or a non-number passes this check and meets the zero check, which
    // clears the editor only for the pharmacy.
    if (quantity > onHand) {
        ui::MsgBox(QStringLiteral("Available stockOnhand for this item is : (") +
                       plainNumber(onHand) +
                       QStringLiteral(") \r\n Please enter quantity not greater than the stock "
                                      "onhand"),
                   ui::vbInformation);
        txtEntry.setText(QString());
        return;
    }
    if (quantity <= 0) {
        ui::MsgBox(QStringLiteral("Quantity should be greater than zero!"));
        if (pharmacy())
            txtEntry.setText(QString());
        return;
    }
    // The cell keeps the text as typed, while the amount uses the trimmed value: 4 at 12.5 gives
    // 50.
    mshflexEntry.setTextMatrix(row, colQuantity, txtEntry.Text());
    mshflexEntry.setTextMatrix(row, colAmount, plainNumber(unitPrice(row) * quantity));
    MoveOn(colQuantity);
}

} // namespace ward
