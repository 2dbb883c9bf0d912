/*
 * Lists and adds rows of the nuclear-medicine reference table tbNucBuild. Adding writes the row,
 * reads back its number and logs an audit entry through spBuild_LogUserUpdate, all three inside
 * one immediate transaction.
 */
#include "NuclearReferenceValues.h"

#include <db/Connection.h>
#include <db/Statement.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>

namespace results::templates {

db::Recordset listReferenceValues(db::Connection& conn, const QString& examCode)
{
    // Rows come ordered by NucCode, the number addReferenceValue answers for each row it adds.
    return conn
        .cached(DB_HERE, "SELECT NormalValue, Guide, Gender FROM DEDUVUROZ..tbNucBuild "
                         "WHERE ItemID = ? ORDER BY NucCode")
        .bind(1, examCode)
        .query();
}

qint64 addReferenceValue(db::Connection& conn, const ReferenceValue& value,
                         const QString& actingEmployee, const QString& revenueForm)
{
    return db::withImmediateTransaction(conn, [&] {
        conn.cached(DB_HERE, "INSERT INTO DEDUVUROZ..tbNucBuild "
                             "(ItemID, MinValue, MaxValue, NormalValue, Units, Gender, Guide) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)")
            .bind(1, value.ItemID)
            .bind(2, value.MinValue)
            .bind(3, value.MaxValue)
            .bind(4, db::toStored(value.NormalValue))
            .bind(5, db::toStored(value.Units))
            .bind(6, value.Gender)
            .bind(7, db::toStored(value.Guide))
            .execute();
        // The new row's number is taken as the largest NucCode in the table, read inside the same
        // transaction right after the insert.
        const qint64 number =
            conn.query(QStringLiteral("SELECT MAX(NucCode) FROM DEDUVUROZ..tbNucBuild")).integer(0);
        // The audit text is a fixed prefix, then the six values joined by single spaces, then one
        // trailing space; e.g. min 1, max 5, normal 3, units mg, gender F, guide x append "1 5 3
        // mg F x ". Min, max and gender go in as given, the other three stored-encoded.
        conn.call(
            hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
            {actingEmployee, revenueForm,
             QStringLiteral("Add Refference; +") +
                 QStringList{value.MinValue, value.MaxValue, db::toStored(value.NormalValue),
                             db::toStored(value.Units), value.Gender, db::toStored(value.Guide)}
                     .join(QLatin1Char(' ')) +
                 QStringLiteral(" ")});
        // The lambda's value becomes the transaction helper's answer, and so the function's.
        return number;
    });
}

} // namespace results::templates
