/*
 * Defines the global Screen. MousePointer is stored and passed on to the host, Width and Height
 * give the primary screen's pixel size in twips (0 when there is no screen), and ActiveForm defers
 * to Forms.
 */
#include "Screen.h"

#include "Form.h"
#include "Host.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform::ui {

ScreenObject Screen;

void ScreenObject::setMousePointer(int pointer)
{
    m_mousePointer = pointer;
    host().mousePointerChanged(pointer);
}

int ScreenObject::Width() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? twipsFromPixels(screen->geometry().width()) : 0;
}

int ScreenObject::Height() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? twipsFromPixels(screen->geometry().height()) : 0;
}

Form* ScreenObject::ActiveForm() const
{
    return Forms::activeForm();
}

} // namespace platform::ui
