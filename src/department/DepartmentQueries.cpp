/*
 * Gathers the database reads the department windows share. These cover the logged-in user's doctor
 * record and the current department's default radiologist, both kept in the login-state
 * UserDoctor. They also cover the server's clock, a set-up's cash basis, pending and package
 * counts, result release and verification, and a patient's account. The default radiologist and
 * pending reads take CurrentRevenueID when their Read is built, so a department must be current
 * first.
 */
#include "DepartmentQueries.h"

#include "DepartmentContext.h"
#include "RadioSetup.h"
#include "SetupRecordReads.h"

#include <components/UserComponent.h>
#include <db/Connection.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>
#include <shared/Program.h>

namespace department {
namespace {

// Every query here runs on the program's one connection.
db::Connection& conn()
{
    return shared::prog().db();
}

// Shared by HasResultVerifier and IsResultVerified; each call runs the procedure again.
db::Recordset verification(const QString& requestNum, const QString& gtype)
{
    return conn().call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_IsResultVerified"),
                       {requestNum, gtype});
}

db::Recordset account(const QString& idNum)
{
    return conn().call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SearchAccount"),
                       {idNum});
}

} // namespace

UserDoctor& userDoctor()
{
    return shared::prog().loginState<UserDoctor>();
}

QDateTime GetServerDate()
{
    return conn().serverNow();
}

QDate GetDateToday()
{
    return conn().serverDate();
}

// A blank userId binds the logged-in employee's code; ORDER BY DoctorID with LIMIT 1 picks the
// lowest DoctorID when a user has several.
db::Read userDoctorRead(const QString& userId)
{
    return db::Read::statement(
        QStringLiteral("SELECT DoctorID, DEDUVUROZ.dbo.fn_GetDoctorsName(DoctorID) "
                       "AS DoctorName, UserID AS EmployeeID, "
                       "PATIENT_DATA.dbo.fn_GetEmployeeName(UserID) AS EmployeeName, "
                       "CASE WHEN COALESCE(radiologist, '') = 'Y' THEN 1 ELSE 0 END "
                       "AS isRadiologist FROM BUILD_FILE..tbCoDoctor D "
                       "WHERE UserID = ? ORDER BY DoctorID LIMIT 1"),
        {userId.trimmed().isEmpty() ? shared::prog().UserComponent().employeecode : userId});
}

// A blank userId is replaced in the caller's variable by the employee code, so the caller sees
// which user was read.
void LoadUserDoctor(QString& userId)
{
    if (userId.trimmed().isEmpty())
        userId = shared::prog().UserComponent().employeecode;
    db::Recordset rs = conn().read(userDoctorRead(userId));
    // No doctor row leaves UserDoctor unchanged, including values from an earlier load.
    if (rs.Eof())
        return;
    UserDoctor& d = userDoctor();
    d.UserDoctorID = rs.text(u"DoctorID");
    d.UserDoctorName = rs.text(u"DoctorName");
    d.UserDoctorEmployeeID = rs.text(u"EmployeeID");
    d.UserDoctorEmployeeName = rs.text(u"EmployeeName");
    // True only for radiologist = 'Y'; Null or any other value gives false.
    d.UserIsRadiologist = rs.integer(u"isRadiologist") == 1;
}

// Clears the four doctor text fields; UserIsRadiologist and the default radiologist keep their
// values.
void ClearUserDoctor()
{
    UserDoctor& d = userDoctor();
    d.UserDoctorID.clear();
    d.UserDoctorName.clear();
    d.UserDoctorEmployeeID.clear();
    d.UserDoctorEmployeeName.clear();
}

db::Read defaultRadiologistRead()
{
    return db::Read::statement(
        QStringLiteral("SELECT * FROM DEDUVUROZ..tbRadDefaultRadiologist WHERE RevenueID = ?"),
        {departmentContext().CurrentRevenueID});
}

void LoadDefaultRadiologist()
{
    db::Recordset rs = conn().read(defaultRadiologistRead());
    if (rs.Eof())
        return;
    const QString code = rs.text(u"Code");
    const QString last = rs.text(u"LastName");
    const QString first = rs.text(u"FirstName");
    const QString middle = rs.text(u"MiddleName");
    UserDoctor& d = userDoctor();
    // The text uses the trimmed names as "Code - Last, First Middle", while the name below joins
    // the untrimmed parts as "First Middle Last".
    d.DefaultRadiologistText = code + QStringLiteral(" - ") + last.trimmed() +
                               QStringLiteral(", ") + first.trimmed() + QLatin1Char(' ') +
                               middle.trimmed();
    d.DefaultRadiologistID = code;
    d.DefaultRadiologistName = first + QLatin1Char(' ') + middle + QLatin1Char(' ') + last;
}

QString GetMarkupSetup(const QString& revenueId)
{
    RadioSetup& setup = radioSetup();
    // "2" stays the cash basis when the department has no set-up record.
    setup.SetupCashBasis = QStringLiteral("2");
    db::Recordset rs = readSetupRecord(conn(), revenueId);
    if (!rs.Eof())
        setup.SetupCashBasis = rs.text(u"CashBasis");
    return QString();
}

