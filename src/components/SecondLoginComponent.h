#pragma once

#include "Component.h"

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace components {

// The second log-in: a modal dialog that asks an employee code and password again, to confirm
// who acts, without touching the logged-in user's component or connection.
//
//     second.setConnection(prog().db());
//     second.PasswordDeptCode = "IMG";
//     second.Passwordtitle = "Administrator Rights Only";
//     second.ShowMain();
//     if (second.Valid) ... second.employeecode ...
class SecondLoginComponent : public Component {
public:
    SecondLoginComponent();
    ~SecondLoginComponent() override;

    static QString classId();
    static QString libraryName();

    // The connection the employee records are read on; set before ShowMain.
    void setConnection(db::Connection& connection) { m_connection = &connection; }
    db::Connection* connection() const { return m_connection; }

    // The department code the caller names; the department itself is the caller's check.
    QString PasswordDeptCode;
    // The dialog's title.
    QString Passwordtitle;

    // Shows the dialog (frmSecondLogin) modally and returns when it closes. Valid and
    // employeecode start empty at each call; a log-in whose code and password match an employee
    // sets both, a cancel leaves them empty.
    void ShowMain();

    bool Valid = false;
    QString employeecode;

    // What the dialog does with the values typed: checks code and password. Returns the
    // message to show when they do not match; on a match sets Valid and employeecode.
    std::optional<QString> verify(const QString& code, const QString& password);

private:
    db::Connection* m_connection = nullptr;
};

} // namespace components
