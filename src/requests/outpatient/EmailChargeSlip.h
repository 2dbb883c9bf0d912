#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace requests::outpatient {

// One request line found under an earlier request's number, and whether its item is the e-mail
// service fee of the department's price list.
struct EmailChargeSlipLine {
    QString requestNum, hospNum, refNum, slipNum, itemId;
    bool emailCharge = false;
};

// The request lines whose reference or charge-slip number is `number`, in the department the
// number names: a line without a slip number in the department whose reference suffix is the
// number's last character, a line with one in the department whose code is its first two.
// Database errors throw platform::Error.
QList<EmailChargeSlipLine> findChargeSlipLines(db::Connection& connection, const QString& number);

} // namespace requests::outpatient
