#pragma once

#include <pricing/ExamGrid.h>
#include <pricing/MarkUpSettings.h>

#include <functional>

namespace department {
struct RadioSetup;
}
namespace platform::ui {
class FlexGrid;
}

namespace requests::common {

// The keys of the exam grid's cell editor a request window handles itself.
enum class CellKey { Return, Escape, Other };
// Which of them `keyAscii` is; Return and Escape are taken (the key becomes 0).
CellKey takeCellKey(int& keyAscii);

// The largest price or amount a request line takes: what the money columns keep to the cent on
// both backends.
inline constexpr double MaxLineMoney = 9999999999.99;

// Return in the Quantity or the Price cell of `row`: the cell must hold a whole number of at most
// nine digits (Quantity) or an amount within MaxLineMoney (Price), and the Amount they make must
// stay within MaxLineMoney. A refusal is told, the cell emptied and the editor's text selected;
// the window then keeps the cell.
bool quantityAccepted(platform::ui::FlexGrid& grid, const pricing::ExamGridColumns& cols, int row);
bool priceAccepted(platform::ui::FlexGrid& grid, const pricing::ExamGridColumns& cols, int row);

// The row's Amount: its Price times its Quantity (an empty quantity counts 1), as money.
void ComputeRowAmount(platform::ui::FlexGrid& grid, const pricing::ExamGridColumns& cols, int row);

// Return on the Routine/Stat list: the row takes `type`. A Stat row is flagged and, where the
// department has a STAT mark-up, `reprice` runs and the row shows the mark-up it carries; a row
// set back to Routine loses its flag and `reprice` runs.
void enterRowType(platform::ui::FlexGrid& grid, const pricing::ExamGridColumns& cols, int row,
                  const QString& type, const pricing::MarkUpSettings& markUps,
                  const std::function<void()>& reprice);

// The doctors' fees a request's total counts: those its save charges, each to a doctor named
// (pricing::namesDoctor); with `perItemSwitches`, only the fees the department's set-up charges
// per item (the in-patient save's rule).
pricing::CountedFees chargedFees(const department::RadioSetup& setup, bool perItemSwitches);

} // namespace requests::common
