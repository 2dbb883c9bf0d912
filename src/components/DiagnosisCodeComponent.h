#pragma once

#include "Component.h"

#include <QString>

namespace db {
class Connection;
}

namespace components {

// The diagnosis code (ICD-10) component of the hospital system. The start-up creates it and
// gives it the connection; nothing of the department asks it anything yet.
class DiagnosisCodeComponent : public Component {
public:
    static QString classId();
    static QString libraryName();

    // The connection it reads (the old property set by reference).
    void setActiveConnection(db::Connection& connection) { m_connection = &connection; }
    db::Connection* ActiveConnection() const { return m_connection; }

private:
    db::Connection* m_connection = nullptr;
};

} // namespace components
