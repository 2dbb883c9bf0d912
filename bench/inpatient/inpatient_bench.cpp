// Entering one exam code in the in-patient grid with every mark-up switch on, on a busy
// department's years: the admission's room class and patient facts read, the exam looked up and
// priced by the X-ray branch, the row written, re-priced with every mark-up and totalled, beside
// the bare indexed statements that read the same rows, and the ratio of the two.
//
//   risdb bulk /tmp/bulk10.sqlite 10
//   RIS_BULK_DB=/tmp/bulk10.sqlite build/bench/bench_inpatient
//
// Environment:
//   RIS_BULK_DB  a database made by `risdb bulk` (ten years are a busy department's 2,000,000
//                requests). The patient is the demo's HMO admission in suite 301 (class C).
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
#include <memory>

namespace {

using namespace platform::ui;

const QString kAdmission = QStringLiteral("2026000105");

class InPatientGrid : public Form {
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
    dept.CurrentGtype = "2";
    department::LoadRadioSetup(conn(), "XR");
    // The chain goes down to the class rate and asks every fact after it: the cash-basis check,
    // the socialized HMO rate and both replacing rates.
    auto& setup = department::radioSetup();
    setup.SetupAllowICURate = false;
    setup.SetupCompany = "4";
    setup.SetupVelqoraIn = true;
    setup.SetupERIn = true;
    department::featureSwitches().FeatureCashBasisCheck = "1";
    department::siteRecord().SiteCode = "QIRO";
}

const pricing::MarkUpConditions kEveryMarkUp{true, true, true, true, true};

void EnterAndPrice(benchmark::State& state)
{
    InPatientGrid window;
    FlexGrid& grid = window.grdTable;
    grid.setCols(41);
    const pricing::ExamGridColumns cols = pricing::ExamGridColumns::InPatient();
    for (auto _ : state) {
        grid.setRows(2);
        grid.setRow(1);
        grid.setTextMatrix(1, cols.Department, "XR");
        const pricing::MarkUpSettings settings = *pricing::GetMarkUps(conn(), "XR");
        QString code = "XR001";
        const pricing::InPatientExamCharge charge = pricing::ValidateInPatientExam(
            conn(), picker(), code, {"XR", "XR", kAdmission, "301", false},
            [&](const QString& found) {
                return pricing::IsExamSelected(grid, cols, 1, found, "XR");
            });
        pricing::WriteExamCharge(grid, 1, cols, charge);
        grid.setTextMatrix(1, cols.Quantity, "1");
        pricing::RepriceRows(grid, cols, settings, kEveryMarkUp, pricing::RequestWindow::InPatient,
                             1, 1);
        benchmark::DoNotOptimize(pricing::ComputeTotals(grid, cols));
        if (charge.Outcome != pricing::ExamChargeOutcome::Priced)
            state.SkipWithError("the exam was not priced");
    }
}

// The statements the entry reads, each bare: one indexed read per fact.
const char* const kBare[] = {
    "SELECT * FROM DEDUVUROZ..tbRadioSetup WHERE Department = 'XR'",
    "SELECT r.RoomClassID, r.StationID, p.HMOClass FROM PATIENT_DATA..tbPatient p "
    "JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID WHERE p.IDNum = '2026000105'",
    "SELECT M.XrayExamID, M.Description, M.Fixrate, M.Unrestricted, L.* "
    "FROM BUILD_FILE..tbCoXrayExam M LEFT JOIN DEDUVUROZ..tbBillExamListing L "
    "ON L.ItemID = M.XrayExamID AND L.RevenueID = 'XR' WHERE M.XrayExamID = 'XR001'",
    "SELECT OkeyXRay FROM PATIENT_DATA..tbPatient2 WHERE IDNum = '2026000105'",
    "SELECT Amount, TransDate FROM DEDUVUROZ..tbDeduvurozRequests WHERE IdNum = '2026000105' "
    "AND RevenueID = 'XR' AND ItemID = 'XR001' ORDER BY TransDate DESC LIMIT 1",
};

void BareQueries(benchmark::State& state)
{
    for (auto _ : state) {
        for (const char* sql : kBare) {
            db::Recordset rs = conn().query(QString::fromLatin1(sql));
            benchmark::DoNotOptimize(rs);
        }
    }
}

// The report with the summary of this benchmark's ratio.
class SummaryReporter : public bench::MeanTimeReporter {
public:
    void printSummary() const
    {
        const double entry = seconds("EnterAndPrice");
        const double bare = seconds("BareQueries");
        std::printf("\n%-36s %13.3f ms\n%-36s %13.3f ms\n%-36s %16.2f\n",
                    "entering and pricing an in-patient code", entry * 1e3, "its bare queries",
                    bare * 1e3, "ratio", bare > 0 ? entry / bare : 0.0);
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
