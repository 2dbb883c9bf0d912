// The out-patient request window on a busy department's years: opening it for a patient and
// saving a three-row request, each beside the bare indexed statements that read and write the
// same rows, and the ratio of the two. Entering and pricing one code with every mark-up switch
// on is bench_pricing.
//
//   risdb bulk /tmp/bulk10.sqlite 10
//   RIS_BULK_DB=/tmp/bulk10.sqlite build/bench/bench_outpatient
//
// Environment:
//   RIS_BULK_DB  a database made by `risdb bulk` (ten years are a busy department's 2,000,000
//                requests). The saves are committed: use a copy of the database.
//
// On ten years the opening takes about 4 ms (24 times its bare statements). The save takes
// seconds: the stand-in request numbering reads MAX(CAST(RequestNum AS INTEGER)) of the
// department, which no index serves, once per request line.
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

using namespace outpatient;

db::Connection& conn()
{
    return shared::prog().db();
}

struct Visit {
    QString idNum, hospNum;
};

// The out-patient visit whose patient has the most X-ray requests over the years (the bulk
// requests are of patients without a visit record; the visits are the demo's).
const Visit& patient()
{
    static Visit visit;
    if (visit.idNum.isEmpty()) {
        const db::Recordset rs =
            conn().query("SELECT o.IDNum, o.HospNum FROM PATIENT_DATA..tbOutPatient o "
                         "ORDER BY (SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozRequests r "
                         "WHERE r.HospNum = o.HospNum AND r.RevenueID = 'XR') DESC, o.IDNum "
                         "LIMIT 1");
        visit.idNum = rs.text(0);
        visit.hospNum = rs.text(1);
    }
    return visit;
}

// The window opened for the picked visit: the visit's row read as the out-patient list hands
// it over, the window filled and loaded, then closed.
void OpenWindow(benchmark::State& state)
{
    for (auto _ : state) {
        components::OutpatientLookup picked;
        QString text = patient().idNum;
        picked.FillUpProperty(conn(), text);
        frmOutPatient& w = platform::ui::form<frmOutPatient>();
        FillOutPatientRequest(w, picked);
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
    c.revenueId = "XR";
    c.gtype = "2";
    c.revenueForm = "XRAY";
    c.slips = {"BULK", false, "XR", "XRAY", "X"};
    c.actingEmployee = "ADMIN";
    c.userCode = "ADMIN";
    c.auditAction = "SAVE OPD REQUEST; HOSPNUM:" + patient().hospNum + "; IDNUM:" + patient().idNum;
    return c;
}

// A request of three X-ray exams checked and posted in its transaction, under a drawn slip.
void SaveThreeRows(benchmark::State& state)
{
    const OutPatientRequest request = threeRows();
    const SaveContext context = saveContext();
    for (auto _ : state) {
        const SaveCheck check = CheckOutCharges(conn(), request, context);
        if (check.refusal != Refusal::None) {
            state.SkipWithError("the request was refused");
            break;
        }
        benchmark::DoNotOptimize(SaveOutCharges(conn(), request, context, check, nullptr));
    }
}

// The statements the opening runs, each bare: one indexed read per fact, the audit row.
void BareOpening(benchmark::State& state)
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
void BareSave(benchmark::State& state)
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

// The report with the summary of this benchmark's ratios.
class SummaryReporter : public bench::MeanTimeReporter {
public:
    void printSummary() const
    {
        std::printf("\n");
        printRatio("opening the window", "OpenWindow", "BareOpening");
        printRatio("saving three rows", "SaveThreeRows", "BareSave");
    }
};

} // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    if (!bench::initializeOnBulk(argc, argv))
        return 1;
    bench::logInToXRay();
    for (const auto& [name, fn] :
         {std::pair{"OpenWindow", &OpenWindow}, std::pair{"BareOpening", &BareOpening},
          std::pair{"SaveThreeRows", &SaveThreeRows}, std::pair{"BareSave", &BareSave}})
        benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    return 0;
}
