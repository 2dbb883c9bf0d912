/*
 * Decides, by the rule of each charging window, whether a billing date closes the patient's
 * account.
 */
#include "ClosedAccount.h"

namespace department {

bool isAccountClosed(ChargingWindow window, const QString& billingDate, const QDate& today)
{
    switch (window) {
    case ChargingWindow::OutPatient:
        // The comparison is of text, so a billing date in any other format never counts as today.
        return !billingDate.isEmpty() &&
               billingDate == today.toString(QStringLiteral("MM/dd/yyyy"));
    case ChargingWindow::InPatient:
    case ChargingWindow::WardItems:
        // The date is trimmed, so a billing date made only of spaces leaves the account open.
        return !billingDate.trimmed().isEmpty();
    }
    return false;
}

} // namespace department
