#pragma once

#include <QChar>

// Windows code page 1252, the code page of the RTF escapes "\'hh" that the program reads and
// writes (the table marker character 128 is the euro sign).
namespace platform::richtext {

QChar fromCp1252(unsigned char byte);
// The byte of ch in code page 1252, or -1 when the code page has no such character.
int toCp1252(QChar ch);

} // namespace platform::richtext
