#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <utility>

namespace platform::ui {

class Form;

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
// time; errors while one is open, or while nobody is there to answer, are only logged), and the
// code that raised the event goes on.
// Never throws.
void handlerFailed(const std::exception_ptr& error) noexcept;
// A handler stopped by WaitAbandoned: logged, nothing shown.
void handlerAbandoned() noexcept;

// Thrown out of a wait for a person (Wait in Host.h: a box, a dialog, a pop-up menu, a modal
// window, a yield to pending events) whose windows were closed while it waited because nobody
// was there to answer (the idle log-off, a log-in of another user at the lock window;
// Forms::closeAll): the code that waited belongs to a log-in that has ended and must not go on.
// The error barrier stops it without a word.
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

// The handlers running now, nested ones included.
int handlerDepth();

// Runs `task` at once when no handler is running, otherwise when the outermost one returns
// (still inside the code that raised it: a task that destroys a window posts that to the
// event loop).
void whenHandlersReturn(std::function<void()> task);

// The handlers running now deeper than `floor` and at most `top` deep belong to a log-in that
// has ended: waits of theirs were abandoned (abandonWaits). Until the stack has unwound to
// `floor`, code that runs at their depth is in an ended log-in: no handler runs, no window
// loads, and a wait for a person throws WaitAbandoned as it begins. The depth of the code that
// ends the log-in, and any deeper, is never counted in.
void endLogInHandlers(int floor, int top);
bool inEndedLogIn();

// Whether an event of a control or menu of `form` (nullptr: of no known window) runs its
// handler now; defined with the waits (Host.cpp). Refused in an ended log-in, and while a wait
// for a person blocks the window: an event that comes straight from the wait's event loop (a
// person's action by mouse, keyboard or assistive tool) on any window but the modal window
// waited on and those it owns. A box, a dialog or a pop-up menu blocks every window; a yield to
// pending events (DoEvents) blocks none. An event raised by a handler's code is admitted.
bool eventAdmitted(const Form* form);

// Runs one handler behind the error barrier; in an ended log-in it does not run.
template <class Handler> void runHandler(Handler&& handler) noexcept
{
    if (inEndedLogIn())
        return;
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
    if (inEndedLogIn())
        return;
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
