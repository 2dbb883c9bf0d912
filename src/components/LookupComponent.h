#pragma once

#include "Component.h"

#include <QString>

namespace db {
class Connection;
}

namespace components {

// The look-up component of the hospital system (interpretations, sections, employees,
// out-patients, in-patients, file numbers). This holds what the start-up gives it; the
// look-ups come with the windows that use them.
class LookupComponent : public Component {
public:
    static QString classId();
    static QString libraryName();

    // Makes the look-up objects ready; the start-up calls it once, before InitConnection.
    void Initialize_Classes();
    bool classesInitialized() const { return m_classesInitialized; }

    // The connection the look-ups read (the old property set by reference). Throws
    // platform::Error when the look-up objects are not ready yet, or the connection is closed or
    // lacks a table the look-ups read; the component then keeps no connection.
    void setInitConnection(db::Connection& connection);
    db::Connection* InitConnection() const { return m_connection; }

    // The hospital's name (kept only) and the department the look-ups search.
    QString Hospital;
    QString RevenueID;

private:
    bool m_classesInitialized = false;
    db::Connection* m_connection = nullptr;
};

} // namespace components
