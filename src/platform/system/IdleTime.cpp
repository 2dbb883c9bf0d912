/*
 * Measures how long the workstation has gone without input. On the xcb platform it prefers the X
 * server's own count. Elsewhere, or when the server has no answer, it uses an application event
 * filter that restarts a timer on each input from a person. A function set through setIdleSource
 * overrides both. The watcher is made on the first query and parented to the application, so
 * before an application exists programIdleSeconds answers 0.
 */
#include "IdleTime.h"

#include "XScreenSaverIdle.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QLatin1String>
#include <QPointer>

namespace platform::system {

namespace {

// Watches every event the application delivers and notes when the last one came from a person.
class InputWatcher : public QObject {
public:
    explicit InputWatcher(QObject* parent) : QObject(parent) { m_sinceInput.start(); }

    double idleSeconds() const { return m_sinceInput.elapsed() / 1000.0; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            m_sinceInput.restart();
            break;
        default:
            break;
        }
        // The filter only watches: it returns the base result, so every event still reaches its
        // target.
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer m_sinceInput;
};

InputWatcher* inputWatcher()
{
    // QPointer goes null when the application deletes the watcher, so a later call under a new
    // application installs a fresh one.
    static QPointer<InputWatcher> watcher;
    if (!watcher && QCoreApplication::instance()) {
        watcher = new InputWatcher(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(watcher);
    }
    return watcher;
}

IdleSource& replacement()
{
    static IdleSource source;
    return source;
}

} // namespace

double programIdleSeconds()
{
    const InputWatcher* watcher = inputWatcher();
    return watcher ? watcher->idleSeconds() : 0.0;
}

std::optional<double> displayIdleSeconds()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return std::nullopt;
    return xScreenSaverIdleSeconds();
}

double idleSeconds()
{
    if (replacement())
        return replacement()();
    // Start the program's own count as well, so it is ready should the display stop answering.
    const double own = programIdleSeconds();
    return displayIdleSeconds().value_or(own);
}

IdleSource setIdleSource(IdleSource source)
{
    // Moving the old function out first lets a caller pass the returned value back later to
    // restore the earlier source.
    IdleSource previous = std::move(replacement());
    replacement() = std::move(source);
    return previous;
}

} // namespace platform::system
