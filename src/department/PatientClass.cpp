/*
 * Asks the database what kind of patient a visit is, through stored procedures, server functions
 * and a room query. Most helpers read only the first row. A missing row yields the neutral answer,
 * either empty text or false.
 */
#include "PatientClass.h"

#include <db/Connection.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Conversion.h>

namespace department {
namespace {

// The first row's only column of a one-value SELECT; nothing when no row came back.
std::optional<QString> firstText(db::Statement& statement, const QString& visit)
{
    const db::Recordset rs = statement.bind(1, visit).query();
    if (rs.Eof())
        return std::nullopt;
    return rs.text(0);
}

} // namespace

QString CheckIfHMO(db::Connection& connection, const QString& visit)
{
    const db::Recordset rs = connection.call(
        hospital::Database::Deduvuroz, QStringLiteral("Deduvuroz_CheckIfHMO"), {visit.trimmed()});
    // Only the first row's Class column is used.
    return rs.Eof() ? QString() : rs.text(u"Class");
}

QString CheckIfSpecialHMO(db::Connection& connection, const QString& visit)
{
    return firstText(
               connection.cached(
                   DB_HERE, QStringLiteral("SELECT Deduvuroz.dbo.fn_Radio_CheckIfSpecialHMO(?) "
                                           "AS HMO")),
               visit.trimmed())
        .value_or(QString());
}

bool IsHMOByClass(db::Connection& connection, const QString& visit)
{
    return firstText(
               connection.cached(DB_HERE, QStringLiteral("SELECT Deduvuroz.dbo."
                                                         "fn_RadIsHMObyClass(?) AS HMOClass")),
               visit.trimmed()) == QStringLiteral("P");
}

bool IsERPatient(db::Connection& connection, const QString& visit)
{
    const std::optional<QString> answer = firstText(
        connection.cached(DB_HERE, QStringLiteral("SELECT Deduvuroz.dbo.fn_CheckIfERPatient(?) "
                                                  "AS IsERPatient")),
        visit.trimmed());
    // A missing row gives false, while any other answer, an empty one included, counts as an
    // emergency-room patient unless it trims to "0".
    return answer && answer->trimmed() != QLatin1String("0");
}

bool IsICUPatient(db::Connection& connection, const QString& admission)
{
    const std::optional<QString> station =
        firstText(connection.cached(DB_HERE, QStringLiteral("SELECT B.StationID "
                                                            "FROM PATIENT_DATA..tbPatient A "
                                                            "INNER JOIN BUILD_FILE..tbCoRoom B "
                                                            "ON A.RoomID = B.RoomID "
                                                            "WHERE A.IDNum = ?")),
                  admission);
    // A patient without a room gives nullopt, which matches none of the three stations.
    return station == QStringLiteral("ICU") || station == QStringLiteral("NUR") ||
           station == QStringLiteral("PICU");
}

// The visit is ignored and the answer is constant.
bool CheckFundPatient(const QString& /*visit*/)
{
    return false;
}

bool isVelqoraVisit(db::Connection& connection, const QString& visit)
{
    const db::Recordset rs = connection
                                 .cached(DB_HERE, "SELECT COALESCE(Velqora, 0) AS Velqora "
                                                  "FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?")
                                 .bind(1, visit)
                                 .query();
    // COALESCE turns a Null flag into 0, so an unset flag reads as false.
    return !rs.Eof() && rs.number(0) != 0;
}

std::optional<QString> currentChargesWarning(db::Connection& connection, const QString& visit,
                                             const QString& revenueId, const QString& examCode,
                                             const QString& examName)
{
    const db::Recordset rs =
        connection.call(hospital::Database::Deduvuroz, QStringLiteral("sp_Check_CurrentCharges"),
                        {visit, revenueId, examCode});
    // A missing row, or an Amount of 0 or less, gives no warning.
    if (rs.Eof() || !(rs.number(u"Amount") > 0))
        return std::nullopt;
    // The date as the old run time writes a date as text.
    const QString charged =
        rs.isNull(u"DateCharge") ? QString() : platform::runtime::CStr(rs.dateTime(u"DateCharge"));
    return QStringLiteral("Patient was already charged with (") + examCode + QStringLiteral(") ") +
           examName + QStringLiteral(" at ") + charged;
}

} // namespace department
