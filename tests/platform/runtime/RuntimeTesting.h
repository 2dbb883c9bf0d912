#pragma once

#include <platform/runtime/Error.h>

#include <QDateTime>
#include <QString>

#include <ostream>

// Readable failure output for the Qt values these tests compare.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QDateTime& value, std::ostream* os)
{
    *os << value.toString(Qt::ISODate).toStdString();
}

// The number of the platform::Error that `call` throws, or 0 when it returns.
template <class Call> long errorNumber(Call&& call)
{
    try {
        call();
    } catch (const platform::Error& e) {
        return e.Number();
    }
    return 0;
}

inline QDateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}
