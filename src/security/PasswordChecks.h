#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace security {

// The security windows' passwords, checked the program's one way (components::tryPassword): with
// the wait that the refusals before impose, each refusal counted and written to the log of caught
// errors. Each answers nothing for an attempt let through, else what to show: `refusal`, with the
// wait the refusal imposes, or the wait alone while an earlier one lasts (nothing checked then).

// The site's out-patient password typed at `dialog` against `stored` (nullopt: the site has
// none, which nothing typed matches), exactly: case and blanks count.
std::optional<QString> checkSitePassword(const QString& dialog, const QString& typed,
                                         const std::optional<QString>& stored,
                                         const QString& refusal);

// An employee's code and password at "Password Verification", where `accepts` (the server's
// check) decides. The refusals count against the employee of the code (against the workstation
// alone for a code that is no employee's, or when his password was right and the server refused
// him all the same).
std::optional<QString> checkVerifyingEmployee(db::Connection& conn, const QString& code,
                                              const QString& password, const QString& refusal,
                                              const std::function<bool()>& accepts);

} // namespace security
