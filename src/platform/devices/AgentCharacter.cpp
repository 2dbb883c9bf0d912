/*
 * Runs a notice character from a queue of requests driven by one QTimer. The public calls only
 * append to m_queue. Each timeout calls tick(), which first carries out the requests that take no
 * time (show, hide, move) through runImmediate, then moves the front Play or Speak on by one step.
 * m_step counts frames of the playing animation or ticks the balloon has shown, and goes back to
 * zero whenever the front request is popped. startTimer keeps the timer running only while
 * something is queued or an Idle animation can play, and the Window paints whatever image
 * showFrame last rendered.
 */
#include "AgentCharacter.h"

#include <platform/runtime/Error.h>

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace platform::devices {

namespace {

// Pixels between the character's window and its balloon, whether the balloon sits above or below.
constexpr int kBalloonGap = 4;

// How long a text stays in the balloon: long enough to be read.
int speechMs(const QString& text)
{
    // At least 1.5 seconds, otherwise 70 ms a character: a 50-character text stays 3500 ms, a
    // 10-character one gets the floor of 1500 ms.
    return std::max(1500, 70 * int(text.size()));
}

int buttonOf(Qt::MouseButton button)
{
    // Maps Qt buttons to the handler's codes 1, 2 and 4; any other button gives 0.
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int shiftOf(Qt::KeyboardModifiers modifiers)
{
    // Each modifier is its own bit, so Shift and Alt together give 1 | 4 = 5.
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0) |
           (modifiers & Qt::AltModifier ? 4 : 0);
}

} // namespace

// The character's frameless window: paints the current frame, passes mouse events on.
class AgentCharacter::Window : public QWidget {
public:
    // Tool and WA_ShowWithoutActivating keep the window from taking focus when it appears; the
    // fixed size matches the images render produces for this definition.
    explicit Window(AgentCharacter& character)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
          m_character(character)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFixedSize(character.m_def.size);
        setWindowTitle(character.m_def.name);
    }

    // Set by showFrame and painted as is at the top-left; an empty image leaves the translucent
    // window blank.
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, image);
    }
    void mouseReleaseEvent(QMouseEvent* event) override { raise(m_character.onClick, event); }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        raise(m_character.onDblClick, event);
    }

private:
    // Does nothing when no handler is set; x and y are global screen coordinates, not window ones.
    static void raise(const MouseHandler& handler, QMouseEvent* event)
    {
        if (!handler)
            return;
        const QPoint at = event->globalPosition().toPoint();
        handler(buttonOf(event->button()), shiftOf(event->modifiers()), at.x(), at.y());
    }

    AgentCharacter& m_character;
};

// The rest frame is drawn at once, but the timer is not started here: only enqueue, Stop and
// setIdleOn start it. The balloon is its own top-level label, so it can sit outside the
// character's window.
AgentCharacter::AgentCharacter(QString characterId, CharacterDefinition definition)
    : m_id(std::move(characterId)), m_def(std::move(definition)),
      m_window(std::make_unique<Window>(*this)), m_balloon(std::make_unique<QLabel>()),
      m_timer(std::make_unique<QTimer>())
{
    m_balloon->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_balloon->setAttribute(Qt::WA_ShowWithoutActivating);
    m_balloon->setWordWrap(true);
    m_balloon->setMaximumWidth(240);
    m_balloon->setStyleSheet(QStringLiteral("QLabel { background: %1; color: black; "
                                            "border: 1px solid black; border-radius: 8px; "
                                            "padding: 6px; }")
                                 .arg(m_def.balloonColor.name()));
    m_timer->setInterval(m_def.frameMs);
    // The timer is the connection's context object, so the connection goes when the timer is
    // destroyed.
    QObject::connect(m_timer.get(), &QTimer::timeout, m_timer.get(), [this] { tick(); });
    showFrame(m_def.restFrame);
}

AgentCharacter::~AgentCharacter()
{
    // Cutting the timer's connections first keeps a timeout from calling tick() while the members
    // are being destroyed.
    QObject::disconnect(m_timer.get(), nullptr, nullptr, nullptr);
    if (m_speech)
        m_speech->cancel(m_id);
}

void AgentCharacter::setSpeech(SpeechOutput* speech)
{
    // Speech is cancelled on the old output only when the output really changes; setting the same
    // one again lets it go on talking.
    if (m_speech && m_speech != speech)
        m_speech->cancel(m_id);
    m_speech = speech;
}

void AgentCharacter::Show()
{
    // The window is shown before the Show animation so its first frame is seen; Hide uses the
    // reverse order, animation first.
    enqueue({Request::Kind::ShowWindow, {}});
    if (m_def.animation(QStringLiteral("Show")))
        enqueue({Request::Kind::Play, QStringLiteral("Show")});
}

void AgentCharacter::Hide()
{
    if (m_def.animation(QStringLiteral("Hide")))
        enqueue({Request::Kind::Play, QStringLiteral("Hide")});
    enqueue({Request::Kind::HideWindow, {}});
}

void AgentCharacter::MoveTo(int x, int y)
{
    enqueue({Request::Kind::Move, {}, x, y});
}

void AgentCharacter::Play(const QString& animation)
{
    // Checked at call time, so tick can rely on m_def.animation(text) being non-null for every
    // queued Play.
    if (!m_def.animation(animation))
        throw platform::Error(
            platform::errnum::InvalidProcedureCall,
            QStringLiteral("The character %1 has no animation %2.").arg(m_def.name, animation),
            m_id);
    enqueue({Request::Kind::Play, animation});
}

void AgentCharacter::Speak(const QString& text)
{
    enqueue({Request::Kind::Speak, text});
}

