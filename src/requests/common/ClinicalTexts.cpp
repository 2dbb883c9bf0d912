/*
 * Reads the clinical texts a request window shows: the visit's brief-history record comes through
 * a stored procedure and a ward request's reason through a cached query. Both readers pass their
 * texts through shownStoredText, return none on an empty result and let database errors reach the
 * caller.
 */
#include "ClinicalTexts.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>

namespace requests::common {

QString shownStoredText(const QString& stored)
{
    // The shown form comes from db::toStored, the same conversion readBriefHistory applies to the
    // texts it sends.
    return db::toStored(stored);
}

std::optional<BriefHistory> readBriefHistory(db::Connection& conn, const QString& number,
                                             const QString& reason, const QString& history)
{
    // The "0" and the number go first; the window's reason and history go converted and trimmed,
    // so trailing blanks typed in the window do not reach the procedure.
    const db::Recordset rs =
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("Radio_BriefHistory"),
                  {QStringLiteral("0"), number, db::toStored(reason).trimmed(),
                   db::toStored(history).trimmed()});
    if (rs.Eof())
        return std::nullopt;
    // The procedure of an out-patient visit and that of an admission name their fields apart.
    const auto text = [&](QStringView field) {
        // A field the returned recordset lacks yields an empty text rather than an error, so one
        // BriefHistory serves both procedures' shapes.
        return rs.columnIndex(field) >= 0 ? shownStoredText(rs.text(field)) : QString();
    };
    return BriefHistory{text(u"ChiefComplaint"), text(u"AdmDiagnosis"), text(u"Reason"),
                        text(u"SurgicalReason")};
}

std::optional<QString> readWardReason(db::Connection& conn, const QString& revenueId,
                                      const QString& idNum, const QString& requestNum)
{
    // The statement depends on requestNum: empty matches any request of the patient in the
    // department, LIMIT 1 taking the first found; given, it narrows the match to that request.
    const db::Recordset rs =
        requestNum.isEmpty()
            ? conn.cached(DB_HERE, "SELECT Reason FROM STATION..tbNurseCommunicationFile "
                                   "WHERE RevenueID = ? AND IDNum = ? LIMIT 1")
                  .bindAll({revenueId, idNum})
                  .query()
            : conn.cached(DB_HERE, "SELECT Reason FROM STATION..tbNurseCommunicationFile "
                                   "WHERE RevenueID = ? AND IDNum = ? AND RequestNum = ? LIMIT 1")
                  .bindAll({revenueId, idNum, requestNum})
                  .query();
    if (rs.Eof())
        return std::nullopt;
    return shownStoredText(rs.text(u"Reason"));
}

} // namespace requests::common
