// The searches of doctors and nuclear-medicine technologists by code or name. Every search has
// three modes: one record (the person whose code is the text), a count (`RecCount`, the persons
// whose code is the text or whose name begins with it) and a list for the pick list (the name,
// then the code, by name).

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <db/Values.h>

#include <QStringList>

namespace hospital::standin {
namespace {

// Who a search looks among, and how their rows are read.
struct StaffSet {
    QString from;   // FROM ... WHERE ... with the table aliased as s
    QString code;   // the code column of s
    QString codeAs; // the name the code column is given in records
    QString middle; // the middle-name column of s
};

StaffSet doctors(const QString& condition)
{
    return {QStringLiteral("FROM BUILD_FILE..tbCoDoctor s WHERE ") + condition,
            QStringLiteral("s.DoctorID"), QStringLiteral("DoctorID"),
            QStringLiteral("s.Middlename")};
}

StaffSet allDoctors()
{
    return doctors(QStringLiteral("1 = 1"));
}

StaffSet residents()
{
    return doctors(QStringLiteral("s.Resident = 'Y'"));
}

StaffSet doctorsIn(const char* role)
{
    return doctors(QStringLiteral("EXISTS (SELECT 1 FROM DEDUVUROZ..tbRadioStaffRoles r "
                                  "WHERE r.RoleID = '%1' AND r.StaffCode = s.DoctorID)")
                       .arg(QLatin1String(role)));
}

StaffSet nuclearTechnologists()
{
    return {QStringLiteral("FROM PASSWORD..tbPasswordMain s WHERE EXISTS (SELECT 1 FROM "
                           "DEDUVUROZ..tbRadioStaffRoles r WHERE r.RoleID = 'NUCTECH' "
                           "AND r.StaffCode = s.EmployeeID)"),
            QStringLiteral("s.EmployeeID"), QStringLiteral("Employeeid"),
            QStringLiteral("s.MiddleName")};
}

QString matches(const StaffSet& set)
{
    return QStringLiteral(" AND (%1 = :t OR COALESCE(s.LastName, '') LIKE :t || '%' "
                          "OR COALESCE(s.LastName, '') || ', ' || COALESCE(s.FirstName, '') "
                          "LIKE :t || '%')")
        .arg(set.code);
}

QString nameColumns(const StaffSet& set)
{
    return QStringLiteral("s.LastName AS LastName, s.FirstName AS FirstName, %1 AS MiddleName")
        .arg(set.middle);
}

enum class Mode { Record, Count, List, ListWithNames };

db::Recordset search(db::Connection& c, const StaffSet& set, Mode mode, const QString& typed)
{
    const QString t = db::toStored(typed.trimmed());
    QString sql;
    switch (mode) {
    case Mode::Record:
        sql = QStringLiteral("SELECT %1 AS %2, %3 %4 AND %1 = :t")
                  .arg(set.code, set.codeAs, nameColumns(set), set.from);
        break;
    case Mode::Count:
        sql = QStringLiteral("SELECT COUNT(*) AS RecCount ") + set.from + matches(set);
        break;
    case Mode::List:
    case Mode::ListWithNames:
        sql = QStringLiteral("SELECT COALESCE(s.LastName, '') || ', ' || "
                             "COALESCE(s.FirstName, '') || ' ' || COALESCE(%1, '') AS Name, "
                             "%2 AS %3")
                  .arg(set.middle, set.code, set.codeAs);
        if (mode == Mode::ListWithNames)
            sql += QStringLiteral(", ") + nameColumns(set);
        // The person whose code is the text comes first.
        sql += QStringLiteral(" ") + set.from + matches(set) +
               QStringLiteral(" ORDER BY CASE WHEN %1 = :t THEN 0 ELSE 1 END, s.LastName, "
                              "s.FirstName, %1")
                   .arg(set.code);
        break;
    }
    return c.cached(DB_HERE, sql).bind(u"t", t).query();
}

struct ModeOf {
    const char* mode;
    StaffSet (*set)();
    Mode kind;
};

// Registers name (mode, text) answering the modes of `table`.
template <std::size_t N>
void addSearch(db::Connection& conn, const char* name, const ModeOf (&table)[N])
{
    const QString procedure = QString::fromLatin1(name);
    QList<ModeOf> modes(std::begin(table), std::end(table));
    addReader(conn, Database::Deduvuroz, procedure, {2},
              [procedure, modes](db::Connection& c, const QVariantList& a) {
                  const QString mode = text(a, 0).trimmed();
                  for (const ModeOf& m : modes) {
                      if (mode == QLatin1String(m.mode))
                          return search(c, m.set(), m.kind, text(a, 1));
                  }
                  unknownMode(procedure, mode);
              });
}

StaffSet cardiology()
{
    return doctorsIn("CARDIO");
}
StaffSet vascular()
{
    return doctorsIn("VASCULAR");
}
StaffSet nuclearMedicine()
{
    return doctorsIn("NUCMED");
}
StaffSet sonologists()
{
    return doctorsIn("SONOLOGIST");
}

} // namespace

void registerDoctorProcedures(db::Connection& conn)
{
    // Doctors in general ('1', '2', '0'; '3' lists as '0'), residents ('4', '6', '5': the list
    // also gives the names, and is what a chosen resident is read again with), cardiology
    // physicians ('8', '9', '7') and vascular doctors ('11', '12', '10').
    static const ModeOf radiologists[] = {
        {"1", allDoctors, Mode::Record},       {"2", allDoctors, Mode::Count},
        {"0", allDoctors, Mode::List},         {"3", allDoctors, Mode::List},
        {"4", residents, Mode::Record},        {"6", residents, Mode::Count},
        {"5", residents, Mode::ListWithNames}, {"8", cardiology, Mode::Record},
        {"9", cardiology, Mode::Count},        {"7", cardiology, Mode::List},
        {"11", vascular, Mode::Record},        {"12", vascular, Mode::Count},
        {"10", vascular, Mode::List},
    };
    addSearch(conn, "spRadio_SearchRadiologists", radiologists);

    // Nuclear-medicine physicians ('1', '2', '0') and technologists ('8', '7', '9'), whose code
    // is their employee code.
    static const ModeOf nuclear[] = {
        {"1", nuclearMedicine, Mode::Record},     {"2", nuclearMedicine, Mode::Count},
        {"0", nuclearMedicine, Mode::List},       {"8", nuclearTechnologists, Mode::Record},
        {"7", nuclearTechnologists, Mode::Count}, {"9", nuclearTechnologists, Mode::List},
    };
    addSearch(conn, "spRadio_SearchNucMed", nuclear);

    static const ModeOf residentDoctors[] = {{"1", residents, Mode::Record},
                                             {"2", residents, Mode::Count},
                                             {"0", residents, Mode::List}};
    addSearch(conn, "spRadio_SearchResidentDoctor", residentDoctors);

    static const ModeOf sonologistModes[] = {{"1", sonologists, Mode::Record},
                                             {"2", sonologists, Mode::Count},
                                             {"0", sonologists, Mode::List}};
    addSearch(conn, "spRadio_SearchSonologists", sonologistModes);
}

} // namespace hospital::standin
