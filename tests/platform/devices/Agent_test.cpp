/*
 * Tests the animated character player: loading character files into an Agent's collection, parsing
 * character text with parseCharacter, and the request queue each AgentCharacter works through one
 * step per tick(). The fixture loads the two shipped characters in SetUp, so every fixture test
 * starts with exactly two entries. Queue tests put requests in with Play, Hide, MoveTo, Show and
 * Speak, then drive tick() by hand through runQueue, which turns each tick into what an onlooker
 * would notice so whole runs compare as one list. Mouse and drawing tests work directly on each
 * character's own window.
 */
#include <platform/devices/Agent.h>
#include <platform/runtime/Error.h>
#include <platform/system/ProgramFolder.h>

#include <QApplication>
#include <QBuffer>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform::devices;

namespace {

// Character files are looked up in the resources folder beside the running program.
QString shipped(const QString& file)
{
    return platform::system::programFolder() + "/resources/" + file;
}

// Pixels of the picture that are not transparent.
int drawnPixels(const QImage& image)
{
    // Counts pixels whose alpha is above zero; the tests treat more than 2000 such pixels as a
    // real drawing rather than an empty or broken frame.
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return count;
}

// Ticks until the queue is done, noting what a person would see: each animation, each text in
// the balloon, and each change of where the character is.
QStringList runQueue(AgentCharacter& c)
{
    QStringList seen;
    // Formats visibility and position as one string, for example "shown at 640,125", so any change
    // in either counts as one observation.
    auto place = [&] {
        return QStringLiteral("%1 at %2,%3")
            .arg(c.Visible() ? "shown" : "hidden")
            .arg(c.Left())
            .arg(c.Top());
    };
    QString lastPlace = place();
    // The 1000-tick cap keeps a queue that never empties from hanging the test; the check after
    // the loop then reports it.
    for (int i = 0; i < 1000 && c.pending() > 0; ++i) {
        c.tick();
        QString now;
        // When an animation and balloon text are present on the same tick, only the animation is
        // noted.
        if (!c.currentAnimation().isEmpty())
            now = "play " + c.currentAnimation();
        else if (!c.BalloonText().isEmpty())
            now = "say " + c.BalloonText();
        // A change of place is noted before that tick's animation, which is why "shown at 640,125"
        // comes before "play Show" in the expected list.
        if (place() != lastPlace)
            seen << (lastPlace = place());
        // Repeats collapse into one entry, so an animation that lasts many ticks is recorded once.
        if (!now.isEmpty() && (seen.isEmpty() || seen.last() != now))
            seen << now;
    }
    EXPECT_EQ(c.pending(), 0);
    return seen;
}

class AgentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Agent1.Characters().Load("merlin", shipped("merlin.acs"));
        Agent1.Characters().Load("Bonzi", shipped("Bonzi.acs"));
    }
    Agent Agent1;
};

// Each shipped character must define every animation the notices play, and its rest frame must
// draw more than 2000 visible pixels.
TEST_F(AgentTest, TheShippedCharactersHaveEveryAnimationTheNoticesPlay)
{
    for (const char* id : {"merlin", "Bonzi"}) {
        SCOPED_TRACE(id);
        const CharacterDefinition& def = Agent1.Characters()(id).definition();
        for (const char* animation : {"Wave", "MailCheckFull", "MailNext", "MailReturn",
                                      "GetAttention", "announce", "Greet", "Show", "Hide", "Idle"})
            EXPECT_NE(def.animation(animation), nullptr) << animation;
        EXPECT_GT(drawnPixels(def.render(def.restFrame)), 2000);
    }
    // Ids are looked up regardless of case: "MERLIN" and "bonzi" find the characters loaded as
    // "merlin" and "Bonzi".
    const CharacterDefinition& merlin = Agent1.Characters()("MERLIN").definition();
    const CharacterDefinition& bonzi = Agent1.Characters()("bonzi").definition();
    EXPECT_EQ(merlin.name, "Merlin");
    EXPECT_EQ(bonzi.name, "Bonzi");
    EXPECT_NE(merlin.render(merlin.restFrame), bonzi.render(bonzi.restFrame));
}

// A failed load must leave the collection as SetUp made it: still two characters, and looking up
// the id that failed throws.
TEST_F(AgentTest, AMissingFileRaisesAndLoadsNothing)
{
    QTemporaryDir dir;
    try {
        Agent1.Characters().Load("genie", dir.filePath("genie.acs"));
        ADD_FAILURE() << "loaded";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), platform::errnum::FileNotFound);
    }
    EXPECT_FALSE(Agent1.Characters().contains("genie"));
    EXPECT_EQ(Agent1.Characters().Count(), 2);
    EXPECT_THROW(Agent1.Characters()("genie"), platform::Error);
}

