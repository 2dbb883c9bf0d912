// Bookings of exams, the appointment book's status marks and the procedure documents.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <platform/runtime/Error.h>

#include <QDate>
#include <QTime>

#include <algorithm>
#include <vector>
#include <QDateTime>

namespace hospital::standin {

namespace {

// A day the caller gives: a date value, or its text "MM/dd/yyyy".
QDate scheduleDay(const QVariantList& a, int index, const QString& procedure)
{
    const QVariant value = a.value(index);
    QDate day;
    if (value.typeId() == QMetaType::QDate)
        day = value.toDate();
    else if (value.typeId() == QMetaType::QDateTime)
        day = value.toDateTime().date();
    else
        day = QDate::fromString(text(a, index).trimmed(), QStringLiteral("MM/dd/yyyy"));
    if (!day.isValid())
        throw platform::Error(platform::errnum::TypeMismatch,
                              QStringLiteral("\"%1\" is not a date.").arg(text(a, index)),
                              procedure);
    return day;
}

// The bookings in the order of their day, then of their time of day ("h:mm:ss AM", which
// does not sort as text), then of their number.
db::Recordset byDayAndTime(db::Recordset rows)
{
    struct Booking {
        QDate day;
        QTime time;
        QVariantList values;
    };
    std::vector<Booking> bookings;
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) {
        Booking b{rows.dateTime(0).date(),
                  QTime::fromString(rows.text(1).trimmed(), QStringLiteral("h:mm:ss AP")),
                  {}};
        for (int i = 0; i < rows.fieldCount(); ++i)
            b.values << rows.value(i);
        bookings.push_back(std::move(b));
    }
    std::stable_sort(bookings.begin(), bookings.end(), [](const Booking& x, const Booking& y) {
        return x.day != y.day ? x.day < y.day : x.time < y.time;
    });
    db::Recordset out(rows.columnNames());
    for (Booking& b : bookings)
        out.addRow(std::move(b.values));
    return out;
}

} // namespace

