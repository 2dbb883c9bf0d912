// Entering one exam code in the out-patient grid with every mark-up switch on, on a busy
// department's years: the settings read, the exam looked up and priced, the row written, the grid
// re-priced and totalled, beside the bare indexed statements that read the same rows, and the
// ratio of the two.
//
//   risdb bulk /tmp/bulk10.sqlite 10
//   RIS_BULK_DB=/tmp/bulk10.sqlite build/bench/bench_pricing
//
// Environment:
//   RIS_BULK_DB  a database made by `risdb bulk` (ten years are a busy department's 2,000,000
//                requests). The patient is the out-patient visit with the most X-ray requests of
//                the last day, so the earlier-charges warning searches a long history.
#include <pricing/Pricing.h>

#include <components/MasterFilePicker.h>
#include <components/UserComponent.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <platform/controls/FlexGrid.h>
#include <platform/ui/Form.h>
#include <shared/Program.h>

#include <QApplication>

#include <benchmark/benchmark.h>
#include <support/MeanTimeReporter.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

using namespace platform::ui;

class OutPatientGrid : public Form {
public:
    FlexGrid grdTable{this, {0, 0, 15000, 4000}};
};

db::Connection& conn()
{
    return shared::prog().db();
}

components::MasterFilePicker& picker()
{
    static std::unique_ptr<components::MasterFilePicker> p;
    if (!p) {
        p = std::make_unique<components::MasterFilePicker>();
        p->Initialize_Classes();
        p->setConnection(conn());
    }
    return *p;
}

// The out-patient visit with the most X-ray requests of the bulk database's last day.
QString patient()
{
    static QString visit;
    if (visit.isEmpty())
        visit = conn()
                    .query("SELECT IdNum FROM DEDUVUROZ..tbDeduvurozRequests "
                           "WHERE RevenueID = 'XR' AND TransDate >= (SELECT MAX(TransDate) - 1 "
                           "FROM DEDUVUROZ..tbDeduvurozRequests) "
                           "GROUP BY IdNum ORDER BY COUNT(*) DESC LIMIT 1")
                    .text(0);
    return visit;
}

void openBulk()
{
    auto user = std::make_unique<components::UserComponent>();
    user->SQLConnection().Open(db::ConnectionInfo::file(qEnvironmentVariable("RIS_BULK_DB")), {},
                               db::Connection::OpenMode::ExistingOnly);
    user->employeecode = "ADMIN";
    user->Connected = true;
    shared::prog().setUserComponent(std::move(user));
    auto& dept = department::departmentContext();
    dept.CurrentRevenueID = "XR";
    dept.CurrentRevenueForm = "XRAY";
    department::LoadRadioSetup(conn(), "XR");
    // Every rule of the rate chain that asks the database is switched on.
    auto& setup = department::radioSetup();
    setup.SetupCompanyRates = true;
    setup.SetupAllowERRate = true;
    setup.SetupEROut = true;
    setup.SetupVelqoraOut = true;
    setup.SetupCompany = "4";
    department::featureSwitches().FeatureNurseRequestPrice = "1";
    department::siteRecord().SiteCode = "QIRO";
}

const pricing::MarkUpConditions kEveryMarkUp{true, true, true, true, true};

void EnterAndPrice(benchmark::State& state)
{
    OutPatientGrid window;
    FlexGrid& grid = window.grdTable;
    grid.setCols(43);
    const pricing::ExamGridColumns cols = pricing::ExamGridColumns::OutPatient();
    const QString visit = patient();
    for (auto _ : state) {
        grid.setRows(2);
        grid.setRow(1);
        grid.setTextMatrix(1, cols.Department, "XR");
        const pricing::MarkUpSettings settings = *pricing::GetMarkUps(conn(), "XR");
        QString code = "XR001";
        const pricing::ExamCharge charge = pricing::AddExamCharge(
            conn(), picker(), code, {"XR", visit, grid.TextMatrix(1, cols.Quantity), true},
            [&](const QString& found) {
                return pricing::IsExamSelected(grid, cols, 1, found, "XR");
            });
        pricing::WriteExamCharge(grid, 1, cols, charge);
        pricing::RepriceRows(grid, cols, settings, kEveryMarkUp, pricing::RequestWindow::OutPatient,
                             1, grid.Rows() - 1);
        benchmark::DoNotOptimize(pricing::ComputeTotals(grid, cols));
        if (charge.Outcome != pricing::ExamChargeOutcome::Priced)
            state.SkipWithError("the exam was not priced");
    }
}

// The statements the entry reads, each bare: one indexed read per fact.
struct Bare {
    const char* sql;
    QVariantList (*values)();
};

const Bare kBare[] = {
    {"SELECT * FROM DEDUVUROZ..tbRadioSetup WHERE Department = ?",
     [] { return QVariantList{"XR"}; }},
    {"SELECT BusinessClass, HMOClass, SpecialHMO, ERNum FROM PATIENT_DATA..tbOutPatient "
     "WHERE IDNum = ?",
     [] { return QVariantList{patient()}; }},
    {"SELECT M.XrayExamID, M.Description, M.Fixrate, L.* FROM BUILD_FILE..tbCoXrayExam M "
     "LEFT JOIN DEDUVUROZ..tbBillExamListing L ON L.ItemID = M.XrayExamID AND L.RevenueID = 'XR' "
     "WHERE M.XrayExamID = ?",
     [] { return QVariantList{"XR001"}; }},
    {"SELECT Amount FROM STATION..tbNurseCommunicationFile WHERE IDNum = ? AND ItemID = ? "
     "AND RevenueID = ?",
     [] {
         return QVariantList{patient(), "XR001", "XR"};
     }},
    {"SELECT Rate FROM DEDUVUROZ..tbRadioSpecialHMORates WHERE ItemID = ? AND RevenueID = ?",
     [] {
         return QVariantList{"XR001", "XR"};
     }},
    {"SELECT Amount, TransDate FROM DEDUVUROZ..tbDeduvurozRequests WHERE IdNum = ? "
     "AND RevenueID = ? AND ItemID = ? ORDER BY TransDate DESC LIMIT 1",
     [] {
         return QVariantList{patient(), "XR", "XR001"};
     }},
};

void BareQueries(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Bare& b : kBare) {
            db::Recordset rs = conn().query(QString::fromLatin1(b.sql), b.values());
            benchmark::DoNotOptimize(rs);
        }
    }
}

// The report with the summary of this benchmark's ratios.
class SummaryReporter : public bench::MeanTimeReporter {
public:
    void printSummary() const
    {
        const double entry = seconds("EnterAndPrice");
        const double bare = seconds("BareQueries");
        std::printf("\n%-28s %13.3f ms\n%-28s %13.3f ms\n%-28s %16.2f\n",
                    "entering and pricing a code", entry * 1e3, "its bare queries", bare * 1e3,
                    "ratio", bare > 0 ? entry / bare : 0.0);
    }
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (qEnvironmentVariableIsEmpty("RIS_BULK_DB")) {
        std::fprintf(stderr, "Set RIS_BULK_DB to a database made by `risdb bulk PATH YEARS`.\n");
        return 1;
    }
    openBulk();
    benchmark::RegisterBenchmark("EnterAndPrice", EnterAndPrice)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BareQueries", BareQueries)->Unit(benchmark::kMillisecond);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
