/*
 * Lists the cashier's paid assessments for a department and builds a paid hand-over from a chosen
 * grid row. The hand-over gathers the item of every row sharing that row's receipt number.
 */
#include "PaidAssessments.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <platform/controls/FlexGrid.h>

namespace billing::cashier {

db::Recordset listPaidAssessments(db::Connection& connection, const QString& revenueId,
                                  const QString& searchText)
{
    // Named without a database: the list runs in the connection's own.
    return connection.call(QString(), QStringLiteral("spGlobal_CashCommunication"),
                           {revenueId, db::toStored(searchText)});
}

std::optional<department::PaidAssessmentHandOver>
collectPaidItems(const platform::ui::FlexGrid& grid, int row)
{
    // nullopt when the grid lacks the item column, has no data rows, or the row lies outside 1 to
    // Rows-1.
    if (grid.Cols() <= PaidItemColumn || grid.Rows() < 2 || row < 1 || row >= grid.Rows())
        return std::nullopt;
    department::PaidAssessmentHandOver h;
    h.OrNumber = grid.TextMatrix(row, PaidReceiptColumn).trimmed();
    h.PatientText = grid.TextMatrix(row, PaidPatientColumn).trimmed();
    h.Paid = true;
    // Every row with the same trimmed receipt number adds its item, including the chosen row. For
    // example, items A and B under one receipt give "|A|B".
    for (int r = 1; r < grid.Rows(); ++r) {
        if (grid.TextMatrix(r, PaidReceiptColumn).trimmed() == h.OrNumber)
            h.ItemID += QLatin1Char('|') + grid.TextMatrix(r, PaidItemColumn).trimmed();
    }
    return h;
}

} // namespace billing::cashier
