#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace components {

// An employee as PASSWORD..tbPasswordMain records him.
struct Employee {
    QString code; // EmployeeID as stored
    QString lastName;
    QString firstName;
    QString middleName;
    QString initial;
    QString originalDepartment;
    bool userSettings = false;
    QString rightsLetters;

    // "First M. Last"; parts that are empty are left out.
    QString fullName() const;
    // Departments 'IMG' and '00' are the imaging department.
    bool isImaging() const;
};

// Why a log-in was refused.
enum class LoginRefusal { UnknownEmployee, WrongPassword, OtherDepartment };

// The outcome of checking an employee code and password: the employee, or the refusal.
struct LoginCheck {
    std::optional<Employee> employee;
    std::optional<LoginRefusal> refusal;

    bool admitted() const { return employee.has_value() && !refusal; }
};

// The employee of that code (surrounding blanks ignored, case ignored); nullopt when unknown.
// Throws platform::Error when the table cannot be read.
std::optional<Employee> findEmployee(db::Connection& connection, const QString& code);

// Checks the code and the password (its cipher text against the stored one). With
// imagingOnly, an employee of another department is refused as well. The code and password
// are bound values.
LoginCheck checkLogin(db::Connection& connection, const QString& code, const QString& password,
                      bool imagingOnly);

// The message the log-in dialogs show for a refusal.
QString refusalMessage(LoginRefusal refusal);

} // namespace components
