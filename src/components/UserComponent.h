#pragma once

#include <db/Connection.h>

#include <QString>

namespace platform::ui {
class Form;
}

namespace components {

// The one connection of the logged-in user. It is a db::Connection with one addition: Open()
// without arguments opens the place the log-in dialog last used (remembered per workstation),
// as the program does with a fresh user component before its log-in dialog.
class UserConnection : public db::Connection {
public:
    using db::Connection::Open;
    // Opens the remembered place (the embedded default when none is remembered), with the
    // hospital stand-ins registered. A server place is opened without a password, so it may
    // throw platform::Error; the log-in dialog opens it again with the password typed there.
    void Open();
};

// The hospital system's user component: the log-in dialog, the identity of the logged-in user,
// his two rights answers and the one database connection every statement runs on.
class UserComponent {
public:
    UserComponent();
    ~UserComponent();
    UserComponent(const UserComponent&) = delete;
    UserComponent& operator=(const UserComponent&) = delete;

    // The library file name that creation failures name ("... is not properly registered.").
    static QString libraryName();

    // The department whose employees the dialog admits: "IMG" or a department's revenue ID;
    // either admits the imaging employees (OriginalDepartment 'IMG' or '00').
    QString PasswordDeptCode;
    // The owner of the log-in dialog.
    platform::ui::Form* hwndParentForm = nullptr;

    // Shows the log-in dialog modally through the host and returns when the user is done with
    // it. A successful log-in leaves Connected true, the connection open on the place chosen and
    // the identity members filled; a cancel leaves Connected false.
    void ShowMain();

    // True while a user is logged in; the program sets it false before it releases the
    // component.
    bool Connected = false;

    // The one connection (also reached as Connection, its other name).
    UserConnection& SQLConnection() { return m_connection; }
    UserConnection& Connection() { return m_connection; }

    // The logged-in user: employee code, full name and initials.
    QString employeecode;
    QString employeename;
    QString Initial;
    // Where the connection goes: the server (or the database file), the database user, the
    // server password of this log-in (never stored), and the database name of report tables.
    QString ServerName;
    QString UserID;
    QString serverpassword;
    QString Database = QStringLiteral("DEDUVUROZ");

    // True when the logged-in user may change settings.
    bool CheckUserSettings();
    // True when the logged-in user holds the rights letter (case ignored).
    bool HAVE_RIGHTS(const QString& letter);

private:
    UserConnection m_connection;
};

}  // namespace components
