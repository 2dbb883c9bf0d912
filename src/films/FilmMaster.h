#pragma once

#include <db/Recordset.h>

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace films {

// The film master (DEDUVUROZ..tbBuildFilms): the film kinds of each department group type, a
// film known by its group type and code together. Codes are digits, numbered from 1 upward in
// a group type; rows are never deleted and a film's code never changes. Database errors go to
// the caller.

// The films of a group type: Code, Description, Active ("1" for a film whose Active is 1, "0"
// for any other), ordered by code.
db::Recordset listFilms(db::Connection& conn, int gtype);

// The code a new film of the group type is offered: one more than the highest code of digits
// there, "1" when there is none. A code that is not all digits counts for nothing.
QString nextFilmCode(db::Connection& conn, int gtype);

bool filmCodeExists(db::Connection& conn, int gtype, const QString& code);

// What is wrong with a film as typed, the message that says so; nullopt when it may be saved.
// The code must be digits only (blanks around it are dropped) and the description not empty.
std::optional<QString> filmEntryProblem(const QString& code, const QString& description);

inline constexpr char FilmCodeDigitsText[] = "Please enter a film code of digits only.";
inline constexpr char FilmDescriptionText[] = "Please enter the film's description.";

// A new film: the code and the description trimmed, the description in its stored form, the
// department `revenueId` whose film it is (the film-count windows of other programs find films
// by it). False, with nothing written, when the group type already has the code.
bool addFilm(db::Connection& conn, int gtype, const QString& code, const QString& description,
             bool active, const QString& revenueId);

// Changes the description and active flag of a film and writes the audit row of `employee`
// (module `module`, action "SAVE FILM"), together or not at all. False, with nothing written,
// when the group type has no film of that code.
[[nodiscard]] bool updateFilm(db::Connection& conn, int gtype, const QString& code,
                              const QString& description, bool active, const QString& employee,
                              const QString& module);

} // namespace films
