/*
 * Builds and runs the query behind a pick list: either a statement whose ## marks stand for the
 * search text, or a stored procedure whose "##" arguments receive it. run converts the search text
 * once to its stored form, then either substitutes it into the procedure's arguments or rewrites
 * the statement to use :SearchText and binds it with the named values.
 */
#include "PickListQuery.h"

#include <db/Connection.h>
#include <db/Values.h>
#include <platform/runtime/Error.h>

namespace department {

namespace {

const QString kPlaceholder = QStringLiteral("##");

} // namespace

PickListQuery PickListQuery::statement(QString sql, NamedValues values)
{
    PickListQuery q;
    q.m_sql = std::move(sql);
    q.m_values = std::move(values);
    return q;
}

PickListQuery PickListQuery::procedure(QString database, QString name, QVariantList arguments)
{
    PickListQuery q;
    q.m_database = std::move(database);
    q.m_procedure = std::move(name);
    q.m_arguments = std::move(arguments);
    return q;
}

QString PickListQuery::withSearchParameter(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    bool quoted = false;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (c == u'\'') {
            quoted = !quoted; // a doubled quote inside a text toggles twice
            out += c;
        } else if (c == u'#' && i + 1 < sql.size() && sql[i + 1] == u'#') {
            if (quoted)
                throw platform::Error(platform::errnum::InvalidProcedureCall,
                                      QStringLiteral("The search text cannot go inside a quoted "
                                                     "text of the list query."),
                                      sql);
            out += QStringLiteral(":SearchText");
            // Skips the second #, so "###" becomes :SearchText followed by a lone #.
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

db::Recordset PickListQuery::run(db::Connection& connection, const QString& searchText) const
{
    const QString stored = db::toStored(searchText);
    if (!m_procedure.isEmpty()) {
        QVariantList arguments = m_arguments;
        for (QVariant& a : arguments) {
            // Only an argument that is exactly the text "##" is replaced; numbers and other texts
            // pass through as given.
            if (a.typeId() == QMetaType::QString && a.toString() == kPlaceholder)
                a = stored;
        }
        return connection.call(m_database, m_procedure, arguments);
    }
    // The list runs at every keystroke: one prepared statement per list text.
    const QString sql = withSearchParameter(m_sql);
    db::Statement& statement = connection.cached(DB_HERE, sql);
    // The rewrite only changes the text when it replaced a ##, so a statement without one gets no
    // SearchText binding.
    if (sql != m_sql)
        statement.bind(u"SearchText", stored);
    for (const auto& [name, value] : m_values)
        statement.bind(name, value);
    return statement.query();
}

} // namespace department
