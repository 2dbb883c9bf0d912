/*
 * Tests speech output: synthesizeSpeech turning text into audio, EspeakSpeech speaking in the
 * background, and Agent characters speaking what their balloons show. The local readWav checks
 * every header field on its own, so a malformed file fails here rather than in a player.
 * voicedShare judges that the audio holds voice rather than silence. RecordingSpeech stands in as
 * the agent's speech output and logs each say and cancel, so the order of calls can be compared.
 */
#include <platform/devices/Agent.h>
#include <platform/devices/Speech.h>
#include <platform/runtime/Error.h>
#include <platform/system/ProgramFolder.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace platform::devices;

namespace {

QString shippedFile(const QString& file)
{
    return platform::system::programFolder() + "/resources/" + file;
}

// A 16-bit mono PCM WAV file read back by its header, as a player would.
SpeechAudio readWav(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray b = file.readAll();
    // Reads a little-endian field at a byte offset of the file.
    auto u16 = [&](int at) { return qFromLittleEndian<quint16>(b.constData() + at); };
    auto u32 = [&](int at) { return qFromLittleEndian<quint32>(b.constData() + at); };
    SpeechAudio audio;
    // Only the plain 44-byte header is accepted: the data chunk must begin at byte 36, so a file
    // with any other chunk before it fails.
    if (b.size() < 44 || b.left(4) != "RIFF" || b.mid(8, 8) != "WAVEfmt " ||
        b.mid(36, 4) != "data") {
        ADD_FAILURE() << "not a WAV file";
        return audio;
    }
    // The RIFF size is the file size less 8, and the data size (checked next) is the file size
    // less the 44-byte header.
    EXPECT_EQ(u32(4), quint32(b.size() - 8));
    EXPECT_EQ(u16(20), 1) << "PCM";
    EXPECT_EQ(u16(22), 1) << "mono";
    EXPECT_EQ(u16(34), 16) << "bits";
    EXPECT_EQ(u32(40), quint32(b.size() - 44));
    audio.sampleRate = int(u32(24));
    // For 16-bit mono the byte rate is two bytes per sample, for example 44100 for 22050 Hz.
    EXPECT_EQ(u32(28), quint32(audio.sampleRate * 2));
    // A trailing odd byte is not read as a sample.
    for (int at = 44; at + 1 < b.size(); at += 2)
        audio.samples.push_back(qint16(u16(at)));
    return audio;
}

// Share of 20 ms windows loud enough to be voice rather than silence or noise.
double voicedShare(const SpeechAudio& a)
{
    // A 20 ms window is one fiftieth of the sample rate, for example 441 samples at 22050 Hz; a
    // partial window at the end is dropped.
    const size_t window = size_t(a.sampleRate / 50);
    int windows = 0;
    int voiced = 0;
    for (size_t at = 0; at + window <= a.samples.size(); at += window) {
        double sum = 0;
        for (size_t i = at; i < at + window; ++i)
            sum += double(a.samples[i]) * a.samples[i];
        ++windows;
        // A window counts as voiced when its root mean square amplitude is above 500.
        voiced += std::sqrt(sum / window) > 500 ? 1 : 0;
    }
    // Audio shorter than one window gives 0 instead of dividing by zero.
    return windows ? double(voiced) / windows : 0;
}

// What a character asked its speech output to do.
class RecordingSpeech : public SpeechOutput {
public:
    void say(const QString& speaker, const QString& text, const SpeechVoice& voice) override
    {
        // Entries read like "Bonzi says ... as en-us+m3", the form the expected log uses.
        log << speaker + " says " + text + " as " + voice.name;
    }
    void cancel(const QString& speaker) override { log << speaker + " cut"; }
    QStringList log;
};

TEST(SpeechTest, AnAnnouncementIsSpeechOfAPlausibleLength)
{
    QTemporaryDir dir;
    const struct {
        const char* text;
        int words;
    } announcements[] = {
        {"You have a pending request!", 5},
        {"Check your pending request list!", 5},
        {"You have a discharge notice!", 5},
        {"Double Click on the wizard.", 5},
        {"You have a pending request! Check your pending request list! You have a pending "
         "request!",
         15},
    };
    for (const char* character : {"Bonzi.acs", "merlin.acs"}) {
        const SpeechVoice voice = loadCharacterFile(shippedFile(character)).voice;
        for (const auto& a : announcements) {
            SCOPED_TRACE(std::string(character) + ": " + a.text);
            const QString wav = dir.filePath("notice.wav");
            writeWav(wav, synthesizeSpeech(a.text, voice));
            const SpeechAudio audio = readWav(wav);
            EXPECT_GE(audio.sampleRate, 8000);
            // Between a fast 300 and a slow 80 words a minute, with a pause at either end.
            EXPECT_GT(audio.seconds(), a.words * 0.2);
            EXPECT_LT(audio.seconds(), a.words * 0.75 + 1.0);
            EXPECT_GT(voicedShare(audio), 0.4);
        }
    }
}

TEST(SpeechTest, TheTwoCharactersHaveTheirOwnVoices)
{
    const SpeechVoice bonzi = loadCharacterFile(shippedFile("Bonzi.acs")).voice;
    const SpeechVoice merlin = loadCharacterFile(shippedFile("merlin.acs")).voice;
    EXPECT_NE(bonzi.name, merlin.name);
    EXPECT_NE(bonzi.pitch, merlin.pitch);
    const QString text = "You have a pending request!";
    const SpeechAudio fast = synthesizeSpeech(text, bonzi);
    const SpeechAudio slow = synthesizeSpeech(text, merlin);
    // The wizard speaks more slowly.
    EXPECT_GT(slow.seconds(), fast.seconds() * 1.1);
    // The voice is chosen afresh for every text, not left from the one before.
    EXPECT_NEAR(synthesizeSpeech(text, bonzi).seconds(), fast.seconds(), fast.seconds() * 0.05);
}

// An unknown voice name, and a default voice with an empty folder as voice data, must both raise
// SpeechUnavailable.
TEST(SpeechTest, AMissingVoiceOrVoiceDataRaisesWhenSynthesised)
{
    QTemporaryDir empty;
    const struct {
        const char* name;
        SpeechVoice voice;
        QString dataPath;
    } cases[] = {
        {"unknown voice", {"xx-no-such-voice", -1, -1}, {}},
        {"no voice data", {}, empty.path()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            synthesizeSpeech("You have a discharge notice!", c.voice, c.dataPath);
            ADD_FAILURE() << "synthesised";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Number(), platform::errnum::SpeechUnavailable);
        }
    }
}

