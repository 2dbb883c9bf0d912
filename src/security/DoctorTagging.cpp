/*
 * Reads and writes a doctor's row in BUILD_FILE..tbCoDoctor: the user ID with the Radiologist and
 * Resident flags, and, for rows flagged as radiologists, the position and title. Doctor codes are
 * trimmed before each query. Each write runs in an immediate transaction and answers whether the
 * UPDATE matched a row. The title save also calls spBuild_LogUserUpdate with the text from
 * titleChangeAction, inside the same transaction.
 */
#include "DoctorTagging.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>

namespace security {
namespace {

// Encodes a flag as the stored 'Y' or 'N'.
QString flag(bool on)
{
    return on ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

std::optional<DoctorTags> loadDoctorTags(db::Connection& conn, const QString& code)
{
    db::Recordset rs =
        conn.cached(DB_HERE, QStringLiteral("SELECT UserID, Radiologist, Resident "
                                            "FROM BUILD_FILE..tbCoDoctor WHERE DoctorID = ?"))
            .bind(1, code.trimmed())
            .query();
    if (rs.Eof())
        return std::nullopt;
    // Only an exact 'Y' reads as true; 'N', an empty text or any other value reads as false.
    return DoctorTags{rs.text(u"UserID"), rs.text(u"Radiologist") == QLatin1String("Y"),
                      rs.text(u"Resident") == QLatin1String("Y")};
}

bool saveDoctorTags(db::Connection& conn, const QString& code, const DoctorTags& tags)
{
    // The lambda's answer becomes the function's answer: true when at least one row had this
    // DoctorID.
    return db::withImmediateTransaction(conn, [&] {
        return conn.cached(DB_HERE, QStringLiteral("UPDATE BUILD_FILE..tbCoDoctor "
                                                   "SET Radiologist = ?, UserID = ?, Resident = ? "
                                                   "WHERE DoctorID = ?"))
                   .bindAll({flag(tags.radiologist), tags.userId.trimmed(), flag(tags.resident),
                             code.trimmed()})
                   .execute() > 0;
    });
}

std::optional<DoctorTitle> loadRadiologistTitle(db::Connection& conn, const QString& code)
{
    db::Recordset rs =
        conn.cached(DB_HERE, QStringLiteral("SELECT Title, Position FROM BUILD_FILE..tbCoDoctor "
                                            "WHERE Radiologist = 'Y' AND DoctorID = ?"))
            .bind(1, code.trimmed())
            .query();
    if (rs.Eof())
        return std::nullopt;
    // Both texts go through db::fromStored, the reverse of the db::toStored used when saving.
    return DoctorTitle{db::fromStored(rs.text(u"Position")), db::fromStored(rs.text(u"Title"))};
}

QString titleChangeAction(const TitleChange& change)
{
    // For example, name "Dr X", position Consultant to Head and title MD to PhD give "Change
    // Doctor`s Title Dr X From Consultant To Head And Doctors Extension Name From MD to PhD ",
    // trailing blank included. The whole text then passes through db::toStored.
    return db::toStored(QStringLiteral("Change Doctor`s Title ") + change.doctorName +
                        QStringLiteral(" From ") + change.before.position + QStringLiteral(" To ") +
                        change.after.position +
                        QStringLiteral(" And Doctors Extension Name From ") + change.before.title +
                        QStringLiteral(" to ") + change.after.title + QStringLiteral(" "));
}

bool saveRadiologistTitle(db::Connection& conn, const TitleChange& change)
{
    return db::withImmediateTransaction(conn, [&] {
        const qint64 updated =
            conn.cached(DB_HERE, QStringLiteral("UPDATE BUILD_FILE..tbCoDoctor "
                                                "SET Position = ?, Title = ? "
                                                "WHERE Radiologist = 'Y' AND DoctorID = ?"))
                .bindAll({db::toStored(change.after.position), db::toStored(change.after.title),
                          change.code.trimmed()})
                .execute();
        // No radiologist row matched. Returning false before the call means no audit row is
        // written.
        if (updated == 0)
            return false;
        // The audit call runs only after the update matched a row, within the same transaction.
        conn.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
                  {change.employee, change.module, titleChangeAction(change)});
        return true;
    });
}

} // namespace security
