/*
 * Writes the two activity logs. logActivity goes through clsFunction and drops its result, and
 * logUserUpdate calls a stored procedure on the caller's connection.
 */
#include "ActivityLog.h"

#include "LoginSession.h"
#include "clsFunction.h"

#include <db/Connection.h>
#include <hospital/names/Databases.h>

namespace shared {

void logActivity(const QString& text)
{
    static_cast<void>(functions().Update_LogFile(loginSession().CurrentEmployeeCode, text));
}

void logUserUpdate(db::Connection& conn, const QString& userId, const QString& form,
                   const QString& what)
{
    conn.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
              {userId, form, what});
}

} // namespace shared
