#pragma once

#include "Host.h"

#include <QList>
#include <QPair>
#include <QPointer>

class QDialog;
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
    void dismissWaiting() override;

private:
    // Runs `dialog` (a box, a common dialog or a pop-up menu) as one of the waits that
    // dismissWaiting closes.
    int execWaiting(QDialog& dialog);

    QList<QPair<Form*, QEventLoop*>> m_loops;
    QList<QPointer<QWidget>> m_waiting;
    bool m_overrideCursor = false;
};

// The old filter text "Pictures|*.bmp;*.jpg|All Files (*.*)|*.*" as Qt's
// "Pictures (*.bmp *.jpg);;All Files (*.*) (*.*)".
QString qtFileFilter(const QString& filter);

} // namespace platform::ui
