// Employees' rights and verification rights as the administrator windows save them, the employee
// search of those windows and the listing of log-ins.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <platform/runtime/Error.h>

#include <QDate>
#include <QDateTime>

namespace hospital::standin {

namespace {

// Refuses a save for an employee code that names nobody: the rights would belong to no one.
void requireEmployee(db::Connection& c, const QString& procedure, const QString& employee)
{
    if (employee.isEmpty())
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("No employee was given."), procedure);
    const bool known = !c.cached(DB_HERE, QStringLiteral("SELECT EmployeeID FROM "
                                                         "PASSWORD..tbPasswordMain "
                                                         "WHERE EmployeeID = ?"))
                            .bind(1, employee)
                            .query()
                            .Eof();
    if (!known)
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("There is no employee %1.").arg(employee), procedure);
}

// A date argument: a date value, or its text "MM/dd/yyyy"; an empty one is none.
std::optional<QDate> dateArgument(const QVariantList& a, int index, const QString& procedure)
{
    const QVariant value = index < a.size() ? a.at(index) : QVariant();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    const QString typed = text(a, index).trimmed();
    if (typed.isEmpty())
        return std::nullopt;
    const QDate date = QDate::fromString(typed, QStringLiteral("MM/dd/yyyy"));
    if (!date.isValid())
        throw platform::Error(platform::errnum::TypeMismatch,
                              QStringLiteral("%1 is not a date.").arg(typed), procedure);
    return date;
}

// The module filter of the log-in listing: '' every log-in; 'COMMU_MOD' (or "COMMU", as the
// printed log passes it) the communication module's; a revenue ID this program's log-ins of the
// employees of that department.
QString moduleFilter(const QString& module)
{
    if (module.isEmpty())
        return QStringLiteral("1 = 1");
    if (module.startsWith(QLatin1String("COMMU"), Qt::CaseInsensitive))
        return QStringLiteral("COALESCE(L.Module, '') = 'COMMU_MOD'");
    return QStringLiteral("COALESCE(L.Module, '') = '' AND EXISTS (SELECT 1 FROM "
                          "DEDUVUROZ..tbDeduvurozRevenues R WHERE R.RevenueID = :module "
                          "AND (R.DeptNum = P.OriginalDepartment OR P.OriginalDepartment = '00'))");
}

} // namespace

