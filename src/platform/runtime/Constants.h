#pragma once

#include <QString>

// The old language's named constants, so that code using this library reads like the old code.
namespace platform::runtime {

inline const QString vbCr = QStringLiteral("\r");
inline const QString vbLf = QStringLiteral("\n");
inline const QString vbCrLf = QStringLiteral("\r\n");
inline const QString vbNewLine = vbCrLf;
inline const QString vbTab = QStringLiteral("\t");
inline const QString vbNullChar = QString(QChar(u'\0'));
inline const QString vbNullString;

// Comparison modes of InStr, InStrRev and StrComp: binary is case-sensitive, text is not.
constexpr int vbBinaryCompare = 0;
constexpr int vbTextCompare = 1;

// First day of the week for Weekday, WeekdayName, DatePart and DateDiff. "System" is Sunday
// under the program's fixed regional settings.
constexpr int vbUseSystemDayOfWeek = 0;
constexpr int vbSunday = 1;
constexpr int vbMonday = 2;
constexpr int vbTuesday = 3;
constexpr int vbWednesday = 4;
constexpr int vbThursday = 5;
constexpr int vbFriday = 6;
constexpr int vbSaturday = 7;

// StrConv conversions.
constexpr int vbUpperCase = 1;
constexpr int vbLowerCase = 2;
constexpr int vbProperCase = 3;

} // namespace platform::runtime
