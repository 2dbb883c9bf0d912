// The report engine on a long grouped report: 100,000 detail rows in 50 groups.
// On two cores, as a department's workstation may have: taskset -c 0,1 build/bench/bench_report
//   to PDF:                 every page laid out and drawn into a PDF file (goal: under 3 s)
//   viewer's first page:    data sorted and grouped, pages counted, page 1 drawn (goal: 300 ms)
#include <platform/report/Document.h>
#include <platform/report/Report.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace platform::report;

namespace {

const char* const kTemplate = R"(report title="Census by department"
parameter @From type=date
query
SELECT Dept, HospNum, Patient, Exam, Amount, Done FROM DEDUVUROZ..tbCensus WHERE Done >= @From
end query
group = Dept
sort = Patient
section report-header height=400
text name=HospitalName at=0,0,10000,400 align=center font="Arial,14,bold" =
section page-header height=300
text at=0,0,1500,300 font="Arial,9,bold" = HOSP. NO.
text at=1500,0,3000,300 font="Arial,9,bold" = PATIENT
text at=4500,0,2500,300 font="Arial,9,bold" = EXAM
text at=7000,0,1500,300 align=right font="Arial,9,bold" = AMOUNT
text at=8600,0,1500,300 font="Arial,9,bold" = DATE
section group-header height=300
field at=0,0,6000,300 font="Arial,10,bold" = 'Department: ' & Dept
section details height=240
field at=0,0,1500,240 = HospNum
field at=1500,0,3000,240 = Patient
field at=4500,0,2500,240 = Exam
field at=7000,0,1500,240 format="#,##0.00" align=right = Amount
field at=8600,0,1500,240 format="MM/dd/yyyy" = Done
section group-footer height=360
field at=1500,0,3000,300 = 'Exams: ' & count(HospNum)
field at=7000,0,1500,300 format="#,##0.00" align=right = sum(Amount)
line from=7000,0 to=8500,0
section report-footer height=300
field at=1500,0,3000,300 = 'Total exams: ' & count(HospNum)
field at=7000,0,1500,300 format="#,##0.00" align=right = sum(Amount)
section page-footer height=300
field at=0,0,4000,300 = 'Printed ' & format(printdate(), 'MM/dd/yyyy')
field at=6000,0,4000,300 align=right = 'Page ' & pagenumber() & ' of ' & pagecount()
)";

class Rows : public DataSource {
public:
    explicit Rows(int count)
    {
        m_table.columns = {"Dept", "HospNum", "Patient", "Exam", "Amount", "Done"};
        const char* exams[] = {"CHEST PA", "SKULL APL", "CT BRAIN PLAIN",
                               "ULTRASOUND WHOLE ABDOMEN"};
        for (int i = 0; i < count; ++i) {
            m_table.rows.append({QStringLiteral("DEPT %1").arg(i % 50, 2, 10, QChar(u'0')),
                                 QStringLiteral("H%1").arg(i, 7, 10, QChar(u'0')),
                                 QStringLiteral("PATIENT %1, NAME").arg((i * 7919) % count),
                                 QString::fromLatin1(exams[i % 4]), 150.0 + (i % 1000) * 1.25,
                                 QDate(2024, 1, 1).addDays(i % 365)});
        }
    }
    DataTable query(const QString&, const NamedValues&, const QString&) override { return m_table; }
    DataTable callProcedure(const QString&, const QString&, const QVariantList&) override
    {
        return m_table;
    }

private:
    DataTable m_table;
};

// RIS_REPORT_ROWS rows (100,000 unless set): fewer make a run short enough for an instruction
// count under valgrind --tool=callgrind.
Rows& rows()
{
    static Rows r(qEnvironmentVariableIntValue("RIS_REPORT_ROWS") > 0
                      ? qEnvironmentVariableIntValue("RIS_REPORT_ROWS")
                      : 100000);
    return r;
}

std::unique_ptr<Report> census()
{
    auto report = Report::fromText(QString::fromUtf8(kTemplate), QStringLiteral("census.rpt"));
    report->setDataSource(&rows());
    report->setParameters({QDate(2024, 1, 1)});
    report->setText(QStringLiteral("HospitalName"), QStringLiteral("General Hospital"));
    return report;
}

// RIS_REPORT_PDF names a file to keep the PDF in (to compare the output of two builds).
void toPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = qEnvironmentVariableIsEmpty("RIS_REPORT_PDF")
                             ? dir.filePath(QStringLiteral("census.pdf"))
                             : qEnvironmentVariable("RIS_REPORT_PDF");
    for (auto _ : state) {
        auto report = census();
        report->exportPdf(path);
        state.counters["pages"] = report->pageCount();
    }
}
// RIS_REPORT_ITERATIONS reports (3 unless set): one is enough for an instruction count.
BENCHMARK(toPdf)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(qEnvironmentVariableIntValue("RIS_REPORT_ITERATIONS") > 0
                     ? qEnvironmentVariableIntValue("RIS_REPORT_ITERATIONS")
                     : 3);

void viewerFirstPage(benchmark::State& state)
{
    QImage page(850, 1100, QImage::Format_RGB32);
    for (auto _ : state) {
        auto report = census();
        const auto doc = report->document();
        page.fill(Qt::white);
        doc->paintPage(page, 0);
        state.counters["pages"] = doc->pageCount();
    }
}
BENCHMARK(viewerFirstPage)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program does: the time zone is read once, not for every date (see src/app/main.cpp).
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    rows(); // the rows are made before the clock starts
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
