// The in-patient census of a day, prepared for the census reports of the report windows.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <db/Transaction.h>
#include <platform/runtime/DateTime.h>
#include <platform/runtime/Error.h>

#include <QDate>
#include <QDateTime>

namespace hospital::standin {

namespace {

// The census date: the first argument, a date or its text ("yyyy/mm/dd" as the census window
// writes it, or any date text the program reads).
QDate censusDate(const QVariantList& a, const QString& procedure)
{
    const QVariant value = a.value(0);
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString typed = text(a, 0).trimmed();
    if (!platform::runtime::IsDate(typed))
        throw platform::Error(platform::errnum::TypeMismatch,
                              QStringLiteral("\"%1\" is not a census date.").arg(typed), procedure);
    return platform::runtime::CDate(typed).date();
}

// Completed years from `birth` to `day`; Null when the birth date is unknown.
QVariant ageOn(const QVariant& birth, const QDate& day)
{
    if (birth.isNull() || !birth.toDateTime().isValid())
        return {};
    const QDate born = birth.toDateTime().date();
    int years = day.year() - born.year();
    if (day.month() < born.month() || (day.month() == born.month() && day.day() < born.day()))
        --years;
    return years;
}

// Replaces the census of the day with the patients in the hospital on that day: admitted before
// the day ended and not discharged before it began.
db::Recordset prepareCensus(db::Connection& c, const QVariantList& a, const QString& procedure)
{
    const QDate day = censusDate(a, procedure);
    const QDateTime start(day, QTime(0, 0));
    const QDateTime end(day.addDays(1), QTime(0, 0));
    db::withImmediateTransaction(c, [&] {
        c.cached(DB_HERE, "DELETE FROM PATIENT_DATA..tbAdmCensus WHERE CensusDate = ?")
            .bind(1, start)
            .execute();
        db::Recordset in =
            c.cached(DB_HERE,
                     "SELECT p.IDNum, p.HospNum, m.LastName, m.FirstName, m.MiddleName, m.Sex, "
                     "m.BirthDate, p.RoomID, r.StationID, p.AdmDate, d.LastName, d.FirstName, "
                     "p.Company "
                     "FROM PATIENT_DATA..tbPatient p "
                     "LEFT JOIN PATIENT_DATA..tbmaster m ON m.HospNum = p.HospNum "
                     "LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID "
                     "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = p.AttendingDR1 "
                     "WHERE p.AdmDate < ? AND (p.DcrDate IS NULL OR p.DcrDate >= ?)")
                .bindAll({end, start})
                .query();
        db::Statement& insert = c.cached(
            DB_HERE, "INSERT INTO PATIENT_DATA..tbAdmCensus (CensusDate, IDNum, HospNum, "
                     "PatientName, Sex, Age, RoomID, StationID, AdmDate, AttendingDoctor, Company) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        for (; !in.Eof(); in.MoveNext()) {
            const QString first = joinName({in.text(3), in.text(4)});
            const QString name =
                first.isEmpty() ? in.text(2) : in.text(2) + QStringLiteral(", ") + first;
            const QString doctorFirst = in.text(11).trimmed();
            const QString doctor =
                in.text(10).trimmed().isEmpty()
                    ? QString()
                    : QStringLiteral("DR. ") + in.text(10).trimmed() +
                          (doctorFirst.isEmpty() ? QString() : QStringLiteral(", ") + doctorFirst);
            insert
                .bindAll({start, in.text(0), in.text(1), name, in.text(5), ageOn(in.value(6), day),
                          in.text(7), in.text(8), in.value(9), doctor, in.text(12)})
                .execute();
        }
    });
    return db::Recordset();
}

} // namespace

void registerCensusProcedures(db::Connection& conn)
{
    // (census date "yyyy/mm/dd", '') -> no rows: prepares PATIENT_DATA..tbAdmCensus for the day,
    // which the census by station and the alphabetical census print in their own order.
    for (const char* name : {"sp_adm_censusbystation", "sp_adm_censusallpatient"}) {
        const QString procedure = QString::fromLatin1(name);
        add(conn, Database::PatientData, procedure, {1, 2},
            [procedure](db::Connection& c, const QVariantList& a) {
                return prepareCensus(c, a, procedure);
            });
    }
}

} // namespace hospital::standin
