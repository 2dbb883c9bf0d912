#include "WaitCursor.h"

#include "Form.h"
#include "Screen.h"

namespace platform::ui {

WaitCursor::WaitCursor(int pointer) : m_previous(Screen.MousePointer())
{
    Screen.setMousePointer(pointer);
}

WaitCursor::WaitCursor(Form& form, int pointer) : m_form(&form), m_previous(form.MousePointer())
{
    form.setMousePointer(pointer);
}

WaitCursor::~WaitCursor()
{
    restore();
}

void WaitCursor::restore()
{
    if (m_restored)
        return;
    m_restored = true;
    // A window that closed meanwhile stays closed: its next load starts from its own pointer.
    if (m_form) {
        if (m_form->isLoaded())
            m_form->setMousePointer(m_previous);
    } else
        Screen.setMousePointer(m_previous);
}

} // namespace platform::ui
