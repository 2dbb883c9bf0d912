/*
 * Searches and saves the program's access items through two stored procedures, sending texts in
 * their stored form.
 */
#include "ProgramAccess.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>

namespace department {

db::Recordset searchProgramAccess(db::Connection& conn, const QString& searchText)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SearchProgramAccess"),
                     {db::toStored(searchText.trimmed())});
}

void saveProgramSettings(db::Connection& conn, const ProgramAccessItem& item)
{
    const QString code = item.code.trimmed();
    // A numeric code marks an existing item, sent as "B" with its own code; any other code, such
    // as "(NEW)" or empty, is sent as "A" with code "0".
    const bool existing = platform::runtime::IsNumeric(code);
    conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveProgramSettings"),
              {existing ? QStringLiteral("B") : QStringLiteral("A"),
               existing ? code : QStringLiteral("0"), db::toStored(item.description),
               item.active ? QStringLiteral("A") : QStringLiteral("I")});
}

} // namespace department
