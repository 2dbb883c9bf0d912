// The round trips to the database server of a workstation's day, driven through the windows as
// a person works them: each step within its goal, the first after the log-in and a later one.
#include "StartupFixture.h"

#include <support/db/DbTest.h>
#include <support/hospital/ReadyDatabase.h>
#include <support/workday/Workday.h>

#include <memory>

namespace app::test {
namespace {

using workday::Kind;
using workday::Step;

class WorkdayRoundTrips : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        try {
            m_server = std::make_unique<dbtest::TestDatabase>(
                db::BackendKind::Postgres,
                hospital::testing::readyOrigin(db::BackendKind::Postgres,
                                               hospital::testing::Ready::Demo));
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
    }
    void TearDown() override
    {
        StartupTest::TearDown();
        m_server.reset();
    }

    std::unique_ptr<dbtest::TestDatabase> m_server;
};

TEST_F(WorkdayRoundTrips, EachStepStaysWithinItsGoal)
{
    workday::Workday day(workday::castroDay(m_server->info().where));
    ASSERT_TRUE(day.logInAsClerk()) << day.host.surprises.join('\n').toStdString();
    day.clerkRound();
    day.clerkRound();
    ASSERT_TRUE(day.logInAsRadiologist()) << day.host.surprises.join('\n').toStdString();
    day.radiologistRound();
    day.radiologistRound();
    QStringList over;
    for (const Step& s : day.steps()) {
        const QString line = QStringLiteral("%1%2: %3 round trips")
                                 .arg(s.name, s.firstOfLogIn ? QString() : QStringLiteral(" again"))
                                 .arg(s.waits);
        std::printf("%s\n", qPrintable(line));
        if (s.waits > quint64(workday::goalOf(s.kind)))
            over << line;
    }
    EXPECT_TRUE(over.isEmpty()) << over.join('\n').toStdString();
    EXPECT_TRUE(day.host.surprises.isEmpty()) << day.host.surprises.join('\n').toStdString();
}

} // namespace
} // namespace app::test
