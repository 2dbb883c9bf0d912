/*
 * Covers the Printer class on its PDF devices. It tests device selection, page sizes, writing
 * pages to a PDF file, cancelling, asking for an output path, rendering to images and paging long
 * rich text. Positions and sizes are in twips: 1440 to the inch and 20 to the point. Each test
 * drives Printer through Print, NewPage and EndDoc, then reads the result back. The result comes
 * either from the file, through the report test helpers, or from the images kept by
 * renderToImages.
 */
#include <platform/print/Printer.h>
#include <platform/richtext/PageFormatter.h>
#include <platform/richtext/RtfReader.h>
#include <platform/richtext/TextPositions.h>
#include <platform/runtime/Error.h>

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <support/report/OutputFiles.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace platform::print;

namespace {

long errorNumber(const std::function<void()>& f)
{
    try {
        f();
    } catch (const platform::Error& e) {
        // Returns the number of the platform::Error thrown, or 0 when the call returns normally.
        return e.Number();
    }
    return 0;
}

// How dark the image is inside a rectangle of pixels: the count of pixels darker than grey.
int darkPixels(const QImage& img, QRect r)
{
    int n = 0;
    // The bounds are clamped to the image, so a rectangle reaching past an edge counts only the
    // pixels inside.
    for (int y = std::max(0, r.top()); y <= std::min(img.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(img.width() - 1, r.right()); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ++n;
    return n;
}

} // namespace

TEST(Printers, ListHoldsThePdfPrinters)
{
    QStringList names;
    for (const PrinterInfo& p : Printers())
        names << p.DeviceName;
    EXPECT_TRUE(names.contains(kMicrosoftPrintToPdf));
    EXPECT_TRUE(names.contains(kPdfCreator));
}

TEST(Printer, SelectsADeviceByNameWithoutRegardToCase)
{
    Printer p(kPdfCreator);
    EXPECT_EQ(p.DeviceName(), kPdfCreator);
    // Matching ignores case, and the stored name takes the list's own spelling. An unknown name
    // returns false and keeps the current device.
    EXPECT_TRUE(p.selectDevice(QStringLiteral("MICROSOFT print to pdf")));
    EXPECT_EQ(p.DeviceName(), kMicrosoftPrintToPdf);
    EXPECT_TRUE(p.isPdf());
    EXPECT_FALSE(p.selectDevice(QStringLiteral("No Such Printer")));
    EXPECT_EQ(p.DeviceName(), kMicrosoftPrintToPdf);
}

TEST(Printer, PageSizesInTwips)
{
    // The expected sizes are the paper's dimensions times 1440 per inch. Letter at 8.5 x 11 in
    // gives 12240 x 15840, and Legal at 14 in tall gives 20160. A4's 210 mm gives 210 / 25.4 x
    // 1440 = 11905.5, rounded to 11906. Landscape swaps the pair.
    const struct {
        int paper, orientation, width, height;
    } cases[] = {
        {paper::A4, orientation::Portrait, 11906, 16838},
        {paper::A4, orientation::Landscape, 16838, 11906},
        {paper::Letter, orientation::Portrait, 12240, 15840},
        {paper::Legal, orientation::Portrait, 12240, 20160},
    };
    Printer p(kMicrosoftPrintToPdf);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paper * 10 + c.orientation);
        p.setPaperSize(c.paper);
        p.setOrientation(c.orientation);
        EXPECT_EQ(p.Width(), c.width);
        EXPECT_EQ(p.Height(), c.height);
        // the PDF printer prints to the paper's edges
        EXPECT_EQ(p.ScaleWidth(), c.width);
        EXPECT_EQ(p.ScaleHeight(), c.height);
        EXPECT_EQ(p.PhysicalOffsetX(), 0);
        EXPECT_EQ(p.PhysicalOffsetY(), 0);
    }
    // Out-of-range values raise error 380 and leave the setting as it was, as the last check shows
    // for the paper.
    EXPECT_EQ(errorNumber([&] { p.setPaperSize(77); }), 380);
    EXPECT_EQ(errorNumber([&] { p.setOrientation(3); }), 380);
    EXPECT_EQ(errorNumber([&] { p.setScaleMode(3); }), 380);
    EXPECT_EQ(p.PaperSize(), paper::Legal);
}

