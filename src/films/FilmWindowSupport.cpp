/*
 * Helpers the film windows share: they join a date picker and a time picker into one moment, and
 * ask before a close drops unsaved counts.
 */
#include "FilmWindowSupport.h"

#include <platform/controls/DTPicker.h>
#include <platform/ui/Host.h>
#include <shared/LoginSession.h>
#include <shared/clsFunction.h>

namespace films {

namespace ui = platform::ui;

QDateTime pickedDateTime(const ui::DTPicker& date, const ui::DTPicker& time)
{
    const QDateTime day = date.Value().toDateTime();
    if (!day.isValid())
        return {};
    const QDateTime clock = time.Value().toDateTime();
    // An empty time picker gives the picked day at 00:00.
    return QDateTime(day.date(), clock.isValid() ? clock.time() : QTime(0, 0));
}

QString pickedDateTimeText(const ui::DTPicker& date, const ui::DTPicker& time)
{
    const QDateTime when = pickedDateTime(date, time);
    // With AP, hh is a 12-hour clock: 14:05 shows as "02:05:00 PM".
    return when.isValid() ? when.toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP")) : QString();
}

bool mayDropUnsavedFilms(bool changed)
{
    if (!changed)
        return true;
    // No is the default button, so Enter keeps the window open.
    return ui::MsgBox(QString::fromLatin1(UnsavedFilmsText),
                      ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2) == ui::vbYes;
}

} // namespace films