db::Read pendingCheckRead()
{
    // With unified sections the check covers all sections and takes no department; otherwise it is
    // for the current department only.
    if (radioSetup().SetupUnifiedSections)
        return db::Read::call(hospital::Database::Deduvuroz,
                              QStringLiteral("spRadio_CheckPending_AllSecs"));
    return db::Read::call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_CheckPending"),
                          {departmentContext().CurrentRevenueID});
}

db::Recordset pendingCheck()
{
    return conn().read(pendingCheckRead());
}

qint64 packageCount()
{
    // Reads the first column, the summed total.
    return conn().read(packageCountRead()).integer(0);
}

db::Read packageCountRead()
{
    // Counts distinct unprinted package requests of active departments separately for outpatients
    // and for patients, then sums the two counts.
    return db::Read::statement(QStringLiteral(
        "SELECT COALESCE(SUM(TotalRequests), 0) AS TotalRequests FROM ("
        "SELECT COUNT(DISTINCT Nurse.ReferenceNum) AS TotalRequests "
        "FROM STATION..tbNurseLogbook Nurse "
        "INNER JOIN PATIENT_DATA..tbOutPatient Patient ON Nurse.IdNum = Patient.IDNum "
        "WHERE Nurse.RevenueID IN (SELECT RevenueID FROM "
        "DEDUVUROZ..tbDeduvurozRevenues WHERE Active = '1') "
        "AND COALESCE(Nurse.PackageID, '') <> '' AND Nurse.RequestPrintDate IS NULL "
        "UNION ALL "
        "SELECT COUNT(DISTINCT Nurse.ReferenceNum) AS TotalRequests "
        "FROM STATION..tbNurseLogbook Nurse "
        "INNER JOIN PATIENT_DATA..tbPatient Patient ON Nurse.IdNum = Patient.IDNum "
        "WHERE Nurse.RevenueID IN (SELECT RevenueID FROM "
        "DEDUVUROZ..tbDeduvurozRevenues WHERE Active = '1') "
        "AND COALESCE(Nurse.PackageID, '') <> '' AND Nurse.RequestPrintDate IS NULL"
        ") Requests"));
}

qint64 releaseResultRecord(db::Connection& connection, const QString& requestNum,
                           const QString& hospNum, const QString& resultTable,
                           const QString& revenueId)
{
    // The table name comes from the department list; anything but a plain name is refused
    // before it can reach the statement. The section object picks the result; the common
    // table is written, so that the count is the rows really marked on every backend.
    QString sql = QStringLiteral("UPDATE DEDUVUROZ..tbDeduvurozResults SET isReleased = '1' "
                                 "WHERE RequestNum = ? AND HospNum = ? "
                                 "AND ResultID IN (SELECT ResultID FROM DEDUVUROZ..") +
                  db::checkedIdentifier(resultTable) +
                  QStringLiteral(" WHERE RequestNum = ? AND HospNum = ?)");
    // Values follow the placeholders: request and hospital number for the outer table, then for
    // the section object; a non-blank revenue ID adds a fifth.
    QVariantList values{requestNum, hospNum, requestNum, hospNum};
    if (!revenueId.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND RevenueID = ?");
        values << revenueId.trimmed();
    }
    return connection.execute(sql, values);
}

void MarkReleased(db::Connection& connection, const QString& requestNum, const QString& hospNum,
                  const QString& resultTable, const QString& revenueId)
{
    // Zero rows updated means no result matched, which is thrown as a statement error.
    if (releaseResultRecord(connection, requestNum, hospNum, resultTable, revenueId) == 0)
        throw platform::Error(platform::errnum::DbStatement,
                              QStringLiteral("No result of request %1 of patient %2 was found.")
                                  .arg(requestNum, hospNum),
                              QStringLiteral("MarkReleased"));
}

bool HasResultVerifier(const QString& requestNum, const QString& gtype)
{
    db::Recordset rs = verification(requestNum, gtype);
    // Verified by someone only when the row carries a non-empty VerifyByID; IsResultVerified
    // accepts any row.
    return !rs.Eof() && !rs.text(u"VerifyByID").isEmpty();
}

bool IsResultVerified(const QString& requestNum, const QString& gtype)
{
    return !verification(requestNum, gtype).Eof();
}

VisitAccount getAccount(const QString& idNum)
{
    db::Recordset rs = account(idNum);
    // No row gives an empty VisitAccount; otherwise text, number and company all come from this
    // one call.
    if (rs.Eof())
        return {};
    return {rs.text(u"AccountNum") + QStringLiteral(" - ") + rs.text(u"company"),
            rs.text(u"AccountNum"), rs.text(u"company")};
}

QString GetAccountText(const QString& idNum)
{
    db::Recordset rs = account(idNum);
    return rs.Eof() ? QString()
                    : rs.text(u"AccountNum") + QStringLiteral(" - ") + rs.text(u"company");
}

QString GetAccountNum(const QString& idNum)
{
    db::Recordset rs = account(idNum);
    return rs.Eof() ? QString() : rs.text(u"AccountNum");
}

QString GetAccountCompany(const QString& idNum)
{
    db::Recordset rs = account(idNum);
    return rs.Eof() ? QString() : rs.text(u"company");
}

QString GetOPDPhilhealthNum(const QString&)
{
    return QString();
}

QString GetIPDPhilhealthNum(const QString&)
{
    return QString();
}

} // namespace department
