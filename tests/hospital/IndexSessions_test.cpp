#include <support/db/DbTest.h>

#include <hospital/BulkData.h>
#include <hospital/Catalog.h>
#include <hospital/DemoData.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>

#include <gtest/gtest.h>

namespace {

class IndexSessions : public db::tests::BackendTest {};

// The indexes a bulk load leaves for last, built side by side on three sessions of the server,
// are every index of the schema.
TEST_P(IndexSessions, IndexesBuiltSideBySideAreEveryIndexOfTheSchema)
{
    if (kind() != db::BackendKind::Postgres)
        GTEST_SKIP() << "the embedded file takes one writer at a time";
    hospital::registerStandIns(conn);
    hospital::createSchema(conn, hospital::Indexes::Defer);
    conn.createFunctionDefinitions();
    hospital::createDemoData(conn);
    db::Connection others[2];
    for (db::Connection& other : others) {
        hospital::registerCatalog(other);
        other.Open(database().info(), {}, db::Connection::OpenMode::ExistingOnly);
    }
    const auto indexes = [this] {
        return conn
            .query("SELECT COUNT(*) FROM pg_indexes WHERE starts_with(schemaname, ?)",
                   {database().info().schemaPrefix})
            .integer(0);
    };
    const qlonglong keys = indexes(); // of the tables' keys, made with the tables

    hospital::createIndexes(conn, {&others[0], &others[1]});
    int expected = 0;
    for (const QString& database : hospital::schemaDatabases()) {
        for (const hospital::SchemaStatement& s :
             hospital::schemaStatements(database, conn.kind())) {
            if (s.kind != hospital::SchemaStatement::Kind::Index)
                continue;
            ++expected;
            const qsizetype at = s.object.indexOf("..");
            const QString name = conn.backendName(s.object.left(at), s.object.mid(at + 2));
            EXPECT_FALSE(conn.query("SELECT 1 FROM pg_indexes "
                                    "WHERE schemaname || '.' || indexname = ?",
                                    {name.toLower()})
                             .Eof())
                << name.toStdString();
        }
    }
    EXPECT_EQ(indexes(), keys + expected);
}

// A bulk load's statements (a batch of rows copied, an index over years of requests, ANALYZE)
// run longer than a workstation's statement may: the load lifts the limit on every session it
// uses, and gives each back its CommandTimeout afterwards. The limit is set here far below what
// the load's batches, index builds and ANALYZE take, as ten years of requests take the 30
// seconds, and above what the statements that lift it take on a busy machine.
TEST_P(IndexSessions, ABulkLoadIsNotCutByTheStatementTimeLimit)
{
    hospital::registerStandIns(conn);
    hospital::createSchema(conn, hospital::Indexes::Defer);
    conn.createFunctionDefinitions();
    hospital::createDemoData(conn);
    db::Connection others[2];
    hospital::BulkOptions options;
    options.years = 0.02;
    if (kind() == db::BackendKind::Postgres) {
        for (db::Connection& other : others) {
            hospital::registerCatalog(other);
            other.Open(database().info(), {}, db::Connection::OpenMode::ExistingOnly);
            options.indexSessions.push_back(&other);
        }
        for (db::Connection* session : {&conn, &others[0], &others[1]})
            session->executeScript("SET statement_timeout = 5");
    }

    EXPECT_NO_THROW(hospital::createBulkData(conn, options));
    EXPECT_GT(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozRequests").integer(0), 1000);
    if (kind() == db::BackendKind::Postgres) {
        for (db::Connection* session : {&conn, &others[0], &others[1]})
            EXPECT_EQ(session->query("SHOW statement_timeout").text(0), "30s");
    }
}

RIS_DB_INSTANTIATE_BACKENDS(IndexSessions);

} // namespace
