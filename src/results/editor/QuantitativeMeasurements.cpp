/*
 * Reads the quantitative measurements table, two caption, value and normal-value sets a row.
 */
#include "QuantitativeMeasurements.h"

#include <db/Connection.h>

namespace results::editor {

db::Recordset readQuantitativeMeasurements(db::Connection& conn)
{
    // The repeated aliases make the columns distinct only by position.
    return conn.query(
        QStringLiteral("SELECT ResultCaption AS \" \", Val AS Value, Normal AS \"Normal Values\", "
                       "RESULtCAPTION2 AS \" \", Values2 AS Value, Normal2 AS \"Normal Values\" "
                       "FROM DEDUVUROZ..tbResultQuantitativeMeasurements"));
}

} // namespace results::editor
