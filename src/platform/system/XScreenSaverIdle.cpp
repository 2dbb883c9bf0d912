#include "XScreenSaverIdle.h"

#ifdef RIS_HAVE_XSS
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#endif

namespace platform::system {

#ifdef RIS_HAVE_XSS

namespace {

// The connection stays open for the life of the program: the idle clock asks every second. It is
// never closed: the process's end closes it, and a destructor run by exit() after the display was
// lost would reach the dead connection again.
class ScreenSaverQuery {
public:
    ScreenSaverQuery()
    {
        m_display = XOpenDisplay(nullptr);
        int eventBase = 0;
        int errorBase = 0;
        if (m_display && XScreenSaverQueryExtension(m_display, &eventBase, &errorBase))
            m_info = XScreenSaverAllocInfo();
    }
    ScreenSaverQuery(const ScreenSaverQuery&) = delete;
    ScreenSaverQuery& operator=(const ScreenSaverQuery&) = delete;

    std::optional<double> idleSeconds()
    {
        if (!m_info || !XScreenSaverQueryInfo(m_display, DefaultRootWindow(m_display), m_info))
            return std::nullopt;
        return static_cast<double>(m_info->idle) / 1000.0;
    }

private:
    Display* m_display = nullptr;
    XScreenSaverInfo* m_info = nullptr;
};

} // namespace

std::optional<double> xScreenSaverIdleSeconds()
{
    static ScreenSaverQuery* const query = new ScreenSaverQuery;
    return query->idleSeconds();
}

#else

std::optional<double> xScreenSaverIdleSeconds()
{
    return std::nullopt;
}

#endif

} // namespace platform::system
