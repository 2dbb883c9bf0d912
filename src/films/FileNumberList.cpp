/*
 * Composes the file number list query for the caller to run, and reads a department's last issued
 * file number through a stored procedure.
 */
#include "FileNumberList.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>

namespace films {

FileNumberQuery fileNumberList(const QString& gtype, FileNumberDisplay display,
                               const QString& search)
{
    QString sql = QStringLiteral(
        "SELECT f.FileNum, f.HospNum, f.LastName || ', ' || f.FirstName || ' ' || "
        "COALESCE(f.MiddleName, '') AS PatientName FROM DEDUVUROZ..tbRadioFileNumbers f "
        "WHERE f.RevenueID IN (SELECT v.RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues v "
        "WHERE v.Gtype = ?) ");
    // The group type is trimmed and read with toInt, so text that is not a number binds 0.
    QVariantList parameters{gtype.trimmed().toInt()};
    switch (display) {
    case FileNumberDisplay::Recent:
        // The highest ControlNum comes first, with RevenueID and FileNum breaking ties.
        sql += QStringLiteral("ORDER BY f.ControlNum DESC, f.RevenueID, f.FileNum");
        break;
    case FileNumberDisplay::Sorted:
        sql += QStringLiteral("ORDER BY f.FileNum, f.RevenueID");
        break;
    case FileNumberDisplay::ByNumber:
        // The search is joined with '%' in SQL, so it matches as a prefix; a '%' or '_' typed in
        // it still acts as a LIKE wildcard.
        sql += QStringLiteral("AND f.FileNum LIKE ? || '%' ORDER BY f.FileNum, f.RevenueID");
        parameters << db::toStored(search.trimmed());
        break;
    case FileNumberDisplay::ByPatient:
        sql += QStringLiteral("AND f.LastName LIKE ? || '%' "
                              "ORDER BY f.LastName, f.FirstName, f.RevenueID, f.FileNum");
        parameters << db::toStored(search.trimmed());
        break;
    }
    return {sql, parameters};
}

QString lastFileNumber(db::Connection& conn, const QString& revenueId)
{
    const db::Recordset last = conn.call(hospital::Database::Deduvuroz,
                                         QStringLiteral("spRadio_LastFileNum"), {revenueId});
    // Only the first row's FileNum is read; an empty result gives empty text instead of an error.
    return last.Eof() ? QString() : last.text(u"FileNum");
}

} // namespace films