TEST(CharacterFileTest, AFileThatIsNotACharacterRaisesWithItsLine)
{
    const QString head = "[character]\nname = T\nwidth = 10\nheight = 10\n";
    const struct {
        const char* name;
        QString text;
        const char* says;
    } cases[] = {
        {"no name", "[character]\nwidth = 10\nheight = 10\n[frame a]\nrect 0 0 1 1 #000000\n",
         "has no name"},
        {"no frame", head, "has no frame"},
        {"line outside", "name = T\n", "line 1: a line outside any section"},
        {"unknown shape", head + "[frame a]\ntriangle 1 2 3\n", "line 6: unknown shape"},
        {"bad colour", head + "[frame a]\nrect 0 0 4 4 red\n", "line 6: red is not a colour"},
        {"short polygon", head + "[frame a]\npolygon 0,0 4,4 #000000\n", "three points"},
        {"unknown base", head + "[frame a]\nbase = b\n", "line 6: the base frame b"},
        {"undefined frame",
         head + "[frame a]\nrect 0 0 4 4 #000000\n[animation Wave]\nframes = a, b\n",
         "names the undefined frame b"},
        {"bad picture", head + "[frame a]\npng bm90IGEgcGljdHVyZQ==\n", "line 6: expected png"},
        {"unknown section", head + "[sound a]\n", "line 5: unknown section"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            parseCharacter(c.text, "t.acs");
            ADD_FAILURE() << "parsed";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Number(), errBadCharacterFile);
            EXPECT_TRUE(e.Description().contains(c.says)) << e.Description().toStdString();
        }
    }
}

// A 2x2 red PNG is encoded in memory and embedded as base64 in frame c.
TEST(CharacterFileTest, AFrameStartsFromItsBaseAndAPictureMayBeEmbedded)
{
    QImage dot(2, 2, QImage::Format_ARGB32);
    dot.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    dot.save(&buffer, "PNG");
    // The height line carries a trailing "; pixels" that parsing must ignore, or height would not
    // read as 20.
    const CharacterDefinition def =
        parseCharacter("[character]\nname = T\nwidth = 20\nheight = 20 ; pixels\n"
                       "[frame a]\nrect 0 0 10 20 #0000ff\n"
                       "[frame b]\nbase = a\nrect 10 0 10 20 #00ff00\n"
                       "[frame c]\npng " +
                           QString::fromLatin1(png.toBase64()) + "\n",
                       "t.acs");
    const QImage a = def.render("a");
    const QImage b = def.render("b");
    // Frame a paints only the left half (x 0 to 9), so a pixel at x 15 stays transparent.
    EXPECT_EQ(qAlpha(a.pixel(15, 10)), 0);
    // Frame b starts from a and adds green on the right, so x 5 keeps a's blue and x 15 turns
    // green.
    EXPECT_EQ(b.pixel(5, 10), a.pixel(5, 10));
    EXPECT_EQ(QColor(b.pixel(15, 10)), QColor(Qt::green));
    // The embedded 2x2 picture still colours pixel (15,15) of the 20x20 frame.
    EXPECT_EQ(QColor(def.render("c").pixel(15, 15)), QColor(Qt::red));
    // With no rest frame named, the first frame defined is the one the character rests on.
    EXPECT_EQ(def.restFrame, "a");
}

TEST_F(AgentTest, RequestsAreCarriedOutInTheOrderGiven)
{
    AgentCharacter& bonzi = Agent1.Characters()("Bonzi");
    EXPECT_FALSE(bonzi.Visible());
    bonzi.Play("Wave");
    bonzi.Hide();
    bonzi.MoveTo(640, 125);
    bonzi.Show();
    bonzi.Play("MailCheckFull");
    bonzi.Speak("You have a pending request!");
    EXPECT_EQ(bonzi.pending(), 8); // Hide and Show each play their animation too
    // Speech comes last because the balloon text appears only after every animation queued before
    // it has played.
    EXPECT_EQ(runQueue(bonzi),
              (QStringList{"play Wave", "play Hide", "shown at 640,125", "play Show",
                           "play MailCheckFull", "say You have a pending request!"}));
    EXPECT_EQ(bonzi.Left(), 640);
    EXPECT_EQ(bonzi.Top(), 125);
    // The balloon sat above the character while it spoke.
    EXPECT_LT(bonzi.balloonWindow()->y(), bonzi.Top());
}

// Hide, queued last, runs after the speech, so the final observation is the hidden place and the
// text was still shown on the way.
TEST_F(AgentTest, HideEndsHidden)
{
    AgentCharacter& merlin = Agent1.Characters()("merlin");
    merlin.Show();
    merlin.MoveTo(330, 1);
    merlin.Play("announce");
    merlin.Speak("You have a discharge notice!");
    merlin.Hide();
    const QStringList seen = runQueue(merlin);
    EXPECT_EQ(seen.last(), "hidden at 330,1");
    EXPECT_TRUE(seen.contains("say You have a discharge notice!"));
    EXPECT_FALSE(merlin.Visible());
}

