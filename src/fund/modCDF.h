#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace fund {

// Whether the patient of `patientNumber` (the trimmed OPD or admission number) is paid for by a
// company that carries a fund ("CDF"). Database errors throw platform::Error.
bool CheckCDFCompany(db::Connection& connection, const QString& patientNumber);

// The site's fund switch (the site record's PDAF) read as a Boolean: a number other than 0, or
// "True" in any case; anything else, an empty text included, is off.
bool fundSwitchOn(const QString& sitePDAF);

} // namespace fund
