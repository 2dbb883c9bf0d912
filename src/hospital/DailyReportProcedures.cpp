// The rows of the daily report window's reports, prepared for the user who asks: the census of
// a day or a period, the films used and wasted on a day, and the patients discharged on a day.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <db/Transaction.h>
#include <platform/runtime/DateTime.h>
#include <platform/runtime/Error.h>

#include <QDate>
#include <QDateTime>
#include <QHash>

namespace hospital::standin {

namespace {

// A day given as "mm/dd/yyyy" (or any date text the program reads).
QDate dayOf(const QVariantList& a, int index, const QString& procedure)
{
    // The text is trimmed before the check, so surrounding spaces are accepted. A value that isn't
    // a date stops the call with a type-mismatch error that names the calling procedure.
    const QString typed = text(a, index).trimmed();
    if (!platform::runtime::IsDate(typed))
        throw platform::Error(platform::errnum::TypeMismatch,
                              QStringLiteral("\"%1\" is not a report date.").arg(typed), procedure);
    return platform::runtime::CDate(typed).date();
}

// Gives midnight at the start of the day. Ranges here run from startOf(first day) up to, but not
// including, startOf(last day + 1), so a one-day report covers exactly that day's times.
QDateTime startOf(const QDate& day)
{
    return QDateTime(day, QTime(0, 0));
}

// An out-patient's line is charged to no room, the out-patient department or the emergency room.
const char* const kOutPatientRoom = "COALESCE(r.RoomID, '') IN ('', 'OPD', 'ER')";

// The exams of one group type's departments from `from` to the end of `to`, in-patients (kind
// "I") or out-patients ("O"), cancelled lines left out, as the user's rows of that kind.
db::Recordset prepareCensus(db::Connection& c, const QString& gtype, const QDate& from,
                            const QDate& to, const QString& kind, const QString& user)
{
    // The delete and the insert share one immediate transaction. The asking user's rows of this
    // kind are replaced as a whole, or left as they were if the insert fails. Other users' rows,
    // and this user's rows of other kinds, are never touched.
    db::withImmediateTransaction(c, [&] {
        c.cached(DB_HERE, "DELETE FROM DEDUVUROZ..tbRadioDailyReport WHERE UserID = ? AND Kind = ?")
            .bindAll({user, kind})
            .execute();
        // For kind "I", %1 becomes "NOT ", so in-patient lines are those charged to a room other
        // than none, OPD or ER. For any other kind the out-patient test is used as written. A
        // missing quantity counts as 1 and a missing amount as 0.
        const QString sql =
            QStringLiteral(
                "INSERT INTO DEDUVUROZ..tbRadioDailyReport (UserID, Kind, LineID, GType, "
                "RevenueID, SectionName, TransDate, RefNum, HospNum, IdNum, PatientName, RoomID, "
                "Exam, DoctorName, Quantity, Amount) "
                "SELECT ?, ?, r.LineID, v.Gtype, r.RevenueID, v.SectionName, r.TransDate, "
                "r.RefNum, r.HospNum, r.IdNum, r.[Patient Name], r.RoomID, "
                "COALESCE(r.Description, r.ItemID), "
                "COALESCE(DEDUVUROZ..fn_GetDoctorsName(r.RequestDoctorCode), ''), "
                "COALESCE(r.Quantity, 1), COALESCE(r.Amount, 0) "
                "FROM DEDUVUROZ..tbDeduvurozRequests r "
                "JOIN DEDUVUROZ..tbDeduvurozRevenues v ON v.RevenueID = r.RevenueID "
                "WHERE v.Gtype = ? AND r.TransDate >= ? AND r.TransDate < ? "
                "AND COALESCE(r.swfin, '') <> 'C' AND %1%2")
                .arg(kind == QLatin1String("I") ? QStringLiteral("NOT ") : QString(),
                     QString::fromLatin1(kOutPatientRoom));
        // The values are bound in this order: user, kind, the group type as a number (text that
        // isn't a number becomes 0), then the half-open date range.
        c.execute(sql, {user, kind, gtype.toInt(), startOf(from), startOf(to.addDays(1))});
    });
    return db::Recordset();
}

} // namespace

// Covers every group type: each request line in the range is read, and each film count above zero
// becomes a row of its own. For example, a line with Film1 = 2 and Film3 = 1 yields two rows,
// named by the first and third film names of its group type.
void prepareFilmLines(db::Connection& c, const QString& user, const QString& kind,
                      const QDate& from, const QDate& to)
{
    db::withImmediateTransaction(c, [&] {
        c.cached(DB_HERE, "DELETE FROM DEDUVUROZ..tbRadioDailyReport WHERE UserID = ? AND Kind = ?")
            .bindAll({user, kind})
            .execute();
        db::Recordset lines =
            c.cached(DB_HERE,
                     "SELECT r.LineID, v.Gtype, r.RevenueID, v.SectionName, r.TransDate, "
                     "r.RefNum, r.HospNum, r.IdNum, r.[Patient Name], r.RoomID, "
                     "COALESCE(r.Description, r.ItemID), r.Film1, r.Film2, r.Film3, r.Film4, "
                     "r.Film5, r.Film6, r.Film7, r.Film8, COALESCE(r.swfin, '') "
                     "FROM DEDUVUROZ..tbDeduvurozRequests r "
                     "JOIN DEDUVUROZ..tbDeduvurozRevenues v ON v.RevenueID = r.RevenueID "
                     "WHERE r.TransDate >= ? AND r.TransDate < ? ORDER BY r.LineID")
                .bindAll({startOf(from), startOf(to.addDays(1))})
                .query();
        QHash<int, QStringList> filmsOfGtype;
        db::Statement& insert = c.cached(
            DB_HERE, "INSERT INTO DEDUVUROZ..tbRadioDailyReport (UserID, Kind, LineID, GType, "
                     "RevenueID, SectionName, TransDate, RefNum, HospNum, IdNum, PatientName, "
                     "RoomID, Exam, FilmName, Films) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        int lineId = 0;
        for (; !lines.Eof(); lines.MoveNext()) {
            // The last selected column is swfin, which is blank when null. A value of "C" or "c"
            // marks a cancelled line.
            const bool cancelled =
                lines.text(19).compare(QLatin1String("C"), Qt::CaseInsensitive) == 0;
            // Kind "W" keeps only cancelled lines, and every other kind keeps only lines that are
            // not cancelled. For example, kind "C" with swfin "c" makes cancelled true and the
            // kind test false, so the line is skipped.
            if (cancelled != (kind == QLatin1String("W")))
                continue;
            const int gtype = int(lines.integer(1));
            // Film names are read once per group type and reused for later lines of the same type.
            if (!filmsOfGtype.contains(gtype)) {
                QStringList names;
                // Ordering by code length before code puts code "9" ahead of "10". At most eight
                // names are read, one for each film slot.
                db::Recordset films =
                    c.cached(DB_HERE, "SELECT Description FROM DEDUVUROZ..tbBuildFilms WHERE "
                                      "GType = ? ORDER BY LENGTH(Code), Code LIMIT 8")
                        .bind(1, gtype)
                        .query();
                for (; !films.Eof(); films.MoveNext())
                    names << films.text(0);
                filmsOfGtype.insert(gtype, names);
            }
            const QStringList& names = filmsOfGtype[gtype];
            for (int slot = 0; slot < 8; ++slot) {
                // Columns 11 to 18 hold Film1 to Film8. A null count reads as 0 and is skipped, as
                // a negative count is.
                const double count = lines.value(11 + slot).toDouble();
                if (count <= 0)
                    continue;
                // A slot with no name in the list gets a numbered label; for example, slot index 5
                // becomes "Film 6".
                const QString film =
                    slot < names.size() ? names[slot] : QStringLiteral("Film %1").arg(slot + 1);
                // LineID here is a running number of the rows written in this run, starting at 1.
                // It is not the request line's own ID.
                insert
                    .bindAll({user, kind, ++lineId, gtype, lines.text(2), lines.text(3),
                              lines.value(4), lines.text(5), lines.text(6), lines.text(7),
                              lines.text(8), lines.text(9), lines.text(10), film, count})
                    .execute();
            }
        }
    });
}

namespace {

// The films counted on the day's request lines (see prepareFilmLines).
db::Recordset prepareFilms(db::Connection& c, const QVariantList& a, const QString& kind,
                           const QString& procedure)
{
    const QDate day = dayOf(a, 0, procedure);
    // The second argument is the user. The day serves as both the first and the last day of the
    // range.
    prepareFilmLines(c, text(a, 1), kind, day, day);
    return db::Recordset();
}

// The admitted patients discharged on the day, as that day's rows.
db::Recordset prepareDischarges(db::Connection& c, const QVariantList& a)
{
    const QDate day = dayOf(a, 0, QStringLiteral("sp_Adm_DailyDischarges"));
    db::withImmediateTransaction(c, [&] {
        // Unlike the census, these rows are kept per day rather than per user, so a second call
        // for the same day replaces the rows of the first call.
        c.cached(DB_HERE, "DELETE FROM PATIENT_DATA..tbAdmDailyDischarge WHERE DischargeDate = ?")
            .bind(1, startOf(day))
            .execute();
        // startOf(day) is bound three times: as the stored discharge date and as the range's lower
        // bound, with the next midnight as the upper bound. Missing name parts become empty
        // strings, so the name keeps its comma and spaces. The doctor column is empty when the
        // attending doctor has no row or no last name.
        c.cached(DB_HERE,
                 "INSERT INTO PATIENT_DATA..tbAdmDailyDischarge (DischargeDate, IDNum, HospNum, "
                 "PatientName, RoomID, AdmDate, DcrDate, AttendingDoctor, Company) "
                 "SELECT ?, p.IDNum, p.HospNum, "
                 "COALESCE(m.LastName, '') || ', ' || COALESCE(m.FirstName, '') || ' ' || "
                 "COALESCE(m.MiddleName, ''), p.RoomID, p.AdmDate, p.DcrDate, "
                 "CASE WHEN d.LastName IS NULL THEN '' ELSE 'DR. ' || d.LastName || ', ' || "
                 "COALESCE(d.FirstName, '') END, p.Company "
                 "FROM PATIENT_DATA..tbPatient p "
                 "LEFT JOIN PATIENT_DATA..tbmaster m ON m.HospNum = p.HospNum "
                 "LEFT JOIN BUILD_FILE..tbCoDoctor d ON d.DoctorID = p.AttendingDR1 "
                 "WHERE p.DcrDate >= ? AND p.DcrDate < ?")
            .bindAll({startOf(day), startOf(day), startOf(day.addDays(1))})
            .execute();
    });
    return db::Recordset();
}

} // namespace

void registerDailyReportProcedures(db::Connection& conn)
{
    // (group type, day, user) -> no rows: the day's census of in-patients or out-patients.
    for (const char* kind : {"I", "O"}) {
        // Each kind registers a daily procedure and a period procedure. The lambdas capture the
        // kind and the procedure name by value because the loop's strings end with each pass.
        const QString k = QString::fromLatin1(kind);
        const QString daily = k == QLatin1String("I") ? QStringLiteral("spRadio_DailyIn")
                                                      : QStringLiteral("spRadio_DailyOut");
        // Takes exactly three arguments: group type, day and user. The day is used as both ends of
        // the range.
        add(conn, Database::Deduvuroz, daily, {3},
            [k, daily](db::Connection& c, const QVariantList& a) {
                const QDate day = dayOf(a, 1, daily);
                return prepareCensus(c, text(a, 0), day, day, k, text(a, 2));
            });
        // (group type, first day, last day, user) -> no rows: the census of a period.
        const QString monthly = k == QLatin1String("I") ? QStringLiteral("spRadio_MonthlyIn")
                                                        : QStringLiteral("spRadio_MonthlyOut");
        add(conn, Database::Deduvuroz, monthly, {4},
            [k, monthly](db::Connection& c, const QVariantList& a) {
                const QDate from = dayOf(a, 1, monthly);
                const QDate to = dayOf(a, 2, monthly);
                // A one-day period, where the first and last days are equal, is allowed; only a
                // reversed period is refused.
                if (to < from)
                    throw platform::Error(
                        platform::errnum::InvalidProcedureCall,
                        QStringLiteral("The census period ends before it begins."), monthly);
                return prepareCensus(c, text(a, 0), from, to, k, text(a, 3));
            });
    }
    // (day, user) -> no rows: the films used, or wasted, on the day.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_InOutDailyRep"), {2},
        [](db::Connection& c, const QVariantList& a) {
            // Kind "C" collects the films of lines that are not cancelled, while the waste
            // procedure below passes "W" to collect cancelled lines.
            return prepareFilms(c, a, QStringLiteral("C"), QStringLiteral("spRadio_InOutDailyRep"));
        });
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_InOutDailyRep_Waste"), {2},
        [](db::Connection& c, const QVariantList& a) {
            return prepareFilms(c, a, QStringLiteral("W"),
                                QStringLiteral("spRadio_InOutDailyRep_Waste"));
        });
    // (day) -> no rows: the patients discharged on the day.
    add(conn, Database::PatientData, QStringLiteral("sp_Adm_DailyDischarges"), {1},
        [](db::Connection& c, const QVariantList& a) { return prepareDischarges(c, a); });
}

} // namespace hospital::standin
