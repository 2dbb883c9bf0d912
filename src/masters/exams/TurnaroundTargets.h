#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace masters::exams {

// The result turnaround targets of an exam in a department (DEDUVUROZ..tbBuildTAT): hours and
// minutes for a complicated ("In") and an uncomplicated ("Out") case, as texts of digits, and
// whether the targets are in force.
struct TurnaroundTarget {
    QString InHours;
    QString InMinutes;
    QString OutHours;
    QString OutMinutes;
    bool Active = false;
};

// The exam's targets; nullopt when it has none. Database errors go to the caller.
std::optional<TurnaroundTarget> readTurnaroundTarget(db::Connection& conn, const QString& revenueId,
                                                     const QString& examCode);

// What is wrong with the four boxes, the message that says so; nullopt when they may be
// saved. Each is empty or a whole number; hours at most 2147483647, minutes at most 59.
std::optional<QString> turnaroundTargetProblem(const TurnaroundTarget& target);

inline constexpr char TargetDigitsText[] =
    "Please enter the hours and minutes as whole numbers, hours up to 2147483647.";
inline constexpr char TargetMinutesText[] = "Minutes should be from 0 to 59.";

// Whether the department's exam master holds the exam.
bool isDepartmentExam(db::Connection& conn, const QString& revenueId, const QString& examCode);

// Stores the exam's targets in place of those it had (Deduvuroz..Radio_Save_TAT), with the
// acting employee. Database errors go to the caller.
void saveTurnaroundTarget(db::Connection& conn, const QString& revenueId, const QString& examCode,
                          const TurnaroundTarget& target, const QString& employee);

} // namespace masters::exams
