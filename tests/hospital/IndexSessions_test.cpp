#include <support/db/DbTest.h>

#include <hospital/Catalog.h>
#include <hospital/DemoData.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>

#include <gtest/gtest.h>

namespace {

class IndexSessions : public dbtest::BackendTest {};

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

RIS_DB_INSTANTIATE_BACKENDS(IndexSessions);

} // namespace
