/*
 * Tests the site logo RTF and the picture encoders behind it. pictureSize reads a logo document
 * into a QTextDocument and returns the first image's size in twips, which the table of cases
 * compares with each site's expected first and second logo. Site names match exactly, so an
 * unknown, empty or lower-case name gets no logo. A second test encodes a small image both ways
 * and checks the output's header bytes, the rendered pixels and the stated data length.
 */
#include <results/printing/SiteLogos.h>

#include <platform/richtext/Picture.h>
#include <platform/richtext/RtfReader.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QtEndian>
#include <gtest/gtest.h>

using namespace results::printing;

namespace {

// The printed size of the one picture of a logo document, in twips; empty when it has none.
QSizeF pictureSize(const QString& rtf)
{
    QTextDocument doc;
    platform::richtext::readRtf(doc, rtf);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat()) {
                const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
                // There are 1440 twips per inch, so at 96 pixels per inch one pixel is 15 twips; a
                // 71×82 pixel image gives 1065×1230.
                return QSizeF(f.width(), f.height()) * 15; // pixels at 96 per inch
            }
    return {};
}

TEST(SiteLogos, EachSiteGetsItsLogosAtTheirPrintedSize)
{
    const struct {
        const char* site;
        QSizeF first, second;
    } cases[] = {
        {"QIRO", {1065, 1230}, {1440, 1140}},
        {"GRONT", {1215, 1200}, {}},
        {"NUXA", {1140, 1109}, {}},
        {"GLOM", {915, 1365}, {}},
        {"DEMO", {}, {}},
        {"", {}, {}},
        {"qiro", {}, {}},
    };
    // Sizes may differ by 1 twip from rounding, and only the second logo's width is checked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.site);
        const QString site = QString::fromLatin1(c.site);
        const QString first = Header_Logo(site), second = Header_Logo2(site);
        EXPECT_EQ(first.isEmpty(), c.first.isEmpty());
        EXPECT_EQ(second.isEmpty(), c.second.isEmpty());
        if (!first.isEmpty()) {
            EXPECT_NEAR(pictureSize(first).width(), c.first.width(), 1);
            EXPECT_NEAR(pictureSize(first).height(), c.first.height(), 1);
            // A logo is a single-line RTF document with a fixed header.
            EXPECT_TRUE(first.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0"));
            EXPECT_FALSE(first.contains('\n'));
        }
        if (!second.isEmpty()) {
            EXPECT_NEAR(pictureSize(second).width(), c.second.width(), 1);
        }
    }
    // This site's logo is embedded as an object whose stated size, 1140×1109, matches the
    // picture's size in the table.
    EXPECT_TRUE(Header_Logo("NUXA").contains("{\\object\\objemb{\\*\\objclass Paint.Picture}"
                                             "\\objw1140\\objh1109{\\*\\objdata 01050000"
                                             "02000000070000005042727573680000000000000000"));
}

TEST(SiteLogos, TheMetafileCarriesThePicture)
{
    QImage art(8, 6, QImage::Format_RGB888);
    art.fill(QColor(10, 120, 200));
    art.setPixelColor(0, 0, QColor(250, 0, 0));
    // An 8×6 image with extents 800×600; rendering it back at 8×6 must keep the fill colour at the
    // centre and the red pixel at the top-left corner, so the image is neither flipped nor
    // shifted.
    const QByteArray wmf = metafileOf(art, 800, 600);
    EXPECT_EQ(wmf.left(6), QByteArray("\x01\x00\x09\x00\x00\x03", 6));
    const QImage shown = platform::richtext::renderPicture({"wmetafile", wmf, 800, 600}, {8, 6});
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(4, 3), QColor(10, 120, 200));
    EXPECT_EQ(shown.pixelColor(0, 0), QColor(250, 0, 0));

    const QByteArray ole = paintObjectOf(art);
    EXPECT_EQ(ole.right(8), QByteArray("\x01\x05\0\0\0\0\0\0", 8));
    // The length stored little-endian at offset 27 covers the bitmap that starts at 31 with "BM":
    // the whole object minus those 31 bytes and an 8-byte trailer.
    const int native = qFromLittleEndian<quint32>(ole.constData() + 27);
    EXPECT_EQ(ole.mid(31, 2), "BM");
    EXPECT_EQ(native, ole.size() - 31 - 8);
}

} // namespace
