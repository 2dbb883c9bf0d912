#pragma once

#include <db/Recordset.h>

#include <QString>

#include <optional>

namespace db {
class Connection;
}

namespace billing::receivables {

// The visits billed to a company account whose patient's last name begins with `search` (or
// whose visit number is `search`), as DEDUVUROZ..spGlobal_BilledPatients lists them: 19 fields
// bound to the list by position. A typed apostrophe is looked for as the grave accent the names
// are stored with. Database errors go to the caller.
db::Recordset SearchBilledPatients(db::Connection& conn, const QString& search);

// The civil status option of a code "0" to "5" (0 "Child" .. 5 "Divorced"); nullopt for any
// other text, the empty one included: the options are left as they are.
std::optional<int> civilStatusOption(const QString& code);
// The sex option: 0 "Male" for "M", 1 "Female" for "F" (either case); nullopt for any other
// text: neither option is selected.
std::optional<int> sexOption(const QString& sex);

// The age the list row carries when it is a number other than 0; otherwise the age of the birth
// date by LABORATORY..Lab_GetAge, "0" when that gives none. Database errors go to the caller.
QString billedPatientAge(db::Connection& conn, const QString& age, const QString& birthDate);

} // namespace billing::receivables
