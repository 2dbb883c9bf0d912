#pragma once

#include "Control.h"
#include "Event.h"

#include <platform/runtime/Error.h>

#include <QList>

#include <functional>
#include <map>
#include <memory>
#include <set>

namespace platform::ui {

class Form;

// What the window needs of every control array: run-time elements go when it unloads.
class ControlArrayBase {
public:
    explicit ControlArrayBase(Form* form);
    virtual ~ControlArrayBase();
    ControlArrayBase(const ControlArrayBase&) = delete;
    ControlArrayBase& operator=(const ControlArrayBase&) = delete;

    virtual void unloadRuntimeElements() = 0;

    // The array's name, which each element takes as its Name (nameControls); empty unless the
    // window names it.
    const QString& Name() const { return m_name; }
    void setName(const QString& name);

protected:
    // Gives every element the array's name.
    virtual void nameElements() = 0;
    Form* form() const { return m_form; }
    void touch() const;
    [[noreturn]] static void missing(int index);

private:
    Form* m_form;
    QString m_name;
};

// Controls sharing one name and one set of handlers, told apart by Index (Label1(11)):
//
//     ui::ControlArray<ui::OptionButton> optSex{this};
//     frmX::frmX() {
//         optSex.add(0, this, "Male", {120, 240, 975, 255});
//         optSex.add(1, this, "Female", {120, 540, 975, 255});
//         optSex.Click = [this](int Index) { optSex_Click(Index); };
//     }
//
// Indexes may have gaps. Load(i) adds an element at run time, a copy of the lowest one (hidden,
// as the old toolkit makes it); Unload(i) removes a run-time element; run-time elements go when
// the window unloads. The events below carry the element's Index first; events that only this
// kind of control has are bound with bindEach.
template <class T> class ControlArray : public ControlArrayBase {
public:
    explicit ControlArray(Form* form) : ControlArrayBase(form) {}

    // Adds a design-time element; the arguments are those of T's constructor.
    T& add(int index, Place place, TwipsRect rect)
    {
        return insert(index, [place, rect] { return std::make_unique<T>(place, rect); });
    }
    T& add(int index, Place place, const QString& caption, TwipsRect rect)
    {
        return insert(index,
                      [place, caption, rect] { return std::make_unique<T>(place, caption, rect); });
    }
    template <class... Args> T& emplace(int index, Args... args)
    {
        return insert(index, [=] { return std::make_unique<T>(args...); });
    }

    // The element at index; throws platform::Error 340 when there is none.
    T& operator()(int index) const
    {
        touch();
        const auto it = m_elements.find(index);
        if (it == m_elements.end())
            missing(index);
        return *it->second;
    }
    bool exists(int index) const { return m_elements.count(index) != 0; }
    int LBound() const { return m_elements.empty() ? 0 : m_elements.begin()->first; }
    int UBound() const { return m_elements.empty() ? -1 : m_elements.rbegin()->first; }
    int Count() const { return int(m_elements.size()); }
    QList<int> indexes() const
    {
        QList<int> list;
        for (const auto& [index, element] : m_elements)
            list.append(index);
        return list;
    }
    QList<T*> elements() const
    {
        QList<T*> list;
        for (const auto& [index, element] : m_elements)
            list.append(element.get());
        return list;
    }

    // The old Load statement for an element: a hidden copy of the lowest element.
    T& Load(int index)
    {
        touch();
        if (exists(index))
            throw Error(errnum::ObjectAlreadyLoaded, QStringLiteral("Object already loaded"));
        if (m_elements.empty())
            missing(LBound());
        QVariantMap state;
        static_cast<const Control&>(*m_elements.begin()->second).saveState(state);
        T& element = insert(index, m_factories.begin()->second);
        m_runtime.insert(index);
        static_cast<Control&>(element).restoreState(state);
        element.setVisible(false);
        return element;
    }
    // The old Unload statement for an element loaded at run time.
    void Unload(int index)
    {
        touch();
        if (!m_runtime.count(index))
            throw Error(errnum::CannotUnloadDesignTimeControl,
                        QStringLiteral("Can't unload controls created at design time"));
        m_runtime.erase(index);
        m_factories.erase(index);
        m_elements.erase(index);
    }

    void nameElements() override
    {
        for (auto& [index, element] : m_elements)
            static_cast<Control&>(*element).setName(Name());
    }

    void unloadRuntimeElements() override
    {
        for (int index : m_runtime) {
            m_factories.erase(index);
            m_elements.erase(index);
        }
        m_runtime.clear();
    }

    Event<int> Click;
    Event<int> DblClick;
    Event<int> Change;
    Event<int> GotFocus;
    Event<int> LostFocus;
    Event<int, bool&> Validate;
    Event<int, int&, int> KeyDown;
    Event<int, int&> KeyPress;
    Event<int, int&, int> KeyUp;
    Event<int, int, int, double, double> MouseDown;
    Event<int, int, int, double, double> MouseMove;
    Event<int, int, int, double, double> MouseUp;

    // Binds an event of T that is not among the common ones (e.g. a timer's Tick): each
    // element's event calls handler with the element's Index first.
    template <class... A>
    void bindEach(Event<A...> T::*event, std::function<void(int, A...)> handler)
    {
        m_extra.push_back([event, handler](T& element, int index) {
            (element.*event) = [handler, index](A... args) {
                handler(index, std::forward<A>(args)...);
            };
        });
        for (auto& [index, element] : m_elements)
            m_extra.back()(*element, index);
    }

private:
    using Factory = std::function<std::unique_ptr<T>()>;

    T& insert(int index, Factory factory)
    {
        auto created = factory();
        T& element = *created;
        static_cast<Control&>(element).setIndex(index);
        static_cast<Control&>(element).setName(Name());
        wire(element, index);
        m_elements[index] = std::move(created);
        m_factories[index] = std::move(factory);
        return element;
    }

    void wire(T& element, int index)
    {
        element.Click = [this, index] { Click(index); };
        element.DblClick = [this, index] { DblClick(index); };
        element.Change = [this, index] { Change(index); };
        element.GotFocus = [this, index] { GotFocus(index); };
        element.LostFocus = [this, index] { LostFocus(index); };
        element.Validate = [this, index](bool& Cancel) { Validate(index, Cancel); };
        element.KeyDown = [this, index](int& KeyCode, int Shift) {
            KeyDown(index, KeyCode, Shift);
        };
        element.KeyPress = [this, index](int& KeyAscii) { KeyPress(index, KeyAscii); };
        element.KeyUp = [this, index](int& KeyCode, int Shift) { KeyUp(index, KeyCode, Shift); };
        element.MouseDown = [this, index](int Button, int Shift, double X, double Y) {
            MouseDown(index, Button, Shift, X, Y);
        };
        element.MouseMove = [this, index](int Button, int Shift, double X, double Y) {
            MouseMove(index, Button, Shift, X, Y);
        };
        element.MouseUp = [this, index](int Button, int Shift, double X, double Y) {
            MouseUp(index, Button, Shift, X, Y);
        };
        for (auto& bindExtra : m_extra)
            bindExtra(element, index);
    }

    std::map<int, std::unique_ptr<T>> m_elements;
    std::map<int, Factory> m_factories;
    std::set<int> m_runtime;
    std::vector<std::function<void(T&, int)>> m_extra;
};

} // namespace platform::ui