TEST(Printer, PdfPrinterWritesTheFileWithEveryPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("result.pdf"));
    Printer p(kMicrosoftPrintToPdf);
    p.setOutputFileName(path);
    p.setFontName(QStringLiteral("Arial"));
    p.setFontSize(9);
    p.setFontBold(true);
    // Page stays 0 until the first output opens a document.
    EXPECT_EQ(p.Page(), 0);
    p.setCurrentX(1400);
    p.setCurrentY(1400);
    p.Print(QStringLiteral("Page 1 of 2"));
    EXPECT_EQ(p.CurrentX(), 0);
    // A 9-point font is 180 twips high, so after one line CurrentY must be at least 1400 + 180.
    EXPECT_GT(p.CurrentY(), 1400 + 9 * 20 - 1); // one line down
    EXPECT_EQ(p.Page(), 1);
    p.NewPage();
    EXPECT_EQ(p.Page(), 2);
    EXPECT_EQ(p.CurrentY(), 0);
    // Passing false keeps the position on the same line, so the next Print continues after "Second
    // ".
    p.Print(QStringLiteral("Second "), false);
    EXPECT_GT(p.CurrentX(), 0);
    p.Print(QStringLiteral("page"));
    p.EndDoc();
    EXPECT_EQ(p.Page(), 0);
    EXPECT_EQ(platform::report::tests::pdfPageCount(path), 2);
    const QString text = platform::report::tests::pdfText(path);
    EXPECT_TRUE(text.contains(QLatin1String("Page 1 of 2"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("Second page"))) << text.toStdString();
}

// A printed PDF holds a patient's papers: the user's alone, in a new file or over one that
// others could read.
TEST(Printer, APdfPrintedIsTheUsersAlone)
{
    QTemporaryDir dir;
    const QString overOld = dir.filePath(QStringLiteral("old.pdf"));
    QFile old(overOld);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.close();
    // The existing file starts out readable by group and others, to show that printing over it
    // narrows the mode too.
    ASSERT_EQ(::chmod(QFile::encodeName(overOld).constData(), 0644), 0);
    for (const QString& path : {dir.filePath(QStringLiteral("new.pdf")), overOld}) {
        SCOPED_TRACE(path.toStdString());
        Printer p(kMicrosoftPrintToPdf);
        p.setOutputFileName(path);
        p.Print(QStringLiteral("Result"));
        p.EndDoc();
        EXPECT_EQ(platform::report::tests::pdfPageCount(path), 1);
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
        // Only owner read and write may remain, for the new file and the overwritten one alike.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

TEST(Printer, KillDocPrintsNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("killed.pdf"));
    Printer p(kMicrosoftPrintToPdf);
    p.setOutputFileName(path);
    p.Print(QStringLiteral(" "));
    p.KillDoc();
    // KillDoc drops the document already started, so no file is written.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(p.Page(), 0);
    p.EndDoc(); // nothing open: nothing happens
    EXPECT_FALSE(QFile::exists(path));
}

TEST(Printer, PdfPrinterAsksForItsFileOrRefuses)
{
    Printer p(kPdfCreator);
    // With neither an output file nor a path provider, the PDF printer refuses with PrinterError
    // and opens no page.
    EXPECT_EQ(errorNumber([&] { p.Print(QStringLiteral("x")); }), platform::errnum::PrinterError);
    EXPECT_EQ(p.Page(), 0);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("asked.pdf"));
    int asked = 0;
    p.setPdfPathProvider([&] {
        ++asked;
        return path;
    });
    p.Print(QStringLiteral("x"));
    p.EndDoc();
    // The provider is called exactly once for this one-page document.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(platform::report::tests::pdfPageCount(path), 1);
}

