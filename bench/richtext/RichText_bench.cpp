// Reading, writing and paging a result of about fifty printed pages.
#include <platform/richtext/PageFormatter.h>
#include <platform/richtext/RtfReader.h>
#include <platform/richtext/RtfWriter.h>
#include <platform/richtext/TextPositions.h>

#include <QGuiApplication>
#include <QTextDocument>

#include <benchmark/benchmark.h>

using namespace platform::richtext;

namespace {

// About fifty A4 pages of findings: formatted paragraphs, a table now and then, accents.
QString fiftyPageResult()
{
    // Times three operations on an RTF result of about fifty pages: reading it into a
    // QTextDocument, writing a read document back to RTF, and splitting it into pages with
    // PageFormatter. sample() builds the text on its first call and reuses it after that.
    QString rtf = QStringLiteral(
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}"
        "{\\f1\\fswiss Arial;}}{\\colortbl ;\\red0\\green0\\blue0;}\\viewkind4\\uc1 ");
    for (int i = 0; i < 1050; ++i) {
        rtf +=
            QStringLiteral("\\pard\\sa120\\f0\\fs20 {\\b Finding %1:} the liver is normal in size "
                           "and echotexture; no focal lesion is seen. The gallbladder is "
                           "distended with no calculi. Caf\\'e9 \\'93quoted\\'94.\\par\r\n")
                .arg(i);
        // Every fiftieth paragraph gets a two-column, two-row table after it; i = 0, 50, …, 1000
        // gives 21 tables.
        if (i % 50 == 0) {
            rtf += QStringLiteral("\\trowd\\trgaph108\\trleft36\\cellx3536\\cellx7036\\pard\\intbl "
                                  "Organ\\cell Size\\cell\\row\\intbl Liver\\cell 14 cm\\cell\\row"
                                  "\\pard\r\n");
        }
    }
    return rtf + QStringLiteral("}");
}

const QString& sample()
{
    static const QString text = fiftyPageResult();
    return text;
}

void readResult(benchmark::State& state)
{
    for (auto _ : state) {
        QTextDocument doc;
        readRtf(doc, sample());
        benchmark::DoNotOptimize(doc.characterCount());
    }
}

void writeResult(benchmark::State& state)
{
    QTextDocument doc;
    readRtf(doc, sample());
    for (auto _ : state)
        benchmark::DoNotOptimize(writeRtf(doc).size());
}

void pageResult(benchmark::State& state)
{
    QTextDocument doc;
    readRtf(doc, sample());
    const int length = TextPositions(doc).length();
    int pages = 0;
    for (auto _ : state) {
        // A new formatter for each iteration, so each pass pages the document from the start.
        PageFormatter f(doc);
        pages = 0;
        // formatRange lays text out from start in the fixed rectangle and returns where the next
        // page begins; if it does not move past start, the loop stops.
        for (int start = 0; start < length; ++pages) {
            const int end = f.formatRange(nullptr, QRect(1400, 1400, 9106, 13000), start);
            if (end <= start)
                break;
            start = end;
        }
    }
    state.counters["pages"] = pages;
}

} // namespace

BENCHMARK(readResult)->Unit(benchmark::kMillisecond);
BENCHMARK(writeResult)->Unit(benchmark::kMillisecond);
BENCHMARK(pageResult)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Offscreen, so the benchmark needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
