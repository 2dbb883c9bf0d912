#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

namespace platform::ui {

// An error that escaped an event handler, as the old run time reported it.
struct RunTimeError {
    long number = 0;
    QString description;
    QString source; // what raised it, when the error said (not shown in the box)
    QString detail; // the technical account of the failure (for the log, never shown)

    // The text of the run-time error box: "Run-time error '13':", a blank line, the description.
    // A database that cannot be reached or written (errnum::DbConnection) is no fault of the
    // code: its box says the description alone.
    QString text() const;
};

// The error an exception stands for: a platform::Error keeps its number, description and
// source; any other exception is errnum::AutomationError with "Automation error" and what() it
// says; an exception of no known type is errnum::AutomationError alone.
RunTimeError runTimeErrorOf(const std::exception_ptr& error);

// The error barrier behind every handler of a control or window. An error that leaves a handler
// stops here: it is logged, then shown as the run-time error box through the host (one box at a
// time; errors while one is open are only logged), and the code that raised the event goes on.
// Never throws.
void handlerFailed(const std::exception_ptr& error) noexcept;
// A handler stopped by WaitAbandoned: logged, nothing shown.
void handlerAbandoned() noexcept;

// Thrown out of a wait for a person (a message box, an input box, a modal window) whose windows
// were closed while it waited because nobody was there to answer (the idle log-off, a log-in of
// another user at the lock window; Forms::closeAll): the code that waited belongs to a log-in
// that has ended and must not go on. The error barrier stops it without a word.
struct WaitAbandoned {};

// Counts the handlers running now, nested ones included (a handler that waits for a person lets
// others run). While one runs, the code beneath it may still hold references to what it works
// on; whenHandlersReturn lets such things go only once every handler has returned.
class HandlerScope {
public:
    HandlerScope() noexcept;
    ~HandlerScope();
    HandlerScope(const HandlerScope&) = delete;
    HandlerScope& operator=(const HandlerScope&) = delete;
};

// Runs `task` at once when no handler is running, otherwise when the outermost one returns.
void whenHandlersReturn(std::function<void()> task);

// Runs one handler behind the error barrier.
template <class Handler> void runHandler(Handler&& handler) noexcept
{
    HandlerScope scope;
    try {
        std::forward<Handler>(handler)();
    } catch (const WaitAbandoned&) {
        handlerAbandoned();
    } catch (...) {
        handlerFailed(std::current_exception());
    }
}

// The barrier behind a timer's handler: as handlerFailed, except that an error saying the
// database cannot be reached (errnum::DbConnection) is only logged. A periodic refresh says
// nothing while the database server is away; its next tick tries again.
void tickFailed(const std::exception_ptr& error) noexcept;

template <class Handler> void runTickHandler(Handler&& handler) noexcept
{
    HandlerScope scope;
    try {
        std::forward<Handler>(handler)();
    } catch (const WaitAbandoned&) {
        handlerAbandoned();
    } catch (...) {
        tickFailed(std::current_exception());
    }
}

} // namespace platform::ui
