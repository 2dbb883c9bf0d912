// The round trips to the database server of a workstation's day, driven through the windows as
// a person works them: each step within its goal, the first after the log-in and a later one.
#include "StartupFixture.h"

#include <support/db/DbTest.h>
#include <support/hospital/ReadyDatabase.h>
#include <support/workday/Workday.h>

#include <iterator>
#include <memory>

namespace app::tests {
namespace {

using workday::Kind;
using workday::Step;

class WorkdayRoundTrips : public StartupTest {
protected:
    void SetUp() override
    {
        StartupTest::SetUp();
        try {
            m_server = std::make_unique<db::tests::TestDatabase>(
                db::BackendKind::Postgres,
                hospital::tests::readyOrigin(db::BackendKind::Postgres,
                                             hospital::tests::Ready::Demo));
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
    }
    void TearDown() override
    {
        StartupTest::TearDown();
        m_server.reset();
    }

    std::unique_ptr<db::tests::TestDatabase> m_server;
};

// The round trips each step takes today, in the day's order: a change that adds one fails here
// (and one that saves one brings its number down).
const int kRoundTripsToday[] = {
    11,                    // the clerk's log-in
    2,  11, 10, 2, 6,      // patient list, out-patient window, its save, assessment, its save
    2,  11, 10, 2, 6,      // the same again
    11,                    // the radiologist's log-in
    3,  1,  2,  2,         // worklist, its poll, search by name, by date
    15, 6,  15, 2, 7,  10, // result window, draft, result window, films, their save, verify
    3,  1,  2,  2, 14, 6,  15, 2, 7, 10, // the same again
};

TEST_F(WorkdayRoundTrips, EachStepStaysWithinItsGoalAndItsCountOfToday)
{
    workday::Workday day(workday::castroDay(m_server->info().where));
    ASSERT_TRUE(day.logInAsClerk()) << day.host.surprises.join('\n').toStdString();
    day.clerkRound();
    day.clerkRound();
    ASSERT_TRUE(day.logInAsRadiologist()) << day.host.surprises.join('\n').toStdString();
    day.radiologistRound();
    day.radiologistRound();
    const QList<Step> steps = day.steps();
    ASSERT_EQ(size_t(steps.size()), std::size(kRoundTripsToday));
    QStringList over;
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        const QString line = QStringLiteral("%1%2: %3 round trips (today %4, goal %5)")
                                 .arg(s.name, s.firstOfLogIn ? QString() : QStringLiteral(" again"))
                                 .arg(s.waits)
                                 .arg(kRoundTripsToday[i])
                                 .arg(workday::goalOf(s.kind));
        if (s.waits > quint64(kRoundTripsToday[i]) || s.waits > quint64(workday::goalOf(s.kind)))
            over << line;
    }
    EXPECT_TRUE(over.isEmpty()) << over.join('\n').toStdString();
    EXPECT_TRUE(day.host.surprises.isEmpty()) << day.host.surprises.join('\n').toStdString();
}

} // namespace
} // namespace app::tests
