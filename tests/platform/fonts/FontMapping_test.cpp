#include <platform/fonts/FontMapping.h>
#include <platform/print/Printer.h>
#include <platform/richtext/PageFormatter.h>
#include <platform/richtext/RtfReader.h>

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <support/report/OutputFiles.h>

#include <gtest/gtest.h>

namespace {

using platform::fonts::installSubstitutions;
using platform::fonts::mappedFamilies;
using platform::fonts::mappedFamily;

// What Qt really draws a family with on this workstation, without the foundry Qt adds where two
// foundries make the family ("Standard Symbols PS [URW ]").
std::string drawnFamily(const QString& family)
{
    installSubstitutions();
    QFont font(family);
    font.setPointSizeF(8.25);
    const QString drawn = QFontInfo(font).family();
    // indexOf gives -1 when Qt adds no foundry, and left(-1) returns the whole string, so a plain
    // family name passes through unchanged.
    return drawn.left(drawn.indexOf(QLatin1String(" ["))).toStdString();
}

TEST(FontMapping, EveryOldFamilyIsDrawnWithItsMetricCompatibleStandIn)
{
    const struct {
        const char* family;
        const char* standIn;
    } cases[] = {
        {"MS Sans Serif", "Liberation Sans"},
        {"ms sans serif", "Liberation Sans"},
        {"Microsoft Sans Serif", "Liberation Sans"},
        {"Arial", "Liberation Sans"},
        {"TAHOMA", "Liberation Sans"},
        {"Verdana", "Liberation Sans"},
        {"Arial Narrow", "Liberation Sans Narrow"},
        {"Times New Roman", "Liberation Serif"},
        {"MS Serif", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Courier", "Liberation Mono"},
        {"Symbol", "Standard Symbols PS"},
    };
    // Entries such as "ms sans serif" and "TAHOMA" show that the lookup ignores case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        EXPECT_EQ(mappedFamily(QString::fromLatin1(c.family)).toStdString(), c.standIn);
        EXPECT_EQ(drawnFamily(QString::fromLatin1(c.family)), c.standIn);
    }
    // The whole table resolves: a stand-in that is not installed fails here, not on screen.
    for (const QString& family : mappedFamilies()) {
        SCOPED_TRACE(family.toStdString());
        EXPECT_EQ(drawnFamily(family), mappedFamily(family).toStdString());
    }
}

TEST(FontMapping, OtherFamiliesAreLeftAsNamed)
{
    EXPECT_EQ(mappedFamily("DejaVu Sans"), "DejaVu Sans");
    EXPECT_EQ(mappedFamily("Liberation Serif"), "Liberation Serif");
    EXPECT_EQ(mappedFamily(""), "");
}

TEST(FontMapping, TheOldDefaultWindowFontMeasuresAsItsStandIn)
{
    installSubstitutions();
    QFont old(platform::fonts::kDefaultFamily);
    old.setPointSizeF(platform::fonts::kDefaultPointSize);
    QFont standIn(QStringLiteral("Liberation Sans"));
    standIn.setPointSizeF(platform::fonts::kDefaultPointSize);
    EXPECT_EQ(QFontMetricsF(old).horizontalAdvance("Request Status"),
              QFontMetricsF(standIn).horizontalAdvance("Request Status"));
    // the family keeps its old name, as a window's FontName reads it back
    EXPECT_EQ(old.family(), "MS Sans Serif");
}

TEST(FontMapping, APrintedPageCarriesTheStandInsOfTheOldNames)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("slip.pdf"));
    platform::print::Printer printer(platform::print::kMicrosoftPrintToPdf);
    printer.setOutputFileName(path);
    ASSERT_EQ(printer.FontName(), "Arial");
    printer.Print(QStringLiteral("Charge slip"));
    // A stored result names its own fonts; it is drawn with their stand-ins.
    QTextDocument doc;
    platform::richtext::readRtf(doc,
                                "{\\rtf1\\ansi{\\fonttbl{\\f0 Times New Roman;}{\\f1 Courier New;}}"
                                "\\f0\\fs20 Result \\f1 text\\par}");
    // Reading RTF keeps the stored family name; only drawing substitutes it.
    EXPECT_EQ(doc.begin().begin().fragment().charFormat().font().family(), "Times New Roman");
    platform::richtext::PageFormatter formatter(doc);
    // Draws from text position 0 onto the printer's own painter, so both RTF fonts end up in the
    // same PDF as the printed line.
    formatter.formatRange(&printer.painter(), QRect(0, 1440, 9000, 4000), 0);
    printer.EndDoc();

    const QString fonts = platform::report::tests::pdfFonts(path);
    // PDF font names drop the spaces, hence the joined spellings. The last check fails if any text
    // was set in a DejaVu face instead.
    for (const char* standIn : {"LiberationSans", "LiberationSerif", "LiberationMono"})
        EXPECT_TRUE(fonts.contains(QLatin1String(standIn))) << standIn << "\n"
                                                            << fonts.toStdString();
    EXPECT_FALSE(fonts.contains(QLatin1String("DejaVu"))) << fonts.toStdString();
}

} // namespace
