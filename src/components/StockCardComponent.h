#pragma once

#include "Component.h"

#include <QString>

namespace db {
class Connection;
}

namespace components {

// The stock card of the hospital system: drug and supply items with their stock and prices, and
// the stock-card lines of what was charged. The start-up connects it; the item search and the
// postings come with the windows that use them.
class StockCardComponent : public Component {
public:
    static QString classId();
    static QString libraryName();

    // Takes the connection when it is open and holds the item, stock, price and stock-card
    // tables; answers false (and keeps no connection) otherwise.
    bool InitConnect(db::Connection& connection);
    db::Connection* connection() const { return m_connection; }

private:
    db::Connection* m_connection = nullptr;
};

} // namespace components
