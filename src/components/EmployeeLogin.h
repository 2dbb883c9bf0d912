#pragma once

#include <QString>

#include <functional>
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

// What every password dialog of the employees answers to an unknown code, a wrong password and
// an employee it does not admit alike: no answer tells which codes are employees' or whose
// password was right.
inline constexpr char kLoginRefusal[] = "The employee code or password is not correct.";

// The employee of that code (surrounding blanks ignored, case ignored); nullopt when unknown.
// Throws platform::Error when the table cannot be read.
std::optional<Employee> findEmployee(db::Connection& connection, const QString& code);

// The employee of `code`, when there is one, and whether `password` is his (its cipher text
// against the stored one). The code and password are bound values.
struct StoredPassword {
    std::optional<Employee> employee;
    bool matches = false;
};
StoredPassword readStoredPassword(db::Connection& connection, const QString& code,
                                  const QString& password);

// An employee's code and password checked at `dialog` the one way (tryPassword of
// LoginAttempts.h): with the wait of the refusals before, an employee whose password is right
// let in when `admits` says so, and every refusal answered with `refusal`. Either the employee
// admitted or the answer to show.
struct PasswordCheck {
    std::optional<Employee> employee;
    std::optional<QString> refusal;
};
PasswordCheck checkEmployeePassword(db::Connection& connection, const QString& dialog,
                                    const QString& code, const QString& password,
                                    const QString& refusal,
                                    const std::function<bool(const Employee&)>& admits);

} // namespace components
