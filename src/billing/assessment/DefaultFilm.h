#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace billing::assessment {

// The film an exam uses unless told otherwise, as the department's default-film list keeps it:
// the film's department and its code.
struct DefaultFilm {
    QString revenueId;
    QString filmCode;
};

// The default film of exam `itemId` in department `departmentId`; nullopt when it has none.
// Database errors throw platform::Error.
std::optional<DefaultFilm> readDefaultFilm(db::Connection& conn, const QString& itemId,
                                           const QString& departmentId);

} // namespace billing::assessment
