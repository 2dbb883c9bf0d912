#pragma once

#include <db/ReadAhead.h>

#include <QDate>
#include <QString>

namespace department {

// The one holiday service every window asks. The server's today is a holiday when the database's
// CheckIfHoliday answers a row; the answer belongs to that day, and a user's switching the mark-up
// off holds for the day it was made.
struct Holiday {
    QDate CheckedDate; // the server day of the last answer
    QDate OffDate;     // the day the user switched the mark-up off
    bool IsHoliday = false;
    QString HolidayName;
};

Holiday& holiday();

// Asks the database again when the server's date is not the day of the last answer, or when
// `force` is set (the noon check). Errors go to the caller.
void refreshHoliday(bool force = false);
// What refreshHoliday asks the database, as data.
db::Read holidayRead();
// Whether holiday mark-up applies now: today is a holiday and the user has not switched it off
// today. Refreshes first when the server's date has moved on.
bool HolidayMarkUpActive();
// Switches the mark-up off for the rest of the day of the last answer.
void disableHolidayMarkUp();

} // namespace department
