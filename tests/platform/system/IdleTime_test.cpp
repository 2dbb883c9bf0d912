/*
 * Checks the idle clock: how long the program has gone without user input, the display's own idle
 * time, and a source that can stand in for both. Input events sent to a widget are expected to
 * reset the program's count, while other event types leave it alone. idleSeconds uses the
 * display's figure when there is one and otherwise the program's own, unless a source set with
 * setIdleSource is in place.
 */
#include <platform/system/IdleTime.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace platform::system;

namespace {

// Waits until the program has been idle for at least `seconds`, checking that the count rises.
void idleFor(double seconds)
{
    // Sleeps 20 ms beyond the wanted time, so 0.15 seconds means 170 ms, then checks that the
    // count rose by at least the wanted time.
    const double before = programIdleSeconds();
    QThread::msleep(static_cast<unsigned long>(seconds * 1000) + 20);
    EXPECT_GE(programIdleSeconds(), before + seconds);
}

TEST(IdleTimeTest, RisesWhileNothingHappensAndFallsAfterInput)
{
    QWidget window;
    const QPointF at(5, 5);
    const struct {
        const char* name;
        std::function<std::unique_ptr<QEvent>()> make;
    } kInput[] = {
        {"key press",
         [] {
             return std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier,
                                                QStringLiteral("a"));
         }},
        {"key release",
         [] { return std::make_unique<QKeyEvent>(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier); }},
        {"mouse press",
         [&] {
             return std::make_unique<QMouseEvent>(QEvent::MouseButtonPress, at, at, Qt::LeftButton,
                                                  Qt::LeftButton, Qt::NoModifier);
         }},
        {"mouse move",
         [&] {
             return std::make_unique<QMouseEvent>(QEvent::MouseMove, at, at, Qt::NoButton,
                                                  Qt::NoButton, Qt::NoModifier);
         }},
        {"wheel",
         [&] {
             return std::make_unique<QWheelEvent>(at, at, QPoint(), QPoint(0, 120), Qt::NoButton,
                                                  Qt::NoModifier, Qt::NoScrollPhase, false);
         }},
    };
    for (const auto& input : kInput) {
        SCOPED_TRACE(input.name);
        // Idle first, so that a reset caused by the event is plain to see.
        idleFor(0.15);
        const auto event = input.make();
        QElapsedTimer sinceEvent;
        sinceEvent.start();
        // sendEvent delivers the event at once, so right after the call the count is at most the
        // time since the event plus 2 ms.
        QCoreApplication::sendEvent(&window, event.get());
        EXPECT_LE(programIdleSeconds(), sinceEvent.elapsed() / 1000.0 + 0.002);
    }
}

TEST(IdleTimeTest, OtherEventsAreNotInput)
{
    QWidget window;
    idleFor(0.15);
    // None of these count as user input, so the count must stay at least as high as it was after
    // the wait.
    const QEvent::Type kNotInput[] = {QEvent::User, QEvent::UpdateRequest, QEvent::Timer,
                                      QEvent::Enter, QEvent::FocusIn};
    for (QEvent::Type type : kNotInput) {
        QEvent event(type);
        QCoreApplication::sendEvent(&window, &event);
    }
    EXPECT_GE(programIdleSeconds(), 0.15);
}

TEST(IdleTimeTest, WithoutADisplayTheProgramsOwnInputCounts)
{
    // These tests run with the offscreen platform, which offers no display idle time.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    EXPECT_FALSE(displayIdleSeconds().has_value());
    idleFor(0.1);
    QElapsedTimer between;
    between.start();
    const double own = programIdleSeconds();
    const double workstation = idleSeconds();
    EXPECT_GE(workstation, own);
    // Without a display, idleSeconds falls back to the program's own count; it lies between that
    // count and that count plus the time between the two reads.
    EXPECT_LE(workstation, own + between.elapsed() / 1000.0 + 0.002);
}

TEST(IdleTimeTest, ASourceCanStandInForTheClock)
{
    setIdleSource([] { return 302.0; });
    EXPECT_EQ(idleSeconds(), 302.0);
    EXPECT_FALSE(setIdleSource({}) == nullptr);
    EXPECT_LT(idleSeconds(), 300.0);
}

} // namespace
