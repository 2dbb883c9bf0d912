// The fuzz target's entry point, run over the checked-in corpus and a fixed series of
// mutations of it: a bad or cut-off RTF must never crash, hang or trip the sanitizers.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <random>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::vector<QByteArray> corpus()
{
    std::vector<QByteArray> out;
    const QDir dir(QStringLiteral(RIS_FUZZ_CORPUS));
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            out.push_back(f.readAll());
    }
    return out;
}

int run(const QByteArray& input)
{
    return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.constData()),
                                  size_t(input.size()));
}

QByteArray mutate(QByteArray in, std::mt19937& rng, const std::vector<QByteArray>& pool)
{
    static const char* const pieces[] = {
        "{",
        "}",
        "\\",
        "\\'",
        "\\'8",
        "\\u-3913",
        "\\uc5",
        "\\bin99999 ",
        "\\pict",
        "\\trowd",
        "\\cell",
        "\\row",
        "\\intbl",
        "\\cellx-5",
        "\\clvmrg",
        "\\clmrg",
        "\\par",
        "\\page",
        "{\\*\\pn\\pnlvlblt}",
        "\\ls999",
        "\\f9999",
        "\\fs0",
        "\\cf77",
        "{\\fonttbl",
        "{\\colortbl;",
        "\\picw999999999",
        "\\picwgoal-1",
        "\\wmetafile8 ",
        "\\dibitmap0 ",
        "ffffffff",
        "\\`",
        "\\sl-99999",
        "\\tx-1",
        "{\\*\\",
    };
    const int steps = 1 + int(rng() % 4);
    for (int s = 0; s < steps; ++s) {
        const qsizetype at = in.isEmpty() ? 0 : qsizetype(rng() % size_t(in.size() + 1));
        switch (rng() % 5) {
        case 0: // flip a byte
            if (!in.isEmpty())
                in[std::min(at, in.size() - 1)] = char(rng() & 0xFF);
            break;
        case 1: // cut
            in.truncate(at);
            break;
        case 2: // insert an RTF piece
            in.insert(at, pieces[rng() % std::size(pieces)]);
            break;
        case 3: // delete a stretch
            in.remove(at, qsizetype(rng() % 64));
            break;
        default: // splice in part of another sample
            const QByteArray& other = pool[rng() % pool.size()];
            const qsizetype from = other.isEmpty() ? 0 : qsizetype(rng() % size_t(other.size()));
            in.insert(at, other.mid(from, qsizetype(rng() % 256)));
            break;
        }
    }
    return in;
}

} // namespace

TEST(RtfFuzzReplay, CorpusAndMutationsReadWithoutFailing)
{
    const std::vector<QByteArray> pool = corpus();
    ASSERT_FALSE(pool.empty());
    for (const QByteArray& sample : pool)
        EXPECT_EQ(run(sample), 0);

    std::mt19937 rng(20260101);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20000; ++i) {
        const QByteArray input = mutate(pool[rng() % pool.size()], rng, pool);
        ASSERT_EQ(run(input), 0) << "mutation " << i;
    }
    // every input is read in bounded time: the whole series stays well inside the test budget
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
}
