// The cash assessment window on a busy department's years: entering and pricing one exam code
// with every mark-up box ticked, and saving a three-line assessment under its number, each
// beside the bare indexed statements that read and write the same rows, on each bulk database.
//
//   risdb bulk /tmp/bulk10.sqlite 10; cp /tmp/bulk10.sqlite /tmp/assess10.sqlite
//   RIS_BULK_DB=/tmp/assess10.sqlite build/bench/bench_assessment
//
// Environment:
//   RIS_BULK_DB  one or more databases made by `risdb bulk`, separated by ':'. The saves are
//                committed: use copies.
#include <billing/assessment/AssessmentSave.h>
#include <billing/assessment/frmAssess.h>

#include <components/MasterFilePicker.h>
#include <components/StockCardComponent.h>
#include <db/Connection.h>
#include <db/Transaction.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/ui/WindowClasses.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>
#include <support/BulkBench.h>
#include <support/MeanTimeReporter.h>
#include <support/XRaySession.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using billing::assessment::frmAssess;

db::Connection& conn()
{
    return shared::prog().db();
}

// The latest out-patient visit of the patient with the most X-ray requests over the years.
QString g_visit, g_hospNum;

void use(const bench::BulkDatabase& d)
{
    static QString current;
    if (current == d.path)
        return;
    current = d.path;
    platform::ui::Forms::reset();
    bench::logInToXRay(d.path);
    department::departmentContext().CurrentGtype = "2";
    department::radioSetup().SetupFilm = false;
    department::radioSetup().SetupEnableRadioPF = false;
    department::radioSetup().AppointmentTimerOn = true;
    shared::HospitalComponents& c = shared::hospitalComponents();
    c.MasterFilePicker = std::make_unique<components::MasterFilePicker>();
    c.MasterFilePicker->Initialize_Classes();
    c.MasterFilePicker->setConnection(conn());
    c.StockCardComponent = std::make_unique<components::StockCardComponent>();
    c.StockCardComponent->InitConnect(conn());
    const bench::XRayVisit visit = bench::busiestXRayVisit(conn());
    g_visit = visit.idNum;
    g_hospNum = visit.hospNum;
}

void pressReturn(platform::ui::Control& control)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(control.widget(), &press);
}

// One chest film typed into the Code cell of the first line, with the four mark-up boxes
// ticked: the look-up through the picker, the rate chain, the reader's fee, the open quantity,
// the mark-ups of every line and the total.
void enterAndPrice(benchmark::State& state)
{
    frmAssess& w = platform::ui::form<frmAssess>();
    w.Show();
    w.txtSname.setText("BENCH");
    w.txtIDNum.setText(g_visit);
    w.txtHospNum.setText(g_hospNum);
    w.fraExams.setEnabled(true);
    for (platform::ui::CheckBox* box : {&w.chkStat, &w.chkERPatient, &w.chkHoliday, &w.chkPortable})
        box->setValue(platform::ui::vbChecked);
    for (auto _ : state) {
        w.grdTable.setRows(2);
        for (int col = 1; col < frmAssess::ColumnCount; ++col)
            w.grdTable.setTextMatrix(1, col, QString());
        w.grdTable.setTextMatrix(1, frmAssess::colDepartment, "XR");
        w.grdTable.setRow(1);
        w.grdTable.setCol(frmAssess::colCode);
        w.grdTable_EnterCell();
        w.txtEntry.setText("XR001");
        pressReturn(w.txtEntry);
        if (w.grdTable.TextMatrix(1, frmAssess::colAmount).isEmpty()) {
            state.SkipWithError("the exam was not priced");
            break;
        }
        benchmark::DoNotOptimize(w.txtGross.Text());
    }
    w.txtSname.setText(QString());
    w.Unload();
}

