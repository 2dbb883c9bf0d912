#pragma once

#include "CharacterFile.h"

#include <QImage>
#include <QString>

#include <deque>
#include <functional>
#include <memory>

class QLabel;
class QTimer;
class QWidget;

namespace platform::devices {

// One notice character: a small frameless window that stays on top, with a speech balloon
// above it. Show, Hide, MoveTo, Play and Speak are requests queued in the order given and
// carried out one after another, a frame at a time (the character's timer, or tick()); Stop and
// StopAll drop what is queued. Positions are screen pixels. With a speech output the character
// also says each text aloud, in its own voice, while the balloon shows it.
class AgentCharacter {
public:
    // Mouse events of the window: button (1 left, 2 right, 4 middle), shift (1 Shift, 2 Ctrl,
    // 4 Alt), screen x and y.
    using MouseHandler = std::function<void(int button, int shift, int x, int y)>;

    AgentCharacter(QString characterId, CharacterDefinition definition);
    ~AgentCharacter();
    AgentCharacter(const AgentCharacter&) = delete;
    AgentCharacter& operator=(const AgentCharacter&) = delete;

    const QString& characterId() const { return m_id; }
    const CharacterDefinition& definition() const { return m_def; }
    // Where the character's texts are said aloud; none: the balloon alone. Not owned: it must
    // outlive the character or be set to none first.
    void setSpeech(SpeechOutput* speech);

    // Queued: shows the window and plays the "Show" animation when the character has one.
    void Show();
    // Queued: plays the "Hide" animation when the character has one, then hides the window.
    void Hide();
    void MoveTo(int x, int y);
    // Queued. Throws platform::Error (errnum::InvalidProcedureCall) at once for an animation
    // the character does not have.
    void Play(const QString& animation);
    // Queued: the text shows in the balloon for a time that grows with its length and, with a
    // speech output, is said aloud as the balloon appears.
    void Speak(const QString& text);
    // Drop the request being carried out and every queued one; the balloon goes away and the
    // character stands in its rest frame where it is.
    void Stop();
    void StopAll();
    // While on, a character with an "Idle" animation plays it whenever nothing is queued.
    bool IdleOn() const { return m_idleOn; }
    void setIdleOn(bool on);

    bool Visible() const;
    int Left() const;
    int Top() const;
    // Requests not yet finished (the one being carried out included).
    int pending() const { return int(m_queue.size()); }
    // The animation playing ("" when none) and the frame shown.
    QString currentAnimation() const;
    const QString& currentFrame() const { return m_frame; }
    // The balloon's text while it shows, "" otherwise.
    QString BalloonText() const;

    // One step of the queue: what the character's timer does each frame. Tests call it in place
    // of waiting.
    void tick();

    QWidget* window() const;
    QWidget* balloonWindow() const;

    MouseHandler onClick;
    MouseHandler onDblClick;

private:
    class Window;
    struct Request {
        enum class Kind { ShowWindow, HideWindow, Move, Play, Speak };
        Kind kind;
        QString text; // animation or speech
        int x = 0;
        int y = 0;
    };

    void enqueue(Request request);
    void showFrame(const QString& frame);
    void placeBalloon();
    void hideBalloon();
    void startTimer();
    // Carries out requests that take no time; false when the front one takes time.
    bool runImmediate();

    QString m_id;
    CharacterDefinition m_def;
    std::unique_ptr<Window> m_window;
    std::unique_ptr<QLabel> m_balloon;
    std::unique_ptr<QTimer> m_timer;
    SpeechOutput* m_speech = nullptr;
    std::deque<Request> m_queue;
    QString m_frame;
    int m_step = 0; // frame of the animation, or ticks the balloon has shown
    int m_idleStep = 0;
    bool m_idleOn = false;
};

} // namespace platform::devices
