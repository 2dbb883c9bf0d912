/*
 * Checks how previewGeometry and printGeometry turn an alignment record, margins and paper into
 * the edges of each page area. Edges are in twips, as left, top, right and bottom. In preview the
 * default margins put every edge 1400 in from the page, and each record field shifts the areas it
 * belongs to. In print the printable offsets come off every position, and the page box is the
 * printable area.
 */
#include <results/printing/PrintAlignment.h>

#include <gtest/gtest.h>

using namespace results::printing;

namespace {

// A4 in twips, with a printable area equal to the whole sheet and no offsets.
const Paper kA4{11906, 16838, 11906, 16838, 0, 0};

TEST(PrintAlignment, ThePreviewHangsTheAreasFromTheLinesAndThePageBox)
{
    const int W = kA4.width, H = kA4.height;
    // Worked values: HTop 1000 raises the header's top from 1400 to 400. F4Bottom 300 moves footer
    // 4's bottom down to H − 1100, while F1bottom 300 moves footer 1's bottom up to H − 1700.
    // DLeftMargin 100 with HP2Left 4000 gives header 3 a left edge of 1400 + 4000 − 100 = 5300.
    // HP1Top 900 with HP1Right 4500 gives header 2 a top of 2300 and a right edge of W − 5900.
    const struct {
        const char* name;
        AlignmentRecord record;
        Area area;
        Edges edges;
    } cases[] = {
        {"all zero: the body is the page box", {}, Body, {1400, 1400, W - 1400, H - 1400}},
        {"all zero: a fixed area from the top line down",
         {},
         Footer6,
         {1400, 1400, W - 1400, H - 1400}},
        {"HTop lifts the header above the top line",
         {.HTop = 1000},
         Header,
         {1400, 400, W - 1400, H - 1400}},
        {"HPL1Top 1400 puts logo 1 at the page's top",
         {.HPL1Top = 1400},
         Logo1,
         {1400, 0, W - 1400, H - 1400}},
        {"DTopMargin lowers the body", {.DTopMargin = 500}, Body, {1400, 1900, W - 1400, H - 1400}},
        {"DTopMargin leaves the header",
         {.DTopMargin = 500},
         Header,
         {1400, 1400, W - 1400, H - 1400}},
        {"F4Bottom reaches below the bottom line",
         {.F4Bottom = 300},
         Footer4,
         {1400, 1400, W - 1400, H - 1100}},
        {"F1bottom stops above it", {.F1bottom = 300}, Footer1, {1400, 1400, W - 1400, H - 1700}},
        {"a negative value moves the other way",
         {.HTop = -200},
         Header,
         {1400, 1600, W - 1400, H - 1400}},
        {"DLeftMargin moves every side",
         {.DLeftMargin = 100, .HP2Left = 4000},
         Header3,
         {5300, 1400, W - 1400, H - 1400}},
        {"the body's right edge is inset",
         {.BodyRightMargin = 200},
         Body,
         {1400, 1400, W - 1600, H - 1400}},
        {"header 2 is inset from the right",
         {.HP1Top = 900, .HP1Right = 4500},
         Header2,
         {1400, 2300, W - 5900, H - 1400}},
        {"footer 3 from its left inset",
         {.F3Top = 10000, .F3Left = 4500},
         Footer3,
         {5900, 11400, W - 1400, H - 1400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PageGeometry g = previewGeometry(c.record, Margins{}, kA4);
        EXPECT_EQ(g.areas[c.area], c.edges);
        EXPECT_EQ(g.page, QRect(0, 0, W, H));
    }
}

TEST(PrintAlignment, DirectPrintingMeasuresFromThePrintableArea)
{
    // Letter with a printable area 720 smaller each way and offsets of 360, so the default 1400
    // edges land at 1400 − 360 = 1040.
    const Paper letter{12240, 15840, 11520, 15120, 360, 360};
    // For site GLOM a DLeftMargin of 900 becomes the page box's left edge itself; elsewhere it is
    // subtracted, giving 1040 − 900 = 140. In print, BodyRightMargin widens the body by 200
    // instead of insetting it as in preview.
    const struct {
        const char* name;
        AlignmentRecord record;
        const char* site;
        Area area;
        Edges edges;
    } cases[] = {
        {"the offsets come off every position",
         {},
         "DEMO",
         Body,
         {1040, 1040, 12240 - 1400 - 360, 15840 - 1400 - 360}},
        {"site GLOM: the page box's left edge is DLeftMargin itself",
         {.DLeftMargin = 900},
         "GLOM",
         Header,
         {900, 1040, 12240 - 1400 - 360, 15840 - 1400 - 360}},
        {"elsewhere DLeftMargin moves it left",
         {.DLeftMargin = 900},
         "DEMO",
         Header,
         {140, 1040, 12240 - 1400 - 360, 15840 - 1400 - 360}},
        {"the body's right edge adds BodyRightMargin",
         {.BodyRightMargin = 200},
         "DEMO",
         Body,
         {1040, 1040, 12240 - 1400 - 360 + 200, 15840 - 1400 - 360}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PageGeometry g =
            printGeometry(c.record, Margins{}, letter, QString::fromLatin1(c.site));
        EXPECT_EQ(g.areas[c.area], c.edges);
        // The page is the printable area, not the whole sheet.
        EXPECT_EQ(g.page, QRect(0, 0, 11520, 15120));
    }
}

TEST(PrintAlignment, AnInvertedAreaIsEmpty)
{
    // Edges run left, top, right, bottom, so a top below its bottom makes an empty rectangle.
    EXPECT_TRUE((Edges{1000, 5000, 9000, 4000}).rect().isEmpty());
    EXPECT_FALSE((Edges{1000, 4000, 9000, 5000}).rect().isEmpty());
}

} // namespace
