#include <support/db/DbTest.h>

#include <QByteArray>

#include <gmock/gmock.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// What a test that needs the PostgreSQL server meets under each environment a run can give it:
// the server's URL, a skip that says how to get a server, or (in a run that requires the server)
// a failure, so that a run of scripts/test never passes with the server's cases skipped.
class TestServerUrl : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_url = qgetenv("RIS_PG_URL");
        m_required = qgetenv("RIS_REQUIRE_PG");
    }
    void TearDown() override
    {
        put("RIS_PG_URL", m_url);
        put("RIS_REQUIRE_PG", m_required);
    }
    static void put(const char* name, const QByteArray& value)
    {
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

private:
    QByteArray m_url;
    QByteArray m_required;
};

TEST_F(TestServerUrl, SkipsOrFailsAsTheRunAsks)
{
    enum class Outcome { Url, Skipped, Failed };
    const struct {
        const char* url;
        const char* required;
        Outcome outcome;
    } cases[] = {
        {"postgresql://tester@127.0.0.1:5999/ris_test", "", Outcome::Url},
        {"postgresql://tester@127.0.0.1:5999/ris_test", "1", Outcome::Url},
        {"", "", Outcome::Skipped},
        {"", "1", Outcome::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("RIS_PG_URL=") + c.url + " RIS_REQUIRE_PG=" + c.required);
        put("RIS_PG_URL", c.url);
        put("RIS_REQUIRE_PG", c.required);
        ::testing::TestPartResultArray results;
        QString url;
        bool stopped = false;
        {
            ::testing::ScopedFakeTestPartResultReporter reporter(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                &results);
            try {
                url = db::tests::testServerUrl();
            } catch (const ::testing::AssertionException&) {
                stopped = true;
            }
        }
        if (c.outcome == Outcome::Url) {
            EXPECT_EQ(url, QString::fromLatin1(c.url));
            EXPECT_FALSE(stopped);
            EXPECT_EQ(results.size(), 0);
            continue;
        }
        EXPECT_TRUE(stopped);
        ASSERT_EQ(results.size(), 1);
        const ::testing::TestPartResult& result = results.GetTestPartResult(0);
        EXPECT_EQ(result.type(), c.outcome == Outcome::Skipped
                                     ? ::testing::TestPartResult::kSkip
                                     : ::testing::TestPartResult::kFatalFailure);
        // The message says how to get a server.
        EXPECT_THAT(result.message(), ::testing::HasSubstr("scripts/test starts one"));
        EXPECT_THAT(result.message(),
                    ::testing::HasSubstr("RIS_PG_URL=postgresql://USER@HOST:PORT/DATABASE"));
    }
}

} // namespace