// The statements the entry reads, each bare: one indexed read per fact.
void bareEntry(benchmark::State& state)
{
    for (auto _ : state) {
        for (const auto& [sql, values] :
             std::initializer_list<std::pair<const char*, QVariantList>>{
                 {"SELECT * FROM DEDUVUROZ..tbRadioSetup WHERE Department = ?", {"XR"}},
                 {"SELECT * FROM BUILD_FILE..tbCoXrayExam WHERE XrayExamID = ?", {"XR001"}},
                 {"SELECT * FROM DEDUVUROZ..tbBillExamListing WHERE RevenueID = ? "
                  "AND ItemID = ?",
                  {"XR", "XR001"}},
                 {"SELECT IDNum, ERNum FROM PATIENT_DATA..tbOutPatient WHERE IDNum = ?",
                  {g_visit}}}) {
            db::Recordset rs = conn().query(QString::fromLatin1(sql), values);
            benchmark::DoNotOptimize(rs);
        }
    }
}

billing::assessment::AssessmentEntry threeLines()
{
    billing::assessment::AssessmentEntry e;
    e.lastName = "BENCH";
    e.firstName = "PATIENT";
    e.idNum = g_visit;
    e.hospNum = g_hospNum;
    e.doctorId = "0";
    e.doctorName = "DR. OUTSIDE";
    e.reason = "Cough";
    for (const char* code : {"XR001", "XR002", "XR003"}) {
        billing::assessment::AssessmentLine l;
        l.department = "XR";
        l.code = code;
        l.particular = "EXAM";
        l.quantity = "1";
        l.amount = "350.00";
        l.films = QStringList(7, "0");
        l.reader = "0";
        l.readerFee = "0";
        e.lines << l;
    }
    return e;
}

// A three-line assessment checked and written in its transaction under a drawn number.
void saveThreeLines(benchmark::State& state)
{
    const billing::assessment::AssessmentEntry entry = threeLines();
    billing::assessment::SaveContext context;
    context.departments = department::PostingDepartments({"XR", "2", "XRAY", {}, {}});
    context.actingEmployee = "ADMIN";
    if (billing::assessment::checkAssessment(conn(), entry, context).refusal !=
        billing::assessment::Refusal::None) {
        state.SkipWithError("the assessment was refused");
        return;
    }
    // The save makes the checks again before it draws its number.
    for (auto _ : state)
        benchmark::DoNotOptimize(billing::assessment::SaveAssessment(conn(), entry, context));
}

// The same rows written bare: the counter, the used-number check, three cashier's lines and
// the audit row in one transaction.
void bareSave(benchmark::State& state)
{
    for (auto _ : state) {
        db::withImmediateTransaction(conn(), [&] {
            conn().execute("UPDATE BILLING..tbAssessmentNum SET AssessmentNum = AssessmentNum + 1");
            const qlonglong n =
                conn().query("SELECT AssessmentNum FROM BILLING..tbAssessmentNum").integer(0);
            const QString number = "XB" + QString::number(n);
            benchmark::DoNotOptimize(conn().query(
                "SELECT 1 FROM BILLING..tbCashAssessment WHERE refnum = ? LIMIT 1", {number}));
            for (const char* code : {"XR001", "XR002", "XR003"})
                conn().execute("INSERT INTO BILLING..tbCashAssessment (refnum, Name, HospNum, "
                               "IDNum, ItemID, RevenueID, Quantity, Amount, TransDate) "
                               "VALUES (?, 'BENCH', ?, ?, ?, 'XR', 1, 350, ?)",
                               {number, g_hospNum, g_visit, code, conn().serverNow()});
            conn().execute("INSERT INTO BUILD_FILE..tbUserUpdateLog (EmployeeID, Module, Action, "
                           "LogDate) VALUES ('ADMIN', 'XRAY', 'BENCH', ?)",
                           {conn().serverNow()});
        });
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
         {std::pair{"EnterAndPrice", &enterAndPrice}, std::pair{"BareEntry", &bareEntry},
          std::pair{"SaveThreeLines", &saveThreeLines}, std::pair{"BareSave", &bareSave}})
        bench::registerOnEachBulk(name, fn, use, benchmark::kMillisecond);
    bench::MeanTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::vector<std::string> labels;
    for (const bench::BulkDatabase& d : bench::bulkDatabases())
        labels.push_back(d.label);
    bench::MeanTimeReporter::printGrowthHeading(labels);
    reporter.printGrowth("entering and pricing an exam, every mark-up ticked", "EnterAndPrice",
                         "BareEntry", labels);
    reporter.printGrowth("saving a three-line assessment", "SaveThreeLines", "BareSave", labels);
    benchmark::Shutdown();
    return 0;
}
