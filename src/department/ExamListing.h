#pragma once

#include <db/Recordset.h>

#include <QList>
#include <QPair>
#include <QString>

namespace db {
class Connection;
}

namespace department {

// Facts of the department's price list (DEDUVUROZ..tbBillExamListing, by department and item)
// and of the exam masters that the request windows check and price an exam row with. An exam
// that is not listed gives the neutral answer (false, 0); database errors go to the caller.

bool IsFreeItem(db::Connection& connection, const QString& revenueId, const QString& itemId);
int GetChargeCount(db::Connection& connection, const QString& revenueId, const QString& itemId);
bool IsEmailCharge(db::Connection& connection, const QString& revenueId, const QString& itemId);
// Whether any of `items` (each a department and an item code) is an e-mail charge: one
// statement for all of them (none without items).
bool anyEmailCharge(db::Connection& connection, const QList<QPair<QString, QString>>& items);

// The exam's row of the exam master of department `revenueId` in BUILD_FILE: tbCoCTExam (CT),
// tbCoXrayExam (XR), tbCoUltraExam (US), tbCoNucExam (NU) by the exam code, for any other
// department tbCoOtherRevenue by code and OtherSectionID = `revenueId`. Possibly no row.
db::Recordset examMasterRecord(db::Connection& connection, const QString& revenueId,
                               const QString& examId);

// Whether the exam's price is fixed in department `revenueId`: its master's Fixrate is anything
// but "N". An exam the master does not hold counts as fixed, so a price nobody can check is never
// opened for editing. The one answer every window asks.
bool IsFixedRate(db::Connection& connection, const QString& revenueId, const QString& examId);

// The exam's ICU rate in department `revenueId`: HMOICURate for class code "P", ICURate for any
// other; 0 when the exam or the rate is missing.
double GetICURate(db::Connection& connection, const QString& revenueId, const QString& examId,
                  const QString& classCode);
// The exam's emergency rate (RateI) in department `revenueId`; 0 when missing.
double GetRateI(db::Connection& connection, const QString& revenueId, const QString& examId);
// The rate of special HMO `hmoCode` for an item of department `revenueId`
// (DEDUVUROZ..Radio_SpecialHMORates, first row); 0 without a row or with an empty rate.
double GetSpecialHMORate(db::Connection& connection, const QString& revenueId,
                         const QString& itemCode, const QString& hmoCode);

// The stock on hand of an item at an inventory location (INVENTORY..tbinvent); 0 without a
// stock row. Also kept program-wide in stockOnHand().ItemOnHand for the supply entries, which
// compare the quantity asked with it.
double GetOnHand(db::Connection& connection, const QString& itemId, const QString& locationId);

struct StockOnHand {
    double ItemOnHand = 0;
};
StockOnHand& stockOnHand();

} // namespace department
