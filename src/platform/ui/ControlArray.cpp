/*
 * Registers the array with its window for as long as the array lives, passes its name on to the
 * elements, loads the window on touch and raises the missing-element error.
 */
#include "ControlArray.h"

#include "Form.h"

namespace platform::ui {

ControlArrayBase::ControlArrayBase(Form* form) : m_form(form)
{
    // With a null window the array is never registered, so no window unloads its run-time
    // elements.
    if (m_form)
        m_form->addArray(this);
}

ControlArrayBase::~ControlArrayBase()
{
    if (m_form)
        m_form->removeArray(this);
}

void ControlArrayBase::setName(const QString& name)
{
    m_name = name;
    nameElements();
}

void ControlArrayBase::touch() const
{
    if (m_form)
        m_form->touch();
}

void ControlArrayBase::missing(int index)
{
    throw Error(errnum::ControlArrayElementMissing,
                QStringLiteral("Control array element '%1' doesn't exist").arg(index));
}

} // namespace platform::ui
