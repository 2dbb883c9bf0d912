/*
 * Keeps the program-wide list of window classes in a function-local static, so a registration from
 * another file's static initializer always finds it constructed.
 */
#include "WindowClasses.h"

namespace platform::ui {

namespace {

std::vector<WindowClass>& registry()
{
    static std::vector<WindowClass> classes;
    return classes;
}

} // namespace

const std::vector<WindowClass>& WindowClasses::all()
{
    return registry();
}

bool WindowClasses::add(WindowClass windowClass)
{
    registry().push_back(std::move(windowClass));
    return true;
}

} // namespace platform::ui
