#pragma once

#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/Menu.h>
#include <platform/ui/TextBox.h>
#include <shared/CommandPictures.h>

#include <QCoreApplication>
#include <QEvent>
#include <QProcess>
#include <QStringList>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace bench {

// Waits for a widget's first paint after it was shown.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* widget) : m_widget(widget) { qApp->installEventFilter(this); }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    void wait()
    {
        while (!m_painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_widget && event->type() == QEvent::Paint)
            m_painted = true;
        return false;
    }

private:
    QWidget* m_widget;
    bool m_painted = false;
};

// The first time of something in a run of its own: the benchmark's program started again with
// `arguments`, which prints the seconds it measured on its standard output. -1 when that run
// failed.
inline double secondsOfFirstRun(const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    child.waitForFinished(120000);
    bool ok = false;
    const double seconds = child.readAllStandardOutput().trimmed().toDouble(&ok);
    return ok && child.exitCode() == 0 ? seconds : -1;
}

// Each iteration the time of a first run: the program started again with "--first PATH".
inline void timeFirstRuns(benchmark::State& state, const QString& path)
{
    for (auto _ : state) {
        const double seconds = secondsOfFirstRun({QStringLiteral("--first"), path});
        if (seconds < 0) {
            state.SkipWithError("the process of the first run failed");
            break;
        }
        state.SetIterationTime(seconds);
    }
}

// What a session has shown before the first of its daily windows: the log-in dialog and the main
// window, with their labels, boxes and buttons, painted, and the main window's menu bar (made with
// the window at start-up, it readies the icons of every window's menus).
class SessionWindow : public platform::ui::Form {
public:
    SessionWindow() { Move(0, 0, 9000, 6000); }
    platform::ui::Menu mnuFile{this, "&File"};
    platform::ui::Menu mnuLock{&mnuFile, "Lock Window"};
    platform::ui::Label lblTitle{this, "Radiology", {120, 120, 3000, 300}};
    platform::ui::TextBox txtEmployeeCode{this, {120, 600, 3000, 315}};
    platform::ui::CommandButton cmdResults{this, "Results", {120, 1100, 1500, 400}};
};

inline void showSessionWindow()
{
    SessionWindow& w = platform::ui::form<SessionWindow>();
    w.Show();
    FirstPaint painted(w.clientArea());
    w.clientArea()->update();
    painted.wait();
}

} // namespace bench
