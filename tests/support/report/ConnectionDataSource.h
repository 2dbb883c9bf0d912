#pragma once

#include <platform/report/DataSource.h>

#include <db/Connection.h>

namespace reporttest {

// The report engine's data source over the program's database connection. The program keeps
// the same few lines beside its report launcher.
class ConnectionDataSource : public platform::report::DataSource {
public:
    explicit ConnectionDataSource(db::Connection& connection) : m_connection(connection) {}

    platform::report::DataTable query(const QString& sql,
                                      const platform::report::NamedValues& values,
                                      const QString& database) override;
    platform::report::DataTable callProcedure(const QString& database, const QString& name,
                                              const QVariantList& arguments) override;

private:
    db::Connection& m_connection;
};

} // namespace reporttest
