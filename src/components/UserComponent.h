#pragma once

#include "Component.h"

#include <db/Connection.h>
#include <hospital/names/Databases.h>

#include <QString>

#include <optional>

namespace platform::ui {
class Form;
}

namespace components {

// The one connection of the logged-in user. It is a db::Connection with one addition: Open()
// without arguments opens the place the log-in dialog last used (remembered per workstation),
// as the program does with a fresh user component before its log-in dialog.
class UserConnection : public db::Connection {
public:
    // Registers the hospital's stand-in procedures and functions, once for its lifetime.
    UserConnection();

    using db::Connection::Open;
    // Opens the remembered place (the embedded default when none is remembered), checking that it
    // is a hospital database. A server place is opened without a password. Throws platform::Error
    // when it cannot be opened; the log-in dialog then opens the place the user gives.
    void Open();
};

// The hospital system's user component: the log-in dialog, the identity of the logged-in user,
// his two rights answers and the one database connection every statement runs on.
class UserComponent : public Component {
public:
    UserComponent();
    ~UserComponent() override;

    static QString classId();
    // The library file name that creation failures name ("... is not properly registered.").
    static QString libraryName();

    // The department whose employees the dialog admits: "IMG" or a department's revenue ID;
    // either admits the imaging employees (OriginalDepartment 'IMG' or '00').
    QString PasswordDeptCode;
    // The owner of the log-in dialog.
    platform::ui::Form* hwndParentForm = nullptr;

    // Shows the log-in dialog (frmUserLogin) modally through the host and returns when the user
    // is done with it. A successful log-in leaves Connected true, the connection open on the
    // place chosen and the identity members filled; a cancel leaves Connected false and the
    // identity as it was.
    void ShowMain();

    // True while a user is logged in; the program sets it false before it releases the
    // component.
    bool Connected = false;

    // The one connection (also reached as Connection, its other name).
    UserConnection& SQLConnection() { return m_connection; }
    UserConnection& Connection() { return m_connection; }

    // The logged-in user: employee code, name ("First M. Last") and initials.
    QString employeecode;
    QString employeename;
    QString Initial;
    // Where the connection goes: the server (the file's path for the embedded database), the
    // database user, the server password typed at this log-in (kept in memory only), and the
    // database the report tables read.
    QString ServerName;
    QString UserID;
    QString serverpassword;
    QString Database = hospital::Database::Deduvuroz;

    // True when the logged-in user may change settings (UserSettings of his employee record,
    // read at each call). False when nobody is logged in.
    bool CheckUserSettings();
    // True when the logged-in user's rights letters hold the one letter given (case ignored).
    // False for an empty or longer text and when nobody is logged in.
    bool HAVE_RIGHTS(const QString& letter);

    // What the log-in dialog does with the values typed: opens the place, checks the employee and
    // password, admits him by PasswordDeptCode, and on success fills the identity, sets Connected
    // and remembers the place. Returns the message to show when the log-in is refused; Connected is
    // then false and the identity stays. The employee and password are checked the one way
    // (checkEmployeePassword): refusals count among the refused attempts (LoginAttempts), and
    // while these make the next attempt wait it is refused unchecked with waitMessage; an
    // unknown code, a wrong password and an employee of another department get one answer,
    // kLoginRefusal. Throws platform::Error only when the place cannot be remembered (the log-in
    // stands).
    std::optional<QString> logIn(const QString& employeeCode, const QString& password,
                                 const QString& place, const QString& serverPassword);

private:
    UserConnection m_connection;
};

} // namespace components
