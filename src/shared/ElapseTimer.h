#pragma once

#include <QDateTime>
#include <QString>

namespace shared {

// Display text for how long something has been running. Keeps no state.
class ElapseTimer {
public:
    // The time from tmrStartTime to the workstation's clock, in the display mode timeDisPlay:
    //   1  the seconds within the minute, two digits     ("05")
    //   2  the whole minutes; exactly 60 minutes gives "00"
    //   3  the whole hours
    //   4  "45", "2 min 05" or "1 hr 2 min 05", by size
    //   any other mode gives "".
    // A start in the future counts negative seconds. A span beyond a 32-bit count of seconds
    // raises the overflow error.
    QString Elapsed(const QDateTime& tmrStartTime, int timeDisPlay) const;
    // The same at the moment `now`.
    static QString Elapsed(const QDateTime& tmrStartTime, int timeDisPlay, const QDateTime& now);
    // The text of a count of whole seconds in a display mode.
    static QString FormatSeconds(qint32 seconds, int timeDisPlay);
};

} // namespace shared
