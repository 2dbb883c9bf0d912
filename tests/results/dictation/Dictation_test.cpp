/*
 * Tests the Dictation helper, which joins a rich text box and a Dictate button to a speech
 * recogniser built for a department. frmDictationHost routes the button's click to
 * Dictation::cmdDictate_Click. Some cases feed recognised phrases straight to
 * RecoContext_Recognition. Others replace the audio source and recogniser factories in
 * dictationDevices() with espeak-ng speech, a missing microphone, a failing one or a folder with
 * no model. Together they check where a phrase goes and where the caret ends, that RTF formatting
 * survives, long texts, the Dictate/Stop caption with a single recogniser kept, the error
 * messages, and a vocabulary built from templates and the spelling dictionary.
 */
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/ResultEntrySlots.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <platform/devices/SpeechRecognition.h>
#include <platform/richtext/RichTextBox.h>
#include <platform/runtime/Error.h>
#include <platform/system/ProgramFolder.h>
#include <results/dictation/Dictation.h>
#include <results/dictation/DictationVocabulary.h>
#include <results/entry/ResultEntryHooks.h>
#include <results/entry/frmResultEntry.h>
#include <results/spelling/Dictionary.h>
#include <security/UserRights.h>
#include <shared/LoginSession.h>
#include <support/program/ProgramFixture.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace results::dictation;
using namespace platform::ui;
using namespace platform::ui::tests;
using platform::richtext::RichTextBox;
namespace devices = platform::devices;

namespace {

// A window with a rich text box and a "Dictate" button.
class frmDictationHost : public Form {
public:
    frmDictationHost()
    {
        Move(0, 0, 9000, 4000);
        // The click goes to the helper, which sets the button's caption itself.
        cmdDictate.Click = [this] { dictation.cmdDictate_Click(); };
    }
    RichTextBox txtInterpretation{this, {60, 60, 8800, 3000}};
    CommandButton cmdDictate{this, "Dictate", {60, 3200, 1290, 460}};
    // Members are built in declaration order, so the text box and button exist before the
    // Dictation that is given them; the lambda supplies XR as the department.
    Dictation dictation{txtInterpretation, cmdDictate, [] { return QStringLiteral("XR"); }};
};

// An audio source that cannot be opened, as a workstation without a microphone.
class NoMicrophone : public devices::AudioSource {
public:
    void open() override
    {
        // Opening throws the error whose text the no-microphone case expects in its message box.
        throw platform::Error(platform::errnum::CannotCreateObject,
                              "No microphone is available on this workstation.");
    }
    // A read reports -1, the same failure value FailingMicrophone returns.
    int read(std::int16_t*, int) override { return -1; }
    void close() override {}
    bool ends() const override { return false; }
};

// Speech of `text` by espeak-ng, as the microphone would hear it.
devices::SpeechAudio spoken(const QString& text)
{
    devices::SpeechVoice voice;
    voice.name = "en-us";
    voice.rate = 140;
    // The temporary folder deletes the WAV file when the function returns, after the file has been
    // read back.
    QTemporaryDir dir;
    const QString wav = dir.filePath("phrase.wav");
    // Writing the speech to a WAV file and reading it back gives the audio in the form a recorded
    // file has.
    devices::writeWav(wav, devices::synthesizeSpeech(text, voice));
    return devices::readWav(wav);
}

class DictationTest : public shared::tests::ProgramFixture {
protected:
    frmDictationHost& window(const QString& rtf = {})
    {
        frmDictationHost& w = form<frmDictationHost>();
        w.Show();
        if (!rtf.isEmpty())
            w.txtInterpretation.setTextRTF(rtf);
        return w;
    }

    // Recognition through the department's vocabulary, the audio from espeak-ng.
    void speak(const QString& text)
    {
        DictationDevices& d = dictationDevices();
        // The speech is synthesized once here, and each call of the factory makes a new recorded
        // source from it.
        d.audio = [audio = spoken(text)] { return devices::recordedAudio(audio); };
    }

