/*
 * Reads and stores a workstation's access flags through Sp_RadioAccess, which takes mode "2" to
 * read and "1" to store. It also lists and updates the feature switches in tbRisSettings. Each
 * write runs inside an immediate transaction.
 */
#include "WorkstationRegistration.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <hospital/names/Databases.h>

namespace department {
namespace {

QString accessFlag(bool on)
{
    // Each flag goes to the procedure as "1" or "0".
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

WorkstationFlags effectiveWorkstationFlags(db::Connection& conn, const QString& windowsUserName)
{
    db::Recordset rs = conn.call(hospital::Database::Deduvuroz, QStringLiteral("Sp_RadioAccess"),
                                 {QStringLiteral("2"), windowsUserName});
    // No stored row means the workstation is unrestricted, so all three flags are on.
    if (rs.Eof())
        return {true, true, true};
    // Any text other than exactly "1", such as "0" or "True", reads as off.
    return {rs.text(u"ResultEntry") == QLatin1String("1"),
            rs.text(u"Charging") == QLatin1String("1"),
            rs.text(u"PrevResults") == QLatin1String("1")};
}

void registerWorkstation(db::Connection& conn, const QString& windowsUserName,
                         const WorkstationFlags& flags)
{
    db::withImmediateTransaction(conn, [&] {
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("Sp_RadioAccess"),
                  {QStringLiteral("1"), windowsUserName, accessFlag(flags.resultEntry),
                   accessFlag(flags.charging), accessFlag(flags.prevResults)});
    });
}

db::Recordset loadFeatureTable(db::Connection& conn)
{
    return conn
        .cached(DB_HERE,
                QStringLiteral("SELECT * FROM DEDUVUROZ..tbRisSettings ORDER BY SettingID"))
        .query();
}

bool saveFeatureValue(db::Connection& conn, int settingId, const QString& value)
{
    return db::withImmediateTransaction(conn, [&] {
        // execute() gives the number of rows changed. An unknown SettingID changes 0, which makes
        // the result false, and the transaction passes that result on.
        return conn.cached(DB_HERE, QStringLiteral("UPDATE DEDUVUROZ..tbRisSettings "
                                                   "SET SettingValue = ? WHERE SettingID = ?"))
                   .bindAll({value, settingId})
                   .execute() > 0;
    });
}

} // namespace department
