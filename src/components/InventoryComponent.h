#pragma once

#include "Component.h"

#include <QString>

namespace components {

class UserComponent;

// The hospital system's inventory component, created when the inventory is switched on and the
// user may use it, or on the first use of its menu. This program has no inventory of its own:
// Adjust says so; a workstation that has the hospital's inventory program registers its own
// class under classId().
class InventoryComponent : public Component {
public:
    static QString classId();
    static QString libraryName();

    // The user component whose connection the inventory uses (by reference).
    void setconnection(UserComponent& user) { m_user = &user; }
    UserComponent* user() const { return m_user; }

    // The physical-count adjustment of the inventory program.
    virtual void Adjust();

private:
    UserComponent* m_user = nullptr;
};

// What Adjust of this program's own class tells the person.
QString inventoryMissingText();

} // namespace components
