/*
 * Checks the password cipher of EncryptString against worked examples and round trips. The mode
 * "E" encodes and "D" decodes, and any other mode gives an empty text. The cipher starts with the
 * hex value 5A, followed by two hex digits per character, each of which depends on the cipher byte
 * before it. A key is needed whenever there are characters to encode or decode.
 */
#include <hospital/PasswordCipher.h>

#include <platform/runtime/Error.h>

#include <gtest/gtest.h>

using hospital::EncryptString;

namespace {

// Expected texts worked out by hand from the start value 0x5A (90): v = (code + r) mod 255,
// then v XOR key code; e.g. "A" with key "Q": (65 + 90) mod 255 = 155, 155 XOR 81 = 202 = CA.
TEST(PasswordCipher, EncodesWorkedExamples)
{
    const struct {
        const char* trace;
        QString key;
        QString text;
        QString cipher;
    } cases[] = {
        {"one character", "Q", "A", "5ACA"},
        {"equal characters chain on the cipher byte", "Q", "AA", "5ACA5D"},
        {"key cycles to its second character", "QU", "AA", "5ACA59"},
        {"byte below 16 gets a blank, not a zero", "Q", QString(QChar(1)), "5A A"},
        {"modulus 255: code 255", "Q", QString(QChar(0xFF)), "5A B"},
        {"modulus 255: code 0 encodes as 255", "Q", QString(QChar(0)), "5A B"},
        {"Windows-1252 code of the euro sign is 128", "Q", QString(QChar(0x20AC)), "5A8B"},
        {"empty text is the start value alone", "Q", "", "5A"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trace);
        EXPECT_EQ(EncryptString("E", c.key, c.text), c.cipher);
    }
}

TEST(PasswordCipher, DecodesWorkedExamples)
{
    const struct {
        const char* trace;
        QString cipher;
        QString text;
    } cases[] = {
        {"blank-padded field", "5A A", QString(QChar(1))},
        {"zero-padded field reads alike", "5A0A", QString(QChar(1))},
        {"code 0 and 255 decode as 255", "5A B", QString(QChar(0xFF))},
        {"after a cipher byte 255, code 0", "5AFF51", QString("T") + QChar(0)},
        {"start value alone", "5A", ""},
        {"empty", "", ""},
        {"field with no digit reads as 0", "5AZZ", QString(QChar(81 + 255 - 90))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trace);
        EXPECT_EQ(EncryptString("D", "Q", c.cipher), c.text);
    }
}

TEST(PasswordCipher, DecodeInvertsEncodeForEveryCode)
{
    const QString key = QString::fromLatin1(hospital::PasswordCipherKey);
    QString all;
    // Codes 0 and 255 are left out because they encode alike, and 0x80 to 0x9F because there they
    // are not the Windows-1252 characters.
    for (int code = 1; code <= 254; ++code) {
        if (code < 0x80 || code >= 0xA0)
            all += QChar(code);
    }
    // Adds back the characters whose Windows-1252 codes lie in 0x80 to 0x9F, so each code in the
    // text is one byte.
    all += QString::fromUtf8("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    const QString cipher = EncryptString("E", key, all);
    // Two hex digits for the start value plus two for each character.
    EXPECT_EQ(cipher.size(), 2 + 2 * all.size());
    EXPECT_EQ(EncryptString("D", key, cipher), all);
    EXPECT_EQ(EncryptString("D", key, EncryptString("E", key, " admin ")), " admin ");
}

TEST(PasswordCipher, ModesAndKeys)
{
    // The mode is matched with its case, so a lower-case "e" is an unknown mode and gives an empty
    // text.
    EXPECT_EQ(EncryptString("e", "Q", "A"), "");
    EXPECT_EQ(EncryptString("X", "Q", "A"), "");
    // With nothing to encode, an empty key still gives the start value; the key is only needed
    // when there are characters.
    EXPECT_EQ(EncryptString("E", "", ""), "5A");
    EXPECT_THROW(EncryptString("E", "", "A"), platform::Error);
    EXPECT_THROW(EncryptString("D", "", "5ACA"), platform::Error);
    // The stored form of a password ignores the blanks the user typed around it.
    EXPECT_EQ(hospital::passwordCipherText("  admin "),
              EncryptString("E", hospital::PasswordCipherKey, "admin"));
}

} // namespace
