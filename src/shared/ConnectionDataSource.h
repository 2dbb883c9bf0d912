#pragma once

#include <platform/report/DataSource.h>

namespace db {
class Connection;
}

namespace shared {

// The report engine's rows from the program's database connection: a template's query runs on
// the connection with its @Name parameters bound (never pasted into the text), a template's
// procedure through the connection's stand-in procedures. The report launcher hands one to every
// report it opens. Failures of the database are thrown as platform::Error.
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

} // namespace shared
