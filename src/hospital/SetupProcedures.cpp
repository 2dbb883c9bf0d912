// Department set-up, workstation access, rights and the background picture read at log-in.

#include "StandInSupport.h"

namespace hospital::standin {

void registerSetupProcedures(db::Connection& conn)
{
    // ('1', department) -> the department's set-up record: no row or one.
    addReader(conn, QStringLiteral("DEDUVUROZ"), QStringLiteral("Sp_RadioSetup"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  if (text(a, 0).trimmed() != QLatin1String("1"))
                      unknownMode(QStringLiteral("Sp_RadioSetup"), text(a, 0));
                  return c
                      .cached(DB_HERE, QStringLiteral("SELECT * FROM DEDUVUROZ..tbRadioSetup "
                                                      "WHERE Department = ?"))
                      .bind(1, text(a, 1).trimmed())
                      .query();
              });

    // ('2', Windows user) -> ResultEntry, Charging, PrevResults: no row = all allowed.
    addReader(conn, QStringLiteral("DEDUVUROZ"), QStringLiteral("Sp_RadioAccess"), {2},
              [](db::Connection& c, const QVariantList& a) {
                  if (text(a, 0).trimmed() != QLatin1String("2"))
                      unknownMode(QStringLiteral("Sp_RadioAccess"), text(a, 0));
                  return c
                      .cached(DB_HERE, QStringLiteral("SELECT ResultEntry, Charging, PrevResults "
                                                      "FROM DEDUVUROZ..tbRadioAccess "
                                                      "WHERE WindowsUserName = ?"))
                      .bind(1, text(a, 1))
                      .query();
              });
    // ('1', Windows user, result entry, charging, previous results): saves the user's row. One
    // statement on the user's key, so two workstations saving the same user at once leave one
    // row, the later one's.
    add(conn, QStringLiteral("DEDUVUROZ"), QStringLiteral("Sp_RadioAccess"), {5},
        [](db::Connection& c, const QVariantList& a) {
            if (text(a, 0).trimmed() != QLatin1String("1"))
                unknownMode(QStringLiteral("Sp_RadioAccess"), text(a, 0));
            c.cached(DB_HERE, QStringLiteral("INSERT INTO DEDUVUROZ..tbRadioAccess "
                                             "(WindowsUserName, ResultEntry, Charging, "
                                             "PrevResults) VALUES (?, ?, ?, ?) "
                                             "ON CONFLICT (WindowsUserName) DO UPDATE SET "
                                             "ResultEntry = excluded.ResultEntry, "
                                             "Charging = excluded.Charging, "
                                             "PrevResults = excluded.PrevResults"))
                .bindAll({text(a, 1), text(a, 2), text(a, 3), text(a, 4)})
                .execute();
            return db::Recordset();
        });

    // (employee) rewrites the employee's rows of the rights work table from the saved rights:
    // one row per ID of EmployeeRights; nothing for an employee without a rights row. The
    // rights row stays locked until the rewrite commits, so two workstations rewriting the same
    // employee's rows take turns instead of both inserting.
    add(conn, QStringLiteral("DEDUVUROZ"), QStringLiteral("spRadio_GetSavedUserRights"), {1},
        [](db::Connection& c, const QVariantList& a) {
            const QString employee = text(a, 0).trimmed();
            db::Recordset rights =
                c.cached(DB_HERE,
                         QStringLiteral("SELECT EmployeeRights FROM "
                                        "DEDUVUROZ..tbRadioUserRights WHERE EmployeeID = ? "
                                        "FOR UPDATE"))
                    .bind(1, employee)
                    .query();
            c.cached(DB_HERE, QStringLiteral("DELETE FROM DEDUVUROZ..tbRadioDumpUserRights "
                                             "WHERE EmployeeID = ?"))
                .bind(1, employee)
                .execute();
            if (rights.Eof())
                return db::Recordset();
            db::Statement& insert =
                c.cached(DB_HERE, QStringLiteral("INSERT INTO DEDUVUROZ..tbRadioDumpUserRights "
                                                 "(EmployeeID, RightsID) VALUES (?, ?)"));
            for (const QString& id : rights.text(0).split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
                if (!id.trimmed().isEmpty())
                    insert.bindAll({employee, id.trimmed()}).execute();
            }
            return db::Recordset();
        });

    // ('1') -> the row with the site's background picture (BGImage may be Null); despite its
    // name the procedure only reads.
    addReader(conn, QStringLiteral("DEDUVUROZ"), QStringLiteral("Deduvuroz_SaveBGImage"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  if (text(a, 0).trimmed() != QLatin1String("1"))
                      unknownMode(QStringLiteral("Deduvuroz_SaveBGImage"), text(a, 0));
                  return c
                      .cached(DB_HERE, QStringLiteral("SELECT BGImage FROM DEDUVUROZ..tbRadBG "
                                                      "ORDER BY userid LIMIT 1"))
                      .query();
              });

    // (search text) -> ItemID, Description, Status of the rights the user-rights window offers
    // (the program's access items) whose description holds the text or whose number it is; every
    // item for an empty text.
    addReader(conn, QStringLiteral("DEDUVUROZ"), QStringLiteral("spRadio_SearchProgramAccess"), {1},
              [](db::Connection& c, const QVariantList& a) {
                  return c
                      .cached(DB_HERE, QStringLiteral("SELECT ItemID, Description, Status "
                                                      "FROM DEDUVUROZ..tbRadioUserSettings "
                                                      "WHERE Description LIKE '%' || :text || '%' "
                                                      "OR ItemID = :text "
                                                      "ORDER BY CAST(ItemID AS INTEGER), ItemID"))
                      .bind(u"text", text(a, 0).trimmed())
                      .query();
              });

    // ('A', '0', description, status) adds an access item under the next free number; ('B',
    // number, description, status) changes the item of that number, and fails when there is none.
    add(conn, QStringLiteral("DEDUVUROZ"), QStringLiteral("spRadio_SaveProgramSettings"), {4},
        [](db::Connection& c, const QVariantList& a) {
            const QString mode = text(a, 0).trimmed().toUpper();
            const QString description = text(a, 2);
            const QString status = text(a, 3).trimmed();
            if (mode == QLatin1String("A")) {
                c.cached(DB_HERE,
                         QStringLiteral("INSERT INTO DEDUVUROZ..tbRadioUserSettings "
                                        "(ItemID, Description, Status) "
                                        "SELECT CAST(COALESCE(MAX(CAST(ItemID AS INTEGER)), 0) + 1 "
                                        "AS TEXT), ?, ? FROM DEDUVUROZ..tbRadioUserSettings"))
                    .bindAll({description, status})
                    .execute();
                return db::Recordset();
            }
            if (mode != QLatin1String("B"))
                unknownMode(QStringLiteral("spRadio_SaveProgramSettings"), text(a, 0));
            bool numeric = false;
            const qlonglong code = text(a, 1).trimmed().toLongLong(&numeric);
            const qint64 changed =
                numeric ? c.cached(DB_HERE, QStringLiteral("UPDATE DEDUVUROZ..tbRadioUserSettings "
                                                           "SET Description = ?, Status = ? "
                                                           "WHERE ItemID = ?"))
                              .bindAll({description, status, QString::number(code)})
                              .execute()
                        : 0;
            if (changed == 0)
                throw platform::Error(
                    platform::errnum::InvalidProcedureCall,
                    QStringLiteral("There is no access item %1.").arg(text(a, 1).trimmed()),
                    QStringLiteral("spRadio_SaveProgramSettings"));
            return db::Recordset();
        });
}

} // namespace hospital::standin