TEST_F(AgentTest, StopDropsEverythingQueued)
{
    AgentCharacter& bonzi = Agent1.Characters()("Bonzi");
    bonzi.Show();
    bonzi.Speak("Check your pending request list!");
    bonzi.Play("GetAttention");
    // Five ticks are enough for the queued Speak, which comes first, to put its text in the
    // balloon.
    for (int i = 0; i < 5; ++i)
        bonzi.tick();
    EXPECT_EQ(bonzi.BalloonText(), "Check your pending request list!");
    // Stop empties the queue, clears the balloon and returns to the "stand" frame, but does not
    // hide the character.
    bonzi.Stop();
    EXPECT_EQ(bonzi.pending(), 0);
    EXPECT_EQ(bonzi.BalloonText(), "");
    EXPECT_EQ(bonzi.currentFrame(), "stand");
    EXPECT_TRUE(bonzi.Visible());
}

// The first runQueue drains the queued Show, so only the speech is timed. ticksShown counts ticks
// on which the balloon holds that exact text.
TEST_F(AgentTest, ALongerTextStaysLongerInTheBalloon)
{
    AgentCharacter& merlin = Agent1.Characters()("merlin");
    merlin.Show();
    runQueue(merlin);
    auto ticksShown = [&](const QString& text) {
        merlin.Speak(text);
        int ticks = 0;
        while (merlin.pending() > 0 && ticks < 1000) {
            merlin.tick();
            ticks += merlin.BalloonText() == text ? 1 : 0;
        }
        return ticks;
    };
    const int shortText = ticksShown("Hi!");
    // Ticks times frameMs gives the time on screen; at a frameMs of 100, for example, "Hi!" must
    // stay at least 14 ticks.
    EXPECT_GE(shortText * merlin.definition().frameMs, 1400);
    EXPECT_GT(ticksShown("Double Click on the wizard. You have a discharge notice!"), shortText);
}

TEST_F(AgentTest, AnUnknownAnimationRaisesAtOnce)
{
    AgentCharacter& merlin = Agent1.Characters()("merlin");
    // The unknown name is rejected by Play itself, before anything is queued.
    EXPECT_THROW(merlin.Play("Juggle"), platform::Error);
    EXPECT_EQ(merlin.pending(), 0);
}

TEST_F(AgentTest, IdleAnimationPlaysWhileNothingIsQueued)
{
    AgentCharacter& bonzi = Agent1.Characters()("Bonzi");
    bonzi.Show();
    runQueue(bonzi);
    // With the queue empty and idle on, eight ticks must reach the "blink" frame; after idle is
    // turned off one more tick must leave nothing pending.
    bonzi.setIdleOn(true);
    QStringList frames;
    for (int i = 0; i < 8; ++i) {
        bonzi.tick();
        frames << bonzi.currentFrame();
    }
    EXPECT_TRUE(frames.contains("blink"));
    bonzi.setIdleOn(false);
    bonzi.tick();
    EXPECT_EQ(bonzi.pending(), 0);
}

TEST_F(AgentTest, MouseEventsNameTheCharacter)
{
    QStringList events;
    // The callbacks report the character id, the button (1 for left) and the shift state (1 for
    // Shift), which the expected list checks.
    Agent1.Click = [&](const QString& id, int button, int, int, int) {
        events << QStringLiteral("click %1 %2").arg(id).arg(button);
    };
    Agent1.DblClick = [&](const QString& id, int button, int shift, int, int) {
        events << QStringLiteral("dblclick %1 %2 %3").arg(id).arg(button).arg(shift);
    };
    for (const char* id : {"Bonzi", "merlin"}) {
        AgentCharacter& c = Agent1.Characters()(id);
        c.Show();
        runQueue(c);
        const QPointF at(20, 20);
        // A left-button release at (20,20) in the window counts as a click; the double-click event
        // that follows carries Shift.
        QMouseEvent release(QEvent::MouseButtonRelease, at, c.window()->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(c.window(), &release);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, c.window()->mapToGlobal(at),
                        Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(c.window(), &dbl);
    }
    EXPECT_EQ(events, (QStringList{"click Bonzi 1", "dblclick Bonzi 1 1", "click merlin 1",
                                   "dblclick merlin 1 1"}));
}

TEST_F(AgentTest, TheCharacterWindowIsDrawnOffscreen)
{
    AgentCharacter& merlin = Agent1.Characters()("merlin");
    merlin.Show();
    runQueue(merlin);
    // grab() draws the 128x128 window into an image without showing it on screen.
    const QImage picture = merlin.window()->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(128, 128));
    EXPECT_GT(drawnPixels(picture), 2000);
}

} // namespace
