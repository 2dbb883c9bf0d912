/*
 * Turns the span between a start moment and now into display text. The instance Elapsed supplies
 * the workstation clock, and the static Elapsed measures and range-checks whole seconds.
 * FormatSeconds then builds the text for the display mode.
 */
#include "ElapseTimer.h"

#include <platform/runtime/Error.h>
#include <platform/runtime/Format.h>

#include <limits>

namespace shared {

namespace {

QString twoDigits(qint32 value)
{
    // The "00" pattern pads to two digits: 5 gives "05".
    return platform::runtime::Format(static_cast<double>(value), QStringLiteral("00"));
}

} // namespace

QString ElapseTimer::Elapsed(const QDateTime& tmrStartTime, int timeDisPlay) const
{
    return Elapsed(tmrStartTime, timeDisPlay, QDateTime::currentDateTime());
}

QString ElapseTimer::Elapsed(const QDateTime& tmrStartTime, int timeDisPlay, const QDateTime& now)
{
    // Whole seconds between the two moments on their clocks, as a count of the seconds passed.
    const qint64 seconds = tmrStartTime.secsTo(now);
    // secsTo answers in 64 bits, so the range is checked before the narrowing cast.
    if (seconds > std::numeric_limits<qint32>::max() ||
        seconds < std::numeric_limits<qint32>::min())
        throw platform::Error(platform::errnum::Overflow, QStringLiteral("Overflow"),
                              QStringLiteral("ElapseTimer.Elapsed"));
    return FormatSeconds(static_cast<qint32>(seconds), timeDisPlay);
}

QString ElapseTimer::FormatSeconds(qint32 seconds, int timeDisPlay)
{
    // Example: 3725 seconds gives 62 minutes and 1 hour, and mode 4 shows "1 hr 2 min 05".
    const qint32 minutes = seconds / 60;
    const qint32 hours = minutes / 60;
    switch (timeDisPlay) {
    case 1:
        return twoDigits(seconds % 60);
    case 2:
        // Only exactly 60 gives "00"; 61 minutes shows "61".
        return minutes == 60 ? QStringLiteral("00") : QString::number(minutes);
    case 3:
        return QString::number(hours);
    case 4:
        if (seconds < 60)
            return twoDigits(seconds);
        if (minutes < 60)
            return QString::number(minutes) + QStringLiteral(" min ") + twoDigits(seconds % 60);
        return QString::number(hours) + QStringLiteral(" hr ") + QString::number(minutes % 60) +
               QStringLiteral(" min ") + twoDigits(seconds % 60);
    default:
        return {};
    }
}

} // namespace shared
