/*
 * Reads and stores a department's default radiologist, one row per RevenueID in
 * tbRadDefaultRadiologist. Reading gives no value when the department has none. Saving updates the
 * row, inserts it when the update changed nothing, then logs the save, all inside one immediate
 * transaction. Names pass through db::toStored when written and db::fromStored when read; the code
 * is kept as stored.
 */
#include "DefaultRadiologist.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>

namespace masters::exams {

std::optional<DefaultRadiologist> readDefaultRadiologist(db::Connection& conn,
                                                         const QString& revenueId)
{
    const db::Recordset rs =
        conn.cached(DB_HERE, QStringLiteral("SELECT Code, LastName, FirstName, MiddleName "
                                            "FROM DEDUVUROZ..tbRadDefaultRadiologist "
                                            "WHERE RevenueID = ?"))
            .bind(1, revenueId)
            .query();
    // No row for the department: no default radiologist.
    if (rs.Eof())
        return std::nullopt;
    return DefaultRadiologist{rs.text(u"Code"), db::fromStored(rs.text(u"LastName")),
                              db::fromStored(rs.text(u"FirstName")),
                              db::fromStored(rs.text(u"MiddleName"))};
}

void saveDefaultRadiologist(db::Connection& conn, const QString& revenueId,
                            const DefaultRadiologist& doctor, const QString& employee,
                            const QString& module)
{
    db::withImmediateTransaction(conn, [&] {
        // One value list serves both statements because the update's placeholders and the insert's
        // columns share an order, with RevenueID last.
        const QVariantList values{doctor.Code, db::toStored(doctor.LastName),
                                  db::toStored(doctor.FirstName), db::toStored(doctor.MiddleName),
                                  revenueId};
        const qint64 changed =
            conn.cached(DB_HERE, QStringLiteral("UPDATE DEDUVUROZ..tbRadDefaultRadiologist "
                                                "SET Code = ?, LastName = ?, FirstName = ?, "
                                                "MiddleName = ? WHERE RevenueID = ?"))
                .bindAll(values)
                .execute();
        // Zero rows changed means the department had no row yet, so it is inserted.
        if (changed == 0)
            conn.cached(DB_HERE, QStringLiteral("INSERT INTO DEDUVUROZ..tbRadDefaultRadiologist "
                                                "(Code, LastName, FirstName, MiddleName, "
                                                "RevenueID) VALUES (?, ?, ?, ?, ?)"))
                .bindAll(values)
                .execute();
        // The log entry names the employee and module behind the save.
        conn.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
                  {employee, module, QStringLiteral("SAVE DEFAULT RADIOLOGIST")});
    });
}

} // namespace masters::exams
