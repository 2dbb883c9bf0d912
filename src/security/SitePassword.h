#pragma once

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace security {

// The site's out-patient password (the first site record's OPDPassword); nullopt when the site
// table has no row or the password is Null, which no typed text matches. Throws platform::Error.
std::optional<QString> siteOPDPassword(db::Connection& conn);

} // namespace security
