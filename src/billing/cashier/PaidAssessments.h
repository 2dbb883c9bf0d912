#pragma once

#include <db/Recordset.h>
#include <department/AssessmentSlots.h>

#include <QString>

#include <optional>

namespace db {
class Connection;
}
namespace platform::ui {
class FlexGrid;
}

namespace billing::cashier {

// The paid lines of department `revenueId` that the cashier's list (spGlobal_CashCommunication)
// gives for a search text, as typed. The list's columns belong to the database; the window reads
// its second to fourth: the patient, the receipt number, the item. Database errors go to the
// caller.
db::Recordset listPaidAssessments(db::Connection& connection, const QString& revenueId,
                                  const QString& searchText);

// The list's grid columns the hand-over reads.
inline constexpr int PaidPatientColumn = 2;
inline constexpr int PaidReceiptColumn = 3;
inline constexpr int PaidItemColumn = 4;

// What "Process" hands to the assessment window from the list in `grid` with `row` current: the
// receipt number and the patient of that row, and the items of every row of the same receipt, in
// list order ("|12|15"), all trimmed. nullopt when the grid shows no listed row to take them from.
std::optional<department::PaidAssessmentHandOver>
collectPaidItems(const platform::ui::FlexGrid& grid, int row);

} // namespace billing::cashier
