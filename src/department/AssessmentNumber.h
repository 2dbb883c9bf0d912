#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace department {

// Draws the next cashier assessment number of department `revenueId`: the revenue ID followed by
// the value of the counter BILLING..tbAssessmentNum.AssessmentNum, which is left one higher. A
// number that already has cashier rows (BILLING..tbCashAssessment.refnum) is passed by and the
// next one drawn. The draws are inside the caller's transaction (which must be open), so two
// workstations never get one number and a route that fails later gives it back; the counter's
// row is taken only with its COMMIT (db::drawCounterAtCommit: run the route in
// db::withCounterTransaction). A missing or empty counter throws platform::Error
// (errnum::NoCounter), writing nothing.
QString drawAssessmentNumber(db::Connection& connection, const QString& revenueId);

} // namespace department
