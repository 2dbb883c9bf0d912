#pragma once

#include <platform/report/DataSource.h>

#include <functional>

namespace platform::report::tests {

// A data source for engine tests: answers from a function and records every call.
class FakeDataSource : public platform::report::DataSource {
public:
    struct Call {
        QString text; // the query text, or the procedure's name
        platform::report::NamedValues values;
        QVariantList arguments;
        QString database;
    };
    using Answer = std::function<platform::report::DataTable(const Call&)>;

    explicit FakeDataSource(Answer answer) : m_answer(std::move(answer)) {}

    platform::report::DataTable query(const QString& sql,
                                      const platform::report::NamedValues& values,
                                      const QString& database) override;
    platform::report::DataTable callProcedure(const QString& database, const QString& name,
                                              const QVariantList& arguments) override;

    const QList<Call>& calls() const { return m_calls; }

private:
    Answer m_answer;
    QList<Call> m_calls;
};

// A table from column names and rows.
platform::report::DataTable table(const QStringList& columns, const QList<QVariantList>& rows);

} // namespace platform::report::tests
