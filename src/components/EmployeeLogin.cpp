#include "EmployeeLogin.h"

#include <db/Connection.h>
#include <hospital/PasswordCipher.h>

namespace components {

QString Employee::fullName() const
{
    QStringList parts;
    if (!firstName.trimmed().isEmpty())
        parts << firstName.trimmed();
    if (!middleName.trimmed().isEmpty())
        parts << middleName.trimmed().left(1) + QLatin1Char('.');
    if (!lastName.trimmed().isEmpty())
        parts << lastName.trimmed();
    return parts.join(QLatin1Char(' '));
}

bool Employee::isImaging() const
{
    const QString dept = originalDepartment.trimmed();
    return dept.compare(QLatin1String("IMG"), Qt::CaseInsensitive) == 0 ||
           dept == QLatin1String("00");
}

namespace {

// The employee's row, and with `password` its stored cipher text, in one statement.
std::optional<Employee> readEmployee(db::Connection& connection, const QString& code,
                                     QString* password)
{
    const QString key = code.trimmed();
    if (key.isEmpty())
        return std::nullopt;
    db::Recordset rs = connection.query(
        QStringLiteral("SELECT EmployeeID, LastName, FirstName, MiddleName, Initial, "
                       "OriginalDepartment, UserSettings, RightsLetters, ") +
            (password ? QStringLiteral("Password ") : QStringLiteral("NULL ")) +
            QStringLiteral("FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"),
        {key});
    if (rs.Eof())
        return std::nullopt;
    Employee e;
    e.code = rs.text(0);
    e.lastName = rs.text(1);
    e.firstName = rs.text(2);
    e.middleName = rs.text(3);
    e.initial = rs.text(4);
    e.originalDepartment = rs.text(5);
    e.userSettings = rs.integer(6) != 0;
    e.rightsLetters = rs.text(7);
    if (password)
        *password = rs.text(8);
    return e;
}

} // namespace

std::optional<Employee> findEmployee(db::Connection& connection, const QString& code)
{
    return readEmployee(connection, code, nullptr);
}

LoginCheck checkLogin(db::Connection& connection, const QString& code, const QString& password,
                      bool imagingOnly)
{
    LoginCheck check;
    QString stored;
    check.employee = readEmployee(connection, code, &stored);
    if (!check.employee) {
        check.refusal = LoginRefusal::UnknownEmployee;
        return check;
    }
    // Compared here, exactly: the column's collation ignores case, the cipher text does not.
    if (stored != hospital::passwordCipherText(password))
        check.refusal = LoginRefusal::WrongPassword;
    else if (imagingOnly && !check.employee->isImaging())
        check.refusal = LoginRefusal::OtherDepartment;
    return check;
}

QString refusalMessage(LoginRefusal refusal)
{
    switch (refusal) {
    case LoginRefusal::UnknownEmployee:
        return QStringLiteral("The employee code is not known.");
    case LoginRefusal::WrongPassword:
        return QStringLiteral("The password is not correct.");
    case LoginRefusal::OtherDepartment:
        return QStringLiteral("This employee is not of the imaging department.");
    }
    return {};
}

} // namespace components
