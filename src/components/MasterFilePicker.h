#pragma once

#include "Component.h"

#include <QString>

namespace db {
class Connection;
}

namespace components {

// The master-file picker of the hospital system (doctors, exams, other revenues, companies,
// addresses, dosages). This holds what the start-up gives it; the searches come with the
// windows that use them.
class MasterFilePicker : public Component {
public:
    static QString classId();
    static QString libraryName();

    // The application server (always empty here), the search mode and the hospital's name.
    QString MTS_Server;
    bool SearchMode = false;
    QString CompanyName;

    // Makes the record objects ready; the start-up calls it before setting Connection.
    void Initialize_Classes();
    bool classesInitialized() const { return m_classesInitialized; }

    // The connection the searches read. Throws platform::Error when the record objects are not
    // ready yet, or the connection is closed or lacks a master file the picker reads; the
    // picker then keeps no connection.
    void setConnection(db::Connection& connection);
    db::Connection* Connection() const { return m_connection; }

private:
    bool m_classesInitialized = false;
    db::Connection* m_connection = nullptr;
};

} // namespace components
