/*
 * Checks that platform::Error exposes its number and description and builds what() as "Error N:
 * description (source)". Also checks that RIS_ASSERT runs its action and calls the installed
 * handler once per failed condition.
 */
#include <platform/runtime/Error.h>
#include <platform/runtime/SoftAssert.h>

#include <gtest/gtest.h>

TEST(Error, carriesNumberDescriptionAndSourceIntoWhat)
{
    const platform::Error e(platform::errnum::Overflow, QStringLiteral("Overflow"),
                            QStringLiteral("CInt"));
    EXPECT_EQ(e.Number(), 6);
    EXPECT_EQ(e.Description(), QStringLiteral("Overflow"));
    EXPECT_STREQ(e.what(), "Error 6: Overflow (CInt)");
}

TEST(SoftAssert, runsTheActionAndReportsToTheHandler)
{
    int reported = 0;
    auto previous =
        platform::setSoftAssertHandler([&](const char*, const char*, int) { ++reported; });
    auto guarded = [](int value) {
        RIS_ASSERT(value > 0, return -1);
        return value;
    };
    EXPECT_EQ(guarded(5), 5);
    EXPECT_EQ(guarded(0), -1);
    // The previous handler goes back before the count is checked, so a failed expectation still
    // leaves the original handler installed.
    platform::setSoftAssertHandler(std::move(previous));
    EXPECT_EQ(reported, 1);
}
