#pragma once

#include "Form.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform::ui {

// Every window class of the program, each registered beside its definition with
// RIS_WINDOW_CLASS(frmX), so that checks over all windows (every caption fits, ...) reach a
// window as soon as it is written.
struct WindowClass {
    QString name;
    // A new, unloaded instance.
    std::function<std::shared_ptr<Form>()> create;
};

class WindowClasses {
public:
    // In the order of registration (the order the program's parts were linked).
    static const std::vector<WindowClass>& all();
    // Adds a class; returns true so that a static constant can hold the registration.
    static bool add(WindowClass windowClass);
};

} // namespace platform::ui

// In the window's .cpp, at namespace scope, with the class name as the window's code spells it.
#define RIS_WINDOW_CLASS(Class)                                                                    \
    [[maybe_unused]] static const bool risWindowClassRegistered_##Class =                          \
        ::platform::ui::WindowClasses::add({QStringLiteral(#Class), [] {                           \
                                                return std::shared_ptr<::platform::ui::Form>(      \
                                                    ::platform::ui::newForm<Class>());             \
                                            }})
