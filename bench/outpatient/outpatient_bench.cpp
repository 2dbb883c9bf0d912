// The out-patient request window on a busy department's years: opening it for a patient,
// saving a three-row request, and the first save of a department whose request counter is
// empty (as in every department of a new database, where the next number is found from the
// highest stored one), each beside the bare indexed statements that read and write the same
// rows, on each bulk database, and how each grows from the first database to the last.
// Entering and pricing one code with every mark-up switch on is bench_pricing.
//
//   risdb bulk /work/bulk/bulk1.sqlite 1; risdb bulk /work/bulk/bulk10.sqlite 10
//   cp /work/bulk/bulk1.sqlite /tmp/save1.sqlite; cp /work/bulk/bulk10.sqlite /tmp/save10.sqlite
//   RIS_BULK_DB=/tmp/save1.sqlite:/tmp/save10.sqlite build/bench/bench_outpatient
//
// Environment:
//   RIS_BULK_DB  one or more databases made by `risdb bulk` (ten years are a busy department's
//                2,000,000 requests), separated by ':'. The saves are committed: use copies.
#include <requests/outpatient/OutPatientOpening.h>
#include <requests/outpatient/OutPatientSave.h>
#include <requests/outpatient/frmOutPatient.h>

#include <components/LookupObjects.h>
#include <components/UserComponent.h>
#include <db/Connection.h>
#include <db/Transaction.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/ui/WindowClasses.h>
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

#include <unistd.h>

namespace {

using namespace requests::outpatient;

db::Connection& conn()
{
    return shared::prog().db();
}

struct Visit {
    QString idNum, hospNum;
};

// The latest out-patient visit of the patient with the most X-ray requests over the years, of
// the database logged in to.
Visit g_visit;

const Visit& patient()
{
    return g_visit;
}

void use(const bench::BulkDatabase& d)
{
    static QString current;
    if (current == d.path)
        return;
    current = d.path;
    platform::ui::Forms::reset();
    bench::logInToXRay(d.path);
    const bench::XRayVisit visit = bench::busiestXRayVisit(conn());
    g_visit.idNum = visit.idNum;
    g_visit.hospNum = visit.hospNum;
}

// The window opened for the picked visit: the visit's row read as the out-patient list hands
// it over, the window filled and loaded, then closed.
void openWindow(benchmark::State& state)
{
    for (auto _ : state) {
        components::OutpatientLookup picked;
        QString text = patient().idNum;
        picked.FillUpProperty(conn(), text);
        frmOutPatient& w = platform::ui::form<frmOutPatient>();
        fillOutPatientRequest(w, picked);
        w.Show();
        benchmark::DoNotOptimize(w.txtAccountNum.Text());
        w.Unload();
    }
}

OutPatientRequest threeRows()
{
    OutPatientRequest r;
    r.opdNo = patient().idNum;
    r.hospNo = patient().hospNum;
    r.accountNum = patient().hospNum;
    r.roomNo = "OPD";
    r.doctorId = "0";
    r.reason = "Cough";
    int row = 1;
    for (const char* code : {"XR001", "XR002", "XR003"}) {
        ChargeRow c;
        c.gridRow = row++;
        c.department = "XR";
        c.code = code;
        c.description = "EXAM";
        c.quantity = "1";
        c.amount = "350.00";
        c.requestType = "Routine";
        c.readerCode = "0";
        c.readerFee = "0";
        c.pfCode = "0";
        c.pfFee = "0";
        r.rows << c;
    }
    return r;
}

SaveContext saveContext()
{
    SaveContext c;
    c.departments =
        department::PostingDepartments({"XR", "2", "XRAY", {"BULK", false, "XR", "XRAY", "X"}, {}});
    c.actingEmployee = "ADMIN";
    c.userCode = "ADMIN";
    c.auditAction = "SAVE OPD REQUEST; HOSPNUM:" + patient().hospNum + "; IDNUM:" + patient().idNum;
    return c;
}

// A request of three X-ray exams checked and posted in its transaction, under a drawn slip.
void saveThreeRows(benchmark::State& state)
{
    const OutPatientRequest request = threeRows();
    const SaveContext context = saveContext();
    for (auto _ : state) {
        const SaveCheck check = checkOutCharges(conn(), request, context);
        if (check.refusal != Refusal::None) {
            state.SkipWithError("the request was refused");
            break;
        }
        benchmark::DoNotOptimize(SaveOutCharges(conn(), request, context, check, nullptr));
    }
}

// The first save of a department whose counter is empty: the next number is one above the
// highest stored in the department.
void firstSaveOfDepartment(benchmark::State& state)
{
    const OutPatientRequest request = threeRows();
    const SaveContext context = saveContext();
    for (auto _ : state) {
        state.PauseTiming();
        conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRevenues SET LastRequestNum = NULL "
                       "WHERE RevenueID = 'XR'");
        state.ResumeTiming();
        const SaveCheck check = checkOutCharges(conn(), request, context);
        if (check.refusal != Refusal::None) {
            state.SkipWithError("the request was refused");
            break;
        }
        benchmark::DoNotOptimize(SaveOutCharges(conn(), request, context, check, nullptr));
    }
}

