#pragma once

#include "Control.h"

#include <memory>

class QTimer;

namespace platform::ui {

// The timer control over QTimer: Tick is the old Timer event, raised every Interval
// milliseconds while Enabled, Interval > 0 and the window is loaded. Setting Enabled or
// Interval starts the interval again. Ticks go on inside modal windows and message boxes, but
// not inside the timer's own handler (one that waits for a person or yields). A
// tick whose handler fails because the database cannot be reached says nothing (it is logged):
// the next tick tries again.
//
//     ui::Timer tmrIdle{this, 1000};
//     tmrIdle.Tick = [this] { tmrIdle_Timer(); };
class Timer : public Control {
public:
    Timer(Place place, int interval = 0, bool enabled = true);
    ~Timer() override;

    void setEnabled(bool enabled) override;
    int Interval() const;
    void setInterval(int milliseconds);

    // Named Tick because a member may not share its class's name; handlers keep the old name
    // (tmrIdle_Timer).
    Event<> Tick;

    // Whether ticks come now (Enabled, Interval > 0, window loaded).
    bool running() const;
    // What one passing interval does: raises Tick when running, unless its handler runs now.
    // Tests call it (through platform::ui::tests::tick) in place of waiting.
    void elapse();

    bool canTakeFocus() const override { return false; }

protected:
    void saveState(QVariantMap& state) const override;
    void restoreState(const QVariantMap& state) override;
    void onFormLoad() override;
    void onFormUnload() override;

private:
    void restart();

    std::unique_ptr<QTimer> m_timer;
    int m_interval = 0;
    bool m_ticking = false;
};

} // namespace platform::ui
