// Entering one exam code in a request window's grid with every mark-up switch on, on a busy
// department's years, in the out-patient and in the in-patient window: the settings read, the
// exam looked up and priced (the in-patient one by the admission's room class and the X-ray
// branch), the row written, re-priced and totalled, each beside the bare indexed statements that
// read the same rows, and the ratios.
//
//   risdb bulk /work/bulk/bulk1.sqlite 1; risdb bulk /work/bulk/bulk10.sqlite 10
//   RIS_BULK_DB=/work/bulk/bulk1.sqlite:/work/bulk/bulk10.sqlite build/bench/bench_pricing
//
// Environment:
//   RIS_BULK_DB  one or more databases made by `risdb bulk` (ten years are a busy department's
//                2,000,000 requests), separated by ':', each measured in turn. The out-patient
//                is the visit with the most X-ray requests of the last day, so the
//                earlier-charges warning searches a long history; the in-patient is the demo's
//                HMO admission in suite 301 (class C).
//
// On ten years the out-patient code takes about 2.5 ms, 1.7 times its bare statements (the
// earlier-charges warning reads the visit's long history), the in-patient one about 0.4 ms,
// about twice its bare statements (measured on a busy shared machine).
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
#include <support/BulkBench.h>
#include <support/XRaySession.h>
#include <support/MeanTimeReporter.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include <unistd.h>

