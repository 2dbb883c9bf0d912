/*
 * Tests SpeechRecognizer, built from a vocabulary of phrases and single words. hear synthesises
 * text with espeak-ng, writes and reads it back as a WAV file, and feeds it to the recogniser as
 * recorded audio, gathering each phrase passed to onPhrase. Recognition is scored loosely with
 * wordsInOrder. Other tests cover restarting after stop, the errors for a missing model or an
 * unusable vocabulary, and the WAV round trip. The pocketsphinx US English model must be
 * installed.
 */
#include <platform/devices/SpeechRecognition.h>
#include <platform/runtime/Error.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform::devices;

namespace {

// The phrases a reading room says, as its templates write them.
RecognitionVocabulary readingRoom()
{
    RecognitionVocabulary v;
    v.phrases = {"No acute fracture is seen",
                 "The lungs are clear",
                 "There is no pleural effusion",
                 "The heart is not enlarged",
                 "No acute intracranial haemorrhage is seen",
                 "Normal chest"};
    // "qzxv" is also used below as a word the model does not know.
    v.words = {"liver", "spleen", "kidney", "fracture", "dislocation", "qzxv"};
    return v;
}

// Says the text with espeak-ng and recognises it through a recorded source: the phrases heard.
QStringList hear(SpeechRecognizer& recognizer, const QString& text)
{
    QStringList heard;
    // The handler is replaced on every call, so each call gathers only its own phrases.
    recognizer.onPhrase = [&](const QString& phrase) { heard << phrase; };
    QTemporaryDir dir;
    const QString wav = dir.filePath("phrase.wav");
    SpeechVoice voice;
    voice.name = "en-us";
    voice.rate = 140;
    writeWav(wav, synthesizeSpeech(text, voice));
    recognizer.start(recordedAudio(readWav(wav)));
    recognizer.waitUntilDone();
    // Events are processed once after recognition ends, before the gathered list is returned.
    QCoreApplication::processEvents();
    return heard;
}

// How many of the expected words came, in order.
int wordsInOrder(const QStringList& expected, const QString& heard)
{
    // Each expected word is searched for only after the last one found, so order counts. For
    // expected {no, acute, fracture} and heard "no fracture acute": "no" at 0, "acute" at 2,
    // "fracture" not after 2, giving 2.
    const QStringList words = heard.split(' ', Qt::SkipEmptyParts);
    int found = 0;
    qsizetype at = 0;
    for (const QString& w : expected) {
        const qsizetype i = words.indexOf(w, at);
        if (i >= 0) {
            ++found;
            at = i + 1;
        }
    }
    return found;
}

TEST(SpeechRecognitionTest, SpokenPhrasesOfTheVocabularyAreHeardInOrder)
{
    // A missing model fails the test instead of skipping it.
    if (defaultSpeechModel().isEmpty())
        GTEST_FAIL() << "the pocketsphinx US English model is not installed";
    SpeechRecognizer recognizer(readingRoom());
    // Words the pronunciation dictionary does not know are left out.
    EXPECT_LT(recognizer.vocabularySize(), 30);
    const struct {
        const char* said;
        QStringList words;
    } cases[] = {
        {"no acute fracture is seen", {"no", "acute", "fracture", "is", "seen"}},
        {"the lungs are clear", {"the", "lungs", "are", "clear"}},
        {"there is no pleural effusion", {"there", "is", "no", "pleural", "effusion"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.said);
        const QString heard = hear(recognizer, c.said).join(' ');
        // One expected word may be missing or out of order.
        EXPECT_GE(wordsInOrder(c.words, heard), int(c.words.size()) - 1) << heard.toStdString();
    }
}

TEST(SpeechRecognitionTest, AStoppedRecogniserStartsAgainWithItsModel)
{
    SpeechRecognizer recognizer(readingRoom());
    EXPECT_FALSE(hear(recognizer, "normal chest").isEmpty());
    // The same recogniser must hear again after stop, keeping the model it was built with.
    recognizer.stop();
    EXPECT_FALSE(recognizer.running());
    EXPECT_FALSE(hear(recognizer, "the heart is not enlarged").isEmpty());
}

TEST(SpeechRecognitionTest, AMissingModelOrAnUnknownVocabularySaysSo)
{
    QTemporaryDir dir;
    try {
        // An empty folder given as the model path must raise, with that path in the message.
        SpeechRecognizer recognizer(readingRoom(), dir.path());
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(),
                  "The speech recognition model is not installed (" + dir.path() + ").");
    }
    RecognitionVocabulary unknown;
    unknown.words = {"qzxv", "xqj"};
    try {
        SpeechRecognizer recognizer(unknown);
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Description(), "The dictation vocabulary holds no word the speech "
                                   "recognition model knows.");
    }
}

TEST(SpeechRecognitionTest, WavFilesComeBackAsWritten)
{
    QTemporaryDir dir;
    SpeechAudio audio;
    audio.sampleRate = 22050;
    // The samples include both 16-bit extremes, 32767 and -32768, so sign handling is checked.
    audio.samples = {0, 1, -1, 32767, -32768, 1200};
    writeWav(dir.filePath("a.wav"), audio);
    const SpeechAudio back = readWav(dir.filePath("a.wav"));
    EXPECT_EQ(back.sampleRate, 22050);
    EXPECT_EQ(back.samples, audio.samples);

    QFile junk(dir.filePath("junk.wav"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // Twelve bytes give a RIFF and WAVE tag with no chunks after them, which must be rejected.
    junk.write("RIFF\x04\0\0\0WAVE", 12);
    junk.close();
    EXPECT_THROW(readWav(junk.fileName()), platform::Error);
    EXPECT_THROW(readWav(dir.filePath("none.wav")), platform::Error);
}

} // namespace
