#pragma once

#include "Host.h"

#include <QList>
#include <QPair>

class QEventLoop;
class QString;

namespace platform::ui {

// The program's host: Qt dialogs for boxes and common dialogs, nested event loops for modal
// windows and pop-up menus.
class QtHost : public Host {
public:
    int msgBox(const MsgBoxRequest& request) override;
    std::optional<QString> inputBox(const InputBoxRequest& request) override;
    void runModal(Form& form) override;
    void modalEnded(Form& form) override;
    Menu* popupMenu(Form& form, Menu& menu) override;
    std::optional<QString> fileDialog(const FileDialogRequest& request) override;
    std::optional<OleColor> colorDialog(const ColorDialogRequest& request) override;
    std::optional<FontDialogAnswer> fontDialog(const FontDialogRequest& request) override;
    void doEvents() override;
    void mousePointerChanged(int pointer) override;

private:
    QList<QPair<Form*, QEventLoop*>> m_loops;
    bool m_overrideCursor = false;
};

// The old filter text "Pictures|*.bmp;*.jpg|All Files (*.*)|*.*" as Qt's
// "Pictures (*.bmp *.jpg);;All Files (*.*) (*.*)".
QString qtFileFilter(const QString& filter);

} // namespace platform::ui
