/*
 * Turns text into speech through espeak-ng's single process-wide engine and plays it with
 * pcaudiolib. synthesizeSpeech takes engineMutex, starts the engine once, sets the voice, and
 * gathers the engine's output through collectSamples into a SpeechAudio passed as user data.
 * EspeakSpeech queues utterances under m_mutex. One worker thread, started by the first say(),
 * pops each utterance, synthesises it and plays it through Player; failures show only in
 * lastProblem(). m_cut is shared by cancel(), the synthesis callback and the player, so a cut
 * takes effect during either stage. LiveEngines records running workers so that they are joined
 * when static objects are destroyed at exit.
 */
#include "Speech.h"

#include <platform/runtime/Error.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>
#include <pcaudiolib/audio.h>

#include <algorithm>

namespace platform::devices {

namespace {

// espeak-ng keeps one engine per process in global state: every call into it holds this lock.
std::mutex& engineMutex()
{
    static std::mutex m;
    return m;
}

// Set only after both initialisation steps succeed, so a failed start is tried again by the next
// call.
bool g_engineReady = false; // guarded by engineMutex()

// Handed to espeak_ng_Synthesize as user data and read back in collectSamples; it lives on
// synthesizeSpeech's stack for the whole synchronous call.
struct SynthesisTarget {
    SpeechAudio* audio;
    const std::atomic<bool>* stop;
};

// Appends each chunk of samples and answers 1 once the stop flag is true, which makes espeak-ng
// end the synthesis; 0 lets it go on.
int collectSamples(short* wav, int count, espeak_EVENT* events)
{
    auto* target = static_cast<SynthesisTarget*>(events ? events->user_data : nullptr);
    if (!target)
        return 0;
    if (wav && count > 0)
        target->audio->samples.insert(target->audio->samples.end(), wav, wav + count);
    return target->stop && target->stop->load() ? 1 : 0;
}

QString statusText(espeak_ng_STATUS status)
{
    char buffer[256] = {};
    espeak_ng_GetStatusCodeMessage(status, buffer, sizeof buffer);
    return QString::fromLocal8Bit(buffer);
}

[[noreturn]] void unavailable(const QString& what)
{
    throw platform::Error(platform::errnum::SpeechUnavailable, what, QStringLiteral("speech"));
}

// A data folder given by the caller must hold the engine's data; espeak-ng itself would quietly
// fall back to the system's.
void checkDataPath(const QString& dataPath)
{
    if (dataPath.isEmpty())
        return;
    const QDir dir(dataPath);
    // Accepts a folder that is the data itself (phontab inside) or one that holds espeak-ng-data.
    if (!dir.exists(QStringLiteral("phontab")) &&
        !dir.exists(QStringLiteral("espeak-ng-data/phontab")))
        unavailable(QStringLiteral("No voice data in %1.").arg(QDir::toNativeSeparators(dataPath)));
}

void startEngine(const QString& dataPath)
{
    // Once the engine is ready, later data paths are ignored: the first successful start's path
    // holds for the whole process.
    if (g_engineReady)
        return;
    const QByteArray path = QFile::encodeName(dataPath);
    espeak_ng_InitializePath(dataPath.isEmpty() ? nullptr : path.constData());
    espeak_ng_ERROR_CONTEXT context = nullptr;
    const espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    espeak_ng_ClearErrorContext(&context);
    if (status != ENS_OK)
        unavailable(QStringLiteral("The voice data cannot be read: %1").arg(statusText(status)));
    // Synchronous output with no device sends all audio to the synthesis callback, which is why
    // synthesis needs no sound device.
    const espeak_ng_STATUS output =
        espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
    if (output != ENS_OK)
        unavailable(QStringLiteral("Speech cannot be synthesised: %1").arg(statusText(output)));
    // Registered once for the process; each call's destination travels in the user data instead.
    espeak_SetSynthCallback(collectSamples);
    g_engineReady = true;
}

// WAV fields are little-endian whatever the host order is.
void put16(QByteArray& out, quint16 v)
{
    const quint16 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void put32(QByteArray& out, quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

} // namespace

// Engines whose worker runs. A program that ends without destroying its windows leaves their
// engines alive; this list, destroyed at exit, stops their workers before the process goes.
struct LiveEngines {
    std::mutex mutex;
    std::vector<EspeakSpeech*> engines;
    // Set once the list is destroyed at exit; after that say() starts no worker and shutdown()
    // leaves the list alone.
    static inline bool gone = false;

    static LiveEngines& instance()
    {
        static LiveEngines live;
        return live;
    }
    void add(EspeakSpeech* e)
    {
        std::lock_guard lock(mutex);
        engines.push_back(e);
    }
    void remove(EspeakSpeech* e)
    {
        std::lock_guard lock(mutex);
        std::erase(engines, e);
    }
    // gone is set before the engines are shut down, so their shutdown() skips remove() and neither
    // locks this mutex again nor edits the list being walked.
    ~LiveEngines()
    {
        std::vector<EspeakSpeech*> left;
        {
            std::lock_guard lock(mutex);
            left.swap(engines);
        }
        gone = true;
        for (EspeakSpeech* e : left)
            e->shutdown();
    }
};

SpeechAudio synthesizeSpeech(const QString& text, const SpeechVoice& voice, const QString& dataPath,
                             const std::atomic<bool>* stop)
{
    // Checked before the lock is taken, so a missing data folder throws without touching the
    // engine.
    checkDataPath(dataPath);
    std::lock_guard lock(engineMutex());
    startEngine(dataPath);

    // Voice and parameters are global engine state; the lock is held through synthesis so another
    // thread cannot change them midway.
    const espeak_ng_STATUS found = espeak_ng_SetVoiceByName(voice.name.toUtf8().constData());
    if (found != ENS_OK)
        unavailable(
            QStringLiteral("The voice %1 is not installed: %2").arg(voice.name, statusText(found)));
    // Pitch -1 becomes 50 and 130 becomes 100; values from 0 to 100 pass unchanged.
    espeak_ng_SetParameter(espeakPITCH, voice.pitch >= 0 ? std::min(voice.pitch, 100) : 50, 0);
    espeak_ng_SetParameter(espeakRATE, voice.rate > 0 ? voice.rate : espeakRATE_NORMAL, 0);

    SpeechAudio audio;
    audio.sampleRate = espeak_ng_GetSampleRate();
    SynthesisTarget target{&audio, stop};
    const QByteArray utf8 = text.toUtf8();
    // The size counts the terminating zero byte.
    const espeak_ng_STATUS said =
        espeak_ng_Synthesize(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                             espeakCHARS_UTF8, nullptr, &target);
    // A synthesis stopped by the callback is not an error: the samples made so far are returned.
    if (said != ENS_OK && said != ENS_SPEECH_STOPPED)
        unavailable(QStringLiteral("Speech cannot be synthesised: %1").arg(statusText(said)));
    return audio;
}

void writeWav(const QString& path, const SpeechAudio& audio)
{
    // Two bytes per sample: 22050 samples give 44100 data bytes, a RIFF size of 44136 and a
    // 44144-byte file.
    const quint32 dataBytes = quint32(audio.samples.size() * sizeof(std::int16_t));
    QByteArray out;
    out.reserve(int(44 + dataBytes));
    out.append("RIFF", 4);
    put32(out, 36 + dataBytes);
    out.append("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, 1); // mono
    put32(out, quint32(audio.sampleRate));
    // Byte rate is rate × 2 and block align is 2 for mono 16-bit.
    put32(out, quint32(audio.sampleRate) * 2);
    put16(out, 2);
    put16(out, 16);
    out.append("data", 4);
    put32(out, dataBytes);
    for (const std::int16_t s : audio.samples)
        put16(out, quint16(s));
    QFile file(path);
    // A failed open or a short write both throw, carrying the file's error text.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size())
        throw platform::Error(platform::errnum::PathFileAccess,
                              QStringLiteral("The sound file %1 cannot be written: %2")
                                  .arg(QDir::toNativeSeparators(path), file.errorString()),
                              path);
}

// The sound device, opened on first use at the speech's sample rate.
class EspeakSpeech::Player {
public:
    ~Player()
    {
        if (m_device) {
            // The device is closed only while open (nonzero rate) but destroyed in every case.
            if (m_rate)
                audio_object_close(m_device);
            audio_object_destroy(m_device);
        }
    }

    // "" when the samples were played or cut short; otherwise what is wrong with the device.
    QString play(const SpeechAudio& audio, const std::atomic<bool>& cut)
    {
        if (!m_device)
            m_device = create_audio_device_object(nullptr, "ris", "Notices");
        if (!m_device)
            return QStringLiteral("No sound device.");
        // The device is reopened only when the sample rate changes. m_rate is zeroed first, so a
        // failed open leaves it marked closed and the next play tries again.
        if (m_rate != audio.sampleRate) {
            if (m_rate)
                audio_object_close(m_device);
            m_rate = 0;
            if (const int error = audio_object_open(m_device, AUDIO_OBJECT_FORMAT_S16LE,
                                                    uint32_t(audio.sampleRate), 1))
                return QStringLiteral("The sound device cannot be opened: %1")
                    .arg(QString::fromLocal8Bit(audio_object_strerror(m_device, error)));
            m_rate = audio.sampleRate;
        }
        // Small pieces, so that a cut (or the program ending) is heard within a twentieth of a
        // second.
        const size_t piece = size_t(std::max(1, audio.sampleRate / 20));
        for (size_t at = 0; at < audio.samples.size(); at += piece) {
            // A cut discards what the device still holds and counts as success, so no problem is
            // reported.
            if (cut.load()) {
                audio_object_flush(m_device);
                return {};
            }
            const size_t n = std::min(piece, audio.samples.size() - at);
            // A failed write closes the device, so the next text reopens it.
            if (const int error =
                    audio_object_write(m_device, audio.samples.data() + at, n * sizeof(short))) {
                const QString why = QString::fromLocal8Bit(audio_object_strerror(m_device, error));
                audio_object_close(m_device);
                m_rate = 0;
                return QStringLiteral("The sound device failed: %1").arg(why);
            }
        }
        audio_object_drain(m_device);
        return {};
    }

private:
    audio_object* m_device = nullptr;
    int m_rate = 0; // of the open device; 0 while closed
};

EspeakSpeech::EspeakSpeech(QString dataPath) : m_dataPath(std::move(dataPath)) {}

EspeakSpeech::~EspeakSpeech()
{
    shutdown();
}

void EspeakSpeech::shutdown()
{
    bool started = false;
    {
        std::lock_guard lock(m_mutex);
        // m_quit ends the worker's loop and m_cut stops the text being synthesised or played, so
        // join does not wait for it to finish.
        m_quit = true;
        m_cut = true;
        m_queue.clear();
        started = m_worker.joinable();
    }
    m_wake.notify_all();
    if (!started)
        return;
    // Joined outside the lock, because run() needs m_mutex to finish.
    m_worker.join();
    // Only a started worker was added to the list; after exit cleanup the list is already gone.
    if (!LiveEngines::gone)
        LiveEngines::instance().remove(this);
}

void EspeakSpeech::say(const QString& speaker, const QString& text, const SpeechVoice& voice)
{
    // Blank text queues nothing and starts no worker.
    if (text.trimmed().isEmpty())
        return;
    if (!m_prepared) {
        // espeak-ng sets the process's character locale as it starts, which is only safe on the
        // thread that runs the program, not beside it on the worker.
        m_prepared = true;
        try {
            checkDataPath(m_dataPath);
            std::lock_guard lock(engineMutex());
            startEngine(m_dataPath);
        } catch (const platform::Error& e) {
            std::lock_guard lock(m_mutex);
            m_problem = e.Description(); // the worker meets it again and says nothing
        }
    }
    {
        std::lock_guard lock(m_mutex);
        // Nothing is queued and no worker is started once shutting down, or after exit cleanup,
        // when no one would join it.
        if (m_quit || LiveEngines::gone)
            return;
        m_queue.push_back({speaker, text, voice});
        // The worker is created lazily with the first queued text and is registered before it
        // starts.
        if (!m_worker.joinable()) {
            LiveEngines::instance().add(this);
            m_worker = std::thread([this] { run(); });
        }
    }
    m_wake.notify_all();
}

void EspeakSpeech::cancel(const QString& speaker)
{
    std::lock_guard lock(m_mutex);
    // Queued texts are removed outright; the text being said can only be flagged, and the worker
    // clears the flag before its next text.
    std::erase_if(m_queue, [&](const Utterance& u) { return u.speaker == speaker; });
    if (m_busy && m_current == speaker)
        m_cut = true;
    // Wakes waitUntilIdle when cancelling left nothing to do.
    if (m_queue.empty() && !m_busy)
        m_idle.notify_all();
}

QString EspeakSpeech::lastProblem() const
{
    std::lock_guard lock(m_mutex);
    return m_problem;
}

void EspeakSpeech::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
}

void EspeakSpeech::run()
{
    for (;;) {
        Utterance u;
        {
            std::unique_lock lock(m_mutex);
            // Quitting wins over any texts still queued.
            m_wake.wait(lock, [this] { return m_quit || !m_queue.empty(); });
            if (m_quit)
                break;
            u = std::move(m_queue.front());
            m_queue.pop_front();
            m_current = u.speaker;
            // Cleared for each text, so a cut meant for the previous speaker does not silence this
            // one.
            m_cut = false;
            m_busy = true;
        }
        speakOne(u);
        {
            std::lock_guard lock(m_mutex);
            m_busy = false;
            m_current.clear();
            if (m_queue.empty())
                m_idle.notify_all();
        }
    }
    // The player is destroyed on the worker thread, the only thread that uses it.
    m_player.reset();
    std::lock_guard lock(m_mutex);
    // Leaves the engine idle so waitUntilIdle does not block after shutdown.
    m_busy = false;
    m_idle.notify_all();
}

void EspeakSpeech::speakOne(const Utterance& u)
{
    QString problem;
    try {
        const SpeechAudio audio = synthesizeSpeech(u.text, u.voice, m_dataPath, &m_cut);
        // A text cut during synthesis is never played.
        if (!m_cut.load()) {
            if (!m_player)
                m_player = std::make_unique<Player>();
            problem = m_player->play(audio, m_cut);
        }
    } catch (const platform::Error& e) {
        // No voice: the text on the screen is the whole notice.
        problem = e.Description();
    }
    std::lock_guard lock(m_mutex);
    // Overwritten after every text, with "" on success, so it describes only the last one.
    m_problem = problem;
}

} // namespace platform::devices
