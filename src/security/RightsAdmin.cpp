/*
 * Database side of the user-rights windows: the pick-list catalogues, the employee search, an
 * employee's saved rights, sections and verify access, their saving with an audit row, and the
 * log-in search. Saved ID lists are texts of the form "|2|6|24", split by savedIDs and joined by
 * iDsText. Each save runs its stored procedure and then writeAudit in one immediate transaction.
 * Both log searches call one procedure: mode "1" lists the log-ins and mode "2" tests for a row,
 * with the module argument from moduleArgument.
 */
#include "RightsAdmin.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>

namespace security {

namespace {

// Maps a LogModule to the procedure's module argument: "COMMU_MOD", the department's revenue ID,
// or an empty text for All.
QString moduleArgument(const LogModule& module)
{
    switch (module.kind) {
    case LogModule::Communication:
        return QStringLiteral("COMMU_MOD");
    case LogModule::Department:
        return module.revenueId;
    case LogModule::All:
        break;
    }
    // Reached for All and for any value outside the enum, giving an empty argument.
    return {};
}

// Writes one audit line per save, naming the employee code as passed (untrimmed) under the acting
// employee and the revenue form.
void writeAudit(db::Connection& conn, const SaveContext& context, const QString& employeeCode)
{
    conn.call(hospital::Database::BuildFile, QStringLiteral("spBuild_LogUserUpdate"),
              {context.actingEmployee, context.revenueForm,
               QStringLiteral("SAVE/EDIT USER RIGHTS; EMPLOYEEID:") + employeeCode});
}

} // namespace

QList<CatalogueEntry> rightsCatalogue(db::Connection& conn)
{
    db::Recordset rs = conn.cached(DB_HERE, QStringLiteral("SELECT ItemID, Description FROM "
                                                           "DEDUVUROZ..tbRadioUserSettings "
                                                           "WHERE Status = 'A' "
                                                           "ORDER BY Description, ItemID"))
                           .query();
    QList<CatalogueEntry> out;
    for (; !rs.Eof(); rs.MoveNext())
        out.append({rs.text(0).trimmed(), db::fromStored(rs.text(1))});
    return out;
}

QList<CatalogueEntry> sectionCatalogue(db::Connection& conn)
{
    db::Recordset rs = conn.cached(DB_HERE, QStringLiteral("SELECT RadioSectionID, RadioSection "
                                                           "FROM DEDUVUROZ..tbRadioSection "
                                                           "WHERE Status = 'A'"))
                           .query();
    QList<CatalogueEntry> out;
    for (; !rs.Eof(); rs.MoveNext())
        out.append(
            {rs.text(0).trimmed(), rs.text(0) + QStringLiteral(": ") + db::fromStored(rs.text(1))});
    return out;
}

QList<CatalogueEntry> departmentCatalogue(db::Connection& conn)
{
    db::Recordset rs = conn.cached(DB_HERE, QStringLiteral("SELECT Gtype, Description, RevenueID "
                                                           "FROM DEDUVUROZ..tbDeduvurozRevenues"))
                           .query();
    QList<CatalogueEntry> out;
    for (; !rs.Eof(); rs.MoveNext())
        out.append(
            {rs.text(0).trimmed(), rs.text(2) + QLatin1Char('\t') + db::fromStored(rs.text(1))});
    return out;
}

db::Recordset searchRadioUsers(db::Connection& conn, const QString& baseRevenueId,
                               const QString& typed)
{
    // The revenue ID is trimmed; the typed text goes through db::toStored.
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SearcRadioUsers"),
                     {baseRevenueId.trimmed(), db::toStored(typed)});
}

QStringList savedIDs(const QString& savedText)
{
    // split always yields at least one piece, so removeFirst drops the text before the first '|'.
    // For example, "|2| 6||24" splits to "", "2", " 6", "", "24"; dropping the first piece,
    // skipping blanks and trimming gives 2, 6, 24.
    QStringList pieces = savedText.split(QLatin1Char('|'));
    pieces.removeFirst();
    QStringList ids;
    for (const QString& piece : pieces) {
        if (!piece.trimmed().isEmpty())
            ids << piece.trimmed();
    }
    return ids;
}

QString iDsText(const QStringList& ids)
{
    QString out;
    // This is the reverse of savedIDs: 2 and 6 give "|2|6", and an empty list gives an empty text.
    for (const QString& id : ids)
        out += QLatin1Char('|') + id;
    return out;
}

SavedChoices savedUserChoices(db::Connection& conn, const QString& employeeCode)
{
    db::Recordset rs = conn.cached(DB_HERE, QStringLiteral("SELECT EmployeeRights, RadioSectionID "
                                                           "FROM DEDUVUROZ..tbRadioUserRights "
                                                           "WHERE EmployeeID = ?"))
                           .bind(1, employeeCode.trimmed())
                           .query();
    // With no rights row, both texts are empty.
    if (rs.Eof())
        return {};
    return {rs.text(0), rs.text(1)};
}

QString savedVerifyAccess(db::Connection& conn, const QString& employeeCode)
{
    // The LEFT JOIN starts from the rights table. An employee without a rights row returns no row
    // and an empty answer; one with rights but no verify row returns a row whose Access is null.
    db::Recordset rs = conn.cached(DB_HERE, QStringLiteral("SELECT R.EmployeeId, R.Access "
                                                           "FROM DEDUVUROZ..tbRadioUserRights E "
                                                           "LEFT JOIN DEDUVUROZ..tbVerifyRights R "
                                                           "ON E.EmployeeID = R.EmployeeId "
                                                           "WHERE E.EmployeeID = ?"))
                           .bind(1, employeeCode.trimmed())
                           .query();
    // Column 1 is R.Access, read from the first row only.
    return rs.Eof() ? QString() : rs.text(1);
}

void saveUserRights(db::Connection& conn, const QString& employeeCode, const QString& rights,
                    const QString& sections, const SaveContext& context)
{
    db::withImmediateTransaction(conn, [&] {
        // The procedure and the audit call share one transaction, the procedure first.
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveUserRights"),
                  {employeeCode.trimmed(), rights, sections, context.actingEmployee});
        writeAudit(conn, context, employeeCode);
    });
}

void saveVerifyRights(db::Connection& conn, const QString& employeeCode, const QString& access,
                      const SaveContext& context)
{
    db::withImmediateTransaction(conn, [&] {
        // Same order as saveUserRights: the procedure, then the audit row, in one transaction.
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("spRadio_SaveVerify"),
                  {employeeCode.trimmed(), access, context.actingEmployee});
        writeAudit(conn, context, employeeCode);
    });
}

db::Recordset searchUserLogs(db::Connection& conn, const QString& user, QDate from, QDate to,
                             const LogModule& module)
{
    // Mode "1" lists. The user text is trimmed and then passed through db::toStored, and the fifth
    // argument, the key, is empty in this mode.
    return conn.call(hospital::Database::Deduvuroz, QStringLiteral("sp_Deduvuroz_Search_User"),
                     {QStringLiteral("1"), db::toStored(user.trimmed()), from, to, QString(),
                      moduleArgument(module)});
}

bool userLogFound(db::Connection& conn, const QString& userId, QDate from, QDate to,
                  const QString& key, const LogModule& module)
{
    // Mode "2" takes the trimmed user ID and key, not converted by toStored; the answer is true
    // when the procedure returns any row.
    return !conn.call(hospital::Database::Deduvuroz, QStringLiteral("sp_Deduvuroz_Search_User"),
                      {QStringLiteral("2"), userId.trimmed(), from, to, key.trimmed(),
                       moduleArgument(module)})
                .Eof();
}

} // namespace security
