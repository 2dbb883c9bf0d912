/*
 * Caches set-up records read through Sp_RadioSetup "1" only while at least one SetupReadOnce is
 * alive. The first kept read ties the cache to its connection. Reads on another connection go to
 * the database and are not kept. The outermost scope's end empties the cache and unties it.
 * forgetSetupRecords empties it but leaves the tie.
 */
#include "SetupRecordReads.h"

#include <db/Connection.h>
#include <db/Recordset.h>
#include <hospital/names/Databases.h>

#include <QHash>

namespace department {

namespace {

struct KeptRecords {
    int scopes = 0;
    const db::Connection* connection = nullptr;
    // The key is trimmed and in capitals, so " r01" and "R01" share one entry.
    QHash<QString, db::Recordset> byRevenue; // by revenue code in capitals
};

KeptRecords& kept()
{
    static KeptRecords k;
    return k;
}

} // namespace

db::Read setupRecordRead(const QString& revenueId)
{
    return db::Read::call(hospital::Database::Deduvuroz, QStringLiteral("Sp_RadioSetup"),
                          {QStringLiteral("1"), revenueId});
}

db::Recordset readSetupRecord(db::Connection& connection, const QString& revenueId)
{
    KeptRecords& k = kept();
    const bool keep = k.scopes > 0 && (!k.connection || k.connection == &connection);
    const QString key = revenueId.trimmed().toUpper();
    if (keep) {
        if (const auto it = k.byRevenue.constFind(key); it != k.byRevenue.constEnd()) {
            // Each caller gets the recordset at its first row, whatever row an earlier caller
            // moved to.
            db::Recordset copy = *it;
            copy.MoveFirst();
            return copy;
        }
    }
    db::Recordset rs = connection.read(setupRecordRead(revenueId));
    if (keep) {
        k.connection = &connection;
        k.byRevenue.insert(key, rs);
    }
    return rs;
}

SetupReadOnce::SetupReadOnce()
{
    ++kept().scopes;
}

SetupReadOnce::~SetupReadOnce()
{
    KeptRecords& k = kept();
    // Only the outermost scope's end clears the cache; inner scopes only count down.
    if (--k.scopes == 0) {
        k.byRevenue.clear();
        k.connection = nullptr;
    }
}

void forgetSetupRecords()
{
    kept().byRevenue.clear();
}

} // namespace department
