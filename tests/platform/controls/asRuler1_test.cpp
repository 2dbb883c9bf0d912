/*
 * Tests asRuler1. The static scaleMarks and unitOfMode functions are checked without a window. The
 * fixture then loads a RulerWindow without showing it and snapshots the ruler's Image, so that a
 * marker drawn by MouseMoved can be found by comparing later images with that snapshot. markerAt
 * turns a twip position into a pixel column and reports any pixel in that column that differs. The
 * last test scripts the right-button popup menu through the host and checks the mode it chooses
 * and the item checks it shows.
 */
#include <platform/controls/asRuler1.h>
#include <platform/ui/Form.h>
#include <platform/ui/Twips.h>

#include <support/ui/WindowTest.h>

#include <gtest/gtest.h>

namespace platform::ui {
namespace {

using platform::ui::tests::click;

class RulerWindow : public Form {
public:
    RulerWindow() { Move(0, 0, 12000, 3000); }
    asRuler1 asRuler11{this, {0, 0, 9000, 300}};
};

class asRuler1Test : public platform::ui::tests::WindowTest {
protected:
    void SetUp() override
    {
        w = Forms::create<RulerWindow>();
        // Load without Show is enough to build the ruler and its image.
        w->Load();
    }
    asRuler1& ruler() { return w->asRuler11; }
    // Whether the column of pixels at x twips differs from the same column without a marker.
    bool markerAt(const QImage& clean, float x)
    {
        const QImage now = ruler().Image();
        // Rounds the twip position to the nearest pixel column, then any row that differs from the
        // clean image counts as a marker.
        const int col = int(std::lround(x / kTwipsPerPixel));
        for (int y = 0; y < now.height(); ++y)
            if (now.pixel(col, y) != clean.pixel(col, y))
                return true;
        return false;
    }
    std::shared_ptr<RulerWindow> w;
};

TEST(asRuler1Scale, MarksEveryTenthOfAUnitWithHalvesAndNumberedWholes)
{
    const struct {
        long mode;
        double step;
        double unit;
    } cases[] = {{asRuler1::Centimeter, 57, 570},
                 {asRuler1::Inch, 144, 1440},
                 {asRuler1::Pixel100, 150, 1500}, // ten pixels, a hundred pixels
                 {asRuler1::Twip1000, 100, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        const double unit = double(*asRuler1::unitOfMode(c.mode));
        EXPECT_DOUBLE_EQ(unit, c.unit);
        // Each mode's step is a tenth of its unit, so three units give 30 marks; for Inch that is
        // a step of 144, with the half at 720 and the first whole mark at 1440.
        const auto marks = asRuler1::scaleMarks(unit, 3 * unit);
        ASSERT_EQ(marks.size(), 30u);
        EXPECT_NEAR(marks[0].at, c.step, 1e-6);
        EXPECT_EQ(marks[0].size, asRuler1::Mark::Tenth);
        EXPECT_EQ(marks[4].size, asRuler1::Mark::Half);
        EXPECT_NEAR(marks[9].at, c.unit, 1e-6);
        EXPECT_EQ(marks[9].size, asRuler1::Mark::Whole);
        EXPECT_EQ(marks[9].label, "1");
        EXPECT_EQ(marks[29].label, "3");
    }
    // Mode 4 maps to no unit.
    EXPECT_FALSE(asRuler1::unitOfMode(4));
}

TEST(asRuler1Scale, AGroupBegunInsideTheLengthRunsPastItAndAShortRulerHasNone)
{
    // A length of 100 is shorter than the first step of 144, so no mark fits.
    EXPECT_TRUE(asRuler1::scaleMarks(1440, 100).empty()); // shorter than one step
    const auto marks = asRuler1::scaleMarks(1440, 200);
    // The first mark at 144 lies inside a length of 200, so its whole group of ten is kept, up to
    // the mark at 1440.
    ASSERT_EQ(marks.size(), 10u); // begun at 144, the group ends at 1440
    EXPECT_NEAR(marks.back().at, 1440, 1e-6);
    EXPECT_EQ(asRuler1::scaleMarks(1440, 1500).size(), 10u); // the next would begin at 1584
}

TEST_F(asRuler1Test, SettingAModeSetsItsUnitAndAnUnknownOneKeepsTheLast)
{
    // A new ruler starts in mode 0, whose unit is 570.
    EXPECT_EQ(ruler().RulerMode(), 0);
    EXPECT_EQ(ruler().unitLength(), 570);
    ruler().setRulerMode(asRuler1::Inch);
    EXPECT_EQ(ruler().unitLength(), 1440);
    // An unknown mode is stored as given, but the unit stays that of the last known mode.
    ruler().setRulerMode(7);
    EXPECT_EQ(ruler().RulerMode(), 7);
    EXPECT_EQ(ruler().unitLength(), 1440);
}

TEST_F(asRuler1Test, TheMarkerFollowsAndTheOldOneGoes)
{
    const QImage clean = ruler().Image();
    float x = 3000;
    ruler().MouseMoved(x);
    EXPECT_TRUE(markerAt(clean, 3000));
    float again = 3000;
    ruler().MouseMoved(again); // the same place: it stays
    EXPECT_TRUE(markerAt(clean, 3000));
    float next = 4500;
    ruler().MouseMoved(next);
    EXPECT_TRUE(markerAt(clean, 4500));
    // Moving to 4500 erases the marker drawn at 3000.
    EXPECT_FALSE(markerAt(clean, 3000));
    EXPECT_FLOAT_EQ(ruler().markerPosition(), 4500);
}

TEST_F(asRuler1Test, AMarkerAtZeroStaysUntilTheNextRedraw)
{
    const QImage clean = ruler().Image();
    float zero = 0;
    ruler().MouseMoved(zero);
    float x = 3000;
    ruler().MouseMoved(x);
    // A marker drawn at 0 is not erased when the marker moves on.
    EXPECT_TRUE(markerAt(clean, 0));
    // Changing the mode redraws the ruler, which clears the marker at 0 and leaves markerPosition
    // at 0.
    ruler().setRulerMode(asRuler1::Inch);
    const QImage inches = ruler().Image();
    EXPECT_FALSE(markerAt(inches, 0));
    EXPECT_FLOAT_EQ(ruler().markerPosition(), 0);
    float y = 6000;
    ruler().MouseMoved(y); // only the new marker: the one before the redraw is forgotten
    EXPECT_TRUE(markerAt(inches, 6000));
    EXPECT_FALSE(markerAt(inches, 3000));
}

TEST_F(asRuler1Test, TheRightButtonMenuShowsTheModeAndChoosesAnother)
{
    ruler().setRulerMode(asRuler1::Inch);
    // The scripted host answers the popup by choosing the Twip1000 item.
    host.expectPopup(ruler().mnuMenu, ruler().mnuMode[asRuler1::Twip1000].get());
    click(ruler(), vbRightButton);
    EXPECT_EQ(ruler().RulerMode(), asRuler1::Twip1000);
    EXPECT_EQ(ruler().unitLength(), 1000);
    // The Inch item was checked when the menu opened, since the mode was Inch at that moment.
    EXPECT_TRUE(ruler().mnuMode[asRuler1::Inch]->Checked()); // checked when it opened
    EXPECT_FALSE(ruler().mnuMode[asRuler1::Centimeter]->Checked());
    click(ruler()); // the left button opens nothing
}

} // namespace
} // namespace platform::ui
