#pragma once

#include "Component.h"

#include <QString>

namespace db {
class Connection;
}

namespace components {

// The patient index of the hospital system (patients and their admissions). The start-up
// connects it; what it answers about an admission comes with the window that reads it.
class PatientIndexComponent : public Component {
public:
    static QString classId();
    static QString libraryName();

    // Takes the connection when it is open and holds the patient and admission tables;
    // answers false (and keeps no connection) otherwise. The start-up passes an empty text as
    // the second value, which the component does not use.
    bool InitConnection(db::Connection& connection, const QString& unused = {});
    db::Connection* connection() const { return m_connection; }

private:
    db::Connection* m_connection = nullptr;
};

} // namespace components