namespace {

using namespace platform::ui;

class RequestGrid : public Form {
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
QString g_visit;

QString patient()
{
    return g_visit;
}

void use(const bench::BulkDatabase& d)
{
    static QString current;
    if (current == d.path)
        return;
    current = d.path;
    bench::logInToXRay(d.path);
    department::departmentContext().CurrentGtype = "2";
    // Every rule of the rate chains that asks the database is switched on: in the in-patient
    // chain down to the class rate, the cash-basis check, the socialized HMO rate and both
    // replacing rates.
    auto& setup = department::radioSetup();
    setup.SetupAllowICURate = false;
    setup.SetupVelqoraIn = true;
    setup.SetupERIn = true;
    department::featureSwitches().FeatureCashBasisCheck = "1";
    setup.SetupCompanyRates = true;
    setup.SetupAllowERRate = true;
    setup.SetupEROut = true;
    setup.SetupVelqoraOut = true;
    setup.SetupCompany = "4";
    department::featureSwitches().FeatureNurseRequestPrice = "1";
    department::siteRecord().SiteCode = "QIRO";
    picker().setConnection(conn());
    // The visit with the most X-ray lines of the last day of requests (the day before the newest
    // request's time on): date arithmetic is done here, each backend has its own.
    const QDateTime newest =
        conn().query("SELECT MAX(TransDate) FROM DEDUVUROZ..tbDeduvurozRequests").dateTime(0);
    g_visit = conn()
                  .query("SELECT IdNum FROM DEDUVUROZ..tbDeduvurozRequests "
                         "WHERE RevenueID = 'XR' AND TransDate >= ? "
                         "GROUP BY IdNum ORDER BY COUNT(*) DESC LIMIT 1",
                         {newest.addDays(-1)})
                  .text(0);
}

const pricing::MarkUpConditions kEveryMarkUp{true, true, true, true, true};

void enterAndPrice(benchmark::State& state)
{
    RequestGrid window;
    FlexGrid& grid = window.grdTable;
    grid.setCols(43);
    const pricing::ExamGridColumns cols = pricing::ExamGridColumns::OutPatient();
    const QString visit = patient();
    // The nurse's request price is the ward's: with it the exam chain takes the item's nurse
    // request amount, which no counter request is charged, and the exam is refused at zero.
    QString& nursePrice = department::featureSwitches().FeatureNurseRequestPrice;
    const QString kept = nursePrice;
    nursePrice = QStringLiteral("0");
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
        pricing::writeExamCharge(grid, 1, cols, charge);
        pricing::repriceRows(grid, cols, settings, kEveryMarkUp, pricing::RequestWindow::OutPatient,
                             1, grid.Rows() - 1);
        benchmark::DoNotOptimize(pricing::ComputeTotals(grid, cols));
        if (charge.Outcome != pricing::ExamChargeOutcome::Priced)
            state.SkipWithError("the exam was not priced");
    }
    nursePrice = kept;
}

const QString kAdmission = QStringLiteral("2026000105");

void enterAndPriceInPatient(benchmark::State& state)
{
    RequestGrid window;
    FlexGrid& grid = window.grdTable;
    grid.setCols(41);
    const pricing::ExamGridColumns cols = pricing::ExamGridColumns::InPatient();
    for (auto _ : state) {
        grid.setRows(2);
        grid.setRow(1);
        grid.setTextMatrix(1, cols.Department, "XR");
        const pricing::MarkUpSettings settings = *pricing::GetMarkUps(conn(), "XR");
        QString code = "XR001";
        const pricing::InPatientExamCharge charge = pricing::validateInPatientExam(
            conn(), picker(), code, {"XR", "XR", kAdmission, "301", false},
            [&](const QString& found) {
                return pricing::IsExamSelected(grid, cols, 1, found, "XR");
            });
        pricing::writeExamCharge(grid, 1, cols, charge);
        grid.setTextMatrix(1, cols.Quantity, "1");
        pricing::repriceRows(grid, cols, settings, kEveryMarkUp, pricing::RequestWindow::InPatient,
                             1, 1);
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

// The statements the in-patient entry reads, each bare.
const Bare kBareInPatient[] = {
    {"SELECT * FROM DEDUVUROZ..tbRadioSetup WHERE Department = ?",
     [] { return QVariantList{"XR"}; }},
    {"SELECT r.RoomClassID, r.StationID, p.HMOClass FROM PATIENT_DATA..tbPatient p "
     "JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID WHERE p.IDNum = ?",
     [] { return QVariantList{kAdmission}; }},
    {"SELECT M.XrayExamID, M.Description, M.Fixrate, M.Unrestricted, L.* "
     "FROM BUILD_FILE..tbCoXrayExam M LEFT JOIN DEDUVUROZ..tbBillExamListing L "
     "ON L.ItemID = M.XrayExamID AND L.RevenueID = 'XR' WHERE M.XrayExamID = ?",
     [] { return QVariantList{"XR001"}; }},
    {"SELECT OkeyXRay FROM PATIENT_DATA..tbPatient2 WHERE IDNum = ?",
     [] { return QVariantList{kAdmission}; }},
    {"SELECT Amount, TransDate FROM DEDUVUROZ..tbDeduvurozRequests WHERE IdNum = ? "
     "AND RevenueID = ? AND ItemID = ? ORDER BY TransDate DESC LIMIT 1",
     [] {
         return QVariantList{kAdmission, "XR", "XR001"};
     }},
};

template <const auto& statements> void runBare(benchmark::State& state)
{
    for (auto _ : state) {
        for (const Bare& b : statements) {
            db::Recordset rs = conn().query(QString::fromLatin1(b.sql), b.values());
            benchmark::DoNotOptimize(rs);
        }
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
         {std::pair{"EnterAndPrice", &enterAndPrice}, std::pair{"BareQueries", &runBare<kBare>},
          std::pair{"EnterAndPriceInPatient", &enterAndPriceInPatient},
          std::pair{"BareInPatientQueries", &runBare<kBareInPatient>}})
        bench::registerOnEachBulk(name, fn, use, benchmark::kMillisecond);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<std::string> labels;
    for (const bench::BulkDatabase& d : bench::bulkDatabases())
        labels.push_back(d.label);
    bench::MeanTimeReporter::printGrowthHeading(labels);
    reporter.printGrowth("entering and pricing an out-patient code", "EnterAndPrice", "BareQueries",
                         labels);
    reporter.printGrowth("entering and pricing an in-patient code", "EnterAndPriceInPatient",
                         "BareInPatientQueries", labels);
    benchmark::Shutdown();
    return 0;
}
