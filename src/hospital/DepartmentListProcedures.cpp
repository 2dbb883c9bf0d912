// The imaging department's list of departments: the list as the settings window shows it, and
// the save of one department.

#include <hospital/names/Databases.h>
#include "StandInSupport.h"

#include <db/Transaction.h>
#include <db/Values.h>

namespace hospital::standin {

void registerDepartmentListProcedures(db::Connection& conn)
{
    // () -> the departments by type: Gtype, Description, Form, RevenueID, UserManagerDeptID,
    // SectionName, DeptNum, RefNumSuffix, Active, Common, LocationID, in that order.
    addReader(conn, Database::Deduvuroz, QStringLiteral("Deduvuroz_GetRevenues"), {0},
              [](db::Connection& c, const QVariantList&) {
                  return c
                      .cached(DB_HERE, QStringLiteral("SELECT Gtype, Description, Form, RevenueID, "
                                                      "UserManagerDeptID, SectionName, DeptNum, "
                                                      "RefNumSuffix, Active, Common, LocationID "
                                                      "FROM DEDUVUROZ..tbDeduvurozRevenues "
                                                      "ORDER BY Gtype, RevenueID"))
                      .query();
              });

    // (type, description, revenue ID, form, user-manager department, section name, suffix,
    // active, common, location): changes the department of that revenue ID, or adds it when
    // neither the revenue ID nor the type is taken. A revenue ID and a type that belong to
    // different departments are refused: a department keeps its type and its revenue ID.
    add(conn, Database::Deduvuroz, QStringLiteral("Deduvuroz_SaveRevenues"), {10},
        [](db::Connection& c, const QVariantList& a) {
            const QString type = text(a, 0).trimmed();
            const QString revenueId = text(a, 2).trimmed();
            bool typeIsNumber = false;
            const int gtype = type.toInt(&typeIsNumber);
            if (!typeIsNumber || revenueId.isEmpty())
                throw platform::Error(platform::errnum::InvalidProcedureCall,
                                      QStringLiteral("A department needs a type number and a "
                                                     "revenue ID."),
                                      QStringLiteral("Deduvuroz_SaveRevenues"));
            db::Recordset same =
                c.cached(DB_HERE, QStringLiteral("SELECT RevenueID, Gtype "
                                                 "FROM DEDUVUROZ..tbDeduvurozRevenues "
                                                 "WHERE RevenueID = ? OR Gtype = ?"))
                    .bindAll({revenueId, gtype})
                    .query();
            bool exists = false;
            for (same.MoveFirst(); !same.Eof(); same.MoveNext()) {
                if (same.text(u"RevenueID").compare(revenueId, Qt::CaseInsensitive) != 0 ||
                    same.integer(u"Gtype") != gtype)
                    throw platform::Error(
                        platform::errnum::InvalidProcedureCall,
                        QStringLiteral("The revenue ID %1 or the type %2 belongs to another "
                                       "department.")
                            .arg(revenueId)
                            .arg(gtype),
                        QStringLiteral("Deduvuroz_SaveRevenues"));
                exists = true;
            }
            const QVariantList values{
                db::toStored(text(a, 1)), text(a, 3).trimmed(), text(a, 4).trimmed(),
                db::toStored(text(a, 5)), text(a, 6).trimmed(), text(a, 7).trimmed(),
                text(a, 8).trimmed(),     text(a, 9).trimmed(), revenueId};
            if (exists) {
                c.cached(DB_HERE, QStringLiteral("UPDATE DEDUVUROZ..tbDeduvurozRevenues "
                                                 "SET Description = ?, Form = ?, "
                                                 "UserManagerDeptID = ?, SectionName = ?, "
                                                 "RefNumSuffix = ?, Active = ?, Common = ?, "
                                                 "LocationID = ? WHERE RevenueID = ?"))
                    .bindAll(values)
                    .execute();
            } else {
                c.cached(DB_HERE, QStringLiteral("INSERT INTO DEDUVUROZ..tbDeduvurozRevenues "
                                                 "(Description, Form, UserManagerDeptID, "
                                                 "SectionName, RefNumSuffix, Active, Common, "
                                                 "LocationID, RevenueID, Gtype, DeptNum, "
                                                 "ChargeSlipNum) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1)"))
                    .bindAll(values + QVariantList{gtype, text(a, 4).trimmed()})
                    .execute();
            }
            return db::Recordset();
        });
}

} // namespace hospital::standin