    void waitForPhrases(Dictation& dictation)
    {
        ASSERT_NE(dictation.RecoContext(), nullptr);
        // Waits until the recogniser has finished with its audio, then processEvents delivers the
        // queued recognitions to the window.
        dictation.RecoContext()->waitUntilDone();
        QCoreApplication::processEvents();
    }
};

TEST_F(DictationTest, APhraseGoesInAtTheCaretAfterOneBlank)
{
    // The phrase goes in at the caret with one blank before it and none after, and a selection is
    // neither replaced nor removed. For example, "lungs clear" with the caret at 5 gets " are" and
    // becomes "lungs are clear" with the caret at 5 + 4 = 9. With the caret at 6, after the blank,
    // it becomes "lungs  areclear". Selecting "def" at 4 gives "abc  xdef" with the caret at 6.
    const struct {
        const char* text;
        int caret;
        int selection;
        QStringList phrases;
        const char* result;
        int caretAfter;
    } cases[] = {
        {"", 0, 0, {"no acute fracture"}, " no acute fracture", 18},
        {"lungs clear", 5, 0, {"are"}, "lungs are clear", 9},
        {"lungs clear", 6, 0, {"are"}, "lungs  areclear", 10},
        {"", 0, 0, {"the lungs", "are clear"}, " the lungs are clear", 20},
        {"abc def", 4, 3, {"x"}, "abc  xdef", 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        frmDictationHost& w = window();
        w.txtInterpretation.setText(c.text);
        w.txtInterpretation.setSelStart(c.caret);
        w.txtInterpretation.setSelLength(c.selection);
        for (const QString& phrase : c.phrases)
            w.dictation.RecoContext_Recognition(phrase);
        EXPECT_EQ(w.txtInterpretation.Text(), c.result);
        EXPECT_EQ(w.txtInterpretation.SelStart(), c.caretAfter);
    }
}

TEST_F(DictationTest, APhraseKeepsTheFormattingOfTheText)
{
    frmDictationHost& w =
        window("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}"
               "\\f0\\fs20 \\b IMPRESSION:\\b0  \\cf1 Normal\\cf0  chest.\\par}");
    // Offset 11 falls just after "IMPRESSION:".
    w.txtInterpretation.setSelStart(11);
    w.dictation.RecoContext_Recognition("no acute fracture");
    EXPECT_EQ(w.txtInterpretation.Text(), "IMPRESSION: no acute fracture Normal chest.\r\n");
    w.txtInterpretation.setSelStart(0);
    w.txtInterpretation.setSelLength(10);
    EXPECT_EQ(w.txtInterpretation.SelBold(), std::optional<bool>(true));
    // "Normal" moves from 12 to 30 after the 18 characters of " no acute fracture" are inserted,
    // and it must still be red.
    w.txtInterpretation.setSelStart(30);
    w.txtInterpretation.setSelLength(6);
    EXPECT_EQ(w.txtInterpretation.SelColor(), std::optional<OleColor>(RGB(255, 0, 0)));
}

TEST_F(DictationTest, ALongTextTakesPhrasesBeyondThirtyTwoThousandCharacters)
{
    frmDictationHost& w = window();
    // At 40000 characters the caret after the insert is 40000 + 1 blank + 4 letters = 40005.
    const QString text(40000, 'a');
    w.txtInterpretation.setText(text);
    w.txtInterpretation.setSelStart(40000);
    w.dictation.RecoContext_Recognition("seen");
    EXPECT_EQ(w.txtInterpretation.SelStart(), 40005);
    EXPECT_TRUE(w.txtInterpretation.Text().endsWith("a seen"));
}

TEST_F(DictationTest, TheButtonSwitchesDictationAndKeepsOneRecogniser)
{
    // The audio is set before the window so that the first click builds its recogniser over this
    // speech.
    speak("normal chest");
    frmDictationHost& w = window();
    click(w.cmdDictate);
    EXPECT_EQ(w.cmdDictate.Caption(), "Stop");
    // The pointer is kept to show that a later start reuses the same recogniser.
    devices::SpeechRecognizer* first = w.dictation.RecoContext();
    ASSERT_NE(first, nullptr);
    click(w.cmdDictate);
    EXPECT_EQ(w.cmdDictate.Caption(), "Dictate");
    // Stop ends listening but keeps the recogniser.
    EXPECT_FALSE(first->running());
    click(w.cmdDictate);
    EXPECT_EQ(w.dictation.RecoContext(), first);
    // Any other caption does nothing.
    w.cmdDictate.setCaption("Busy");
    click(w.cmdDictate);
    EXPECT_EQ(w.cmdDictate.Caption(), "Busy");
}

TEST_F(DictationTest, NoMicrophoneSaysSoAndLeavesTheCaption)
{
    // Every start gets a NoMicrophone, whose open throws.
    dictationDevices().audio = [] { return std::make_unique<NoMicrophone>(); };
    frmDictationHost& w = window();
    // The error's own text is shown, with the title "Deduvuroz".
    host.expectMsgBox("No microphone is available on this workstation.").title("Deduvuroz");
    click(w.cmdDictate);
    EXPECT_EQ(w.cmdDictate.Caption(), "Dictate");
}

TEST_F(DictationTest, NoModelSaysSo)
{
    QTemporaryDir empty;
    // Builds the recogniser with the department's vocabulary but an empty model folder; the lambda
    // holds `empty` by reference, and `empty` lives until the test ends.
    dictationDevices().recognizer = [&](const QString& revenueId) {
        return std::make_unique<devices::SpeechRecognizer>(departmentVocabulary(conn(), revenueId),
                                                           empty.path());
    };
    frmDictationHost& w = window();
    host.expectMsgBox("The speech recognition model is not installed (" + empty.path() + ").");
    click(w.cmdDictate);
    EXPECT_EQ(w.cmdDictate.Caption(), "Dictate");
    // When the model is missing no recogniser is kept, so a later start tries again.
    EXPECT_EQ(w.dictation.RecoContext(), nullptr);
}

TEST_F(DictationTest, TheVocabularyIsTheDepartmentsTemplatesSentencesAndTheDictionary)
{
    // The dictionary is replaced with two words so that the word list can be compared exactly.
    results::spelling::recreateDictionary(conn(), {"liver", "spleen"});
    // The demo's templates, their RTF read as text: each department hears its own.
    const struct {
        const char* department;
        QStringList heard;
        QStringList notHeard;
    } cases[] = {
        {"XR",
         {"The lungs are clear", "IMPRESSION", "The calvarium is intact"},
         {"IMPRESSION: Normal plain CT of the brain", "Normal plain CT of the brain",
          "Normal signal of the brain parenchyma"}},
        {"CT",
         {"Normal plain CT of the brain", "IMPRESSION"},
         {"The lungs are clear", "Homogeneous tracer uptake in both lobes"}},
        {"US", {}, {"The lungs are clear", "Normal plain CT of the brain"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.department);
        const devices::RecognitionVocabulary v = departmentVocabulary(conn(), c.department);
        for (const QString& phrase : c.heard)
            EXPECT_TRUE(v.phrases.contains(phrase)) << phrase.toStdString();
        for (const QString& phrase : c.notHeard)
            EXPECT_FALSE(v.phrases.contains(phrase)) << phrase.toStdString();
        // Every department gets the same dictionary words, unlike the template phrases.
        EXPECT_EQ(v.words, (QStringList{"liver", "spleen"}));
    }
}

// A microphone that delivers some sound and then fails, as one unplugged while listening.
class FailingMicrophone : public devices::AudioSource {
public:
    void open() override {}
    // The first three reads fill the whole buffer with silence; from the fourth on, each read
    // returns -1, and failure() gives the reason added to the message.
    int read(std::int16_t* buffer, int max) override
    {
        if (m_reads++ < 3) {
            std::fill_n(buffer, max, std::int16_t(0));
            return max;
        }
        return -1;
    }
    void close() override {}
    bool ends() const override { return false; }
    QString failure() const override { return QStringLiteral("The headset was unplugged."); }

private:
    int m_reads = 0;
};

// Handles events until the button reads `caption`; false when it never does.
bool captionBecomes(CommandButton& button, const char* caption)
{
    QElapsedTimer clock;
    clock.start();
    // The failure reaches the button through events, so they are handled while waiting; the loop
    // gives up after 30 seconds.
    while (button.Caption() != QLatin1String(caption)) {
        if (clock.elapsed() > 30000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The short sleep keeps the loop from spinning when no events are waiting.
        QThread::msleep(5);
    }
    return true;
}

TEST_F(DictationTest, AMicrophoneThatFailsWhileListeningIsToldAndTheButtonGoesBack)
{
    dictationDevices().audio = [] { return std::make_unique<FailingMicrophone>(); };
    frmDictationHost& w = window("{\\rtf1 IMPRESSION:\\par}");
    const QString before = w.txtInterpretation.Text();
    click(w.cmdDictate);
    // ASSERT is used because the waits below only make sense while dictation is running.
    ASSERT_EQ(w.cmdDictate.Caption(), "Stop");
    host.expectMsgBox("Dictation has stopped. The headset was unplugged.")
        .icon(MsgIcon::Exclamation);
    ASSERT_TRUE(captionBecomes(w.cmdDictate, "Dictate"));
    // Checks that the expected box has been shown before the next expectation is declared.
    host.verify();
    EXPECT_FALSE(w.dictation.RecoContext()->running());
    // Silence was the only sound heard, so the text must be left as it was.
    EXPECT_EQ(w.txtInterpretation.Text(), before);
    // A new start listens again.
    click(w.cmdDictate);
    EXPECT_EQ(w.cmdDictate.Caption(), "Stop");
    host.expectMsgBox("Dictation has stopped. The headset was unplugged.");
    ASSERT_TRUE(captionBecomes(w.cmdDictate, "Dictate"));
}

// The department's vocabulary with the word list a new installation loads, and a template
// that reads as the dictated phrase.
class SpokenDictationTest : public DictationTest {
protected:
    void SetUp() override
    {
        DictationTest::SetUp();
        // The full word list comes from the source tree through RIS_SOURCE_DIR.
        results::spelling::recreateDictionary(
            conn(), results::spelling::readWordList(
                        QDir(RIS_SOURCE_DIR).filePath("resources/dictionaries/wl.txt")));
        // The XR template reads as the spoken phrase, so the phrase is part of the department's
        // vocabulary.
        conn().execute("INSERT INTO DEDUVUROZ..tbRadInterpretations (RevenueID, Code, "
                       "Description, SectionID, Interpretation) VALUES ('XR', 'F1', "
                       "'NO FRACTURE', '01', ?)",
                       {"{\\rtf1 No acute fracture is seen.\\par There is no dislocation.\\par}"});
    }
};

TEST_F(SpokenDictationTest, ASpokenPhraseLandsAtTheCaretWordForWord)
{
    speak("no acute fracture is seen");
    frmDictationHost& w = window("{\\rtf1 IMPRESSION:\\par}");
    w.txtInterpretation.setSelStart(11);
    click(w.cmdDictate);
    waitForPhrases(w.dictation);
    const QString text = w.txtInterpretation.Text();
    // mid(12) skips the 11 characters of "IMPRESSION:" and the blank the insert adds.
    const QStringList heard = text.mid(12).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    int inOrder = 0;
    qsizetype at = 0;
    // Counts the words found in order, each search starting just after the previous match, so a
    // missed word does not stop the words after it.
    for (const char* word : {"no", "acute", "fracture", "is", "seen"}) {
        const qsizetype i = heard.indexOf(word, at);
        if (i >= 0) {
            ++inOrder;
            at = i + 1;
        }
    }
    // Four of the five words are enough, which allows one misheard word.
    EXPECT_GE(inOrder, 4) << text.toStdString();
    EXPECT_TRUE(text.startsWith("IMPRESSION: ")) << text.toStdString();
    // The caret ends at the end of the inserted words, just before the line break from the
    // template's \par.
    EXPECT_EQ(w.txtInterpretation.SelStart(), text.indexOf("\r\n"));
}

} // namespace
