/*
 * Runs a prepared patient list statement: it takes the connection's cached statement for the text,
 * binds each value by its name, then queries.
 */
#include "PatientListStatement.h"

#include <db/Connection.h>

namespace patients {

db::Recordset PatientListStatement::run(db::Connection& conn) const
{
    db::Statement& statement = conn.cached(DB_HERE, sql);
    for (const auto& [name, value] : values)
        statement.bind(name, value);
    return statement.query();
}

} // namespace patients
