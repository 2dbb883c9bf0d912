#pragma once

#include <QDate>
#include <QString>

namespace department {

// The request windows that refuse charges to a closed account, each by its own rule.
enum class ChargingWindow {
    OutPatient, // a visit whose billing date is today's server date
    InPatient,  // an admission with any billing date: the bill is closed
    WardItems,  // the pharmacy and supply requests: a visit or admission with any billing date
};

// Whether `window` refuses to post charges because the patient's account is closed.
// `billingDate` is the look-up's billing date ("mm/dd/yyyy" or empty); `today` the server's date.
bool isAccountClosed(ChargingWindow window, const QString& billingDate, const QDate& today);

} // namespace department
