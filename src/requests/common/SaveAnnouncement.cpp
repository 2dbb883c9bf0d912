/*
 * Turns the charge slips a save drew into its announcement, listing each distinct non-empty slip
 * number once, in slip order.
 */
#include "SaveAnnouncement.h"

#include <QStringList>

namespace requests::common {

QString savedRequestAnnouncement(const QList<department::ChargeSlip>& slips)
{
    QStringList numbers;
    for (const department::ChargeSlip& slip : slips) {
        if (!slip.number.isEmpty() && !numbers.contains(slip.number))
            numbers << slip.number;
    }
    // A save that drew no numbered slip gets the bare confirmation; slips C1, C1 and C2 give
    // "Request saved. Charge slips C1, C2."
    if (numbers.isEmpty())
        return QStringLiteral("Request saved.");
    return QStringLiteral("Request saved. Charge slip%1 %2.")
        .arg(numbers.size() > 1 ? QStringLiteral("s") : QString(),
             numbers.join(QStringLiteral(", ")));
}

} // namespace requests::common
