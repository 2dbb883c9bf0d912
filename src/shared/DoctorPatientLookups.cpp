/*
 * Answers doctor and patient look-ups, each with one bound statement or stored procedure and only
 * the first row it returns. The functions share nothing but the connection passed in. The title
 * and name statements go through conn.cached with DB_HERE. The specialization and pending-request
 * checks call procedures in the Deduvuroz database. The attending doctor's table is chosen from
 * the form of the visit number.
 */
#include "DoctorPatientLookups.h"

#include <db/Connection.h>
#include <db/Recordset.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>

namespace shared {

QString GetDoctorTitle(db::Connection& conn, const QString& doctorId)
{
    const QString none = QStringLiteral("M.D.");
    try {
        const db::Recordset rs =
            conn.cached(DB_HERE, QStringLiteral("SELECT Title FROM BUILD_FILE..tbCoDoctor "
                                                "WHERE DoctorID = ?"))
                .bind(1, doctorId)
                .query();
        // No row gives an empty title, so an unknown doctor and a blank title both end as "M.D.".
        const QString title = rs.Eof() ? QString() : db::fromStored(rs.text(u"Title"));
        return title.isEmpty() ? none : title;
    } catch (const platform::Error& caught) {
        // The failure is logged and swallowed here, whereas the other look-ups in this file let it
        // propagate.
        RIS_LOG_CAUGHT(caught);
        // A signature is printed even when the title cannot be read.
        return none;
    }
}

QString GetDoctorSpecialization(db::Connection& conn, const QString& doctorId)
{
    const db::Recordset rs = conn.call(hospital::Database::Deduvuroz,
                                       QStringLiteral("spDoctor_Specialization"), {doctorId});
    if (rs.Eof())
        return {};
    // Only the first row is read; a row with Doctor "A" and Position "Chief" gives "A|Chief".
    return db::fromStored(rs.text(u"Doctor")) + QLatin1Char('|') +
           db::fromStored(rs.text(u"Position"));
}

bool isAdmissionNumber(const QString& idNum)
{
    // Only the last character decides: "12345" is an admission, while "12345B" and "" are not.
    return !idNum.isEmpty() && idNum.back() >= QLatin1Char('0') && idNum.back() <= QLatin1Char('9');
}

QString GetAttendingDoctor(db::Connection& conn, const QString& idNum)
{
    // Admissions keep the doctor in tbPatient.AttendingDR1 and out-patient visits in
    // tbOutPatient.DoctorID1; COALESCE turns a null doctor into "", so both read as text.
    const QString sql =
        isAdmissionNumber(idNum)
            ? QStringLiteral("SELECT COALESCE(AttendingDR1, '') AS DoctorID "
                             "FROM PATIENT_DATA..tbPatient WHERE IDNum = ? LIMIT 1")
            : QStringLiteral("SELECT COALESCE(DoctorID1, '') AS DoctorID "
                             "FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ? LIMIT 1");
    const db::Recordset rs = conn.query(sql, {idNum});
    // LIMIT 1 keeps the count at 0 or 1, so a visit with no row answers "".
    return rs.RecordCount() == 1 ? rs.text(u"DoctorID") : QString();
}

QString GetDoctorName(db::Connection& conn, const QString& doctorId)
{
    const db::Recordset rs =
        conn.cached(DB_HERE, QStringLiteral("SELECT DEDUVUROZ.dbo.fn_GetDoctorsName(?) AS DocName"))
            .bind(1, doctorId)
            .query();
    return rs.Eof() ? QString() : db::fromStored(rs.text(u"DocName"));
}

bool HasPendingRequest(db::Connection& conn, const QString& idNum, const QString& revenueId)
{
    // Any row from spRadio_PendingRequestPatient counts as a pending request; its fields are never
    // read.
    return !conn.call(hospital::Database::Deduvuroz,
                      QStringLiteral("spRadio_PendingRequestPatient"), {idNum, revenueId})
                .Eof();
}

} // namespace shared