void registerRightsProcedures(db::Connection& conn)
{
    // (base department, typed text) -> EmployeeCode, EmployeeName, Position of the employees of
    // the department (and of the administrators' department '00') whose code, last name or
    // first name begins with the text; everyone for an empty text.
    addReader(conn, Database::Deduvuroz, QStringLiteral("spRadio_SearcRadioUsers"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE,
                              QStringLiteral(
                                  "SELECT P.EmployeeID AS EmployeeCode, "
                                  "COALESCE(P.LastName, '') || ', ' || COALESCE(P.FirstName, '') "
                                  "|| CASE WHEN COALESCE(P.MiddleName, '') = '' THEN '' "
                                  "ELSE ' ' || P.MiddleName END AS EmployeeName, "
                                  "COALESCE(P.Position, '') AS Position "
                                  "FROM PASSWORD..tbPasswordMain P "
                                  "WHERE (P.OriginalDepartment = '00' OR P.OriginalDepartment IN "
                                  "(SELECT R.DeptNum FROM DEDUVUROZ..tbDeduvurozRevenues R "
                                  "WHERE R.RevenueID = :base)) "
                                  "AND (P.EmployeeID LIKE :typed || '%' "
                                  "OR P.LastName LIKE :typed || '%' "
                                  "OR P.FirstName LIKE :typed || '%') "
                                  "ORDER BY P.LastName, P.FirstName, P.EmployeeID"))
                      .bind(u"base", text(a, 0).trimmed())
                      .bind(u"typed", text(a, 1).trimmed())
                      .query();
              });

    // (employee, rights text, sections text, acting employee): makes the texts the employee's
    // rights row, creating it when there is none. One statement on the employee's key, so two
    // administrators saving one employee at once leave one row, the later one's.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_SaveUserRights"), {4},
        [](db::Connection& c, const QVariantList& a) {
            const QString employee = text(a, 0).trimmed();
            requireEmployee(c, QStringLiteral("spRadio_SaveUserRights"), employee);
            c.cached(DB_HERE, QStringLiteral("INSERT INTO DEDUVUROZ..tbRadioUserRights "
                                             "(EmployeeID, EmployeeRights, RadioSectionID) "
                                             "VALUES (?, ?, ?) "
                                             "ON CONFLICT (EmployeeID) DO UPDATE SET "
                                             "EmployeeRights = excluded.EmployeeRights, "
                                             "RadioSectionID = excluded.RadioSectionID"))
                .bindAll({employee, text(a, 1), text(a, 2)})
                .execute();
            return db::Recordset();
        });

    // (employee, access text, acting employee): makes the text the employee's verification
    // rights, in force, creating the row when there is none.
    add(conn, Database::Deduvuroz, QStringLiteral("spRadio_SaveVerify"), {3},
        [](db::Connection& c, const QVariantList& a) {
            const QString employee = text(a, 0).trimmed();
            requireEmployee(c, QStringLiteral("spRadio_SaveVerify"), employee);
            c.cached(DB_HERE, QStringLiteral("INSERT INTO DEDUVUROZ..tbVerifyRights "
                                             "(EmployeeId, Access, isActive) VALUES (?, ?, '1') "
                                             "ON CONFLICT (EmployeeId) DO UPDATE SET "
                                             "Access = excluded.Access, isActive = '1'"))
                .bindAll({employee, text(a, 1)})
                .execute();
            return db::Recordset();
        });

    // The log-ins of the users whose code or last name begins with the search text, newest
    // first: EmployeeID, UserID, UserName, LogInDate, LogOutDate, Activities, LogSequence (the
    // communication module's rows carry the log-in date third and the name fourth). Modes: ('1',
    // text, from, to, '', module) the log-ins from `from` to `to` (dates, both days whole); ('2',
    // user, from, to, employee, module) the same for that one user, read for whether there is any;
    // ('3', text, '', '', '', module) every log-in of the users; ('4', log-in number, '', '', '',
    // module) that one log-in (LogSequence), for its printout.
    addReader(
        conn, Database::Deduvuroz, QStringLiteral("sp_Deduvuroz_Search_User"), {6},
        [](db::Connection& c, const QVariantList& a) {
            const QString procedure = QStringLiteral("sp_Deduvuroz_Search_User");
            const QString mode = text(a, 0).trimmed();
            if (mode != QLatin1String("1") && mode != QLatin1String("2") &&
                mode != QLatin1String("3") && mode != QLatin1String("4"))
                unknownMode(procedure, mode);
            const QString module = text(a, 5).trimmed();
            const bool commu = module.startsWith(QLatin1String("COMMU"), Qt::CaseInsensitive);
            QString sql = QStringLiteral("SELECT L.EmployeeID, L.EmployeeID AS UserID, ") +
                          (commu ? QStringLiteral("L.LogInDate, %1 AS UserName, ")
                                 : QStringLiteral("%1 AS UserName, L.LogInDate, ")) +
                          QStringLiteral("L.LogOutDate, COALESCE(L.Remarks, '') AS Activities, "
                                         "L.LogSequence "
                                         "FROM DEDUVUROZ..tbDeduvuroz_UserLogin L "
                                         "LEFT JOIN PASSWORD..tbPasswordMain P "
                                         "ON P.EmployeeID = L.EmployeeID WHERE ") +
                          moduleFilter(module);
            sql = sql.arg(QStringLiteral(
                "COALESCE(P.LastName, '') || ', ' || COALESCE(P.FirstName, '') || "
                "CASE WHEN COALESCE(P.MiddleName, '') = '' THEN '' ELSE ' ' || P.MiddleName END"));
            QVariantMap values;
            if (!module.isEmpty() && !commu)
                values.insert(QStringLiteral("module"), module);
            if (mode == QLatin1String("4")) {
                bool number = false;
                const qlonglong logIn = text(a, 1).trimmed().toLongLong(&number);
                if (!number)
                    throw platform::Error(
                        platform::errnum::TypeMismatch,
                        QStringLiteral("%1 is not a log-in number.").arg(text(a, 1)), procedure);
                sql += QStringLiteral(" AND L.LogSequence = :logIn");
                values.insert(QStringLiteral("logIn"), logIn);
            } else if (mode == QLatin1String("2")) {
                sql += QStringLiteral(" AND L.EmployeeID = :user AND L.EmployeeID = :key");
                values.insert(QStringLiteral("user"), text(a, 1).trimmed());
                values.insert(QStringLiteral("key"), text(a, 4).trimmed());
            } else {
                sql += QStringLiteral(" AND (L.EmployeeID LIKE :text || '%' "
                                      "OR P.LastName LIKE :text || '%')");
                values.insert(QStringLiteral("text"), text(a, 1).trimmed());
            }
            if (mode == QLatin1String("1") || mode == QLatin1String("2")) {
                const std::optional<QDate> from = dateArgument(a, 2, procedure);
                const std::optional<QDate> to = dateArgument(a, 3, procedure);
                if (!from || !to)
                    throw platform::Error(platform::errnum::InvalidProcedureCall,
                                          QStringLiteral("A date range is needed."), procedure);
                sql += QStringLiteral(" AND L.LogInDate >= :from AND L.LogInDate < :to");
                values.insert(QStringLiteral("from"), QDateTime(*from, QTime(0, 0)));
                values.insert(QStringLiteral("to"), QDateTime(to->addDays(1), QTime(0, 0)));
            }
            sql += QStringLiteral(" ORDER BY L.LogInDate DESC, L.LogSequence DESC");
            db::Statement statement = c.prepare(sql);
            for (auto it = values.cbegin(); it != values.cend(); ++it)
                statement.bind(it.key(), it.value());
            return statement.query();
        });
}

} // namespace hospital::standin
