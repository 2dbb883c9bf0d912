#pragma once

#include "Speech.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace platform::devices {

// Where recognised speech comes from: 16-bit mono samples at 16 kHz, read on the recogniser's
// worker thread.
class AudioSource {
public:
    virtual ~AudioSource() = default;
    // Starts delivering; throws platform::Error when it cannot (no microphone).
    virtual void open() = 0;
    // Up to `max` samples; blocks until some are there. 0 at the end of the audio (a file) or
    // when nothing came (a microphone, after a short wait); -1 when the device failed.
    virtual int read(std::int16_t* buffer, int max) = 0;
    virtual void close() = 0;
    // A file ends; a microphone goes on until it is stopped.
    virtual bool ends() const = 0;
    // Why read() answered -1, for the person.
    virtual QString failure() const
    {
        return QStringLiteral("The microphone stopped delivering sound.");
    }
};

// The workstation's default microphone (through PulseAudio).
std::unique_ptr<AudioSource> microphone();
// Recorded audio, at any sample rate (converted to 16 kHz), followed by a second of silence.
std::unique_ptr<AudioSource> recordedAudio(const SpeechAudio& audio);
// A 16-bit mono PCM WAV file. Throws platform::Error when it cannot be read.
SpeechAudio readWav(const QString& path);

// What the recogniser may hear: the phrases give the word order it expects (each a sentence of
// words), the words are further words it accepts anywhere. Words the pronunciation dictionary
// does not know are left out.
struct RecognitionVocabulary {
    QStringList phrases;
    QStringList words;
};

// The US English model and pronunciation dictionary of pocketsphinx; "" when not installed.
QString defaultSpeechModel();

// Speech recognition with pocketsphinx, restricted to a vocabulary: the language model is built
// from it once, when the recogniser is made. start() reads the audio source on a worker thread
// and hands each phrase heard (words in lower case, separated by blanks) to onPhrase on the
// thread that made the recogniser, through its event loop; stop() ends the reading, and a later
// start() goes on with the same model. The destructor stops.
class SpeechRecognizer {
public:
    // Throws platform::Error when the model is missing or the vocabulary holds no known word.
    SpeechRecognizer(const RecognitionVocabulary& vocabulary, QString modelFolder = {});
    ~SpeechRecognizer();
    SpeechRecognizer(const SpeechRecognizer&) = delete;
    SpeechRecognizer& operator=(const SpeechRecognizer&) = delete;

    // Throws platform::Error when the source cannot be opened; nothing runs then.
    void start(std::unique_ptr<AudioSource> source);
    void stop();
    bool running() const { return m_thread.joinable() && !m_failed; }
    // Waits until a source that ends has been read to its end (tests, files).
    void waitUntilDone();
    // The words the language model holds.
    int vocabularySize() const { return m_words; }

    std::function<void(const QString& phrase)> onPhrase;
    // The source failed while it was read (a microphone unplugged): the reading has ended and
    // the recogniser no longer runs; called like onPhrase, after the phrases heard before.
    std::function<void(const QString& reason)> onFailure;

private:
    struct Decoder;
    void run();

    std::unique_ptr<Decoder> m_decoder;
    std::unique_ptr<AudioSource> m_source;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_failed{false};
    // Lives on the thread that made the recogniser; phrases queued to it die with it.
    std::unique_ptr<QObject> m_receiver;
    int m_words = 0;
};

} // namespace platform::devices
