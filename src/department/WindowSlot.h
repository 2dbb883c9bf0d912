#pragma once

#include <shared/Program.h>

#include <functional>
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
    WindowSlotBase(const WindowSlotBase& other);
    WindowSlotBase& operator=(const WindowSlotBase&) = default;
    virtual ~WindowSlotBase();

private:
    const char* m_name;
};

// Called as a std::function; `name` says what it opens, for the start-up test's message.
template <class Signature>
class WindowSlot : public WindowSlotBase, public std::function<Signature> {
public:
    explicit WindowSlot(const char* name) : WindowSlotBase(name) {}
    using std::function<Signature>::operator=;

    bool filled() const override
    {
        return static_cast<bool>(static_cast<const std::function<Signature>&>(*this));
    }
};

// Makes its structure of slots known to windowSlots() before anything uses it: derive the
// structure from WindowSlotHolder<itself> and reach it with shared::prog().state<itself>().
void ListWindowSlotHolder(void (*make)());
template <class Holder> struct WindowSlotHolder {
    WindowSlotHolder() { (void)listed; }
    static inline const bool listed =
        (ListWindowSlotHolder([] { shared::prog().state<Holder>(); }), true);
};

// Every window slot of the program's structures of slots, each structure made first where
// nothing has used it yet; in the order the slots were made.
std::vector<const WindowSlotBase*> windowSlots();

} // namespace department
