#pragma once

#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::devices {

// How a speaker sounds: an espeak-ng voice name ("en-us", "en+m3"), a pitch from 0 to 100 and a
// rate in words a minute; a pitch or rate below 0 keeps the voice's own.
struct SpeechVoice {
    QString name = QStringLiteral("en");
    int pitch = -1;
    int rate = -1;
};

// Mono 16-bit samples of synthesised speech.
struct SpeechAudio {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;

    double seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0; }
};

// Spoken output. say() returns at once; texts are spoken one after another in the order given.
// A workstation without a sound device or voice data says nothing and reports no error: the
// caller's text on the screen is the notice.
class SpeechOutput {
public:
    virtual ~SpeechOutput() = default;
    // Queues text in the voice; `speaker` names who says it, for cancel().
    virtual void say(const QString& speaker, const QString& text, const SpeechVoice& voice) = 0;
    // Drops the speaker's queued texts and cuts short the one it is saying.
    virtual void cancel(const QString& speaker) = 0;
};

// Synthesises text with espeak-ng into samples, without a sound device. `dataPath` is the folder
// holding espeak-ng-data ("" for the system's). Throws platform::Error when the voice data or
// the voice cannot be found. `stop`, when given, cuts the synthesis short once it turns true.
// The engine reads its data once per process: the first successful call's data path holds.
SpeechAudio synthesizeSpeech(const QString& text, const SpeechVoice& voice,
                             const QString& dataPath = {}, const std::atomic<bool>* stop = nullptr);

// Writes the audio as a 16-bit mono PCM WAV file. Throws platform::Error when it cannot.
void writeWav(const QString& path, const SpeechAudio& audio);

// SpeechOutput through espeak-ng, played on the default sound device from one worker thread.
// The worker starts with the first text; the destructor cuts short what is being said and
// waits for the worker to end. Engines still alive when the program exits are stopped the same
// way before the libraries they use go away. say() and cancel() are called from the thread that
// runs the program's windows; the first say() starts the engine there.
class EspeakSpeech : public SpeechOutput {
public:
    explicit EspeakSpeech(QString dataPath = {});
    ~EspeakSpeech() override;
    EspeakSpeech(const EspeakSpeech&) = delete;
    EspeakSpeech& operator=(const EspeakSpeech&) = delete;

    void say(const QString& speaker, const QString& text, const SpeechVoice& voice) override;
    void cancel(const QString& speaker) override;

    // Why the last text was not spoken ("" when it was, or nothing was said yet).
    QString lastProblem() const;
    // Waits until every queued text is spoken or dropped; for tests and shutdown.
    void waitUntilIdle();

private:
    struct Utterance {
        QString speaker;
        QString text;
        SpeechVoice voice;
    };
    class Player;

    friend struct LiveEngines;
    void run();
    void speakOne(const Utterance& u);
    void shutdown();

    const QString m_dataPath;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Utterance> m_queue;
    QString m_current;              // speaker of the text being said
    std::atomic<bool> m_cut{false}; // cut the current text short
    bool m_busy = false;
    bool m_quit = false;
    bool m_prepared = false; // the caller's thread only
    QString m_problem;
    std::unique_ptr<Player> m_player; // worker thread only
    std::thread m_worker;
};

} // namespace platform::devices
