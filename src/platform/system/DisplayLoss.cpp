#include "DisplayLoss.h"

#include <QTimer>

#include <atomic>
#include <cstdlib>
#include <unistd.h>

#ifdef RIS_HAVE_X11
#include <X11/Xlib.h>
#endif

namespace platform::system {

namespace {

std::atomic<bool> g_guarded{false};

[[noreturn]] void endNow()
{
    static const char kText[] = "The connection to the display was lost; the program ends.\n";
    // write(), not stdio: this runs from inside the X library or the exit handlers.
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kText, sizeof kText - 1);
    std::_Exit(1);
}

// Qt's X connection calls exit(1) itself when it finds the connection broken; this handler runs
// before the destructors of the static objects made before it was registered.
void onExit()
{
    if (g_guarded.load())
        endNow();
}

#ifdef RIS_HAVE_X11
// Xlib's handler for a broken connection, on Qt's display and on any other the program opened;
// the one Qt installs prints a line and calls exit(1).
int onXIOError(Display*)
{
    endNow();
}
#endif

} // namespace

DisplayLossGuard::DisplayLossGuard()
{
    static const bool registered = std::atexit(onExit) == 0;
    (void)registered;
    // Registered again when the first event loop runs: by then the main window and the program's
    // state exist, and exit() would destroy those static objects first otherwise.
    static const bool armedInLoop = [] {
        QTimer::singleShot(0, [] { std::atexit(onExit); });
        return true;
    }();
    (void)armedInLoop;
#ifdef RIS_HAVE_X11
    XSetIOErrorHandler(onXIOError);
#endif
    g_guarded.store(true);
}

DisplayLossGuard::~DisplayLossGuard()
{
    g_guarded.store(false);
}

} // namespace platform::system
