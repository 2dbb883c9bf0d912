/*
 * Checks and computes the exam grid's cells as they are entered. Quantity and price are checked on
 * Return, each refusal going through one helper that tells the user and empties the cell, and the
 * row's amount is price times quantity. The Routine/Stat entry sets or clears the row's stat flag
 * and leaves repricing to the window's callback. takeCellKey consumes the editor keys the window
 * handles itself, and chargedFees picks which doctors' fees count toward a total.
 */
#include "ExamCellEntry.h"

#include <department/RadioSetup.h>
#include <platform/controls/FlexGrid.h>
#include <platform/runtime/Conversion.h>
#include <platform/ui/Constants.h>
#include <platform/ui/Host.h>

#include <QRegularExpression>

#include <cmath>

namespace requests::common {

namespace ui = platform::ui;
namespace rt = platform::runtime;

CellKey takeCellKey(int& keyAscii)
{
    if (keyAscii == ui::vbKeyReturn) {
        // Zeroing the key keeps the editor from acting on it once the window has.
        keyAscii = 0;
        return CellKey::Return;
    }
    if (keyAscii == ui::vbKeyEscape) {
        keyAscii = 0;
        return CellKey::Escape;
    }
    return CellKey::Other;
}

namespace {

const QString kTitle = QStringLiteral("Examinations");

// An empty quantity counts as 1, so a new row's amount is its price: price 250 with a blank
// quantity gives 250.
double quantityOf(const ui::FlexGrid& grid, const pricing::ExamGridColumns& cols, int row)
{
    const QString quantity = grid.TextMatrix(row, cols.Quantity).trimmed();
    return quantity.isEmpty() ? 1 : rt::Val(quantity);
}

// Always returns false, so the callers can return it as their refusal.
bool refused(ui::FlexGrid& grid, int row, int col, const QString& message)
{
    ui::MsgBox(message, ui::vbExclamation, kTitle);
    grid.setTextMatrix(row, col, QString());
    return false;
}

bool amountWithinBound(ui::FlexGrid& grid, const pricing::ExamGridColumns& cols, int row, int col)
{
    // The product is compared by its absolute value, so a negative price is bounded too: a price
    // of 2,000,000,000 times a quantity of 5 gives 10,000,000,000, which is refused.
    if (std::fabs(rt::Val(grid.TextMatrix(row, cols.Price)) * quantityOf(grid, cols, row)) <=
        MaxLineMoney)
        return true;
    return refused(grid, row, col,
                   QStringLiteral("The amount (price times quantity) cannot exceed "
                                  "9,999,999,999.99."));
}

} // namespace

bool quantityAccepted(ui::FlexGrid& grid, const pricing::ExamGridColumns& cols, int row)
{
    // One to nine digits only: "12" passes, while "1.5", "-3" and "1234567890" are refused; an
    // empty quantity passes and counts 1.
    static const QRegularExpression whole(QStringLiteral("^[0-9]{1,9}$"));
    const QString quantity = grid.TextMatrix(row, cols.Quantity).trimmed();
    if (!quantity.isEmpty() && !whole.match(quantity).hasMatch())
        return refused(grid, row, cols.Quantity,
                       QStringLiteral("The quantity must be a whole number of at most nine "
                                      "digits."));
    return amountWithinBound(grid, cols, row, cols.Quantity);
}

bool priceAccepted(ui::FlexGrid& grid, const pricing::ExamGridColumns& cols, int row)
{
    const QString price = grid.TextMatrix(row, cols.Price).trimmed();
    // The price must be numeric and within MaxLineMoney on its own before its product with the
    // quantity is checked.
    if (!price.isEmpty() && !(rt::IsNumeric(price) && std::fabs(rt::Val(price)) <= MaxLineMoney))
        return refused(grid, row, cols.Price,
                       QStringLiteral("The price must be an amount of at most "
                                      "9,999,999,999.99."));
    return amountWithinBound(grid, cols, row, cols.Price);
}

void ComputeRowAmount(ui::FlexGrid& grid, const pricing::ExamGridColumns& cols, int row)
{
    grid.setTextMatrix(row, cols.Amount,
                       pricing::formatAmount(rt::Val(grid.TextMatrix(row, cols.Price)) *
                                             quantityOf(grid, cols, row)));
}

void enterRowType(ui::FlexGrid& grid, const pricing::ExamGridColumns& cols, int row,
                  const QString& type, const pricing::MarkUpSettings& markUps,
                  const std::function<void()>& reprice)
{
    // The chosen type is written first; on a Stat row with a mark-up it is then replaced by the
    // mark-up operator followed by rt::Str of the rate.
    grid.setTextMatrix(row, cols.Routine, type);
    if (type == QLatin1String("Stat")) {
        grid.setTextMatrix(row, cols.RowStatFlag, QStringLiteral("Y"));
        if (markUps.Markup != 0) {
            // reprice runs after the flag is set, so the window's pricing sees the row as Stat.
            reprice();
            grid.setTextMatrix(row, cols.Routine, markUps.MarkUpOperator + rt::Str(markUps.Markup));
        }
    } else if (grid.TextMatrix(row, cols.RowStatFlag) == QLatin1String("Y")) {
        grid.setTextMatrix(row, cols.RowStatFlag, QString());
        reprice();
    }
}

pricing::CountedFees chargedFees(const department::RadioSetup& setup, bool perItemSwitches)
{
    // Without per-item switches both reader and PF fees count; the third fee counts in either
    // case.
    if (!perItemSwitches)
        return {true, true, true};
    return {setup.SetupItemReader, setup.SetupItemPF, true};
}

} // namespace requests::common
