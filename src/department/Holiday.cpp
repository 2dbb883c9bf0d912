/*
 * Keeps one holiday answer per log-in state. refreshHoliday asks CheckIfHoliday at most once per
 * server day unless it is forced. HolidayMarkUpActive compares the day the user switched the
 * mark-up off with the day of that answer.
 */
#include "Holiday.h"

#include "DepartmentQueries.h"

#include <db/Connection.h>
#include <hospital/names/Databases.h>
#include <shared/Program.h>

namespace department {

Holiday& holiday()
{
    return shared::prog().loginState<Holiday>();
}

db::Read holidayRead()
{
    return db::Read::call(hospital::Database::Deduvuroz, QStringLiteral("CheckIfHoliday"));
}

void refreshHoliday(bool force)
{
    Holiday& h = holiday();
    const QDate today = GetDateToday();
    if (!force && today == h.CheckedDate)
        return;
    const db::Recordset rows = shared::prog().db().read(holidayRead());
    h.CheckedDate = today;
    h.IsHoliday = !rows.Eof();
    // The name is cleared on a day with no row, so a holiday's name never carries over to the next
    // day.
    h.HolidayName = h.IsHoliday ? rows.text(QStringLiteral("HolidayName")) : QString();
}

bool HolidayMarkUpActive()
{
    refreshHoliday();
    const Holiday& h = holiday();
    // A switch-off made on an earlier day no longer matches CheckedDate, so the mark-up returns
    // the next holiday.
    return h.IsHoliday && h.OffDate != h.CheckedDate;
}

void disableHolidayMarkUp()
{
    Holiday& h = holiday();
    h.OffDate = h.CheckedDate;
}

} // namespace department
