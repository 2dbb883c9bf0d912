/*
 * Makes writes to a table fail as the engine would: engineFaults lists, per backend, the causes
 * and the engine's messages, and an InjectedFault installs a BEFORE trigger on the table that
 * raises the chosen fault for each row written, then drops it when destroyed. On SQLite the
 * trigger calls a registered function that throws a platform::Error. On PostgreSQL a plpgsql
 * function raises the fault's SQLSTATE and message, both passed in as trigger arguments.
 */
#include "InjectedFault.h"

#include <platform/runtime/Error.h>

#include <gtest/gtest.h>

namespace db::tests {
namespace {

using platform::ErrorCause;

// The SQLSTATE PostgreSQL reports for each cause.
const char* sqlState(ErrorCause cause)
{
    // PostgreSQL's codes: 53100 disk_full, 58030 io_error, 25006 read_only_sql_transaction, 55P03
    // lock_not_available, 40001 serialization_failure; Refused and any other cause fall to 23514
    // check_violation.
    switch (cause) {
    case ErrorCause::DiskFull:
        return "53100";
    case ErrorCause::DiskError:
        return "58030";
    case ErrorCause::ReadOnly:
        return "25006";
    case ErrorCause::Busy:
        return "55P03";
    case ErrorCause::Conflict:
        return "40001";
    default:
        return "23514";
    }
}

// Numbers the triggers of this process so that faults alive at once get distinct names: the first
// is trInjectedFault1.
int g_triggers = 0;

} // namespace

std::vector<EngineFault> engineFaults(db::BackendKind kind)
{
    if (kind == db::BackendKind::Sqlite)
        return {{"disk full", ErrorCause::DiskFull, "database or disk is full"},
                {"disk error", ErrorCause::DiskError, "disk I/O error"},
                {"read-only", ErrorCause::ReadOnly, "attempt to write a readonly database"},
                {"busy", ErrorCause::Busy, "database is locked"},
                {"refused", ErrorCause::Refused, "CHECK constraint failed: ckTest"}};
    return {
        {"disk full", ErrorCause::DiskFull,
         "could not extend file \"base/16384/2619\": No space left on device"},
        {"disk error", ErrorCause::DiskError,
         "could not read block 7 in file \"base/16384/2619\": Input/output error"},
        {"read-only", ErrorCause::ReadOnly, "cannot execute UPDATE in a read-only transaction"},
        {"busy", ErrorCause::Busy, "canceling statement due to lock timeout"},
        {"conflict", ErrorCause::Conflict, "could not serialize access due to concurrent update"},
        {"refused", ErrorCause::Refused,
         "new row for relation \"tbtest\" violates check constraint \"cktest\""}};
}

InjectedFault::InjectedFault(db::Connection& conn, const QString& table, const QString& operation,
                             const EngineFault& fault)
    : m_conn(conn)
{
    // The table must hold '..': for DEDUVUROZ..tbTest, dots is 9, database is DEDUVUROZ and the
    // object is tbTest.
    const qsizetype dots = table.indexOf(QLatin1String(".."));
    const QString database = table.left(dots);
    const QString trigger = QStringLiteral("trInjectedFault%1").arg(++g_triggers);
    // Both names are turned into the backend's own, so the trigger's SQL names them as the backend
    // knows them.
    const QString function = conn.backendName(database, QStringLiteral("fnInjectedFault"));
    const QString target = conn.backendName(database, table.mid(dots + 2));
    if (conn.kind() == db::BackendKind::Sqlite) {
        // A function that fails as the engine fails: SQLite reports its code for the statement.
        const EngineFault copy = fault;
        conn.registerFunction(db::ScalarFunction{
            database,
            QStringLiteral("fnInjectedFault"),
            0,
            [copy](db::Connection&, const QVariantList&) -> QVariant {
                throw platform::Error(platform::errnum::DbStatement,
                                      QString::fromUtf8(copy.engineText), QString(), copy.cause,
                                      QString::fromUtf8(copy.engineText));
            },
            {}});
        // A SQLite trigger fires for each row, so a statement that writes no row never calls the
        // function.
        conn.executeScript(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT %4(); "
                                          "END")
                               .arg(trigger, operation, target, function));
        // SQLite names a trigger without its table.
        m_drop = QStringLiteral("DROP TRIGGER %1").arg(trigger);
        return;
    }
    // OR REPLACE lets every fault in a database reuse the one function; the SQLSTATE and message
    // come in as trigger arguments, so one body serves each fault.
    conn.executeScript(QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger "
                                      "LANGUAGE plpgsql AS 'BEGIN RAISE EXCEPTION USING "
                                      "ERRCODE = TG_ARGV[0], MESSAGE = TG_ARGV[1]; END'")
                           .arg(function));
    QString text = QString::fromUtf8(fault.engineText);
    // Doubled because the text goes inside a quoted SQL literal; the double quotes in the engine
    // texts pass through unchanged.
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    conn.executeScript(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE "
                                      "FUNCTION %4('%5', '%6')")
                           .arg(trigger, operation, target, function,
                                QString::fromLatin1(sqlState(fault.cause)), text));
    // PostgreSQL needs the table in order to drop a trigger.
    m_drop = QStringLiteral("DROP TRIGGER %1 ON %2").arg(trigger, target);
}

InjectedFault::~InjectedFault()
{
    try {
        // A failed drop is recorded as a test failure instead of escaping the destructor; only
        // platform::Error is caught.
        m_conn.executeScript(m_drop);
    } catch (const platform::Error& e) {
        ADD_FAILURE() << "the injected fault stayed: " << e.what();
    }
}

} // namespace db::tests
