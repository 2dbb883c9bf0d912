#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace masters::exams {

// A department's default radiologist (DEDUVUROZ..tbRadDefaultRadiologist, one row per
// department): the doctor's code and names as the window shows them.
struct DefaultRadiologist {
    QString Code;
    QString LastName;
    QString FirstName;
    QString MiddleName;
};

// The department's default radiologist; nullopt when it has none. Database errors go to the
// caller.
std::optional<DefaultRadiologist> readDefaultRadiologist(db::Connection& conn,
                                                         const QString& revenueId);

// Makes `doctor` the department's default radiologist, its row added when it has none, and
// writes the audit row of `employee` (module `module`, action "SAVE DEFAULT RADIOLOGIST"),
// together or not at all. Database errors go to the caller.
void saveDefaultRadiologist(db::Connection& conn, const QString& revenueId,
                            const DefaultRadiologist& doctor, const QString& employee,
                            const QString& module);

} // namespace masters::exams
