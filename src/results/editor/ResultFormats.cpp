/*
 * Reads every column of the result-format table, ordered by its Format column.
 */
#include "ResultFormats.h"

#include <db/Connection.h>

namespace results::editor {

db::Recordset readResultFormats(db::Connection& conn)
{
    return conn.query(
        QStringLiteral("SELECT * FROM DEDUVUROZ..tbRadioResultFormat ORDER BY [Format]"));
}

} // namespace results::editor
