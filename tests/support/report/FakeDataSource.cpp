/*
 * Each query and procedure call is stored as a Call, and the answer function is then given that
 * stored record. Tests can script replies from what was asked and later check the full sequence of
 * calls.
 */
#include "FakeDataSource.h"

namespace platform::report::tests {

platform::report::DataTable FakeDataSource::query(const QString& sql,
                                                  const platform::report::NamedValues& values,
                                                  const QString& database)
{
    m_calls.append({sql, values, {}, database});
    return m_answer(m_calls.last());
}

platform::report::DataTable FakeDataSource::callProcedure(const QString& database,
                                                          const QString& name,
                                                          const QVariantList& arguments)
{
    // A procedure call stores its name where a query stores its text and leaves values empty; a
    // query leaves arguments empty.
    m_calls.append({name, {}, arguments, database});
    return m_answer(m_calls.last());
}

platform::report::DataTable table(const QStringList& columns, const QList<QVariantList>& rows)
{
    return {columns, rows};
}

} // namespace platform::report::tests
