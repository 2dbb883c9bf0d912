// The program side of the display-loss test: a window on the X display named by DISPLAY under a
// DisplayLossGuard, asking the screen-saver extension for the idle time as the idle clock does.
// Prints "ready" once its event loop runs; the test then kills the X server.
#include <platform/system/DisplayLoss.h>
#include <platform/system/XScreenSaverIdle.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

// exit() would destroy these under the running program; the guard must not let it.
struct StaticObject {
    ~StaticObject()
    {
        static const char kText[] = "static destructor ran\n";
        [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kText, sizeof kText - 1);
    }
};

StaticObject g_madeBeforeMain;

// Made on first use after the guard, as the window registry and the program's state are.
StaticObject& madeOnFirstUse()
{
    static StaticObject object;
    return object;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const platform::system::DisplayLossGuard guard;
    madeOnFirstUse();
    QWidget window;
    window.resize(200, 100);
    window.show();
    platform::system::xScreenSaverIdleSeconds();
    QTimer idleClock;
    QObject::connect(&idleClock, &QTimer::timeout,
                     [] { platform::system::xScreenSaverIdleSeconds(); });
    idleClock.start(20);
    QTimer::singleShot(0, [] {
        std::printf("ready\n");
        std::fflush(stdout);
    });
    return QApplication::exec();
}
