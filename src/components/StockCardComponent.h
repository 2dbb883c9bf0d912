#pragma once

#include "Component.h"

#include <QString>
#include <QVariantList>

namespace db {
class Connection;
}

namespace components {

// The drug and supply object of the stock card. Its operations take positional arguments, as
// the hospital system's callers pass them; an invalid QVariant stands for an omitted argument.
class StockCardDrug {
public:
    // SearchDrug(item, location) or SearchDrug(item, location, <omitted>, patient number): finds
    // the item kept at the stock location (both whole numbers). Found, the members below
    // describe it; not found, they are emptied. Database failures throw platform::Error.
    bool SearchDrug(const QVariantList& arguments);

    QString DrugCode;
    QString DrugName;
    bool Status = false; // true: the item is no longer in use
    struct {
        QString SellingPriceIn;
        QString SellingPriceOut;
        double StockOnHand = 0;
    } Invent;

    // Posts one stock-card line, in the 22-argument form (a charge) or the 31-argument form (the
    // reversal of a charge). The positions it reads (1-based):
    //   1 hospital number, 2 admission or visit number, 3 item code, 4 date and time
    //   "MM/dd/yyyy hh:mm" (24-hour), 5 reference number, 6 quantity, 8 amount, 9 employee,
    //   10 transaction type, 11 remarks, 12 stock location, 14 room, 16 inventory code,
    //   17 revenue, 18 marker, 22 line type; 31 a further value (31-argument form only).
    // The line takes the quantity out of the item's stock at the location (a negative quantity
    // puts it back), together with the line, in one transaction (a savepoint inside the
    // caller's). An item the location does not keep, a bad date or number, or another count
    // of arguments throws platform::Error and changes nothing. The stock may go below zero:
    // whether an item without stock may be charged is the charging window's rule.
    void AppendStockCard(const QVariantList& arguments);

private:
    friend class StockCardComponent;
    db::Connection* m_connection = nullptr;
};

// The stock card of the hospital system: drug and supply items with their stock and prices, and
// the stock-card lines of what was charged.
class StockCardComponent : public Component {
public:
    static QString classId();
    static QString libraryName();

    // Takes the connection when it is open and holds the item, stock, price and stock-card
    // tables; answers false (and keeps no connection) otherwise.
    bool InitConnect(db::Connection& connection);
    db::Connection* connection() const { return m_connection; }

    StockCardDrug Drug;

private:
    db::Connection* m_connection = nullptr;
};

} // namespace components
