#pragma once

#include <db/Recordset.h>

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace db {
class Connection;
}

namespace department {

// What a pick list lists for a search text: a statement in which every ## stands for the
// search text, or a stored procedure whose arguments "##" receive it. The search text is always
// a bound value: a typed apostrophe cannot change the statement. The list's second column is
// the code the pick list hands back.
//
//     PickListQuery::statement("SELECT Name, Code FROM BUILD_FILE..tbCoDoctor "
//                              "WHERE Name LIKE ## || '%' AND DeptID = :Dept ORDER BY Name",
//                              {{"Dept", revenueId}});
//     PickListQuery::procedure("DEDUVUROZ", "spRadio_SearchRevenueCodes", {revenueId, "0", "##"});
class PickListQuery {
public:
    using NamedValues = QList<QPair<QString, QVariant>>;

    PickListQuery() = default;
    // `sql` names its other parameters :Name and gets them from `values`. A ## inside a quoted
    // text is refused (platform::Error when the list runs): write LIKE ## || '%', not '##%'.
    static PickListQuery statement(QString sql, NamedValues values = {});
    static PickListQuery procedure(QString database, QString name, QVariantList arguments);

    bool isEmpty() const { return m_sql.isEmpty() && m_procedure.isEmpty(); }

    // The rows for `searchText`, which goes to the database in its stored form (a typed
    // apostrophe as the grave accent the hospital's rows hold). Failures throw platform::Error.
    db::Recordset run(db::Connection& connection, const QString& searchText) const;

    // The statement as the database layer gets it: every ## outside quoted texts becomes the
    // parameter :SearchText. Throws platform::Error for a ## inside a quoted text.
    static QString withSearchParameter(const QString& sql);

private:
    QString m_sql;
    NamedValues m_values;
    QString m_database;
    QString m_procedure;
    QVariantList m_arguments;
};

} // namespace department
