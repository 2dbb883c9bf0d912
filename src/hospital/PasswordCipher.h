#pragma once

#include <QString>

namespace hospital {

// The fixed key with which every password is encoded before it is stored or compared.
inline constexpr char PasswordCipherKey[] = "QUINDLEWAXBOT";

// The keyed character cipher of the department's passwords. Mode "E" returns the cipher text of
// text, mode "D" the text whose cipher text text is; any other mode (compared exactly) gives "".
// Characters are taken by their Windows-1252 code; characters outside that code page encode as
// "?". Throws platform::Error when key is empty and there is a character to encode or decode.
QString EncryptString(const QString& mode, const QString& key, const QString& text);

// The pair behind EncryptString: a cipher text is two hexadecimal digits of the start value,
// then one two-position field per character (upper-case hexadecimal, a blank before one digit).
QString cipherEncode(const QString& key, const QString& text);
QString cipherDecode(const QString& key, const QString& cipherText);

// What the hospital databases store and compare for a password: the cipher text, with the fixed
// key, of the password with its surrounding blanks removed.
QString passwordCipherText(const QString& password);

} // namespace hospital
