#pragma once

#include <platform/ui/Host.h>

namespace platform::ui::tests {

// A host that stands in for the screen while nobody sits at it: it is the program's host for
// its lifetime, and every dialog a person would answer by choosing (pop-up menus, colours,
// fonts) is answered with nothing. What it does with message boxes, input boxes, errors, file
// dialogs and modal windows is its subclass's.
class UnattendedHost : public Host {
public:
    UnattendedHost() : m_previous(setHost(this)) {}
    ~UnattendedHost() override { setHost(m_previous); }
    UnattendedHost(const UnattendedHost&) = delete;
    UnattendedHost& operator=(const UnattendedHost&) = delete;

    void modalEnded(Form&) override {}
    Menu* popupMenu(Form&, Menu&) override { return nullptr; }
    std::optional<OleColor> colorDialog(const ColorDialogRequest&) override { return {}; }
    std::optional<FontDialogAnswer> fontDialog(const FontDialogRequest&) override { return {}; }
    void doEvents() override {}
    void mousePointerChanged(int) override {}

private:
    Host* m_previous;
};

} // namespace platform::ui::tests
