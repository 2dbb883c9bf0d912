/*
 * Finds the request table of a radiology form, then reads, proposes and writes case numbers on its
 * request lines. A request line is identified by its trimmed request number and exam code. The
 * table name is spliced into the SQL text, while all values are bound. saveCaseNumber runs its
 * uniqueness check, its line check and its update inside one serializable transaction.
 */
#include "CaseNumbers.h"

#include <db/Connection.h>
#include <db/Statement.h>
#include <db/Transaction.h>
#include <db/Values.h>
#include <hospital/names/Databases.h>
#include <platform/runtime/Error.h>

namespace requests::status {

QString caseNumberTable(const QString& revenueForm)
{
    const struct {
        const char* form;
        const char* table;
    } tables[] = {{"XRAY", "DEDUVUROZ..tbXRRequest"},
                  {"CTSCAN", "DEDUVUROZ..tbCTRequest"},
                  {"ULTRA", "DEDUVUROZ..tbULRequest"}};
    for (const auto& t : tables) {
        // Trimmed and case-insensitive, so " ctscan" gives DEDUVUROZ..tbCTRequest.
        if (revenueForm.trimmed().compare(QLatin1String(t.form), Qt::CaseInsensitive) == 0)
            return QLatin1String(t.table);
    }
    return {};
}

std::optional<StoredCaseNumber> loadCaseNumber(db::Connection& conn, const QString& table,
                                               const QString& requestNum, const QString& code)
{
    // COALESCE turns a Null case number into an empty text; if several rows match, only the first
    // is read.
    const db::Recordset line =
        conn.cached(DB_HERE, QStringLiteral("SELECT COALESCE(AccessNum, ''), Period FROM %1 "
                                            "WHERE RequestNum = ? AND Code = ?")
                                 .arg(table))
            .bind(1, requestNum.trimmed())
            .bind(2, code.trimmed())
            .query();
    if (line.Eof())
        return std::nullopt;
    return StoredCaseNumber{db::fromStored(line.text(0)), db::fromStored(line.text(1))};
}

std::optional<QString> proposeCaseNumber(db::Connection& conn, const QString& revenueId,
                                         const QString& itemCode)
{
    // The proposal is the AccessNum column of the procedure's first row.
    const db::Recordset proposal = conn.call(
        hospital::Database::Deduvuroz, QStringLiteral("spRadio_CaseNum"), {revenueId, itemCode});
    if (proposal.Eof())
        return std::nullopt;
    return proposal.text(u"AccessNum");
}

CaseNumberSaved saveCaseNumber(db::Connection& conn, const QString& table,
                               const QString& requestNum, const QString& code,
                               const QString& caseNum, const QString& period)
{
    // Trimmed and converted before the emptiness test, so input of only spaces throws.
    const QString number = db::toStored(caseNum.trimmed());
    if (number.isEmpty())
        throw platform::Error(platform::errnum::InvalidProcedureCall,
                              QStringLiteral("A case number is needed."));
    // The lambda's return value is the function's result; a throw inside it leaves nothing
    // written.
    return db::withSerializableTransaction(conn, [&] {
        // The search covers the whole table, including this very line: saving a line's current
        // number again returns Taken.
        const db::Recordset taken =
            conn.cached(DB_HERE,
                        QStringLiteral("SELECT 1 FROM %1 WHERE AccessNum = ? LIMIT 1").arg(table))
                .bind(1, number)
                .query();
        if (!taken.Eof())
            return CaseNumberSaved::Taken;
        // Asked before the write: SQLite counts no row changed through a view's trigger.
        const bool lineThere =
            !conn.cached(DB_HERE, QStringLiteral("SELECT 1 FROM %1 WHERE RequestNum = ? "
                                                 "AND Code = ? LIMIT 1")
                                      .arg(table))
                 .bind(1, requestNum.trimmed())
                 .bind(2, code.trimmed())
                 .query()
                 .Eof();
        if (!lineThere)
            throw platform::Error(platform::errnum::InvalidProcedureCall,
                                  QStringLiteral("Request %1 has no line of exam %2 any more.")
                                      .arg(requestNum.trimmed(), code.trimmed()));
        // Every row with this request number and code gets the number, not only the first.
        conn.cached(DB_HERE, QStringLiteral("UPDATE %1 SET AccessNum = ?, Period = ? "
                                            "WHERE RequestNum = ? AND Code = ?")
                                 .arg(table))
            .bind(1, number)
            .bind(2, db::toStored(period.trimmed()))
            .bind(3, requestNum.trimmed())
            .bind(4, code.trimmed())
            .execute();
        return CaseNumberSaved::Saved;
    });
}

} // namespace requests::status
