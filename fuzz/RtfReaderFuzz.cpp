// Entry point of the RTF reader fuzz target (fuzz/CMakeLists.txt), which the suite runs a few
// seconds and fuzz/run as long as asked. The same function is built into the unit tests, which
// replay the checked-in corpus and a fixed run of mutations.
#include <platform/richtext/RtfReader.h>
#include <platform/richtext/RtfWriter.h>

#include <QGuiApplication>
#include <QString>
#include <QTextDocument>

#include <cstddef>
#include <cstdint>

// libFuzzer calls this once before the first input; the unit tests have their own application.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (!QGuiApplication::instance())
        new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The program hands the reader 8-bit text (stored results, files); each byte is a character.
    const QString text =
        QString::fromLatin1(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QTextDocument doc;
    platform::richtext::readRtf(doc, text, {size > 0 && (data[0] & 1)});
    // What was read must write and read again.
    const QString written = platform::richtext::writeRtf(doc);
    QTextDocument again;
    platform::richtext::readRtf(again, written);
    return 0;
}