TEST(Printer, ImagesStandInForTheDevice)
{
    Printer p(kMicrosoftPrintToPdf);
    // At 96 dots per inch, one inch (1440 twips) is 96 pixels. An A4 page of 11906 x 16838 twips
    // becomes 793.7 x 1122.5, rounded to 794 x 1123.
    p.renderToImages(96);
    p.setFontSize(20);
    p.setCurrentX(1440);
    p.setCurrentY(1440);
    p.Print(QStringLiteral("MMMM"));
    p.Line(0, 2880, 1440, 4320, 0, LineStyle::BoxFill);
    p.NewPage();
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::black);
    p.PaintPicture(picture, 2880, 2880, 1440, 1440);
    p.EndDoc();
    ASSERT_EQ(p.pages().size(), 2);
    const QImage& first = p.pages()[0];
    EXPECT_EQ(first.size(), QSize(794, 1123));
    // Text placed at 1440 twips starts at pixel 96, while the corner above and to the left of it
    // must stay blank.
    EXPECT_GT(darkPixels(first, QRect(96, 96, 96, 30)), 50); // the text
    EXPECT_EQ(darkPixels(first, QRect(0, 0, 90, 90)), 0);
    // The box from 2880 to 4320 twips down and the picture at 2880 twips both cover pixels 192 to
    // 288. Each 90 x 90 probe holds 8100 pixels, of which more than 8000 must be dark.
    EXPECT_GT(darkPixels(first, QRect(2, 194, 90, 90)), 8000);          // the filled box
    EXPECT_GT(darkPixels(p.pages()[1], QRect(194, 194, 90, 90)), 8000); // the picture
    EXPECT_EQ(darkPixels(p.pages()[1], QRect(0, 0, 180, 180)), 0);
}

// A long result paged into a PDF the way the result printer does it: the body from where the
// last page stopped, a page number line on every page.
TEST(Printer, LongRichTextPagedIntoAPdf)
{
    QString rtf = QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ");
    for (int i = 1; i <= 120; ++i)
        rtf += QStringLiteral("Paragraph %1 of the findings, long enough to take a line or two "
                              "on the page of a printed result.\\par ")
                   .arg(i);
    rtf += QStringLiteral("END OF FINDINGS}");
    QTextDocument doc;
    platform::richtext::readRtf(doc, rtf);
    const int length = platform::richtext::TextPositions(doc).length();
    platform::richtext::PageFormatter body(doc);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.pdf"));
    Printer p(kMicrosoftPrintToPdf);
    p.setOutputFileName(path);
    // The area leaves 1400 twips on the left, right and top and 2600 below, which leaves room for
    // the page number line printed 600 twips under the area.
    const QRect area(1400, 1400, p.ScaleWidth() - 2800, p.ScaleHeight() - 4000);
    int start = 0, pages = 0;
    while (true) {
        // formatRange draws from text position start and returns where it stopped, which becomes
        // the next page's start.
        const int end = body.formatRange(&p.painter(), area, start);
        // A page that makes no progress would loop forever, so the test stops there.
        ASSERT_GT(end, start);
        ++pages;
        p.setCurrentX(area.right() - 1500);
        p.setCurrentY(area.bottom() + 600);
        p.Print(QStringLiteral("Page %1").arg(p.Page()));
        // Stopping once end reaches the text length keeps an empty trailing page from being added.
        if (end >= length)
            break;
        start = end;
        p.NewPage();
    }
    p.EndDoc();
    EXPECT_GE(pages, 3);
    EXPECT_EQ(platform::report::tests::pdfPageCount(path), pages);
    const QString text = platform::report::tests::pdfText(path);
    EXPECT_TRUE(text.contains(QLatin1String("Paragraph 1 of the findings")));
    EXPECT_TRUE(text.contains(QLatin1String("Paragraph 120 of the findings")));
    EXPECT_TRUE(text.contains(QLatin1String("END OF FINDINGS")));
    EXPECT_TRUE(text.contains(QStringLiteral("Page %1").arg(pages)));
    // each paragraph printed once
    for (int i : {1, 37, 64, 119})
        EXPECT_EQ(text.count(QStringLiteral("Paragraph %1 of").arg(i)), 1) << i;
}
