#pragma once

#include <platform/runtime/Constants.h>

#include <QString>
#include <QStringList>

// The old language's text functions. Positions are 1-based as in the old code; a bad argument
// (a start below 1, a negative length) throws platform::Error(errnum::InvalidProcedureCall).
// Comparisons are binary (case-sensitive) unless vbTextCompare is given.
namespace platform::runtime {

// Remove blanks (the space character only; tabs and line breaks stay).
QString Trim(const QString& text);
QString LTrim(const QString& text);
QString RTrim(const QString& text);

QString UCase(const QString& text);
QString LCase(const QString& text);
// vbUpperCase, vbLowerCase, or vbProperCase: the first letter of each word upper case and the
// rest lower case ("list of medicines" -> "List Of Medicines"); words are separated by blanks,
// tabs, line breaks and NUL.
QString StrConv(const QString& text, int conversion);

qsizetype Len(const QString& text);
QString Left(const QString& text, qsizetype length);
QString Right(const QString& text, qsizetype length);
// From character `start` to the end, or `length` characters; a start past the end gives "".
QString Mid(const QString& text, qsizetype start);
QString Mid(const QString& text, qsizetype start, qsizetype length);

// Position of `find` in `text` from `start`, 0 when absent or when `text` is empty or shorter
// than `start`; an empty `find` gives `start`.
qsizetype InStr(const QString& text, const QString& find);
qsizetype InStr(qsizetype start, const QString& text, const QString& find,
                int compare = vbBinaryCompare);
// The last position of `find` that starts at or before `start` (-1: from the end); 0 when absent.
qsizetype InStrRev(const QString& text, const QString& find, qsizetype start = -1,
                   int compare = vbBinaryCompare);
// -1, 0 or 1.
int StrComp(const QString& a, const QString& b, int compare = vbBinaryCompare);

// Every occurrence of `find` replaced, scanning left to right; with `start` > 1 the result
// begins at that character (the old function drops what lies before it); `count` -1 is all.
// An empty `find` leaves the text as it is.
QString Replace(const QString& text, const QString& find, const QString& replacement,
                qsizetype start = 1, qsizetype count = -1);

// Pieces between delimiters: Split("|a|b", "|") = {"", "a", "b"}; Split("") is empty; with
// `limit` > 0 the last piece holds the rest. An empty delimiter gives the whole text.
QStringList Split(const QString& text, const QString& delimiter = QStringLiteral(" "),
                  qsizetype limit = -1);
QString Join(const QStringList& pieces, const QString& delimiter = QStringLiteral(" "));

QString Space(qsizetype count);
// `count` copies of the first character of `character` (which must not be empty), or of Chr(code).
QString String(qsizetype count, const QString& character);
QString String(qsizetype count, int code);

// Case-sensitive pattern match of the whole text: "*" any run, "?" any one character, "#" one
// digit, "[abc]" / "[a-z]" one of, "[!abc]" none of. A malformed pattern (an unclosed "[")
// throws platform::Error(errnum::InvalidPattern).
bool Like(const QString& text, const QString& pattern);

// Characters by their Windows-1252 codes (0..255): Chr(128) is the euro sign, Chr(150) the en
// dash. Asc is the code of the first character; a character that has no code gives 63 ("?");
// an empty text is InvalidProcedureCall.
QString Chr(int code);
int Asc(const QString& text);

// The other hospital programs store free text with ` in place of '; the swap must stay symmetric.
QString toStored(const QString& text);
QString toShown(const QString& text);

} // namespace platform::runtime
