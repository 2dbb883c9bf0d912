// The program's fixtures start each test from a database no other test changed: each case of a
// pair writes a row into its copy of the ready demo database and finds none the other case
// wrote, whichever runs first (ctest runs each case in a process of its own; run by hand they
// share one, and --gtest_shuffle turns the order round).
#include <support/program/ProgramBackendTest.h>
#include <support/program/WindowFixture.h>

#include <hospital/DemoData.h>

#include <gtest/gtest.h>

namespace {

const char kRequests[] = "DEDUVUROZ..tbDeduvurozRequests";
const char kMarks[] = "RequestNum IN ('ISOLATION1', 'ISOLATION2')";

class ProgramBackendIsolation : public shared::tests::ProgramBackendTest {
protected:
    void writeAndFindNothingElse(const QString& mine)
    {
        EXPECT_EQ(count(kRequests, kMarks), 0);
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum) VALUES (?)",
                       {mine});
        EXPECT_EQ(count(kRequests, kMarks), 1);
    }
};

TEST_P(ProgramBackendIsolation, FirstCaseSeesNothingOfTheSecond)
{
    writeAndFindNothingElse("ISOLATION1");
}

TEST_P(ProgramBackendIsolation, SecondCaseSeesNothingOfTheFirst)
{
    writeAndFindNothingElse("ISOLATION2");
}

RIS_DB_INSTANTIATE_BACKENDS(ProgramBackendIsolation);

class WindowFixtureIsolation : public shared::tests::WindowFixture {
protected:
    void writeAndFindNothingElse(const QString& mine)
    {
        logInAs(hospital::demo::AdminCode);
        EXPECT_EQ(count(kRequests, kMarks), 0);
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum) VALUES (?)",
                       {mine});
        EXPECT_EQ(count(kRequests, kMarks), 1);
    }
};

TEST_F(WindowFixtureIsolation, FirstCaseSeesNothingOfTheSecond)
{
    writeAndFindNothingElse("ISOLATION1");
}

TEST_F(WindowFixtureIsolation, SecondCaseSeesNothingOfTheFirst)
{
    writeAndFindNothingElse("ISOLATION2");
}

} // namespace
