#pragma once

#include "Component.h"

#include <QString>

namespace db {
class Connection;
}

namespace components {

// The supply pick list of the hospital system. The start-up connects it; its pick list comes
// with the request windows that use it.
class SupplyListComponent : public Component {
public:
    static QString classId();
    static QString libraryName();

    // Takes the connection when it is open and holds the item tables the pick list reads;
    // answers false (and keeps no connection) otherwise.
    bool InitConnection(db::Connection& connection);
    db::Connection* connection() const { return m_connection; }

private:
    db::Connection* m_connection = nullptr;
};

} // namespace components
