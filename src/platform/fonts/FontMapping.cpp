#include "FontMapping.h"

#include <QFont>

#include <mutex>

namespace platform::fonts {

namespace {

const QString kSans = QStringLiteral("Liberation Sans");
const QString kSansNarrow = QStringLiteral("Liberation Sans Narrow");
const QString kSerif = QStringLiteral("Liberation Serif");
const QString kMono = QStringLiteral("Liberation Mono");
const QString kSymbol = QStringLiteral("Standard Symbols PS");

struct Mapping {
    const char* family;
    const QString& standIn;
};

// The old system's screen fonts have no free equivalents of their own; they take the
// metric-compatible font of their kind.
const Mapping kMappings[] = {
    {"MS Sans Serif", kSans},
    {"Microsoft Sans Serif", kSans},
    {"MS Shell Dlg", kSans},
    {"MS Shell Dlg 2", kSans},
    {"System", kSans},
    {"Small Fonts", kSans},
    {"Arial", kSans},
    {"Helvetica", kSans},
    {"Tahoma", kSans},
    {"Verdana", kSans},
    {"Segoe UI", kSans},
    {"Arial Narrow", kSansNarrow},
    {"Times New Roman", kSerif},
    {"Times", kSerif},
    {"MS Serif", kSerif},
    {"Georgia", kSerif},
    {"Courier New", kMono},
    {"Courier", kMono},
    {"Lucida Console", kMono},
    {"Fixedsys", kMono},
    {"Terminal", kMono},
    {"Symbol", kSymbol},
};

} // namespace

QString mappedFamily(const QString& family)
{
    const QString name = family.trimmed();
    for (const Mapping& m : kMappings) {
        if (name.compare(QLatin1String(m.family), Qt::CaseInsensitive) == 0)
            return m.standIn;
    }
    return family;
}

QStringList mappedFamilies()
{
    QStringList families;
    for (const Mapping& m : kMappings)
        families.append(QString::fromLatin1(m.family));
    return families;
}

void installSubstitutions()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Qt looks substitutes up by the lower-cased name, so one entry serves every spelling.
        for (const Mapping& m : kMappings)
            QFont::insertSubstitution(QString::fromLatin1(m.family), m.standIn);
    });
}

} // namespace platform::fonts
