#include <platform/ui/CaptionFit.h>
#include <platform/ui/CheckBox.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/Picture.h>
#include <platform/ui/PictureBox.h>
#include <support/ui/Drive.h>
#include <support/ui/WindowTest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

namespace ui = platform::ui;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// Captions as the main window has them, each in a control that holds it with the old font.
class frmCaptions : public ui::Form {
public:
    frmCaptions()
    {
        Move(0, 0, 6000, 4000);
        // Style 1 is the style that draws the picture, as the last part of
        // AGraphicalButtonShowsItsPictureAboveTheCaption shows; cmdStatus keeps the standard
        // style.
        cmdPicture.setStyle(1);
        cmdPicture.setPicture(ui::Picture(redSquare()));
    }
    // An opaque 32 by 32 red square, so paintedRows can find the picture by its colour alone.
    static QImage redSquare()
    {
        QImage red(32, 32, QImage::Format_ARGB32);
        red.fill(Qt::red);
        return red;
    }

    ui::Label lblCaption{this, "Request Cancellation", {120, 120, 2025, 375}};
    // cmdStatus and cmdPicture have the same caption and the same size. The only difference
    // between them is cmdPicture's picture, which is what
    // TheSameCaptionFitsAPlainButtonThatIsCutUnderAPicture compares.
    ui::CommandButton cmdStatus{this, "Request Status", {120, 600, 1065, 1065}};
    ui::CommandButton cmdPicture{this, "Request Status", {1320, 600, 1065, 1065}};
    ui::CheckBox chkStat{this, "Stat", {120, 1800, 1500, 255}};
    ui::CheckBox chkHold{this, "&Hold", {1800, 1800, 1000, 375}, CheckBoxStyle::Graphical};
    ui::OptionButton optOut{this, "Out-patient", {120, 2160, 1500, 255}};
};

class Look : public WindowTest {};

// Turns the report into one line per cut caption, so a failed comparison prints each control and
// its caption readably.
QStringList described(const QList<CutCaption>& cut)
{
    QStringList lines;
    for (const CutCaption& c : cut)
        lines << describe(c);
    return lines;
}

TEST_F(Look, CaptionsThatFitTheirControlsAreNotReported)
{
    frmCaptions& w = form<frmCaptions>();
    EXPECT_EQ(described(cutCaptions(w)), QStringList());
    // The caption check must not load the window as a side effect.
    EXPECT_FALSE(w.isLoaded()) << "the check reads the design without loading the window";
}

