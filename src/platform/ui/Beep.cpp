/*
 * Beep calls the function installed by setBeepSound when one is set, else the platform beep; both
 * functions share one function-local static.
 */
#include "Beep.h"

#include <QApplication>

#include <utility>

namespace platform::ui {

namespace {

std::function<void()>& installedSound()
{
    static std::function<void()> sound;
    return sound;
}

} // namespace

void Beep()
{
    if (installedSound())
        installedSound()();
    else
        QApplication::beep();
}

std::function<void()> setBeepSound(std::function<void()> sound)
{
    return std::exchange(installedSound(), std::move(sound));
}

} // namespace platform::ui
