#include "Announcement.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace platform::ui {

namespace {

// How long an announcement waits for the focus to move before it is told where it is.
constexpr int kWaitForFocus = 400;

const char kNotice[] = "risNotice";

// The notification a window holds for assistive tools: no size, nothing drawn, no input. Each
// announcement shows it anew, which a screen reader speaks.
class Notice : public QWidget {
public:
    explicit Notice(QWidget* window) : QWidget(window)
    {
        setObjectName(QLatin1String(kNotice));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(0, 0, 0, 0);
        hide();
    }
};

class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(QWidget* notice)
        : QAccessibleWidget(notice, QAccessible::Notification)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? widget()->accessibleName() : QString();
    }
};

QAccessibleInterface* noticeFactory(const QString&, QObject* object)
{
    auto* notice = dynamic_cast<Notice*>(object);
    return notice ? new NoticeAccessible(notice) : nullptr;
}

// The window that owns `window` (the one it was shown over), if any.
QWidget* ownerOf(const QWidget* window)
{
    const QWindow* owner =
        window && window->windowHandle() ? window->windowHandle()->transientParent() : nullptr;
    if (!owner)
        return nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->windowHandle() == owner)
            return top;
    }
    return nullptr;
}

// The window the person is in: the one holding the focus, else the active one, else the owner
// of the window that announced (a closed window gives the screen back to its owner, before the
// window system makes it the active one).
QWidget* currentWindow(const QPointer<QWidget>& owner)
{
    if (QWidget* focus = QApplication::focusWidget(); focus && focus->window()->isVisible())
        return focus->window();
    if (QWidget* active = QApplication::activeWindow(); active && active->isVisible())
        return active;
    return owner && owner->isVisible() ? owner.data() : nullptr;
}

void tell(const QString& text, const QPointer<QWidget>& owner)
{
    QWidget* window = currentWindow(owner);
    if (!window)
        return;
    auto* notice = window->findChild<Notice*>(QLatin1String(kNotice), Qt::FindDirectChildrenOnly);
    if (!notice)
        notice = new Notice(window);
    notice->hide();
    notice->setAccessibleName(text);
    notice->show();
}

// Announcements waiting for the focus to settle, told in order.
class Announcer : public QObject {
public:
    Announcer()
    {
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, &Announcer::deliver);
        connect(qApp, &QApplication::focusChanged, this, [this] {
            // After the focus event the move sends, which a reader speaks first.
            if (!m_waiting.isEmpty())
                QTimer::singleShot(0, this, &Announcer::deliver);
        });
    }
    void add(const QString& text)
    {
        // The window that announces is still the one the person is in; its owner is where he
        // goes back when it closes.
        QWidget* focus = QApplication::focusWidget();
        m_waiting.append({text, ownerOf(focus ? focus->window() : QApplication::activeWindow())});
        m_timer.start(kWaitForFocus);
    }

private:
    void deliver()
    {
        m_timer.stop();
        for (const Waiting& waiting : std::exchange(m_waiting, {}))
            tell(waiting.text, waiting.owner);
    }

    struct Waiting {
        QString text;
        QPointer<QWidget> owner;
    };
    QTimer m_timer;
    QList<Waiting> m_waiting;
};

} // namespace

void announce(const QString& text)
{
    static Announcer* announcer = [] {
        QAccessible::installFactory(noticeFactory);
        auto* made = new Announcer;
        made->setParent(qApp);
        return made;
    }();
    if (!text.trimmed().isEmpty())
        announcer->add(text.simplified());
}

} // namespace platform::ui
