/*
 * Reads employees from the password table and checks an employee's code and password.
 * `readEmployee` is the single query behind both `findEmployee` and `readStoredPassword`; it
 * selects the stored cipher text only when a caller asks for it. `checkEmployeePassword` runs that
 * read through `tryPassword`, so the wait, the counting and the logging of refusals stay with
 * LoginAttempts. The employee is returned only when no refusal came back. `Employee`'s `fullName`
 * and `isImaging` derive display text and the imaging-department test from the row's columns.
 */
#include "EmployeeLogin.h"

#include "LoginAttempts.h"

#include <db/Connection.h>
#include <hospital/PasswordCipher.h>

namespace components {

QString Employee::fullName() const
{
    // Each part is trimmed and blank parts are skipped, so separators never double: first "Ann",
    // middle "", last "Lee" gives "Ann Lee". First "John", middle " quincy", last "Doe" gives
    // "John q. Doe", because the initial keeps its case.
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
    // Only the department is trimmed; "img" matches regardless of case, while "00" must match
    // exactly after trimming.
    const QString dept = originalDepartment.trimmed();
    return dept.compare(QLatin1String("IMG"), Qt::CaseInsensitive) == 0 ||
           dept == QLatin1String("00");
}

namespace {

// The employee's row, and with `password` its stored cipher text, in one statement.
std::optional<Employee> readEmployee(db::Connection& connection, const QString& code,
                                     QString* password)
{
    // A blank code returns nullopt without querying the database.
    const QString key = code.trimmed();
    if (key.isEmpty())
        return std::nullopt;
    // Without `password`, a NULL literal stands in column 8 so the column positions stay the same
    // in both forms; that column is then never read.
    db::Recordset rs = connection.query(
        QStringLiteral("SELECT EmployeeID, LastName, FirstName, MiddleName, Initial, "
                       "OriginalDepartment, UserSettings, RightsLetters, ") +
            (password ? QStringLiteral("Password ") : QStringLiteral("NULL ")) +
            QStringLiteral("FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?"),
        {key});
    // Only the first row is read; no rows means an unknown code.
    if (rs.Eof())
        return std::nullopt;
    Employee e;
    e.code = rs.text(0);
    e.lastName = rs.text(1);
    e.firstName = rs.text(2);
    e.middleName = rs.text(3);
    e.initial = rs.text(4);
    e.originalDepartment = rs.text(5);
    // Any non-zero integer counts as true.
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

StoredPassword readStoredPassword(db::Connection& connection, const QString& code,
                                  const QString& password)
{
    StoredPassword read;
    QString stored;
    // Passing `&stored` makes the query select the Password column and fill `stored`.
    read.employee = readEmployee(connection, code, &stored);
    // Compared here, exactly: the column's collation ignores case, the cipher text does not.
    read.matches = read.employee && stored == hospital::passwordCipherText(password);
    return read;
}

PasswordCheck checkEmployeePassword(db::Connection& connection, const QString& dialog,
                                    const QString& code, const QString& password,
                                    const QString& refusal,
                                    const std::function<bool(const Employee&)>& admits)
{
    // The password is read and compared before `tryPassword` decides whether to run the check, so
    // this query runs even when a pending wait answers the attempt.
    const StoredPassword read = readStoredPassword(connection, code, password);
    // An unknown code maps to the nobody account, so its refusal counts only on the workstation's
    // count, the same as any other refusal.
    const PasswordAccount account =
        read.employee ? PasswordAccount::employee(read.employee->code) : PasswordAccount();
    PasswordCheck check;
    // The lambda runs only when no wait is pending; a null `admits` admits every employee whose
    // password matches.
    check.refusal = tryPassword(dialog, code, account, refusal, [&] {
        if (!read.matches)
            return PasswordOutcome::Refused;
        return !admits || admits(*read.employee) ? PasswordOutcome::Admitted
                                                 : PasswordOutcome::RightButNotAdmitted;
    });
    // An employee is handed back only for an admitted attempt; a wrong password or a non-admitting
    // dialog leaves `employee` empty.
    if (!check.refusal)
        check.employee = read.employee;
    return check;
}

} // namespace components
