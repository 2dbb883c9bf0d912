#pragma once

#include "Component.h"

#include <QString>

namespace components {

class UserComponent;

// The hospital system's inventory component, created only when the inventory is switched on
// and the user may use it. This holds the user component it is given; the physical-count
// adjustment comes with the menu that opens it.
class InventoryComponent : public Component {
public:
    static QString classId();
    static QString libraryName();

    // The user component whose connection the inventory uses (by reference).
    void setconnection(UserComponent& user) { m_user = &user; }
    UserComponent* user() const { return m_user; }

private:
    UserComponent* m_user = nullptr;
};

} // namespace components
