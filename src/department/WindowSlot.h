#pragma once

#include <shared/Program.h>

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

namespace department {

// A window slot: how a window of a lower folder opens a window of a higher one, which it may not
// include. The slot is a member of a structure of slots kept as program-wide state (a
// WindowSlotHolder); the higher folder's installer fills it and the program's start calls the
// installer (docs/windows.md). Every slot enters one list, windowSlots(), from which the start-up
// test checks that none is left empty.
class WindowSlotBase {
public:
    const char* name() const { return m_name; }
    virtual bool filled() const = 0;

protected:
    explicit WindowSlotBase(const char* name);
    WindowSlotBase(const WindowSlotBase&) = delete;
    WindowSlotBase& operator=(const WindowSlotBase&) = delete;
    virtual ~WindowSlotBase();

private:
    const char* m_name;
};

// Filled with a function and called as one; `name` says what it opens, for the start-up test's
// message. A slot is used where it is: it cannot be copied, into another slot or into a
// std::function (which would wrap the slot and never be empty), only pointed at or referred to.
// Assigning a structure of slots anew (`windows = {}`) moves each function over and empties it.
template <class Signature> class WindowSlot;

template <class Result, class... Args>
class WindowSlot<Result(Args...)> final : public WindowSlotBase {
public:
    using Function = std::function<Result(Args...)>;

    explicit WindowSlot(const char* name) : WindowSlotBase(name) {}
    WindowSlot(const WindowSlot&) = delete;
    WindowSlot& operator=(const WindowSlot&) = delete;
    WindowSlot& operator=(WindowSlot&& other) noexcept
    {
        m_function = std::move(other.m_function);
        return *this;
    }

    // Empties the slot (`= nullptr`, `= {}`).
    WindowSlot& operator=(std::nullptr_t)
    {
        m_function = nullptr;
        return *this;
    }
    // Fills the slot with a callable.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, WindowSlot> &&
             std::is_assignable_v<Function&, F&&>) WindowSlot&
    operator=(F&& function)
    {
        m_function = std::forward<F>(function);
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(m_function); }
    bool filled() const override { return static_cast<bool>(m_function); }

    // Calls what filled it; an empty slot throws std::bad_function_call.
    Result operator()(Args... args) const { return m_function(std::forward<Args>(args)...); }

private:
    Function m_function;
};

// Makes its structure of slots known to windowSlots() before anything uses it: derive the
// structure from WindowSlotHolder<itself> and reach it with shared::prog().state<itself>().
void listWindowSlotHolder(void (*make)());
template <class Holder> struct WindowSlotHolder {
    WindowSlotHolder() { (void)listed; }
    static inline const bool listed =
        (listWindowSlotHolder([] { shared::prog().state<Holder>(); }), true);
};

// Every window slot of the program's structures of slots, each structure made first where
// nothing has used it yet; in the order the slots were made.
std::vector<const WindowSlotBase*> windowSlots();

} // namespace department
