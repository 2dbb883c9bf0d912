#include "FileNumberList.h"

#include <db/Values.h>

namespace films {

FileNumberQuery FileNumberList(const QString& gtype, FileNumberDisplay display,
                               const QString& search)
{
    QString sql = QStringLiteral(
        "SELECT f.FileNum, f.HospNum, f.LastName || ', ' || f.FirstName || ' ' || "
        "COALESCE(f.MiddleName, '') AS PatientName FROM DEDUVUROZ..tbRadioFileNumbers f "
        "WHERE f.RevenueID IN (SELECT v.RevenueID FROM DEDUVUROZ..tbDeduvurozRevenues v "
        "WHERE v.Gtype = ?) ");
    QVariantList parameters{gtype.trimmed().toInt()};
    switch (display) {
    case FileNumberDisplay::Recent:
        sql += QStringLiteral("ORDER BY f.ControlNum DESC, f.RevenueID, f.FileNum");
        break;
    case FileNumberDisplay::Sorted:
        sql += QStringLiteral("ORDER BY f.FileNum, f.RevenueID");
        break;
    case FileNumberDisplay::ByNumber:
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

} // namespace films