void AgentCharacter::Stop()
{
    if (m_speech)
        m_speech->cancel(m_id);
    // Clearing the queue drops the request in progress too; m_step goes back to 0 so the next
    // request starts from its first frame, and startTimer stops the timer unless Idle applies.
    m_queue.clear();
    m_step = 0;
    hideBalloon();
    showFrame(m_def.restFrame);
    startTimer();
}

void AgentCharacter::StopAll()
{
    Stop();
}

void AgentCharacter::setIdleOn(bool on)
{
    m_idleOn = on;
    // Idle starts again from its first frame each time it is switched.
    m_idleStep = 0;
    startTimer();
}

bool AgentCharacter::Visible() const
{
    return m_window->isVisible();
}

int AgentCharacter::Left() const
{
    return m_window->x();
}

int AgentCharacter::Top() const
{
    return m_window->y();
}

QString AgentCharacter::currentAnimation() const
{
    // A Play counts as playing only once its first frame has shown; the name returned is spelled
    // as in the file.
    if (m_queue.empty() || m_queue.front().kind != Request::Kind::Play || m_step == 0)
        return {};
    return m_def.animation(m_queue.front().text)->name;
}

QString AgentCharacter::BalloonText() const
{
    return m_balloon->isVisible() ? m_balloon->text() : QString();
}

QWidget* AgentCharacter::window() const
{
    return m_window.get();
}

QWidget* AgentCharacter::balloonWindow() const
{
    return m_balloon.get();
}

void AgentCharacter::enqueue(Request request)
{
    m_queue.push_back(std::move(request));
    startTimer();
}

void AgentCharacter::startTimer()
{
    // With an empty queue the timer keeps running only for Idle; otherwise it stops until enqueue
    // restarts it.
    const bool idling = m_idleOn && m_def.animation(QStringLiteral("Idle"));
    if (m_queue.empty() && !idling)
        m_timer->stop();
    else if (!m_timer->isActive())
        m_timer->start();
}

bool AgentCharacter::runImmediate()
{
    while (!m_queue.empty()) {
        // Copied rather than referenced, because the front is popped at the end of each pass.
        const Request r = m_queue.front();
        switch (r.kind) {
        case Request::Kind::ShowWindow:
            m_window->show();
            placeBalloon();
            break;
        case Request::Kind::HideWindow:
            hideBalloon();
            m_window->hide();
            break;
        case Request::Kind::Move:
            m_window->move(r.x, r.y);
            placeBalloon();
            break;
        case Request::Kind::Play:
        case Request::Kind::Speak:
            // A Play or Speak at the front ends the loop without being popped; tick carries it out
            // over several ticks.
            return false;
        }
        m_queue.pop_front();
    }
    return true;
}

void AgentCharacter::tick()
{
    if (!runImmediate()) {
        const Request& r = m_queue.front();
        bool done = false;
        if (r.kind == Request::Kind::Play) {
            const CharacterAnimation& a = *m_def.animation(r.text);
            // The interval can change for each animation, falling back to the character's default
            // when the animation's frame-ms is 0.
            m_timer->setInterval(a.frameMs > 0 ? a.frameMs : m_def.frameMs);
            showFrame(a.frames.at(m_step));
            // Done once the last frame has shown: a 3-frame animation shows frames 0, 1 and 2 on
            // three ticks and is popped on the third.
            done = ++m_step >= a.frames.size();
        } else {
            m_timer->setInterval(m_def.frameMs);
            // The balloon appears and speech starts only on the first tick, and only when the
            // window is visible; a hidden character still waits out the text's time.
            if (m_step == 0 && Visible()) {
                m_balloon->setText(r.text);
                m_balloon->adjustSize();
                placeBalloon();
                m_balloon->show();
                if (m_speech)
                    m_speech->say(m_id, r.text, m_def.voice);
            }
            // Speech time is rounded up to whole ticks: 3500 ms at 150 ms gives (3500 + 149) / 150
            // = 24 ticks, and because the test is >, done comes on the 25th tick.
            const int ticks = (speechMs(r.text) + m_def.frameMs - 1) / m_def.frameMs;
            done = ++m_step > ticks;
            if (done)
                hideBalloon();
        }
        if (done) {
            m_queue.pop_front();
            m_step = 0;
            // The no-time requests behind the finished one run at once, so a Hide after a Play
            // does not wait another tick.
            runImmediate();
        }
    } else if (m_idleOn && Visible()) {
        if (const CharacterAnimation* idle = m_def.animation(QStringLiteral("Idle"))) {
            // The modulo loops the animation while m_idleStep keeps growing.
            showFrame(idle->frames.at(m_idleStep % idle->frames.size()));
            ++m_idleStep;
        }
    }
    // Checked again on every tick, so the timer stops once the queue empties with no Idle to play.
    startTimer();
}

void AgentCharacter::showFrame(const QString& frame)
{
    m_frame = frame;
    m_window->image = m_def.render(frame);
    m_window->update();
}

void AgentCharacter::placeBalloon()
{
    // The balloon goes above the window with its left edge aligned, unless that would put its top
    // above screen y 0. With the window at y 100 and a balloon 60 high, 100 - 60 - 4 = 36, so it
    // goes above. At y 30 the result is negative, so the balloon goes below the window.
    const int above = m_window->y() - m_balloon->height() - kBalloonGap;
    const int y = above >= 0 ? above : m_window->y() + m_window->height() + kBalloonGap;
    m_balloon->move(m_window->x(), y);
}

void AgentCharacter::hideBalloon()
{
    m_balloon->hide();
    m_balloon->clear();
}

} // namespace platform::devices
