#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

// The measurement table kept beside a template (Radio_InterpretationTable): 13 labels (two
// heads, four sub-heads, seven row labels) and 28 cells, four to a row.
namespace results::templates {

struct MeasurementTable {
    static constexpr int LabelCount = 13;
    static constexpr int CellCount = 28;
    QStringList labels; // LabelCount texts, in the order heads, sub-heads, row labels
    QStringList cells;  // CellCount texts, row by row
};

// The template's stored table; nullopt when it has none.
std::optional<MeasurementTable>
readMeasurementTable(db::Connection& conn, const QString& templateCode, const QString& revenueId);
// Stores the table of the template, replacing the one it had.
void saveMeasurementTable(db::Connection& conn, const QString& templateCode,
                          const QString& revenueId, const MeasurementTable& table);

} // namespace results::templates
