/*
 * Turns audio into text with pocketsphinx, limited to a caller's vocabulary. The SpeechRecognizer
 * constructor splits the vocabulary into words and keeps those found in the model's pronunciation
 * dictionary. It writes a bigram language model and a reduced dictionary into a temporary folder
 * and loads a decoder from them. start() opens an AudioSource, either the microphone through
 * sphinxbase or recorded samples resampled to 16 kHz (for example from readWav). run() then feeds
 * that source to the decoder on a worker thread, cutting a phrase wherever speech turns to
 * silence. Phrases and failures are posted back through m_receiver's event loop, and stop() must
 * join the worker before the source or the decoder goes away.
 */
#include "SpeechRecognition.h"

#include <platform/runtime/Error.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <pocketsphinx.h>
#include <sphinxbase/ad.h>
#include <sphinxbase/err.h>

#include <chrono>
#include <cmath>
#include <map>

namespace platform::devices {

namespace {

// The only rate the decoder is given. Every source delivers samples at it, and recordedAudio pads
// with kRate zero samples, one second.
constexpr int kRate = 16000;
// The folder must hold the en-us acoustic model folder and cmudict-en-us.dict; both the
// constructor and defaultSpeechModel test for the en-us subfolder.
constexpr char kModelFolder[] = "/usr/share/pocketsphinx/model/en-us";

// Every device-side failure here, from a missing microphone to a model that will not load, is
// reported under CannotCreateObject.
platform::Error deviceError(const QString& text)
{
    return platform::Error(platform::errnum::CannotCreateObject, text);
}

// Reads the default capture device through sphinxbase's ad_* calls. m_device is null whenever the
// device is closed, so close() may run any number of times.
class Microphone : public AudioSource {
public:
    ~Microphone() override { close(); }
    void open() override
    {
        // A null name asks for the default device. Recording starts at once, so open() fails here
        // rather than at the first read.
        m_device = ad_open_dev(nullptr, kRate);
        if (!m_device || ad_start_rec(m_device) < 0) {
            // Releases a device that opened but would not start recording, before the error
            // leaves.
            close();
            throw deviceError(QStringLiteral("No microphone is available on this workstation."));
        }
    }
    int read(std::int16_t* buffer, int max) override
    {
        // ad_read returns what has arrived without waiting: 0 when nothing has, a negative count
        // on a device error.
        const int32 n = ad_read(m_device, buffer, max);
        // Without this pause run() would spin on empty reads; 20 ms is short next to the 128 ms a
        // full buffer holds.
        if (n == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return n < 0 ? -1 : int(n);
    }
    void close() override
    {
        if (!m_device)
            return;
        ad_stop_rec(m_device);
        ad_close(m_device);
        m_device = nullptr;
    }
    bool ends() const override { return false; }

private:
    ad_rec_t* m_device = nullptr;
};

// Plays back samples held in memory. Each read moves m_at forward, and reads stop at the end.
class Recorded : public AudioSource {
public:
    explicit Recorded(std::vector<std::int16_t> samples) : m_samples(std::move(samples)) {}
    // Rewinds, so the same source can be started again from its first sample.
    void open() override { m_at = 0; }
    int read(std::int16_t* buffer, int max) override
    {
        // m_at never passes the size, so the subtraction cannot wrap. At the end n is 0, which
        // together with ends() true tells run() to stop.
        const int n = int(std::min<size_t>(size_t(max), m_samples.size() - m_at));
        std::copy_n(m_samples.begin() + std::ptrdiff_t(m_at), n, buffer);
        m_at += size_t(n);
        return n;
    }
    void close() override {}
    bool ends() const override { return true; }

private:
    std::vector<std::int16_t> m_samples;
    size_t m_at = 0;
};

// Linear interpolation to 16 kHz.
std::vector<std::int16_t> toRecognitionRate(const SpeechAudio& audio)
{
    // Audio already at 16 kHz, or empty audio, is returned as it is.
    if (audio.sampleRate == kRate || audio.samples.empty())
        return audio.samples;
    // Output sample i sits at source position i·step and mixes its two neighbours by the fraction.
    // For 44100 Hz input, step is 2.75625 and 441 samples give 160. Output 1 is then 0.24375 of
    // sample 2 plus 0.75625 of sample 3. For 8000 Hz input, step is 0.5 and the count doubles.
    const double step = double(audio.sampleRate) / kRate;
    // Rounding the count down keeps the last position (count−1)·step below the input size, so k
    // stays a valid index.
    const size_t count = size_t(double(audio.samples.size()) / step);
    std::vector<std::int16_t> out(count);
    for (size_t i = 0; i < count; ++i) {
        const double at = double(i) * step;
        const size_t k = size_t(at);
        const double f = at - double(k);
        const double a = audio.samples[k];
        // The final input sample has no right neighbour and is held.
        const double b = k + 1 < audio.samples.size() ? audio.samples[k + 1] : a;
        out[i] = std::int16_t(std::lround(a + (b - a) * f));
    }
    return out;
}

// Little-endian reads, the byte order of RIFF. The caller keeps the last byte read inside the
// array.
quint32 le32(const QByteArray& b, qsizetype at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 |
           quint32(quint8(b[at + 2])) << 16 | quint32(quint8(b[at + 3])) << 24;
}

quint16 le16(const QByteArray& b, qsizetype at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

// Pronunciations of the pocketsphinx dictionary, by word: "word  PH O NES", alternatives as
// "word(2)  ...".
QHash<QString, QStringList> readPronunciations(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw deviceError(
            QStringLiteral("The speech recognition model is not installed (%1).").arg(path));
    QHash<QString, QStringList> words;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        const qsizetype gap = line.indexOf(QLatin1Char(' '));
        if (gap <= 0)
            continue;
        QString word = line.left(gap);
        // Alternative pronunciations such as "read(2)" are filed under "read". The whole line is
        // kept, so it can be copied unchanged into the reduced dictionary.
        if (const qsizetype paren = word.indexOf(QLatin1Char('(')); paren > 0)
            word.truncate(paren);
        words[word] << line;
    }
    return words;
}

QStringList tokens(const QString& text)
{
    // Everything except lower-case letters and apostrophes splits words, so digits and punctuation
    // vanish. "Don't STOP, 'now'!" gives "don't", "stop" and "'now'".
    static const QRegularExpression notWord(QStringLiteral("[^a-z']+"));
    QStringList all = text.toLower().split(notWord, Qt::SkipEmptyParts);
    for (QString& t : all)
        t.remove(QRegularExpression(QStringLiteral("^'+|'+$")));
    all.removeAll(QString());
    return all;
}

// A bigram language model in ARPA form. The phrases' words share most of the probability by
// how often they occur, the other words a small part evenly; word pairs of the phrases are
// discounted absolutely and back off to the single words.
QString arpaModel(const QList<QStringList>& sentences, const QStringList& otherWords)
{
    constexpr double kPhraseShare = 0.9;
    constexpr double kDiscount = 0.5;
    std::map<QString, double> count;
    std::map<QString, std::map<QString, double>> pairs;
    double total = 0;
    // Each phrase is framed by <s> and </s>. Every word after <s>, </s> included, is counted once
    // per occurrence, and every neighbouring pair once, so <s> never gets a unigram count.
    for (const QStringList& s : sentences) {
        QStringList words = s;
        words.prepend(QStringLiteral("<s>"));
        words.append(QStringLiteral("</s>"));
        for (qsizetype i = 0; i < words.size(); ++i) {
            if (i > 0) {
                count[words[i]] += 1;
                total += 1;
            }
            if (i + 1 < words.size())
                pairs[words[i]][words[i + 1]] += 1;
        }
    }
    QSet<QString> others;
    for (const QString& w : otherWords)
        if (!count.count(w))
            others.insert(w);
    // With no other words, the phrases take all the probability. With no phrase words (total 0),
    // the other words take all of it.
    const double phraseShare = others.isEmpty() ? 1.0 : (total > 0 ? kPhraseShare : 0.0);
    std::map<QString, double> unigram;
    // For the phrase "open file" plus the other word "close": open, file and </s> each count 1 of
    // 3 and get 0.9/3 = 0.3, and close gets 0.1.
    for (const auto& [w, c] : count)
        unigram[w] = phraseShare * c / total;
    for (const QString& w : others)
        unigram[w] = (1.0 - phraseShare) / double(others.size());

    std::map<QString, double> backoff;
    std::map<QString, std::map<QString, double>> bigram;
    // Each seen pair keeps its count less 0.5, over its first word's count. The 0.5 taken from
    // each pair is the mass left for backing off, and it is divided by the unigram mass of the
    // words not seen after that first word. In the example, "<s> open" gets 0.5 and <s> backs off
    // with 0.5 / (1 − 0.3) ≈ 0.714.
    for (const auto& [first, nexts] : pairs) {
        double seen = 0;
        double firstCount = 0;
        for (const auto& [w, c] : nexts)
            firstCount += c;
        double heldMass = 0;
        for (const auto& [w, c] : nexts) {
            bigram[first][w] = (c - kDiscount) / firstCount;
            seen += unigram.count(w) ? unigram[w] : 0;
            heldMass += kDiscount / firstCount;
        }
        backoff[first] = seen < 1.0 ? heldMass / (1.0 - seen) : 1.0;
    }

    const auto lg = [](double p) {
        // log10 of 0 would be minus infinity, so probabilities are floored at 1e-99 first.
        return QString::number(std::log10(std::max(p, 1e-99)), 'f', 6);
    };
    QString text;
    QTextStream out(&text);
    qsizetype bigrams = 0;
    for (const auto& [first, nexts] : bigram)
        bigrams += qsizetype(nexts.size());
    // The unigram count adds one for <s>, which is written on its own line.
    out << "\\data\\\nngram 1=" << unigram.size() + 1 << "\nngram 2=" << bigrams
        << "\n\n\\1-grams:\n";
    // <s> only starts sentences and is never predicted, so it gets -99 and keeps only its back-off
    // weight.
    out << "-99.000000 <s> " << lg(backoff.count(QStringLiteral("<s>")) ? backoff["<s>"] : 1.0)
        << "\n";
    for (const auto& [w, p] : unigram) {
        out << lg(p) << ' ' << w;
        // Words that never start a pair, such as </s>, get no back-off weight.
        if (backoff.count(w))
            out << ' ' << lg(backoff[w]);
        out << '\n';
    }
    out << "\n\\2-grams:\n";
    for (const auto& [first, nexts] : bigram)
        for (const auto& [w, p] : nexts)
            out << lg(p) << ' ' << first << ' ' << w << '\n';
    out << "\n\\end\\\n";
    return text;
}

void writeText(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
        throw platform::Error(platform::errnum::PathFileAccess,
                              QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
}

} // namespace

std::unique_ptr<AudioSource> microphone()
{
    return std::make_unique<Microphone>();
}

std::unique_ptr<AudioSource> recordedAudio(const SpeechAudio& audio)
{
    std::vector<std::int16_t> samples = toRecognitionRate(audio);
    // A second of zero samples after the recording gives the decoder silence after the last word.
    // That silence is where run() hands over a phrase inside its loop.
    samples.resize(samples.size() + kRate, 0);
    return std::make_unique<Recorded>(std::move(samples));
}

SpeechAudio readWav(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(platform::errnum::FileNotFound,
                              QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
    const QByteArray b = file.readAll();
    const auto bad = [&] {
        return platform::Error(platform::errnum::InvalidFileFormat,
                               QStringLiteral("%1 is not a 16-bit mono PCM WAV file.").arg(path));
    };
    // A RIFF header is "RIFF", a size, then "WAVE" at byte 8; the chunks start at byte 12.
    if (b.size() < 12 || !b.startsWith("RIFF") || b.mid(8, 4) != "WAVE")
        throw bad();
    SpeechAudio audio;
    bool format = false;
    // Each chunk is a four-byte id, a little-endian size and a body. A chunk whose stated size
    // runs past the file makes the whole file bad.
    for (qsizetype at = 12; at + 8 <= b.size();) {
        const QByteArray id = b.mid(at, 4);
        const qsizetype size = qsizetype(le32(b, at + 4));
        const qsizetype body = at + 8;
        if (body + size > b.size())
            throw bad();
        if (id == "fmt ") {
            // The fmt body must say PCM (format 1), one channel and 16 bits per sample. The sample
            // rate at offset 4 is kept and converted later.
            if (size < 16 || le16(b, body) != 1 || le16(b, body + 2) != 1 ||
                le16(b, body + 14) != 16)
                throw bad();
            audio.sampleRate = int(le32(b, body + 4));
            format = true;
        } else if (id == "data") {
            // A data chunk that comes before any fmt chunk has no known format.
            if (!format)
                throw bad();
            // An odd byte at the end of the data is dropped.
            audio.samples.resize(size_t(size / 2));
            for (qsizetype i = 0; i < size / 2; ++i)
                audio.samples[size_t(i)] = std::int16_t(le16(b, body + 2 * i));
            return audio;
        }
        // Chunk bodies are padded to an even length, so a 7-byte chunk is followed by one pad
        // byte.
        at = body + size + (size & 1);
    }
    // Reaching the end without a data chunk also makes the file bad.
    throw bad();
}

QString defaultSpeechModel()
{
    // The folder counts as installed only when its en-us acoustic model subfolder exists.
    return QFileInfo(QDir(QString::fromLatin1(kModelFolder)).filePath(QStringLiteral("en-us")))
                   .isDir()
               ? QString::fromLatin1(kModelFolder)
               : QString();
}

// Owns the decoder, its configuration and the temporary folder holding the generated lm and dict
// files, which therefore live as long as the decoder that loaded them.
struct SpeechRecognizer::Decoder {
    QTemporaryDir files;
    cmd_ln_t* config = nullptr;
    ps_decoder_t* ps = nullptr;

    ~Decoder()
    {
        // The decoder is freed before the configuration it was made from.
        if (ps)
            ps_free(ps);
        if (config)
            cmd_ln_free_r(config);
    }
};

SpeechRecognizer::SpeechRecognizer(const RecognitionVocabulary& vocabulary, QString modelFolder)
    : m_decoder(std::make_unique<Decoder>()), m_receiver(std::make_unique<QObject>())
{
    // An empty folder means the default. When that is not installed either, the error names
    // kModelFolder.
    if (modelFolder.isEmpty())
        modelFolder = defaultSpeechModel();
    const QDir model(modelFolder.isEmpty() ? QString::fromLatin1(kModelFolder) : modelFolder);
    if (modelFolder.isEmpty() || !QFileInfo(model.filePath(QStringLiteral("en-us"))).isDir())
        throw deviceError(QStringLiteral("The speech recognition model is not installed (%1).")
                              .arg(model.path()));
    const QHash<QString, QStringList> pronunciations =
        readPronunciations(model.filePath(QStringLiteral("cmudict-en-us.dict")));

    QList<QStringList> sentences;
    QSet<QString> known;
    // Phrases keep their known words in order. An unknown word is dropped from the middle, which
    // makes its two neighbours a pair. A phrase with no known word is left out.
    for (const QString& phrase : vocabulary.phrases) {
        QStringList words;
        for (const QString& w : tokens(phrase)) {
            if (pronunciations.contains(w)) {
                words << w;
                known.insert(w);
            }
        }
        if (!words.isEmpty())
            sentences << words;
    }
    QStringList others;
    // A loose word is added to others only when no phrase used it. known collects each distinct
    // word, for the size and the dictionary.
    for (const QString& word : vocabulary.words) {
        for (const QString& w : tokens(word)) {
            if (pronunciations.contains(w) && !known.contains(w)) {
                others << w;
                known.insert(w);
            }
        }
    }
    if (known.isEmpty())
        throw deviceError(QStringLiteral("The dictation vocabulary holds no word the speech "
                                         "recognition model knows."));
    m_words = int(known.size());

    QString dictionary;
    // Only the known words' lines, alternatives included, go into the dictionary the decoder
    // loads.
    for (const QString& w : known)
        for (const QString& line : pronunciations.value(w))
            dictionary += line + QLatin1Char('\n');
    // The temporary folder is checked only here, after the vocabulary has proved usable.
    if (!m_decoder->files.isValid())
        throw platform::Error(platform::errnum::PathFileAccess,
                              QStringLiteral("No temporary folder for the speech model."));
    const QString lmPath = m_decoder->files.filePath(QStringLiteral("vocabulary.lm"));
    const QString dictPath = m_decoder->files.filePath(QStringLiteral("vocabulary.dict"));
    writeText(lmPath, arpaModel(sentences, others));
    writeText(dictPath, dictionary);

    // Turns off sphinxbase's log output; -logfn sends the decoder's log to /dev/null.
    err_set_logfp(nullptr);
    const QByteArray hmm = model.filePath(QStringLiteral("en-us")).toLocal8Bit();
    const QByteArray lm = lmPath.toLocal8Bit();
    const QByteArray dict = dictPath.toLocal8Bit();
    // TRUE makes unknown arguments an error, and the argument list ends with a null pointer.
    m_decoder->config =
        cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(),
                    "-dict", dict.constData(), "-logfn", "/dev/null", nullptr);
    if (m_decoder->config)
        m_decoder->ps = ps_init(m_decoder->config);
    // A failure in either cmd_ln_init or ps_init ends here. Decoder's destructor frees whatever
    // was made.
    if (!m_decoder->ps)
        throw deviceError(
            QStringLiteral("The speech recogniser cannot load its model (%1).").arg(model.path()));
}

SpeechRecognizer::~SpeechRecognizer()
{
    // Joins the worker before m_decoder and the source are destroyed, since run() uses both.
    stop();
}

void SpeechRecognizer::start(std::unique_ptr<AudioSource> source)
{
    // Only one worker runs at a time: any previous worker is stopped and its source closed first.
    stop();
    // The source is opened before anything is stored, so a throw leaves the recogniser stopped
    // with no source.
    source->open();
    m_source = std::move(source);
    // The flags are reset before the thread exists, so run() cannot see the stop request of an
    // earlier session.
    m_stop = false;
    m_failed = false;
    m_thread = std::thread([this] { run(); });
}

void SpeechRecognizer::stop()
{
    // run() checks m_stop once per read, so a microphone worker ends within about one read plus
    // its 20 ms pause.
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    // The source is closed only after the join, because the worker reads from it.
    if (m_source) {
        m_source->close();
        m_source.reset();
    }
}

void SpeechRecognizer::waitUntilDone()
{
    // Only a source that ends lets run() leave its loop by itself. A microphone worker is left
    // alone here, since joining it would not return on its own.
    if (m_source && m_source->ends() && m_thread.joinable())
        m_thread.join();
}

void SpeechRecognizer::run()
{
    ps_decoder_t* ps = m_decoder->ps;
    // 2048 samples per read, 128 ms at 16 kHz.
    std::int16_t buffer[2048];
    // Ends the utterance, takes its best hypothesis and posts it to m_receiver's thread. An empty
    // hypothesis sends nothing.
    const auto deliver = [this, ps] {
        ps_end_utt(ps);
        const char* hyp = ps_get_hyp(ps, nullptr);
        const QString phrase = QString::fromUtf8(hyp ? hyp : "").simplified();
        if (!phrase.isEmpty())
            QMetaObject::invokeMethod(
                m_receiver.get(),
                [this, phrase] {
                    // onPhrase is read on the receiver's thread when the queued call runs, not
                    // when the phrase was heard.
                    if (onPhrase)
                        onPhrase(phrase);
                },
                Qt::QueuedConnection);
    };
    // One utterance is open for as long as the loop runs; each delivered phrase opens the next.
    ps_start_utt(ps);
    bool inSpeech = false;
    while (!m_stop) {
        const int n = m_source->read(buffer, int(std::size(buffer)));
        // A negative read caused by stop() is not reported as a failure.
        if (n < 0 && !m_stop)
            m_failed = true;
        // A file ends with a zero read. A microphone's zero read only means nothing has arrived
        // yet.
        if (n < 0 || (n == 0 && m_source->ends()))
            break;
        if (n == 0)
            continue;
        ps_process_raw(ps, buffer, size_t(n), FALSE, FALSE);
        // Phrases are cut where the decoder's voice detection goes from speech back to silence.
        const bool speech = ps_get_in_speech(ps) != 0;
        if (speech)
            inSpeech = true;
        else if (inSpeech) {
            deliver();
            ps_start_utt(ps);
            inSpeech = false;
        }
    }
    // Speech still going at the end is delivered. Otherwise the open utterance is simply closed,
    // so a later start() can begin a new one.
    if (inSpeech)
        deliver();
    else
        ps_end_utt(ps);
    // Posted through the same queue after any phrases, so onFailure runs after them.
    if (m_failed) {
        // failure() is read on the worker while the source still exists.
        const QString reason = m_source->failure();
        QMetaObject::invokeMethod(
            m_receiver.get(),
            [this, reason] {
                if (onFailure)
                    onFailure(reason);
            },
            Qt::QueuedConnection);
    }
}

} // namespace platform::devices
