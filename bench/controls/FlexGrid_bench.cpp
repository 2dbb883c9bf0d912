// Binding a large result to a flex grid and painting its first screen, with the memory the
// process holds afterwards. Target: 100,000 rows x 30 columns under 200 ms and 150 MB.
#include <platform/controls/FlexGrid.h>
#include <platform/ui/Form.h>

#include <QApplication>
#include <QFile>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace {

using namespace platform::ui;

// A result whose cells are made when read, so the measure is the grid's own cost.
class GeneratedTable : public TableSource {
public:
    // Builds no storage: each cell is computed when the grid asks for it, so the only memory
    // measured is what the grid itself keeps.
    GeneratedTable(int rows, int cols) : m_rows(rows), m_cols(cols) {}
    int rowCount() const override { return m_rows; }
    int columnCount() const override { return m_cols; }
    QString columnName(int column) const override { return QStringLiteral("Column%1").arg(column); }
    QString text(int row, int column) const override
    {
        // Column 0 reads as H followed by the row padded to seven digits, e.g. row 42 gives
        // "H0000042"; every other column is row * 31 + column, e.g. row 2, column 3 gives "65".
        return column == 0 ? QStringLiteral("H%1").arg(row, 7, 10, QLatin1Char('0'))
                           : QString::number(row * 31 + column);
    }

private:
    int m_rows;
    int m_cols;
};

class ListWindow : public Form {
public:
    FlexGrid grdRequest{this, {0, 0, 15000, 9000}};
};

// Reads the second field of /proc/self/statm, the resident page count, and converts it at 4096
// bytes a page, e.g. 25600 pages give 100 MB; returns 0 if the file cannot be opened or has fewer
// than two fields.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

void BM_BindAndPaintFirstScreen(benchmark::State& state)
{
    const int rows = int(state.range(0));
    ListWindow window;
    window.Show();
    auto table = std::make_shared<GeneratedTable>(rows, 30);
    for (auto _ : state) {
        // Redraw stays off while the source is bound and the widths are set, so the screen is
        // painted only once, after setRedraw(true).
        window.grdRequest.setRedraw(false);
        window.grdRequest.setDataSource(table);
        for (int c = 0; c < 30; ++c)
            window.grdRequest.setColWidth(c, c % 4 == 0 ? 0 : 900);
        window.grdRequest.setRedraw(true);
        // Grabbing the view renders it into a pixmap, which makes the first screen's paint happen
        // inside the timed loop.
        benchmark::DoNotOptimize(window.grdRequest.view()->grab());
    }
    state.counters["rss_MB"] = residentMegabytes();
}
BENCHMARK(BM_BindAndPaintFirstScreen)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SortGeneric(benchmark::State& state)
{
    ListWindow window;
    auto table = std::make_shared<GeneratedTable>(int(state.range(0)), 30);
    for (auto _ : state) {
        // Rebinding the table and choosing row 0, column 3 as the current cell stay outside the
        // timing, so only setSort is measured.
        state.PauseTiming();
        window.grdRequest.setDataSource(table);
        window.grdRequest.setRow(0);
        window.grdRequest.setCol(3);
        state.ResumeTiming();
        window.grdRequest.setSort(flexSortGenericDescending);
    }
}
BENCHMARK(BM_SortGeneric)->Arg(100000)->Unit(benchmark::kMillisecond);

// The worklist's colouring: 27 cell writes per row, each by making the cell current.
void BM_ColourEveryRow(benchmark::State& state)
{
    ListWindow window;
    auto table = std::make_shared<GeneratedTable>(int(state.range(0)), 30);
    FlexGrid& grid = window.grdRequest;
    for (auto _ : state) {
        grid.setDataSource(table);
        grid.setRedraw(false);
        // Rows start at 1 and columns run 1 to 27, so 100,000 rows come to about 2.7 million
        // setCol and setCellBackColor pairs.
        for (int r = 1; r < grid.Rows(); ++r) {
            grid.setRow(r);
            for (int c = 1; c <= 27; ++c) {
                grid.setCol(c);
                grid.setCellBackColor(0xC0FFFF);
            }
        }
        grid.setRedraw(true);
    }
    state.counters["rss_MB"] = residentMegabytes();
}
// Exactly one iteration is run, so rss_MB reflects a single colouring pass.
BENCHMARK(BM_ColourEveryRow)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed; with the offscreen platform the window shows
    // and paints without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
