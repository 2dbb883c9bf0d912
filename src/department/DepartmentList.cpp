/*
 * Reads and saves the settings window's department list. The listing and the save go through
 * DEDUVUROZ stored procedures, while the next free group type and the revenue-code search are
 * plain statements. Each function works on the connection it is given.
 */
#include "DepartmentList.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>

namespace department {

db::Recordset loadDepartmentList(db::Connection& conn)
{
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("Deduvuroz_GetRevenues"), {});
}

QString nextDepartmentType(db::Connection& conn)
{
    // COALESCE makes an empty table answer 1; a highest Gtype of 7 gives 8.
    db::Recordset rs =
        conn.cached(DB_HERE, QStringLiteral("SELECT COALESCE(MAX(Gtype), 0) + 1 AS CountMax "
                                            "FROM DEDUVUROZ..tbDeduvurozRevenues"))
            .query();
    // Any result other than exactly one row falls back to "1".
    if (rs.RecordCount() != 1)
        return QStringLiteral("1");
    return QString::number(rs.integer(u"CountMax"));
}

db::Recordset searchHospitalRevenueCodes(db::Connection& conn, const QString& text)
{
    // The one bound text serves both patterns: anywhere in the item name, or at the start of the
    // revenue ID.
    return conn
        .cached(DB_HERE, QStringLiteral("SELECT RevenueID, ItemName, LocationID "
                                        "FROM BUILD_FILE..tbCoRevenueCode "
                                        "WHERE RecordStatus = 'A' AND (ItemName LIKE '%' || :t "
                                        "|| '%' OR RevenueID LIKE :t || '%') "
                                        "ORDER BY ItemName, RevenueID"))
        .bind(u"t", db::toStored(text))
        .query();
}

void saveDepartment(db::Connection& conn, const DepartmentEntry& entry, bool setDepartmentCode)
{
    // Upper-cased once, so the saved department and the DepartmentCode update use the same ID.
    const QString revenueId = entry.revenueId.toUpper();
    // Both writes share one immediate transaction, so a failing update undoes the save.
    db::withImmediateTransaction(conn, [&] {
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("Deduvuroz_SaveRevenues"),
                  {entry.typeId, entry.description, revenueId, entry.form.toUpper(),
                   entry.userManagerDeptId, entry.sectionName, entry.suffix.toUpper(),
                   entry.active ? QStringLiteral("1") : QStringLiteral("0"),
                   entry.common ? QStringLiteral("1") : QStringLiteral("0"), entry.locationId});
        // The revenue code's DepartmentCode is set to its own trimmed ID, making the department
        // its own owner.
        if (setDepartmentCode)
            conn.cached(DB_HERE, QStringLiteral("UPDATE BUILD_FILE..tbCoRevenueCode "
                                                "SET DepartmentCode = ? WHERE RevenueID = ?"))
                .bindAll({revenueId.trimmed(), revenueId.trimmed()})
                .execute();
    });
}

} // namespace department
