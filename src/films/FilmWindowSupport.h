#pragma once

#include <QDateTime>
#include <QString>

namespace platform::ui {
class DTPicker;
} // namespace platform::ui

namespace films {

// The date of one picker and the time of another as one date and time (invalid when the date
// picker holds none).
QDateTime pickedDateTime(const platform::ui::DTPicker& date, const platform::ui::DTPicker& time);
// The same as the windows hand it back: the short date, a blank and "hh:mm:ss AM/PM".
QString pickedDateTimeText(const platform::ui::DTPicker& date, const platform::ui::DTPicker& time);

inline constexpr char UnsavedFilmsText[] = "The films entered are not saved. Close without saving?";
// Asks before a close drops what the person entered in a film window: true when nothing
// `changed`, or when the person agrees to drop it; false keeps the window open.
bool mayDropUnsavedFilms(bool changed);

} // namespace films
