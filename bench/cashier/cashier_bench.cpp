// The cash assessment's look-ups on a busy department's years: the paid-assessment list of a
// search text and the assessment's patient look-up by last name, each beside the bare indexed
// statement that reads the same rows, on each bulk database.
//
//   risdb bulk /tmp/bulk10.sqlite 10
//   RIS_BULK_DB=/tmp/bulk10.sqlite build/bench/bench_cashier
//
// Environment:
//   RIS_BULK_DB  one or more databases made by `risdb bulk`, separated by ':'. Nothing is
//                written.
#include <billing/cashier/PaidAssessments.h>
#include <patients/clsAssessInfo.h>

#include <db/Connection.h>
#include <platform/ui/WindowClasses.h>
#include <shared/Program.h>

#include <QApplication>

#include <benchmark/benchmark.h>
#include <support/BulkBench.h>
#include <support/MeanTimeReporter.h>
#include <support/XRaySession.h>

namespace {

db::Connection& conn()
{
    return shared::prog().db();
}

// The search texts: the first letters of the name of the patient with the most paid X-ray
// lines, and the last name of the patient with the most visits.
QString g_paidName;
QString g_lastName;

void use(const bench::BulkDatabase& d)
{
    static QString current;
    if (current == d.path)
        return;
    current = d.path;
    platform::ui::Forms::reset();
    bench::logInToXRay(d.path);
    g_paidName = conn()
                     .query("SELECT Name FROM BILLING..tbCashAssessment WHERE RevenueID = 'XR' "
                            "AND RecordStatus = '1' GROUP BY Name ORDER BY COUNT(*) DESC, Name "
                            "LIMIT 1")
                     .text(0)
                     .left(6);
    g_lastName = conn()
                     .query("SELECT m.LastName FROM PATIENT_DATA..tbOutPatient o "
                            "JOIN PATIENT_DATA..tbmaster m ON m.HospNum = o.HospNum "
                            "GROUP BY m.LastName ORDER BY COUNT(*) DESC, m.LastName LIMIT 1")
                     .text(0);
}

void paidList(benchmark::State& state)
{
    for (auto _ : state) {
        db::Recordset rows = billing::cashier::listPaidAssessments(conn(), "XR", g_paidName);
        benchmark::DoNotOptimize(rows.RecordCount());
    }
    state.counters["rows"] =
        billing::cashier::listPaidAssessments(conn(), "XR", g_paidName).RecordCount();
}

void barePaidList(benchmark::State& state)
{
    for (auto _ : state) {
        db::Recordset rows =
            conn().query("SELECT Name, HospNum, ORNumber, ItemID, Amount "
                         "FROM BILLING..tbCashAssessment WHERE RevenueID = ? AND Name LIKE ? "
                         "AND RecordStatus = '1' ORDER BY assessnum DESC LIMIT 500",
                         {"XR", g_paidName + "%"});
        benchmark::DoNotOptimize(rows.RecordCount());
    }
}

// Every visit and walk-in whose last name begins with the text (kind 5, field 3).
void patientLookup(benchmark::State& state)
{
    for (auto _ : state) {
        db::Recordset rows = patients::queryPatientList(conn(), 5, 3, g_lastName);
        benchmark::DoNotOptimize(rows.RecordCount());
    }
    state.counters["rows"] = patients::queryPatientList(conn(), 5, 3, g_lastName).RecordCount();
}

void barePatientLookup(benchmark::State& state)
{
    for (auto _ : state) {
        db::Recordset rows =
            conn().query("SELECT o.IDNum, o.HospNum, m.LastName, m.FirstName "
                         "FROM PATIENT_DATA..tbmaster m JOIN PATIENT_DATA..tbOutPatient o "
                         "ON o.HospNum = m.HospNum WHERE m.LastName LIKE ? "
                         "ORDER BY m.LastName, m.FirstName",
                         {g_lastName + "%"});
        benchmark::DoNotOptimize(rows.RecordCount());
    }
}

} // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    if (!bench::initializeOnBulk(argc, argv))
        return 1;
    for (const auto& [name, fn] :
         {std::pair{"PaidList", &paidList}, std::pair{"BarePaidList", &barePaidList},
          std::pair{"PatientLookup", &patientLookup},
          std::pair{"BarePatientLookup", &barePatientLookup}})
        bench::registerOnEachBulk(name, fn, use, benchmark::kMillisecond);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<std::string> labels;
    for (const bench::BulkDatabase& d : bench::bulkDatabases())
        labels.push_back(d.label);
    bench::MeanTimeReporter::printGrowthHeading(labels);
    reporter.printGrowth("paid-assessment list", "PaidList", "BarePaidList", labels);
    reporter.printGrowth("patient look-up by last name", "PatientLookup", "BarePatientLookup",
                         labels);
    platform::ui::Forms::reset();
    benchmark::Shutdown();
    return 0;
}
