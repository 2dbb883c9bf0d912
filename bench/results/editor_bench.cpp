// The result text's tools on a result of realistic size: applying a template of about 1,000
// words (its read from the template table and its rich text put into the editor), and
// inserting a table at the caret of such a result (the whole document's RTF read and re-read).
#include <db/Connection.h>
#include <hospital/DemoData.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>
#include <platform/richtext/RichTextBox.h>
#include <platform/ui/Form.h>
#include <results/editor/InterpretationTemplates.h>
#include <results/editor/clsRTFtable.h>

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

namespace ui = platform::ui;

class EditorWindow : public ui::Form {
public:
    platform::richtext::RichTextBox txtInterpretation{this, {0, 0, 12000, 8000}};
};

// About 1,000 words in paragraphs with bold headings and stored apostrophes and degree signs.
QString longTemplate()
{
    QString rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    for (int p = 0; p < 40; ++p) {
        rtf += QString("\\b SECTION %1:\\b0  ").arg(p);
        for (int w = 0; w < 24; ++w)
            rtf += "patient`s ";
        rtf += "tilted 15\\`b0.\\par ";
    }
    return rtf + "}";
}

struct Fixture {
    Fixture()
    {
        hospital::registerStandIns(conn);
        conn.Open(db::ConnectionInfo::memory());
        hospital::createSchema(conn);
        hospital::insertRow(conn, "DEDUVUROZ..tbRadInterpretations",
                            {{"RevenueID", "CT"},
                             {"Code", "0100"},
                             {"Description", "LONG"},
                             {"Interpretation", longTemplate()}});
        window = ui::newForm<EditorWindow>();
        window->Load();
    }
    db::Connection conn;
    std::shared_ptr<EditorWindow> window;
};

std::unique_ptr<Fixture> g_fixture;

Fixture& fixture()
{
    if (!g_fixture)
        g_fixture = std::make_unique<Fixture>();
    return *g_fixture;
}

void applyTemplate(benchmark::State& state)
{
    Fixture& f = fixture();
    for (auto _ : state) {
        const auto text = results::editor::templateText(f.conn, "0100", "CT");
        f.window->txtInterpretation.setTextRTF(results::editor::templateRtf(*text));
    }
}
BENCHMARK(applyTemplate)->Unit(benchmark::kMillisecond);

void InsertTable(benchmark::State& state)
{
    Fixture& f = fixture();
    results::editor::clsRTFtable table;
    table.setColumns(3);
    table.setRows(4);
    for (auto _ : state) {
        state.PauseTiming();
        f.window->txtInterpretation.setTextRTF(
            results::editor::templateRtf(*results::editor::templateText(f.conn, "0100", "CT")));
        f.window->txtInterpretation.setSelStart(2000);
        state.ResumeTiming();
        table.InsertTable(f.window->txtInterpretation);
    }
}
BENCHMARK(InsertTable)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The window and the connection go while the application still stands.
    g_fixture.reset();
    ui::Forms::reset();
    return 0;
}