void registerScheduleProcedures(db::Connection& conn)
{
    // (sequence number '', date "MM/dd/yyyy", time, hospital number, visit or admission number,
    // reference, exam, recording employee, department, requesting doctor): books one exam. The
    // database numbers the booking; the reference "REFNNUM" stands for none yet.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_SaveSchedule"), {10},
        [](db::Connection& c, const QVariantList& a) {
            const QDate day = scheduleDay(a, 1, QStringLiteral("spRadio_SaveSchedule"));
            const QString reference = text(a, 5).trimmed();
            c.cached(DB_HERE, "INSERT INTO DEDUVUROZ..tbRadioSchedule (status, revenueid, IDNum, "
                              "HospNum, ScheduleDate, ScheduleTime, RefNum, ItemID, EmployeeID, "
                              "DoctorID) VALUES ('', ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .bindAll({text(a, 8).trimmed(), text(a, 4).trimmed(), text(a, 3).trimmed(),
                          QDateTime(day, QTime(0, 0)), text(a, 2).trimmed(),
                          reference == QLatin1String("REFNNUM") ? QString() : reference,
                          text(a, 6).trimmed(), text(a, 7).trimmed(), text(a, 9).trimmed()})
                .execute();
            return db::Recordset();
        });

    // (department, first day, last day) -> the department's open bookings of the period, by
    // day, time and number. Columns by position: 1 day, 2 time, 3 hospital number, 4 visit or
    // admission number, 5 patient, 6 exam, 7 requesting doctor, 8 exam code, 9 booking number,
    // 10 department, 11 age, 12 last, 13 first and 14 middle name, 15 booked by, 16 doctor's
    // code, 17 gender, 18 house and street, 19 town, 20 civil status, 21 barangay.
    addReader(
        conn, Database::Deduvuroz, QStringLiteral("spRadio_GetSchedule"), {3},
        [](db::Connection& c, const QVariantList& a) {
            const QString procedure = QStringLiteral("spRadio_GetSchedule");
            const QDate first = scheduleDay(a, 1, procedure);
            const QDate last = scheduleDay(a, 2, procedure);
            return byDayAndTime(
                c.cached(DB_HERE,
                         "SELECT s.ScheduleDate AS SchedDate, s.ScheduleTime AS SchedTime, "
                         "s.HospNum, s.IDNum, "
                         "COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') "
                         "AS PatientName, COALESCE(l.Description, '') AS Exam, "
                         "CASE WHEN d.DoctorID IS NULL THEN '' "
                         "ELSE d.LastName || ', ' || d.FirstName END AS Doctor, "
                         "s.ItemID, CAST(s.sequencenum AS TEXT) AS SequenceNum, s.revenueid, "
                         "COALESCE(m.Age, '') AS Age, COALESCE(m.LastName, '') AS LastName, "
                         "COALESCE(m.FirstName, '') AS FirstName, "
                         "COALESCE(m.MiddleName, '') AS MiddleName, s.EmployeeID, s.DoctorID, "
                         "CASE m.Sex WHEN 'M' THEN 'Male' WHEN 'F' THEN 'Female' ELSE '' END "
                         "AS Gender, COALESCE(m.HouseStreet, '') AS HouseStreet, "
                         "COALESCE(m.Town, '') AS Town, COALESCE(v.civilStatus, '') AS "
                         "CivilStatus, COALESCE(m.Barangay, '') AS Barangay "
                         "FROM DEDUVUROZ..tbRadioSchedule s "
                         "LEFT JOIN PATIENT_DATA..tbmaster m ON m.HospNum = s.HospNum "
                         "LEFT JOIN DEDUVUROZ..tbBillExamListing l "
                         "ON l.RevenueID = s.revenueid AND l.ItemID = s.ItemID "
                         "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = s.DoctorID "
                         "LEFT JOIN BUILD_FILE..tbCoCivilStatus v "
                         "ON v.civilStatusId = m.CivilStatus "
                         "WHERE s.revenueid = ? AND s.ScheduleDate >= ? AND s.ScheduleDate < ? "
                         "AND COALESCE(s.status, '') NOT IN ('C', 'X') "
                         "ORDER BY s.ScheduleDate, s.sequencenum")
                    .bindAll({text(a, 0).trimmed(), QDateTime(first, QTime(0, 0)),
                              QDateTime(last.addDays(1), QTime(0, 0))})
                    .query());
        });

    // (status letter, appointment number): 'P' the patient came, 'R' the appointment is revoked.
    add(conn, Database::Deduvuroz, QStringLiteral("spUltra_AppointmentStatus"), {2},
        [](db::Connection& c, const QVariantList& a) {
            c.cached(DB_HERE,
                     "UPDATE DEDUVUROZ..tbUltraAppointment SET Status = ? WHERE PatientNo = ?")
                .bindAll({text(a, 0).trimmed(), text(a, 1).trimmed().toLongLong()})
                .execute();
            return db::Recordset();
        });

    // (department, text, mode) -> the department's procedure documents: mode '1' those whose
    // title or code begins with the text, by title; mode '2' the one whose code is the text.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_LoadSOP"), {3},
              [](db::Connection& c, const QVariantList& a) {
                  const QString mode = text(a, 2).trimmed();
                  if (mode == QLatin1String("2"))
                      return c
                          .cached(DB_HERE, "SELECT SOPTitle, SOPCode, QPNumber, SOPDescription, "
                                           "Department FROM DEDUVUROZ..tbRadioSOP "
                                           "WHERE Department = ? AND SOPCode = ?")
                          .bindAll({text(a, 0).trimmed(), text(a, 1).trimmed()})
                          .query();
                  if (mode != QLatin1String("1"))
                      unknownMode(QStringLiteral("spRadio_LoadSOP"), mode);
                  return c
                      .cached(DB_HERE,
                              "SELECT SOPTitle, SOPCode, QPNumber, SOPDescription, Department "
                              "FROM DEDUVUROZ..tbRadioSOP WHERE Department = :dept "
                              "AND (SOPTitle LIKE :text || '%' OR SOPCode LIKE :text || '%') "
                              "ORDER BY SOPTitle, SOPCode")
                      .bind(u"dept", text(a, 0).trimmed())
                      .bind(u"text", text(a, 1))
                      .query();
              });
}

} // namespace hospital::standin
