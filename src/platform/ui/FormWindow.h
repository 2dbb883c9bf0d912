#pragma once

#include "Form.h"
#include "Keys.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWidget>

// What the files of Form share: its top-level Qt window and the text its title bar shows.
namespace platform::ui {

// The title bar shows the caption as it is; an empty one stays empty, where the window system
// would otherwise show the program's name.
inline QString titleBarText(const QString& caption)
{
    return caption.isEmpty() ? QStringLiteral(" ") : caption;
}

// The top-level Qt window of a Form: a menu bar when the window has menus, and the client
// area where the controls sit.
class Form::Window : public QWidget {
public:
    explicit Window(Form& form) : m_form(form)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        m_client = new QWidget(this);
        m_client->setAutoFillBackground(true);
        layout->addWidget(m_client, 1);
        setFocusPolicy(Qt::StrongFocus);
    }

    QWidget* client() const { return m_client; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // The window goes only through Unload, which hides it when no handler cancels.
        event->ignore();
        if (m_form.isLoaded())
            m_form.Unload(vbFormControlMenu);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        m_form.resized();
    }

    bool event(QEvent* event) override
    {
        // Tab is the window's own focus move, before Qt's.
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                keyPressEvent(key);
                return true;
            }
        }
        return QWidget::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (event == m_form.m_forwardedKey) {
            event->ignore();
            return;
        }
        if (!m_form.handleKeyPress(nullptr, this, event))
            QWidget::keyPressEvent(event);
    }

    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (event == m_form.m_forwardedKey) {
            event->ignore();
            return;
        }
        if (!m_form.handleKeyRelease(nullptr, event))
            QWidget::keyReleaseEvent(event);
    }

    void changeEvent(QEvent* event) override;

private:
    Form& m_form;
    QWidget* m_client = nullptr;
};

} // namespace platform::ui
