#include "ErrorBarrier.h"

#include "Host.h"

#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>

#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace platform::ui {

namespace {

struct Handlers {
    int depth = 0;
    std::vector<std::function<void()>> afterwards;
    // The depths of the handlers of an ended log-in (endLogInHandlers); none while top is 0.
    int endedFloor = 0;
    int endedTop = 0;
};

Handlers& handlers()
{
    static Handlers h;
    return h;
}

} // namespace

HandlerScope::HandlerScope() noexcept
{
    ++handlers().depth;
}

HandlerScope::~HandlerScope()
{
    Handlers& h = handlers();
    --h.depth;
    if (h.endedTop > 0 && h.depth <= h.endedFloor)
        h.endedTop = 0;
    if (h.depth > 0)
        return;
    // A task may itself run handlers (a window closing): each runs as at the outermost level.
    while (!h.afterwards.empty()) {
        auto tasks = std::move(h.afterwards);
        h.afterwards.clear();
        for (auto& task : tasks) {
            try {
                task();
            } catch (...) {
                handlerFailed(std::current_exception());
            }
        }
    }
}

int handlerDepth()
{
    return handlers().depth;
}

void endLogInHandlers(int floor, int top)
{
    Handlers& h = handlers();
    // Only handlers beneath the code that ends the log-in: that code and what it calls go on.
    top = std::min(top, h.depth - 1);
    if (top <= floor)
        return;
    if (h.endedTop > 0) {
        floor = std::min(floor, h.endedFloor);
        top = std::max(top, h.endedTop);
    }
    h.endedFloor = floor;
    h.endedTop = top;
}

bool inEndedLogIn()
{
    const Handlers& h = handlers();
    return h.endedTop > 0 && h.depth > h.endedFloor && h.depth <= h.endedTop;
}

void whenHandlersReturn(std::function<void()> task)
{
    if (handlers().depth == 0) {
        task();
        return;
    }
    handlers().afterwards.push_back(std::move(task));
}

QString RunTimeError::text() const
{
    if (number == errnum::DbConnection)
        return description;
    return QStringLiteral("Run-time error '%1':\n\n%2").arg(number).arg(description);
}

RunTimeError runTimeErrorOf(const std::exception_ptr& error)
{
    const QString automation = QStringLiteral("Automation error");
    try {
        std::rethrow_exception(error);
    } catch (const Error& e) {
        return {e.Number(), e.Description(), e.Source(), e.Detail()};
    } catch (const std::exception& e) {
        const QString what = QString::fromLocal8Bit(e.what());
        return {errnum::AutomationError,
                what.isEmpty() ? automation : automation + QLatin1Char('\n') + what,
                {}};
    } catch (...) {
        return {errnum::AutomationError, automation, {}};
    }
}

void handlerFailed(const std::exception_ptr& error) noexcept
{
    // A box waits for a person while events go on (a timer that fails every second); one box
    // at a time keeps them from piling up, and the log still has every error.
    static bool showing = false;
    try {
        const RunTimeError failure = runTimeErrorOf(error);
        QString logged = QStringLiteral("Run-time error %1 in an event handler: %2")
                             .arg(failure.number)
                             .arg(failure.description);
        if (!failure.detail.isEmpty())
            logged += QStringLiteral(" [%1]").arg(failure.detail);
        if (!failure.source.isEmpty())
            logged += QStringLiteral(" (%1)").arg(failure.source);
        writeErrorLog(logged, __FILE__, __LINE__);
        // Nobody is there to answer the box while a log-in ends unattended: the log has it.
        if (showing || unattended())
            return;
        showing = true;
        {
            Wait wait;
            host().runTimeError(failure);
        }
        showing = false;
    } catch (...) {
        showing = false;
        qWarning("The run-time error box of an event handler's error failed");
    }
}

void handlerAbandoned() noexcept
{
    try {
        writeErrorLog(QStringLiteral("A handler stopped: the windows it waited on were closed "
                                     "at the end of its log-in"),
                      __FILE__, __LINE__);
    } catch (...) {
        qWarning("The log line of an abandoned handler failed");
    }
}

void tickFailed(const std::exception_ptr& error) noexcept
{
    try {
        const RunTimeError failure = runTimeErrorOf(error);
        if (failure.number != errnum::DbConnection) {
            handlerFailed(error);
            return;
        }
        QString logged =
            QStringLiteral("A timer's tick found the database away: %1").arg(failure.description);
        if (!failure.detail.isEmpty())
            logged += QStringLiteral(" [%1]").arg(failure.detail);
        if (!failure.source.isEmpty())
            logged += QStringLiteral(" (%1)").arg(failure.source);
        writeErrorLog(logged, __FILE__, __LINE__);
    } catch (...) {
        qWarning("The log line of a timer's error failed");
    }
}

} // namespace platform::ui
