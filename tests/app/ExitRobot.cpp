// A person at the workstation, linked into a build of the program's own main(): it answers the
// log-in dialog, opens a window, leaves the program by one of its ways out and answers the
// questions on the way, through the windows' own widgets (keys typed into the focused box, a
// press and a release of the mouse on a button). Everything else is the program as it ships:
// its main(), its host, its windows, its end. ProgramExit_test starts it and reads how it ended.
//
// It reads what to do from the environment:
//   RIS_ROBOT_USER, RIS_ROBOT_PASSWORD   the log-in
//   RIS_ROBOT_DATABASE                   typed into "Database" when set (a server's address)
//   RIS_ROBOT_OPEN                       the caption of the main window's button to press once
//                                        logged in (a window opens), or empty
//   RIS_ROBOT_WAY                        exit (the main window's exit button), close (the window
//                                        manager's close of the main window), lock (the lock
//                                        window's "&Exit Program") or cancel (the log-in dialog
//                                        cancelled)
//   RIS_ROBOT_ANSWERS                    "question part=button;..." for the boxes on the way;
//                                        any other box ends the run with status 3
// It writes each step to standard error, and ends the run with status 4 when the program has
// not ended 60 seconds after the start.

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

enum class Step { LogIn, Open, WayOut, Ending };

struct Robot {
    Step step = Step::LogIn;
    QElapsedTimer clock;
    qint64 stepStarted = 0;
    bool opened = false;
};

Robot& robot()
{
    static Robot r;
    return r;
}

QString env(const char* name)
{
    return qEnvironmentVariable(name);
}

void say(const QString& text)
{
    std::fprintf(stderr, "robot: %s\n", qPrintable(text));
    std::fflush(stderr);
}

[[noreturn]] void fail(int status, const QString& why)
{
    say(why);
    std::_Exit(status);
}

QString plain(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

// A press and a release of the left button in the middle of the button. The press runs on its
// own from the event loop, so that the robot goes on answering while the program waits inside
// it (a timer's tick is not run again until it has returned).
void press(QAbstractButton* button)
{
    say(QStringLiteral("press \"%1\"").arg(plain(button->text())));
    QTimer::singleShot(0, button, [button] {
        const QPointF at = button->rect().center();
        const QPointF global = button->mapToGlobal(at);
        QMouseEvent down(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(button, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(button, &up);
    });
}

void key(QWidget* widget, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
         const QString& text = {})
{
    QTimer::singleShot(0, widget, [widget, code, modifiers, text] {
        QKeyEvent down(QEvent::KeyPress, code, modifiers, text);
        QApplication::sendEvent(widget, &down);
        QKeyEvent up(QEvent::KeyRelease, code, modifiers, text);
        QApplication::sendEvent(widget, &up);
    });
}

QAbstractButton* buttonIn(QWidget* window, const QString& caption)
{
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (plain(button->text()) == plain(caption) && button->isVisible() && button->isEnabled())
            return button;
    return nullptr;
}

QWidget* shownWindow(const QString& title)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle().contains(title))
            return window;
    return nullptr;
}

// Answers a message box from RIS_ROBOT_ANSWERS; true when one was up.
bool answerBox()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return false;
    const QString text = box->text();
    for (const QString& pair :
         env("RIS_ROBOT_ANSWERS").split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString question = pair.section(QLatin1Char('='), 0, 0);
        const QString answer = pair.section(QLatin1Char('='), 1);
        if (!text.contains(question))
            continue;
        say(QStringLiteral("box \"%1\"").arg(text));
        for (QAbstractButton* button : box->buttons())
            if (plain(button->text()) == answer) {
                press(button);
                return true;
            }
        fail(3, QStringLiteral("no button \"%1\" on \"%2\"").arg(answer, text));
    }
    fail(3, QStringLiteral("unexpected box \"%1\"").arg(text));
}

void typeInto(QWidget* box, const QString& text)
{
    if (auto* edit = qobject_cast<QLineEdit*>(box))
        edit->selectAll();
    for (const QChar c : text)
        key(box, c.toUpper().unicode(), Qt::NoModifier, QString(c));
}

