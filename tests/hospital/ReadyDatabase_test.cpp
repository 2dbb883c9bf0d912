// Every test starts from a database no other test changed. Each pair of cases below writes into
// its copy of a ready database (a row, a changed demo row, a table of its own) and finds nothing
// the other case wrote, whichever runs first: ctest runs each case in a process of its own, a
// test program run by hand runs them one after the other in one process, and --gtest_shuffle
// turns the order round.
#include <support/hospital/HospitalBackendTest.h>
#include <support/hospital/HospitalFixture.h>

#include <gtest/gtest.h>

namespace {

// What one case writes and the other must not see.
void writeAndFindNothingElse(db::Connection& conn, const QString& mine, const QString& theirs,
                             bool demo)
{
    const QString table = QStringLiteral("DEDUVUROZ..tbIsolation") + theirs;
    EXPECT_FALSE(conn.hasObject(table)) << "the other case's table is there";
    EXPECT_EQ(conn.query("SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozRequests "
                         "WHERE RequestNum IN ('ISOLATION1', 'ISOLATION2')")
                  .integer(0),
              0)
        << "a case's request line is there";
    if (demo) {
        EXPECT_EQ(
            conn.query("SELECT LastName FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'RAD001'")
                .text(0),
            "Reyes")
            << "the demo row was changed";
        EXPECT_EQ(conn.execute("UPDATE PASSWORD..tbPasswordMain SET LastName = ? "
                               "WHERE EmployeeID = 'RAD001'",
                               {mine}),
                  1);
    } else {
        EXPECT_EQ(conn.query("SELECT COUNT(*) FROM PASSWORD..tbPasswordMain").integer(0), 0)
            << "the empty schema has rows";
    }
    conn.execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum) VALUES (?)", {mine});
    conn.executeScript(
        QStringLiteral("CREATE TABLE DEDUVUROZ..tbIsolation%1 (N INTEGER)").arg(mine));
}

class ReadyDatabaseIsolation : public hospital::tests::HospitalBackendTest {};

TEST_P(ReadyDatabaseIsolation, FirstCaseSeesNothingOfTheSecond)
{
    writeAndFindNothingElse(conn, "ISOLATION1", "ISOLATION2", true);
}

TEST_P(ReadyDatabaseIsolation, SecondCaseSeesNothingOfTheFirst)
{
    writeAndFindNothingElse(conn, "ISOLATION2", "ISOLATION1", true);
}

RIS_DB_INSTANTIATE_BACKENDS(ReadyDatabaseIsolation);

class DemoIsolation : public hospital::tests::DemoFixture {};

TEST_F(DemoIsolation, FirstCaseSeesNothingOfTheSecond)
{
    writeAndFindNothingElse(conn, "ISOLATION1", "ISOLATION2", true);
}

TEST_F(DemoIsolation, SecondCaseSeesNothingOfTheFirst)
{
    writeAndFindNothingElse(conn, "ISOLATION2", "ISOLATION1", true);
}

class SchemaIsolation : public hospital::tests::SchemaFixture {};

TEST_F(SchemaIsolation, FirstCaseSeesNothingOfTheSecond)
{
    writeAndFindNothingElse(conn, "ISOLATION1", "ISOLATION2", false);
}

TEST_F(SchemaIsolation, SecondCaseSeesNothingOfTheFirst)
{
    writeAndFindNothingElse(conn, "ISOLATION2", "ISOLATION1", false);
}

} // namespace
