/*
 * Checks the text ElapseTimer gives for a span of seconds in each display mode, and that Elapsed
 * counts whole seconds between a start and a given moment. Each table row runs under SCOPED_TRACE,
 * so a failing row names its seconds and mode (or its start).
 */
#include <shared/ElapseTimer.h>

#include <platform/runtime/Error.h>

#include <gtest/gtest.h>

using shared::ElapseTimer;

namespace {

TEST(ElapseTimerTest, DisplayModes)
{
    // Mode 1 gives the seconds within the minute in two digits: 3725 s is 1 h 2 min 5 s, so it
    // shows "05". Mode 3 gives whole hours: 7199 → "1", 90000 → "25". Mode 4 leaves out the hour
    // and minute parts while they are zero, so 60 → "1 min 00" and 3600 → "1 hr 0 min 00". A
    // negative span keeps its sign, and modes 0, 5 and -1 give empty text.
    const struct {
        qint32 seconds;
        int mode;
        const char* text;
    } cases[] = {
        {0, 1, "00"},
        {5, 1, "05"},
        {59, 1, "59"},
        {61, 1, "01"},
        {3725, 1, "05"},
        {0, 2, "0"},
        {125, 2, "2"},
        {3599, 2, "59"},
        {3600, 2, "00"},
        {3659, 2, "00"},
        {3660, 2, "61"},
        {7200, 2, "120"},
        {3599, 3, "0"},
        {3600, 3, "1"},
        {7199, 3, "1"},
        {90000, 3, "25"},
        {0, 4, "00"},
        {45, 4, "45"},
        {59, 4, "59"},
        {60, 4, "1 min 00"},
        {125, 4, "2 min 05"},
        {3599, 4, "59 min 59"},
        {3600, 4, "1 hr 0 min 00"},
        {3725, 4, "1 hr 2 min 05"},
        {90061, 4, "25 hr 1 min 01"},
        {-5, 1, "-05"},
        {-5, 4, "-05"}, // a start in the future
        {125, 0, ""},
        {125, 5, ""},
        {125, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 s, mode %2").arg(c.seconds).arg(c.mode).toStdString());
        EXPECT_EQ(ElapseTimer::FormatSeconds(c.seconds, c.mode), c.text);
    }
}

TEST(ElapseTimerTest, CountsWholeSecondsFromTheStart)
{
    // The 900 ms lets a start 999 ms earlier fall in the previous second while less than one whole
    // second has gone by, so it still shows "00". From 23:00 the day before to 10:00:00.9 is 11 h.
    const QDateTime now(QDate(2026, 12, 12), QTime(10, 0, 0, 900));
    const struct {
        QDateTime start;
        const char* text;
    } cases[] = {
        {now.addSecs(-125), "2 min 05"},
        {now.addMSecs(-999), "00"},                                       // under a second
        {QDateTime(QDate(2026, 12, 11), QTime(23, 0)), "11 hr 0 min 00"}, // across midnight
        {now.addSecs(30), "-30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(ElapseTimer::Elapsed(c.start, 4, now), c.text);
    }
    // This call gives no moment and runs on an instance, so the current time is used: a start 7200
    // s back gives "2" in mode 3.
    EXPECT_EQ(ElapseTimer().Elapsed(QDateTime::currentDateTime().addSecs(-7200), 3), "2");
}

TEST(ElapseTimerTest, ASpanBeyondA32BitCountOverflows)
{
    const QDateTime now(QDate(2026, 12, 12), QTime(10, 0));
    try {
        // Seventy years is about 2.2e9 s, which is past the qint32 maximum of 2147483647, so
        // Elapsed must throw platform::Error with errnum::Overflow.
        ElapseTimer::Elapsed(now.addYears(-70), 4, now);
        FAIL() << "no overflow";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), platform::errnum::Overflow);
    }
    // Sixty years (about 1.89e9 s) still fits: 21915 days × 24 = 525960 hours.
    EXPECT_EQ(ElapseTimer::Elapsed(now.addYears(-60), 3, now), "525960");
}

} // namespace