TEST_F(Look, ACaptionLongerThanItsControlIsReportedWithTheControlAndTheCaption)
{
    // Each case lengthens one caption and returns the control it changed, so the test can check
    // that this control alone is reported.
    const struct {
        const char* name;
        std::function<ui::Control&(frmCaptions&)> set;
        const char* caption;
    } cases[] = {
        {"a word wider than the label",
         [](frmCaptions& w) -> ui::Control& {
             w.lblCaption.setCaption("Request-Cancellation-of-Requests");
             return w.lblCaption;
         },
         "Request-Cancellation-of-Requests"},
        {"more lines than the label is high",
         [](frmCaptions& w) -> ui::Control& {
             w.lblCaption.setCaption("Request Cancellation of every pending request");
             return w.lblCaption;
         },
         "Request Cancellation of every pending request"},
        {"more lines than the button is high",
         [](frmCaptions& w) -> ui::Control& {
             w.cmdStatus.setCaption(
                 "Request Status of all the pending orders of the day for the department");
             return w.cmdStatus;
         },
         "Request Status of all the pending orders of the day for the department"},
        {"no room left for the picture",
         [](frmCaptions& w) -> ui::Control& {
             w.cmdPicture.setCaption("Request Status of all the Pending Orders of Today");
             return w.cmdPicture;
         },
         "Request Status of all the Pending Orders of Today"},
        {"a check box caption on its one line",
         [](frmCaptions& w) -> ui::Control& {
             w.chkStat.setCaption("Stat (within the hour)");
             return w.chkStat;
         },
         "Stat (within the hour)"},
        {"a graphical check box",
         [](frmCaptions& w) -> ui::Control& {
             w.chkHold.setCaption("&Hold-the-request");
             return w.chkHold;
         },
         "&Hold-the-request"},
        {"an option button",
         [](frmCaptions& w) -> ui::Control& {
             w.optOut.setCaption("Out-patient referral");
             return w.optOut;
         },
         "Out-patient referral"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh window so that an earlier case's long caption is not reported
        // again.
        auto w = newForm<frmCaptions>();
        const ui::Control& changed = c.set(*w);
        const QList<CutCaption> cut = cutCaptions(*w);
        // Exactly one report is expected, and on failure all of them are printed.
        ASSERT_EQ(cut.size(), 1) << described(cut).join('\n').toStdString();
        EXPECT_EQ(cut[0].control, &changed);
        EXPECT_EQ(cut[0].caption, c.caption);
        EXPECT_TRUE(describe(cut[0]).contains(c.caption)) << describe(cut[0]).toStdString();
    }
}

// The same text fits the plain button but not the graphical one, because the picture takes height
// away from the caption.
TEST_F(Look, TheSameCaptionFitsAPlainButtonThatIsCutUnderAPicture)
{
    auto w = newForm<frmCaptions>();
    w->cmdStatus.setCaption("Request Status of all the Pending Orders of Today");
    EXPECT_EQ(cutCaption(w->cmdStatus), std::nullopt);
    w->cmdPicture.setCaption("Request Status of all the Pending Orders of Today");
    EXPECT_NE(cutCaption(w->cmdPicture), std::nullopt);
}

TEST_F(Look, WindowsDrawWithTheStandInOfTheOldDefaultFont)
{
    frmCaptions& w = form<frmCaptions>();
    for (ui::Control* control : w.allControls()) {
        // A report with only the control set labels the trace with the control.
        SCOPED_TRACE(describe({control, {}, {}, {}}).toStdString());
        const QFontInfo drawn(control->widget()->font());
        EXPECT_EQ(drawn.family(), "Liberation Sans");
        EXPECT_DOUBLE_EQ(drawn.pointSizeF(), 8.25);
    }
    // Code reads the old name back, also after the window was loaded again.
    EXPECT_EQ(w.cmdStatus.FontName(), "MS Sans Serif");
    w.Unload();
    w.Load();
    EXPECT_EQ(w.cmdStatus.FontName(), "MS Sans Serif");
    EXPECT_EQ(w.Font().Name, "MS Sans Serif");
    EXPECT_EQ(QFontInfo(w.cmdStatus.widget()->font()).family(), "Liberation Sans");
}

TEST_F(Look, ALabelShowsItsCaptionAsWrittenNeverAsMarkup)
{
    frmCaptions& w = form<frmCaptions>();
    w.lblCaption.setCaption("<b>none</b>");
    const QWidget* label = w.lblCaption.widget();
    // If the label rendered markup, "<b>none</b>" would show as a bold "none", narrower than the
    // literal string, and this lower bound would fail.
    EXPECT_GE(label->sizeHint().width(),
              QFontMetrics(label->font()).horizontalAdvance(QStringLiteral("<b>none</b>")));
}

// The rows of a picture where the red of frmCaptions::redSquare is drawn, and where dark text is.
struct Painted {
    // -1 means not found. textTop counts only dark rows below the first red row.
    int redTop = -1, redBottom = -1, textTop = -1;
};
// Scans rows from the top down. A pixel with strong red and little green or blue counts as
// picture. A dark pixel counts as text only once some red row was found, so dark pixels above the
// picture are ignored. For a picture on rows 10 to 41 with text starting at row 48, the result is
// redTop 10, redBottom 41 and textTop 48.
Painted paintedRows(const QImage& image)
{
    Painted p;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) {
                if (p.redTop < 0)
                    p.redTop = y;
                p.redBottom = y;
            } else if (c.red() < 90 && c.green() < 90 && c.blue() < 90 && p.textTop < 0 &&
                       p.redBottom >= 0) {
                p.textTop = y;
            }
        }
    }
    return p;
}

TEST_F(Look, AGraphicalButtonShowsItsPictureAboveTheCaption)
{
    frmCaptions& w = form<frmCaptions>();
    w.Show();
    const Painted graphical = paintedRows(w.cmdPicture.widget()->grab().toImage());
    ASSERT_GE(graphical.redTop, 0) << "the picture is not drawn";
    // At least 16 of the picture's 32 rows must be drawn.
    EXPECT_GE(graphical.redBottom - graphical.redTop + 1, 16);
    ASSERT_GE(graphical.textTop, 0) << "the caption is not drawn below the picture";
    EXPECT_GT(graphical.textTop, graphical.redBottom);

    // The standard style has no picture.
    w.cmdStatus.setPicture(ui::Picture(frmCaptions::redSquare()));
    // The standard style ignores a set picture, and switching to style 1 makes the same picture
    // appear.
    EXPECT_LT(paintedRows(w.cmdStatus.widget()->grab().toImage()).redTop, 0);
    w.cmdStatus.setStyle(1);
    EXPECT_GE(paintedRows(w.cmdStatus.widget()->grab().toImage()).redTop, 0);
}

