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
// event, nor Qt's event loop.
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

    // Runs the handler, if any. A copy of the handler runs, so a handler may rebind its event.
    void operator()(Args... args) const
    {
        if (m_handler) {
            const Handler handler = m_handler;
            runHandler([&] { handler(std::forward<Args>(args)...); });
        }
    }

    // Runs the handler, if any, behind `barrier` (runHandler's signature) in place of the
    // error barrier.
    template <class Barrier> void raiseBehind(Barrier&& barrier, Args... args) const
    {
        if (m_handler) {
            const Handler handler = m_handler;
            barrier([&] { handler(std::forward<Args>(args)...); });
        }
    }

private:
    Handler m_handler;
};

} // namespace platform::ui
