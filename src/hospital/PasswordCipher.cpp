#include "PasswordCipher.h"

#include <platform/runtime/Error.h>

#include <array>

namespace hospital {
namespace {

// Fixed once for the system; any value from 16 to 254 keeps the head two hexadecimal digits wide
// and below the modulus.
constexpr int kStartValue = 0x5A;

// Windows-1252 codes 0x80 to 0x9F; the five undefined codes map to the C1 controls of the same
// number, as Windows does.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int codeOf(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < int(kCp1252High.size()); ++i) {
        if (kCp1252High[i] == u)
            return 0x80 + i;
    }
    return '?';
}

QChar charOf(int code)
{
    if (code >= 0x80 && code < 0xA0)
        return QChar(kCp1252High[code - 0x80]);
    return QChar(char16_t(code));
}

// Reads hexadecimal digits until the first other character; blanks are removed first. A field
// without a digit reads as 0.
int readHex(QString field)
{
    field.remove(QLatin1Char(' '));
    int value = 0;
    for (QChar c : field) {
        const char16_t u = c.unicode();
        const int digit = (u >= '0' && u <= '9')   ? u - '0'
                          : (u >= 'A' && u <= 'F') ? u - 'A' + 10
                          : (u >= 'a' && u <= 'f') ? u - 'a' + 10
                                                   : -1;
        if (digit < 0)
            break;
        value = value * 16 + digit;
    }
    return value;
}

QString field(int value)
{
    return QString::number(value, 16).toUpper().rightJustified(2, QLatin1Char(' '));
}

// Key positions run 1, 2, ..., length, 1, 2, ...; the first character takes the first key
// character.
class KeyCycle {
public:
    explicit KeyCycle(const QString& key) : m_key(key) {}
    int next()
    {
        if (m_key.isEmpty())
            throw platform::Error(platform::errnum::InvalidProcedureCall,
                                  QStringLiteral("The password cipher needs a key."),
                                  QStringLiteral("EncryptString"));
        m_pos = m_pos < m_key.size() ? m_pos + 1 : 1;
        return codeOf(m_key.at(m_pos - 1));
    }

private:
    const QString& m_key;
    int m_pos = 0;
};

} // namespace

QString cipherEncode(const QString& key, const QString& text)
{
    QString out = field(kStartValue);
    KeyCycle cycle(key);
    int running = kStartValue;
    for (QChar c : text) {
        int v = (codeOf(c) + running) % 255; // modulus 255: codes 0 and 255 encode alike
        v ^= cycle.next();
        out += field(v);
        running = v; // chains on the cipher byte, not on the sum
    }
    return out;
}

QString cipherDecode(const QString& key, const QString& cipherText)
{
    QString out;
    KeyCycle cycle(key);
    int running = readHex(cipherText.left(2));
    for (qsizetype j = 2; j < cipherText.size(); j += 2) {
        const int c = readHex(cipherText.mid(j, 2));
        const int x = cycle.next() ^ c;
        out += charOf(x <= running ? x + 255 - running : x - running);
        running = c;
    }
    return out;
}

QString EncryptString(const QString& mode, const QString& key, const QString& text)
{
    if (mode == QLatin1String("E"))
        return cipherEncode(key, text);
    if (mode == QLatin1String("D"))
        return cipherDecode(key, text);
    return {};
}

QString passwordCipherText(const QString& password)
{
    return cipherEncode(QString::fromLatin1(PasswordCipherKey), password.trimmed());
}

} // namespace hospital
