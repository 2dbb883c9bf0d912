/*
 * Reads and writes a template's measurement table through the one stored procedure
 * Radio_InterpretationTable, whose first argument is "1" for the read and "0" for the write. The
 * read maps the answer row to 13 labels by column name and 28 cells by column position. The write
 * sends the labels and cells back as one flat argument list inside an immediate transaction.
 */
#include "MeasurementTable.h"

#include "TemplateSupport.h"

#include <db/Connection.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>

namespace results::templates {

std::optional<MeasurementTable>
readMeasurementTable(db::Connection& conn, const QString& templateCode, const QString& revenueId)
{
    const db::Recordset rs =
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("Radio_InterpretationTable"),
                  {QStringLiteral("1"), templateCode, revenueId});
    // No row means the template has no table, which callers see as nullopt rather than as an empty
    // table.
    if (rs.Eof())
        return std::nullopt;
    MeasurementTable table;
    for (int i = 1; i <= MeasurementTable::LabelCount; ++i)
        table.labels << db::fromStored(rs.text(QStringLiteral("FieldName%1").arg(i)));
    // The cells are read by position: cell k is the row's column 17 + k.
    for (int k = 0; k < MeasurementTable::CellCount && 17 + k < rs.fieldCount(); ++k)
        table.cells << db::fromStored(rs.text(17 + k));
    // Pads to CellCount so callers can index all 28 cells; a 40-column row yields 23 read cells
    // (columns 17 to 39) and five empty ones added here.
    while (table.cells.size() < MeasurementTable::CellCount)
        table.cells << QString();
    return table;
}

void saveMeasurementTable(db::Connection& conn, const QString& templateCode,
                          const QString& revenueId, const MeasurementTable& table)
{
    QVariantList arguments{QStringLiteral("0"), templateCode, revenueId};
    // labels.value(i) and cells.value(k) give an empty string past a list's end, so a short table
    // still sends exactly 13 labels and 28 cells after the three leading arguments.
    for (int i = 0; i < MeasurementTable::LabelCount; ++i)
        arguments << db::toStored(table.labels.value(i));
    for (int k = 0; k < MeasurementTable::CellCount; ++k)
        arguments << db::toStored(table.cells.value(k));
    db::withImmediateTransaction(conn, [&] {
        conn.call(hospital::Database::Deduvuroz, QStringLiteral("Radio_InterpretationTable"),
                  arguments);
    });
}

} // namespace results::templates