TEST_F(Look, PicturesComeFromTheIconThemeByStandardName)
{
    const ui::Picture print = themePicture("document-print");
    ASSERT_FALSE(print.isNull());
    EXPECT_EQ(print.image().size(), QSize(32, 32));
    // Without a size the picture is 32 by 32, and an unknown name gives a null picture rather than
    // failing.
    EXPECT_EQ(themePicture("document-print", 24).image().size(), QSize(24, 24));
    EXPECT_TRUE(themePicture("no-such-icon-name").isNull());
}

// A panel opened over a picture that was created after it.
class frmPanels : public ui::Form {
public:
    // pctPanel starts hidden. pctCentre is created after it and overlaps it: the panel spans 120
    // to 3120 and pctCentre spans 1200 to 4200. cmdInPanel at 1500 inside the panel therefore lies
    // at 1620 to 2620 on the window, under pctCentre.
    frmPanels()
    {
        Move(0, 0, 6000, 6000);
        pctPanel.setVisible(false);
    }
    ui::PictureBox pctPanel{this, {120, 120, 3000, 3000}};
    ui::CommandButton cmdInPanel{&pctPanel, "Films", {1500, 1500, 1000, 375}};
    ui::PictureBox pctCentre{this, {1200, 1200, 3000, 3000}};
};

// The control a person's click at the centre of `control` reaches.
QWidget* atCentreOf(ui::Form& w, ui::Control& control)
{
    // Maps the control's centre into the client area, whose childAt returns the topmost widget
    // there.
    const QPoint centre =
        control.widget()->mapTo(w.clientArea(), control.widget()->rect().center());
    return w.clientArea()->childAt(centre);
}

TEST_F(Look, APanelShownByCodeComesInFrontOfWhatWasCreatedAfterIt)
{
    frmPanels& w = form<frmPanels>();
    w.Show();
    // as built: the later picture lies over the panel's place
    EXPECT_EQ(atCentreOf(w, w.cmdInPanel), w.pctCentre.widget());

    // Showing the panel brings it in front of the later picture.
    w.pctPanel.setVisible(true);
    EXPECT_EQ(atCentreOf(w, w.cmdInPanel), w.cmdInPanel.widget());
    // showing what is already shown changes nothing; the picture shown again comes in front
    w.pctPanel.setVisible(true);
    EXPECT_EQ(atCentreOf(w, w.cmdInPanel), w.cmdInPanel.widget());
    // Hiding and showing pctCentre again brings it in front of the panel.
    w.pctCentre.setVisible(false);
    w.pctCentre.setVisible(true);
    EXPECT_EQ(atCentreOf(w, w.cmdInPanel), w.pctCentre.widget());
    w.pctPanel.setVisible(false);
    w.pctPanel.setVisible(true);
    EXPECT_EQ(atCentreOf(w, w.cmdInPanel), w.cmdInPanel.widget());
}

} // namespace

TEST_F(Look, ADisabledControlsTextIsGreyedWhateverItsForeColor)
{
    // White text on black: a disabled control draws its text grey.
    frmCaptions& w = form<frmCaptions>();
    w.Show();
    // The lightest pixel of the control's text (the background is black).
    const auto lightestText = [](Control& c) {
        const QImage image = c.widget()->grab().toImage();
        int lightest = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                lightest = std::max(lightest, image.pixelColor(x, y).lightness());
        }
        return lightest;
    };
    for (Control* c : QList<Control*>{&w.lblCaption, &w.cmdPicture, &w.chkStat}) {
        SCOPED_TRACE(c->widget()->metaObject()->className());
        c->setBackColor(0x000000);
        // 0xFFFFFF is white, so enabled text reaches at least 240 lightness, and a disabled
        // control must draw it darker than 220.
        c->setForeColor(0xFFFFFF);
        EXPECT_GE(lightestText(*c), 240);
        c->setEnabled(false);
        EXPECT_LT(lightestText(*c), 220);
        // Enabling the control again must bring back the white text.
        c->setEnabled(true);
        EXPECT_GE(lightestText(*c), 240);
    }
}
