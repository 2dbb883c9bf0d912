/*
 * Reads and writes the imaging reason kept on a request line. loadImagingReason reads it from the
 * department-wide requests table, matched by reference, item and revenue ID. saveImagingReason
 * writes to the table that reasonTable picks from the revenue form. It runs in one immediate
 * transaction that first checks the line is there, then updates it. So the read and the write use
 * different tables for the imaging forms, and only the fallback table is also narrowed by revenue
 * ID.
 */
#include "ImagingReasons.h"

#include <db/Connection.h>
#include <db/Statement.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <platform/runtime/Error.h>

namespace requests::status {

std::optional<QString> loadImagingReason(db::Connection& conn, const QString& refNum,
                                         const QString& itemId, const QString& revenueId)
{
    // COALESCE turns a stored NULL into an empty text, so a found line always gives a value and
    // only a missing line gives nullopt; LIMIT 1 keeps one row if several share the three keys.
    const db::Recordset line =
        conn.cached(DB_HERE, "SELECT COALESCE(ImagingReason, '') FROM "
                             "DEDUVUROZ..tbDeduvurozRequests "
                             "WHERE RefNum = ? AND ItemID = ? AND RevenueID = ? LIMIT 1")
            .bind(1, refNum)
            .bind(2, itemId)
            .bind(3, revenueId)
            .query();
    if (line.Eof())
        return std::nullopt;
    return db::fromStored(line.text(0));
}

QString reasonTable(const QString& revenueForm)
{
    const struct {
        const char* form;
        const char* table;
    } tables[] = {{"XRAY", "DEDUVUROZ..tbXRRequest"},   {"CTSCAN", "DEDUVUROZ..tbCTRequest"},
                  {"ULTRA", "DEDUVUROZ..tbULRequest"},  {"MAMMO", "DEDUVUROZ..tbMammoMaster"},
                  {"MRI", "DEDUVUROZ..tbMRIRequest"},   {"OBULTRA", "DEDUVUROZ..tbOBULRequest"},
                  {"NUCLEAR", "DEDUVUROZ..tbNucMaster"}};
    for (const auto& t : tables) {
        // The form is trimmed and compared without case, so " xray" matches XRAY; an empty or
        // unknown form falls through to the master table.
        if (revenueForm.trimmed().compare(QLatin1String(t.form), Qt::CaseInsensitive) == 0)
            return QLatin1String(t.table);
    }
    return QStringLiteral("DEDUVUROZ..tbrequestmaster");
}

void saveImagingReason(db::Connection& conn, const QString& revenueForm, const QString& revenueId,
                       const QString& refNum, const QString& code, const QString& reason)
{
    const QString table = reasonTable(revenueForm);
    // Only the fallback table is filtered by revenue ID as well; the department tables are matched
    // by reference number and code alone.
    const bool byRevenue = table.endsWith(QLatin1String("tbrequestmaster"));
    const QString where = QStringLiteral(" WHERE RefNum = ? AND Code = ?") +
                          (byRevenue ? QStringLiteral(" AND RevenueID = ?") : QString());
    // The key values follow the order of the WHERE clause's placeholders: RefNum, Code, then
    // RevenueID when present.
    QVariantList line{refNum, code};
    if (byRevenue)
        line << revenueId;
    db::withImmediateTransaction(conn, [&] {
        // Asked before the write: SQLite counts no row changed through a view's trigger.
        if (conn.cached(DB_HERE, QStringLiteral("SELECT 1 FROM %1%2 LIMIT 1").arg(table, where))
                .bindAll(line)
                .query()
                .Eof())
            throw platform::Error(platform::errnum::InvalidProcedureCall,
                                  QStringLiteral("The request line of reference %1, item %2 is "
                                                 "not there any more.")
                                      .arg(refNum.trimmed(), code.trimmed()));
        // The reason is bound first for the SET placeholder, then the same key list the check
        // used, so both statements address the same rows.
        conn.cached(DB_HERE, QStringLiteral("UPDATE %1 SET ImagingReason = ?%2").arg(table, where))
            .bindAll(QVariantList{db::toStored(reason)} + line)
            .execute();
    });
}

} // namespace requests::status
