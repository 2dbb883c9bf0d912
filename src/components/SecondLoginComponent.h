#pragma once

#include "Component.h"
#include "EmployeeLogin.h"

#include <QString>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace components {

// The second log-in: a modal dialog that asks an employee code and password again, to confirm
// who acts, without touching the logged-in user's component or connection. Its attempts are
// checked the log-in's way (checkEmployeePassword): refusals count per employee code with the
// log-in's, make the next attempt on that code wait at any dialog and are recorded in the log of
// caught errors.
//
//     second.setConnection(prog().db());
//     second.PasswordDeptCode = "IMG";
//     second.Passwordtitle = "Administrator Rights Only";
//     second.ShowMain(hasTheRight, "Access denied!");
//     if (second.Valid) ... second.employeecode ...
class SecondLoginComponent : public Component {
public:
    // What the caller asks of the employee besides his password (a right, a department).
    using Requirement = std::function<bool(const QString& employeeCode)>;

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
    // The same, admitting only an employee who meets `required`. One who does not is refused
    // with the words of a wrong password or an unknown code, `refusal` (or kRefusal when it is
    // empty), and counts as they do: no answer tells that a password was right.
    void ShowMain(Requirement required, const QString& refusal = {});

    bool Valid = false;
    QString employeecode;

    // What a refused attempt is told when the caller gives no words of its own.
    static constexpr const char* kRefusal = kLoginRefusal;

    // What the dialog does with the values typed: checks code and password (and the
    // requirement of the ShowMain under way). Returns the message to show when they are refused,
    // with the wait the refusal imposes, or the wait alone while an earlier one lasts; on a match
    // sets Valid and employeecode.
    std::optional<QString> verify(const QString& code, const QString& password);

private:
    db::Connection* m_connection = nullptr;
    Requirement m_required;
    QString m_refusal;
};

} // namespace components
