// The spelling check of a result: the word scan of a 1,000-word result whose words are all in
// the dictionary (each looked up, marked and unmarked, with the result window's pauses for
// input) beside the bare look-ups of the same words, and the suggestions for one misspelt word
// (its code's words read and ranked by edit distance), on the dictionary a new installation
// loads from resources/dictionaries/wl.txt. The dictionary is the same however many years of
// requests a database holds: the benchmark runs on a demo database in memory.
#include <components/UserComponent.h>
#include <db/Connection.h>
#include <hospital/DemoData.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>
#include <platform/richtext/RichTextBox.h>
#include <platform/ui/Form.h>
#include <platform/ui/Host.h>
#include <results/spelling/Dictionary.h>
#include <results/spelling/WordScan.h>
#include <results/spelling/frmSpellCheckWord.h>
#include <shared/Program.h>

#include <QApplication>
#include <QDir>

#include <benchmark/benchmark.h>
#include <support/MeanTimeReporter.h>

namespace {

namespace ui = platform::ui;

class frmBenchText : public ui::Form {
public:
    frmBenchText() { Move(0, 0, 12000, 6000); }
    platform::richtext::RichTextBox txtInterpretation{this, {60, 60, 11800, 5800}};
};

void logIn()
{
    auto user = std::make_unique<components::UserComponent>();
    db::Connection& conn = user->SQLConnection();
    hospital::registerStandIns(conn);
    conn.Open(db::ConnectionInfo::memory());
    hospital::createSchema(conn);
    hospital::createDemoData(conn);
    results::spelling::recreateDictionary(
        conn, results::spelling::readWordList(
                  QDir(QStringLiteral(RIS_SOURCE_DIR)).filePath("resources/dictionaries/wl.txt")));
    user->employeecode = QString::fromLatin1(hospital::demo::AdminCode);
    user->Connected = true;
    shared::prog().setUserComponent(std::move(user));
}

QString thousandWords()
{
    const QStringList sentence = {
        "The", "lungs",   "are",      "clear", "and",  "the", "heart", "is",  "not",   "enlarged",
        "No",  "pleural", "effusion", "is",    "seen", "The", "bones", "are", "intact"};
    QStringList words;
    while (words.size() < 1000)
        words << sentence.at(words.size() % sentence.size());
    return words.join(' ');
}

void BM_InlineSpellCheckOfAThousandWords(benchmark::State& state)
{
    frmBenchText& w = ui::form<frmBenchText>();
    w.Show();
    w.txtInterpretation.setText(thousandWords());
    results::spelling::WordScanHost host;
    // As the result window has it.
    host.repaint = [] { ui::DoEvents(); };
    host.stopTicked = [] { return false; };
    for (auto _ : state)
        results::spelling::CheckSpelling(w.txtInterpretation, host);
}
BENCHMARK(BM_InlineSpellCheckOfAThousandWords)->Unit(benchmark::kMillisecond);

// The dictionary's statement for each word of the same text, bare.
void BM_BareLookUpsOfTheSameWords(benchmark::State& state)
{
    const QStringList words = thousandWords().split(' ');
    db::Connection& conn = shared::prog().db();
    for (auto _ : state) {
        for (const QString& word : words)
            benchmark::DoNotOptimize(
                conn.cached(DB_HERE, "SELECT 1 FROM BUILD_FILE..Dictionary WHERE Word = ? LIMIT 1")
                    .bind(1, word)
                    .query()
                    .Eof());
    }
}
BENCHMARK(BM_BareLookUpsOfTheSameWords)->Unit(benchmark::kMillisecond);

void BM_SuggestionsForAMisspeltWord(benchmark::State& state)
{
    auto& d = ui::form<results::spelling::frmSpellCheckWord>();
    for (auto _ : state) {
        d.Spellcheck(QStringLiteral("fractre"));
        d.tmrSuggest.elapse();
        benchmark::DoNotOptimize(d.lstLdMatches.ListCount());
    }
}
BENCHMARK(BM_SuggestionsForAMisspeltWord)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    logIn();
    benchmark::Initialize(&argc, argv);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    reporter.printRatio("spelling scan of 1,000 words", "BM_InlineSpellCheckOfAThousandWords",
                        "BM_BareLookUpsOfTheSameWords");
    benchmark::Shutdown();
    ui::Forms::reset();
    return 0;
}
