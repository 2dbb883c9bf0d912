// The request status window's panels on a busy department's years, each beside the bare
// statement that reads or writes the same rows:
//   the next case number proposed (the highest number of the department's series);
//   a case number refused as taken, and one given to a line (look-up and write in one
//   transaction);
//   the imaging reason of a line written through the department's table;
//   the additional clinical information of a patient read (history, CT request, contact number).
//
//   risdb bulk /tmp/bulk10.sqlite 10
//   cp /tmp/bulk10.sqlite /tmp/bulk10-panels.sqlite
//   RIS_BULK_DB=/tmp/bulk10-panels.sqlite taskset -c 0,1 build/bench/bench_request_panels
//
// The first run gives every X-ray line of the newest year a case number, and the saves write:
// use a copy.
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <hospital/RequestStatusProcedures.h>
#include <requests/status/AdditionalInfo.h>
#include <requests/status/CaseNumbers.h>
#include <requests/status/ImagingReasons.h>
#include <shared/Program.h>

#include <QApplication>
#include <QDateTime>

#include <benchmark/benchmark.h>
#include <support/BulkBench.h>
#include <support/MeanTimeReporter.h>
#include <support/XRaySession.h>

#include <cstdio>

namespace {

using namespace requests::status;

// Every benchmark reads and writes through the program's database connection, the one main logs
// into the first bulk database.
db::Connection& conn()
{
    return shared::prog().db();
}

// The department's newest lines, which the saves write to one after the other.
struct Line {
    // The text of the five columns of the newest-lines query, in the order it selects them.
    QString requestNum, refNum, itemId, hospNum, idNum;
};
// Reads once and keeps the result in a static list: up to 5000 X-ray lines, newest first by
// TransDate and then LineID. If the query finds no lines, the list stays empty and every call
// reads again.
const QList<Line>& newestLines()
{
    static QList<Line> lines;
    if (!lines.isEmpty())
        return lines;
    const db::Recordset rs =
        conn().query("SELECT RequestNum, RefNum, ItemID, HospNum, IdNum "
                     "FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = 'XR' "
                     "ORDER BY TransDate DESC, LineID DESC LIMIT 5000");
    for (int r = 0; r < rs.rowCount(); ++r)
        lines.push_back(
            {rs.textAt(r, 0), rs.textAt(r, 1), rs.textAt(r, 2), rs.textAt(r, 3), rs.textAt(r, 4)});
    return lines;
}

// Every X-ray line of the newest year gets a case number of its own ("1000001" on), as a site
// that numbers its cases would have them.
void numberTheNewestYear()
{
    // Numbering runs only while no X-ray line has a case number, so a second run on the same copy
    // keeps the numbers of the first.
    if (!conn()
             .query("SELECT 1 FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = 'XR' "
                    "AND AccessNum IS NOT NULL LIMIT 1")
             .Eof())
        return;
    // The department's newest TransDate, from which the year is counted back.
    const QDateTime newest = conn()
                                 .query("SELECT MAX(TransDate) FROM DEDUVUROZ..tbDeduvurozRequests "
                                        "WHERE RevenueID = 'XR'")
                                 .dateTime(0);
    // Each line dated from one year before the newest date onward gets 1000000 plus its LineID as
    // text; LineID 42, for example, becomes "1000042".
    const qint64 numbered = conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests "
                                           "SET AccessNum = CAST(1000000 + LineID AS TEXT) "
                                           "WHERE RevenueID = 'XR' AND TransDate >= ?",
                                           {newest.addYears(-1)});
    // The count is the number of rows the UPDATE reports as changed.
    std::fprintf(stderr, "%lld X-ray lines numbered\n", static_cast<long long>(numbered));
}

void proposal(benchmark::State& state)
{
    // Only the last proposal is kept, and it becomes the run's label; an empty optional leaves the
    // label empty.
    QString next;
    for (auto _ : state)
        next = proposeCaseNumber(conn(), "XR", "XR001").value_or(QString());
    state.SetLabel(next.toStdString());
}

void proposalBare(benchmark::State& state)
{
    // The bare statement of the department's highest case number, read for "XR" alone, keeping
    // only the first cell.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            conn().query(hospital::standin::HighestCaseNumberSql, {"XR"}).value(0));
}

void caseNumberTaken(benchmark::State& state)
{
    // Any case number already in use in the department; after the numbering above there is one
    // whenever the newest year has lines.
    const QString taken =
        conn()
            .query("SELECT AccessNum FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = 'XR' "
                   "AND AccessNum IS NOT NULL LIMIT 1")
            .text(0);
    // The same line is offered the taken number on every iteration; any answer other than Taken
    // stops the run with an error.
    const Line& line = newestLines().front();
    for (auto _ : state) {
        if (saveCaseNumber(conn(), "DEDUVUROZ..tbXRRequest", line.requestNum, line.itemId, taken,
                           "") != CaseNumberSaved::Taken)
            state.SkipWithError("the number was not taken");
    }
}