void logIn()
{
    QWidget* dialog = shownWindow(QStringLiteral("Log In"));
    if (!dialog || QApplication::activeModalWidget() != dialog)
        return;
    if (env("RIS_ROBOT_WAY") == QLatin1String("cancel")) {
        if (QAbstractButton* cancel = buttonIn(dialog, QStringLiteral("Cancel"))) {
            press(cancel);
            robot().step = Step::Ending;
        }
        return;
    }
    // The dialog opens in the employee code; Tab goes on to the password and the place.
    QList<QLineEdit*> boxes = dialog->findChildren<QLineEdit*>();
    std::sort(boxes.begin(), boxes.end(),
              [](QLineEdit* a, QLineEdit* b) { return a->y() < b->y(); });
    if (boxes.size() < 3)
        fail(5, QStringLiteral("the log-in dialog has %1 boxes").arg(boxes.size()));
    say(QStringLiteral("log in as %1").arg(env("RIS_ROBOT_USER")));
    typeInto(boxes[0], env("RIS_ROBOT_USER"));
    typeInto(boxes[1], env("RIS_ROBOT_PASSWORD"));
    if (!env("RIS_ROBOT_DATABASE").isEmpty())
        typeInto(boxes[2], env("RIS_ROBOT_DATABASE"));
    key(boxes[1], Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    robot().step = Step::Open;
}

QWidget* mainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && buttonIn(window, QStringLiteral("E&xit(Alt+X)")))
            return window;
    return nullptr;
}

void open()
{
    QWidget* main = mainWindow();
    if (!main || QApplication::activeModalWidget())
        return;
    const QString caption = env("RIS_ROBOT_OPEN");
    if (!caption.isEmpty()) {
        QAbstractButton* button = buttonIn(main, caption);
        if (!button)
            fail(5, QStringLiteral("no button \"%1\" on the main window").arg(caption));
        press(button);
    }
    robot().step = Step::WayOut;
}

void wayOut()
{
    QWidget* main = mainWindow();
    if (!main || QApplication::activeModalWidget())
        return;
    const QString way = env("RIS_ROBOT_WAY");
    if (way == QLatin1String("exit")) {
        press(buttonIn(main, QStringLiteral("E&xit(Alt+X)")));
    } else if (way == QLatin1String("close")) {
        say(QStringLiteral("close the main window"));
        QTimer::singleShot(0, main, [main] { main->close(); });
    } else if (way == QLatin1String("lock")) {
        say(QStringLiteral("Ctrl+L"));
        key(main, Qt::Key_L, Qt::ControlModifier);
    } else {
        fail(5, QStringLiteral("unknown way out \"%1\"").arg(way));
    }
    robot().step = Step::Ending;
}

void lockWindowExit()
{
    if (env("RIS_ROBOT_WAY") != QLatin1String("lock"))
        return;
    QWidget* lock = QApplication::activeModalWidget();
    if (!lock || !lock->isVisible())
        return;
    if (QAbstractButton* exit = buttonIn(lock, QStringLiteral("&Exit Program")))
        press(exit);
}

void tick()
{
    Robot& r = robot();
    if (r.clock.elapsed() > 60000) {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible())
                say(QStringLiteral("shown: %1 \"%2\"%3")
                        .arg(
                            QLatin1String(window->metaObject()->className()), window->windowTitle(),
                            window == QApplication::activeModalWidget() ? QStringLiteral(" (modal)")
                                                                        : QString()));
        fail(4, QStringLiteral("the program has not ended after 60 seconds"));
    }
    if (answerBox())
        return;
    switch (r.step) {
    case Step::LogIn:
        logIn();
        break;
    case Step::Open:
        open();
        break;
    case Step::WayOut:
        wayOut();
        break;
    case Step::Ending:
        lockWindowExit();
        break;
    }
}

// Runs once the program has made its application object, before its windows.
void start()
{
    robot().clock.start();
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] { tick(); });
    timer->start(50);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
