#pragma once

#include "ErrorBarrier.h"

#include <functional>
#include <utility>

namespace platform::ui {

// One event of a control or window with at most one handler, as the old toolkit has it.
// A window binds its handlers in its constructor:
//     cmdSave.Click = [this] { cmdSave_Click(); };
//     txtHospNum.KeyPress.bind(this, &frmX::txtHospNum_KeyPress);
// Raising an event without a handler does nothing. Arguments the handler may change (KeyAscii,
// Cancel) are references. The handler runs behind the error barrier (ErrorBarrier.h): an error
// that leaves it is shown as the run-time error box and never reaches the code that raised the
// event, nor Qt's event loop. An event knows the window of its control or menu: a person's
// action on a window that a wait for a person blocks runs no handler (eventAdmitted).
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Event& operator=(Handler handler)
    {
        m_handler = std::move(handler);
        return *this;
    }

    template <class Object, class Method> void bind(Object* object, Method method)
    {
        m_handler = [object, method](Args... args) {
            (object->*method)(std::forward<Args>(args)...);
        };
    }

    void clear() { m_handler = nullptr; }
    bool bound() const { return static_cast<bool>(m_handler); }
    // The window whose control or menu raises the event (set by the control).
    void setWindow(const Form* form) { m_form = form; }

    // Runs the handler, if any, when the event is admitted now. A copy of the handler runs, so a
    // handler may rebind its event.
    void operator()(Args... args) const
    {
        if (m_handler && eventAdmitted(m_form)) {
            const Handler handler = m_handler;
            runHandler([&] { handler(std::forward<Args>(args)...); });
        }
    }

    // Runs the handler, if any, behind `barrier` (runHandler's signature) in place of the
    // error barrier, admitted or not: for what is no person's action (a timer's tick).
    template <class Barrier> void raiseBehind(Barrier&& barrier, Args... args) const
    {
        if (m_handler) {
            const Handler handler = m_handler;
            barrier([&] { handler(std::forward<Args>(args)...); });
        }
    }

private:
    Handler m_handler;
    const Form* m_form = nullptr;
};

} // namespace platform::ui