void takenBare(benchmark::State& state)
{
    // Only the look-up half of the refusal: whether one fixed number exists anywhere in the table.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            conn()
                .query("SELECT 1 FROM DEDUVUROZ..tbDeduvurozRequests WHERE AccessNum = ? LIMIT 1",
                       {"1000001"})
                .Eof());
}

void given(benchmark::State& state)
{
    int next = 0;
    for (auto _ : state) {
        const Line& line = newestLines().at(next % newestLines().size());
        const QString number = QStringLiteral("B%1").arg(++next);
        saveCaseNumber(conn(), "DEDUVUROZ..tbXRRequest", line.requestNum, line.itemId, number,
                       "N/A");
    }
}

void givenBare(benchmark::State& state)
{
    // The "C" prefix keeps these numbers apart from the "B" numbers given through saveCaseNumber
    // on the same lines.
    int next = 0;
    for (auto _ : state) {
        const Line& line = newestLines().at(next % newestLines().size());
        const QString number = QStringLiteral("C%1").arg(++next);
        conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET AccessNum = ?, Period = 'N/A' "
                       "WHERE RequestNum = ? AND RevenueID = 'XR' AND ItemID = ?",
                       {number, line.requestNum, line.itemId});
    }
}

void Reason(benchmark::State& state)
{
    int next = 0;
    for (auto _ : state) {
        const Line& line = newestLines().at(next++ % newestLines().size());
        saveImagingReason(conn(), "XRAY", "XR", line.refNum, line.itemId, "Patient's cast");
    }
}

// The bare write: the department's table found by RefNum, ItemID and RevenueID.
void reasonBare(benchmark::State& state)
{
    int next = 0;
    for (auto _ : state) {
        const Line& line = newestLines().at(next++ % newestLines().size());
        conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET ImagingReason = ? "
                       "WHERE RefNum = ? AND ItemID = ? AND RevenueID = 'XR'",
                       {"Patient`s cast", line.refNum, line.itemId});
    }
}

void addInfo(benchmark::State& state)
{
    // One patient, the newest line's, is read on every iteration.
    const Line& line = newestLines().front();
    for (auto _ : state)
        benchmark::DoNotOptimize(loadAdditionalInfo(conn(), line.idNum, line.hospNum));
}

void addInfoBare(benchmark::State& state)
{
    const Line& line = newestLines().front();
    // Three reads: history by IdNum, the patient's newest CT request by HospNum, and the contact
    // number from the master table.
    for (auto _ : state) {
        benchmark::DoNotOptimize(conn()
                                     .query("SELECT ChiefComplaint, BriefHistory FROM "
                                            "PATIENT_DATA..tbpatienthistory WHERE idnum = ?",
                                            {line.idNum})
                                     .Eof());
        benchmark::DoNotOptimize(conn()
                                     .query("SELECT particular, precaution, relevant, media, ekg, "
                                            "creatinine, oximeter FROM "
                                            "DEDUVUROZ..tbDeduvurozRequests WHERE HospNum = ? "
                                            "AND RevenueID = 'CT' ORDER BY TransDate DESC LIMIT 1",
                                            {line.hospNum})
                                     .Eof());
        benchmark::DoNotOptimize(
            conn()
                .query("SELECT TelNum FROM PATIENT_DATA..tbmaster WHERE HospNum = ?",
                       {line.hospNum})
                .Eof());
    }
}

// Pairs each panel's time with its bare statement's; the names must match those registered in
// main, or a ratio has no time to read.
class SummaryReporter : public bench::MeanTimeReporter {
public:
    void printSummary() const
    {
        std::printf("\n");
        printRatio("next case number proposed", "Proposal", "ProposalBare");
        printRatio("case number refused as taken", "Taken", "TakenBare");
        printRatio("case number given to a line", "Given", "GivenBare");
        printRatio("imaging reason written", "Reason", "ReasonBare");
        printRatio("additional information read", "AddInfo", "AddInfoBare");
    }
};

} // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    if (!bench::initializeOnBulk(argc, argv))
        return 1;
    // Only the first database in RIS_BULK_DB is used.
    bench::logInToXRay(bench::bulkDatabases().front().path);
    // Numbering comes before the runs, so Taken and TakenBare find numbered lines.
    numberTheNewestYear();

    SummaryReporter reporter;
    // Every benchmark reports in milliseconds.
    for (auto* b : {
             benchmark::RegisterBenchmark("Proposal", proposal),
             benchmark::RegisterBenchmark("ProposalBare", proposalBare),
             benchmark::RegisterBenchmark("Taken", caseNumberTaken),
             benchmark::RegisterBenchmark("TakenBare", takenBare),
             benchmark::RegisterBenchmark("Given", given),
             benchmark::RegisterBenchmark("GivenBare", givenBare),
             benchmark::RegisterBenchmark("Reason", Reason),
             benchmark::RegisterBenchmark("ReasonBare", reasonBare),
             benchmark::RegisterBenchmark("AddInfo", addInfo),
             benchmark::RegisterBenchmark("AddInfoBare", addInfoBare),
         })
        b->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Printed after all runs, from the mean times the reporter kept.
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
