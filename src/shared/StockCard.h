#pragma once

#include <platform/runtime/Currency.h>

#include <QString>
#include <QVariant>

namespace components {
class StockCardComponent;
}
namespace db {
class Connection;
}

namespace shared {

// One item taken out of stock (or put back), as the charging windows hand it to the stock card.
struct StockCardItem {
    QString inventoryCode; // "CS" when the charged row has none
    QString hospNum;
    QString idNum;      // admission or visit number
    QString chargeCode; // the item (or the row's department) charged
    QString refNum;     // the charge slip
    double quantity = 0;
    double amount = 0; // 0 for supplies
    QString remarks;
    QString location; // stock location
    QString room;
};

// Posts the stock-card line of a charged item through the component, stamped with the server's
// date and time and the acting employee. Runs inside the caller's transaction when there is
// one; errors go to the caller, with nothing posted.
void AppendStockCard(components::StockCardComponent& stock, db::Connection& conn,
                     const StockCardItem& item, const QString& actingEmployee);

// A request window's stock-card line: the item "CS" when the row has none. A window without the
// stock card cannot take its supplies out of stock, which fails the save with an error to the
// caller; otherwise as AppendStockCard.
void appendRequestStockCard(components::StockCardComponent* stock, db::Connection& conn,
                            StockCardItem item, const QString& actingEmployee);

// Posts the marked line that reverses a charge (the caller passes minus the quantity and the
// amount), with the line type and value of the reversal. Stamped like AppendStockCard: the
// server's date and time and the acting employee.
void AppendStockCardMarked(components::StockCardComponent& stock, db::Connection& conn,
                           const StockCardItem& item, const QString& lineType, double value,
                           const QString& actingEmployee);

// Whether the stock card knows the item (the whole part of a number) at the stock location (a
// 16-bit number); with the inventory switch on, the patient's number goes with the search.
// Afterwards the component's Drug describes the item found. False without a component and for
// a code or location that is no number; a stock card that is not connected or a database
// failure throws platform::Error, so that it is never taken for an item not on file.
bool SearchDrug(components::StockCardComponent* stock, const QVariant& item,
                const QVariant& location, const QString& idNum, bool inventorySwitchOn);

// The socialized selling price of the item at the location for the room class: the in-patient
// price for an admission (a numeric number), else the out-patient price; 0 without a row or
// price. Database failures throw platform::Error.
platform::runtime::Currency GetSocializedPrice(db::Connection& conn, const QString& itemId,
                                               const QString& locationId, const QString& idNum,
                                               const QString& roomClassId);

// Whether the patient (an admission number) may be charged in the section of group type
// `groupType` ("1" to "7"): his cash-basis flag of the section is on, or missing (no patient or
// flag row); a group type without a flag is always open. Database failures throw
// platform::Error.
bool isSectionOpen(db::Connection& conn, const QString& groupType, const QString& idNum);

// What the cash-basis rule reads of the program's state.
struct CashBasisRule {
    QString featureCashBasisCheck; // the cash-basis feature switch; 0 as a number is off
    QString currentRevenueId;
    QString currentGroupType; // "1" to "7"
};

// Whether the item may be charged to the patient (admission or visit number) under the
// cash-basis rule. An empty revenueId is first replaced by the current department's, in the
// caller's variable too, whatever the switch. With the switch off the answer is false (callers
// test the switch themselves). Otherwise: an item its master does not hold may be charged only
// as a doctor's fee (revenue "MD"); a patient whose flag for the current section is off (no
// row, or an empty flag, counts as on) may be charged only an unrestricted item or none.
// Database failures throw platform::Error.
bool GetSectionOkey(db::Connection& conn, const CashBasisRule& rule, QString& revenueId,
                    const QString& itemId, const QString& idNum);

} // namespace shared
