#include "RunAlive.h"

#include <db/Connection.h>
#include <db/Statement.h>

namespace shared {

void TouchLoginRow(db::Connection& conn, qint64 logSequence)
{
    conn.cached(DB_HERE, "UPDATE DEDUVUROZ..tbDeduvuroz_UserLogin SET AliveDate = ? "
                         "WHERE LogSequence = ? AND LogOutDate IS NULL")
        .bindAll({conn.serverNow(), logSequence})
        .execute();
}

QDateTime AliveCutOff(db::Connection& conn)
{
    return conn.serverNow().addSecs(-AliveLimitSeconds);
}

QString LiveRunCondition(const QString& runColumn)
{
    // The runs still going on are few (one row per workstation), found through the index of
    // the log-ins not closed; the set is read once per statement.
    return QStringLiteral("(") + runColumn + QStringLiteral(" IS NULL OR ") + runColumn +
           QStringLiteral(" IN (SELECT LogSequence FROM DEDUVUROZ..tbDeduvuroz_UserLogin "
                          "WHERE LogOutDate IS NULL AND (AliveDate IS NULL OR AliveDate >= ?)))");
}

} // namespace shared
