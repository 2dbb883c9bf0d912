/*
 * Drives the Tick event from a QTimer the control owns. Setting Enabled or Interval, and form
 * load, stop the QTimer and start it again only while running() holds; unload stops it. Each
 * timeout goes through elapse, which checks running() and a reentrancy flag before raising Tick.
 */
#include "Timer.h"

#include <QTimer>

namespace platform::ui {

Timer::Timer(Place place, int interval, bool enabled)
    : Control(place, nullptr, {}), m_timer(std::make_unique<QTimer>()), m_interval(interval)
{
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] { elapse(); });
    // Control::setEnabled skips restart; the QTimer first starts at form load.
    if (!enabled)
        Control::setEnabled(false);
}

Timer::~Timer()
{
    // The timeout connection is cut first, so no timeout reaches elapse while the Timer is being
    // destroyed.
    QObject::disconnect(m_timer.get(), nullptr, nullptr, nullptr);
}

void Timer::setEnabled(bool enabled)
{
    Control::setEnabled(enabled);
    restart();
}

int Timer::Interval() const
{
    touch();
    return m_interval;
}

void Timer::setInterval(int milliseconds)
{
    touch();
    // Negative intervals become 0, which stops ticks because running() requires an interval above
    // 0.
    m_interval = std::max(0, milliseconds);
    restart();
}

bool Timer::running() const
{
    return formLoaded() && m_interval > 0 && enabledValue();
}

void Timer::elapse()
{
    // A tick whose handler still runs (it waits for a person, or yields) gets no other inside
    // it: the handler would run again nested in itself.
    if (!running() || m_ticking)
        return;
    m_ticking = true;
    Tick.raiseBehind([](auto&& handler) { runTickHandler(handler); });
    m_ticking = false;
}

void Timer::restart()
{
    m_timer->stop();
    if (running())
        m_timer->start(m_interval);
}

void Timer::saveState(QVariantMap& state) const
{
    Control::saveState(state);
    state[QStringLiteral("Interval")] = m_interval;
}

void Timer::restoreState(const QVariantMap& state)
{
    Control::restoreState(state);
    // The QTimer is not restarted here; the interval takes effect at the next restart().
    m_interval = state.value(QStringLiteral("Interval")).toInt();
}

void Timer::onFormLoad()
{
    restart();
}

void Timer::onFormUnload()
{
    m_timer->stop();
}

} // namespace platform::ui