TEST(SpeechTest, WithoutVoiceDataTheCharacterShowsItsBalloonAlone)
{
    QTemporaryDir empty;
    Agent agent;
    // The engine reads voice data from an empty folder, so speaking fails while the balloon still
    // shows.
    agent.setSpeech(std::make_unique<EspeakSpeech>(empty.path()));
    agent.Characters().Load("merlin", shippedFile("merlin.acs"));
    AgentCharacter& merlin = agent.Characters()("merlin");
    merlin.Show();
    merlin.Speak("You have a discharge notice!");
    bool shown = false;
    for (int i = 0; i < 100 && merlin.pending() > 0; ++i) {
        merlin.tick();
        shown = shown || merlin.BalloonText() == "You have a discharge notice!";
    }
    EXPECT_TRUE(shown);
    auto& speech = static_cast<EspeakSpeech&>(*agent.speech());
    // The problem is recorded in the background, so the test waits for the engine to go idle
    // before reading it.
    speech.waitUntilIdle();
    EXPECT_TRUE(speech.lastProblem().contains("No voice data"))
        << speech.lastProblem().toStdString();
}

TEST(SpeechTest, ACharacterSpeaksInItsVoiceAsTheBalloonShowsAndStopCutsItShort)
{
    Agent agent;
    auto recording = std::make_unique<RecordingSpeech>();
    RecordingSpeech& log = *recording;
    agent.Characters().Load("Bonzi", shippedFile("Bonzi.acs"));
    // Bonzi is loaded before the speech output is set and merlin after; both log, so the output
    // reaches characters already loaded too.
    agent.setSpeech(std::move(recording));
    agent.Characters().Load("merlin", shippedFile("merlin.acs"));
    AgentCharacter& bonzi = agent.Characters()("Bonzi");
    AgentCharacter& merlin = agent.Characters()("merlin");
    bonzi.Show();
    merlin.Show();
    bonzi.Speak("You have a pending request!");
    merlin.Speak("Double Click on the wizard.");
    EXPECT_TRUE(log.log.isEmpty()) << "nothing is said before its turn in the queue";
    for (AgentCharacter* c : {&bonzi, &merlin}) {
        // Each character is ticked until its balloon shows text, which is when its speech is
        // handed on.
        for (int i = 0; i < 100 && c->BalloonText().isEmpty(); ++i)
            c->tick();
    }
    bonzi.tick(); // once said, a text is not said again while its balloon stays
    EXPECT_EQ(log.log, (QStringList{"Bonzi says You have a pending request! as en-us+m3",
                                    "merlin says Double Click on the wizard. as en+grandpa"}));
    bonzi.Stop();
    // Stop cancels the character's speech under its own id.
    EXPECT_EQ(log.log.last(), "Bonzi cut");
}

TEST(SpeechTest, StopAndDestructionEndSpeechUnderWay)
{
    const QString longText = QString("You have a pending request! ").repeated(20);
    {
        // Cancelling both speakers at once, then waiting, must leave no problem naming a voice,
        // since the texts were synthesised whatever the sound device did.
        EspeakSpeech speech;
        speech.say("Bonzi", longText, {});
        speech.say("merlin", "You have a discharge notice!", {});
        speech.cancel("Bonzi");
        speech.cancel("merlin");
        speech.waitUntilIdle();
        // Cut short or not, the text was synthesised: whatever is missing is the sound device.
        EXPECT_FALSE(speech.lastProblem().contains("voice")) << speech.lastProblem().toStdString();
        speech.say("Bonzi", longText, {});
    } // the destructor cuts the text short and joins the worker
}

TEST(SpeechDeathTest, TheProgramExitsCleanlyWhileAnEngineItNeverDestroyedSpeaks)
{
    // The threadsafe style runs the death test in a fresh child process, so the background speech
    // starts only there; the child must still exit with code 0.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto* speech = new EspeakSpeech; // left alive, as an abandoned window leaves it
            speech->say("Bonzi", QString("Check your pending request list! ").repeated(30), {});
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