// The department's highest request number, bare, as the first save reads it from its index.
void bareHighestNumber(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            conn()
                .query("SELECT MAX(CASE WHEN LENGTH(RequestNum) BETWEEN 1 AND 18 "
                       "AND TRIM(RequestNum, '0123456789') = '' "
                       "THEN CAST(RequestNum AS INTEGER) END) "
                       "FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = ?",
                       {"XR"})
                .integer(0));
}

// The statements the opening runs, each bare: one indexed read per fact, the audit row.
void bareOpening(benchmark::State& state)
{
    const Visit& v = patient();
    for (auto _ : state) {
        for (const auto& [sql, values] :
             std::initializer_list<std::pair<const char*, QVariantList>>{
                 {"SELECT o.IDNum, o.HospNum, m.LastName, m.FirstName, m.Sex, m.CivilStatus "
                  "FROM PATIENT_DATA..tbOutPatient o JOIN PATIENT_DATA..tbmaster m "
                  "ON m.HospNum = o.HospNum WHERE o.IDNum = ?",
                  {v.idNum}},
                 {"SELECT AccountNum, Company FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?",
                  {v.idNum}},
                 {"SELECT civilStatus FROM BUILD_FILE..tbCoCivilStatus WHERE civilStatusId = ?",
                  {"S"}},
                 {"SELECT FileNum FROM DEDUVUROZ..tbRadioFileNumbers WHERE RevenueID = ? "
                  "AND HospNum = ?",
                  {"XR", v.hospNum}},
                 {"SELECT * FROM DEDUVUROZ..tbRadioSetup WHERE Department = ?", {"XR"}}}) {
            db::Recordset rs = conn().query(QString::fromLatin1(sql), values);
            benchmark::DoNotOptimize(rs);
        }
        for (int i = 0; i < 2; ++i)
            conn().execute("INSERT INTO BUILD_FILE..tbUserUpdateLog (EmployeeID, Module, Action, "
                           "LogDate) VALUES (?, ?, ?, CURRENT_TIMESTAMP)",
                           {"ADMIN", "XR", "Open Out-Patient Request Entry Form; "});
    }
}

// The rows the save writes, each bare in one transaction: the counter, three request lines with
// their charges, the audit row.
void bareSave(benchmark::State& state)
{
    const Visit& v = patient();
    for (auto _ : state) {
        db::Transaction tx(conn());
        conn().execute("UPDATE DEDUVUROZ..tbXROpd SET CSlip = CSlip + 1");
        const QString slip =
            "C" + conn().query("SELECT CSlip FROM DEDUVUROZ..tbXROpd").text(0) + "X";
        for (const char* code : {"XR001", "XR002", "XR003"}) {
            conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RevenueID, ItemID, "
                           "RefNum, SlipNum, TransDate, IdNum, HospNum, Quantity, Amount, Status) "
                           "VALUES ('XR', ?, ?, ?, CURRENT_TIMESTAMP, ?, ?, 1, 350, 'X')",
                           {code, slip, slip, v.idNum, v.hospNum});
            conn().execute("INSERT INTO BILLING..tbBillOPDailyOut (IDNum, RefNum, HospNum, "
                           "RevenueID, ItemID, Quantity, Amount, TransDate, UserID) "
                           "VALUES (?, ?, ?, 'XR', ?, 1, 350, CURRENT_TIMESTAMP, 'ADMIN')",
                           {v.idNum, slip, v.hospNum, code});
        }
        conn().execute("INSERT INTO BUILD_FILE..tbUserUpdateLog (EmployeeID, Module, Action, "
                       "LogDate) VALUES ('ADMIN', 'XR', 'SAVE OPD REQUEST', CURRENT_TIMESTAMP)");
        tx.commit();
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
         {std::pair{"OpenWindow", &openWindow}, std::pair{"BareOpening", &bareOpening},
          std::pair{"SaveThreeRows", &saveThreeRows}, std::pair{"BareSave", &bareSave},
          std::pair{"FirstSaveOfDepartment", &firstSaveOfDepartment},
          std::pair{"BareHighestNumber", &bareHighestNumber}})
        bench::registerOnEachBulk(name, fn, use, benchmark::kMillisecond);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<std::string> labels;
    for (const bench::BulkDatabase& d : bench::bulkDatabases())
        labels.push_back(d.label);
    bench::MeanTimeReporter::printGrowthHeading(labels);
    reporter.printGrowth("opening the window", "OpenWindow", "BareOpening", labels);
    reporter.printGrowth("saving three rows", "SaveThreeRows", "BareSave", labels);
    reporter.printGrowth("first save of a department", "FirstSaveOfDepartment", "BareSave", labels);
    reporter.printGrowth("the department's highest number, bare", "BareHighestNumber", "", labels);
    platform::ui::Forms::reset();
    benchmark::Shutdown();
    return 0;
}
