/*
 * Drives the X-ray department's daily actions through the program's own windows and save
 * functions, on the connection of the program's current log-in. readSubjects fills the shared `g`
 * with a visit, an admission, a rare last name and lists of verified and pending requests, and
 * every other action reads `g`, so readSubjects must run first on each database. Each opening gets
 * its window from platform::ui and shows it, and its close unloads the window and flushes deferred
 * deletions. Each save builds its record by hand, runs the check where one exists, and throws when
 * it is refused or not saved.
 */
#include "WindowActions.h"

#include <billing/assessment/AssessmentSave.h>
#include <billing/assessment/frmAssess.h>
#include <components/LookupObjects.h>
#include <components/MasterFilePicker.h>
#include <components/StockCardComponent.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/PostingDepartment.h>
#include <films/RequestFilms.h>
#include <films/frmFilmInventory.h>
#include <platform/ui/Form.h>
#include <requests/inpatient/InPatientSave.h>
#include <requests/inpatient/frmInPatient.h>
#include <requests/outpatient/OutPatientOpening.h>
#include <requests/outpatient/OutPatientSave.h>
#include <requests/outpatient/frmOutPatient.h>
#include <results/entry/ResultRequest.h>
#include <results/entry/ResultSaver.h>
#include <results/entry/frmResultEntry.h>
#include <shared/HospitalComponents.h>
#include <shared/Program.h>
#include <worklist/WorklistQuery.h>
#include <worklist/frmStatusPatientList.h>

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace bench {

namespace {

// Every action goes through this connection, so the program must already be logged in to the
// database being measured.
db::Connection& conn()
{
    return shared::prog().db();
}

void closeForm(platform::ui::Form& w)
{
    // Unload first, then deliver the posted DeferredDelete events, which a plain processEvents
    // call does not run, then handle what remains, so the next measured action starts with no
    // queued work left over from this window.
    w.Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// What the actions work on, read once on each database.
struct Subjects {
    QString visit, visitHospNum;   // the out-patient visit with the most X-ray requests
    QString admission, admHospNum; // an admitted patient
    QString rareName;              // the last name of the fewest X-ray requests
    QStringList verified;          // verified X-ray requests, spread over the years
    QStringList pending;           // pending X-ray requests without a result, newest first
    QString filmRequest;           // an X-ray request for the film inventory
    // Cursors into verified and pending: openResult wraps around verified, while saveResult uses
    // up pending and never reuses an entry.
    int nextVerified = 0, nextPending = 0;
};
// Shared by all the actions and rebuilt by readSubjects on each database.
Subjects g;

void readSubjects()
{
    // Resetting also zeroes the cursors, so nothing from the previous database's lists carries
    // over.
    g = Subjects{};
    // The visit whose HospNum has the most XR request lines, with ties going to the smallest
    // IDNum.
    const db::Recordset visit =
        conn().query("SELECT o.IDNum, o.HospNum FROM PATIENT_DATA..tbOutPatient o "
                     "ORDER BY (SELECT COUNT(*) FROM DEDUVUROZ..tbDeduvurozRequests r "
                     "WHERE r.HospNum = o.HospNum AND r.RevenueID = 'XR') DESC, o.IDNum "
                     "LIMIT 1");
    g.visit = visit.text(0);
    g.visitHospNum = visit.text(1);
    // The patient with no DcrDate and the lowest IDNum.
    const db::Recordset admitted = conn().query(
        "SELECT IDNum, HospNum FROM PATIENT_DATA..tbPatient WHERE DcrDate IS NULL ORDER BY IDNum "
        "LIMIT 1");
    g.admission = admitted.text(0);
    g.admHospNum = admitted.text(1);
    // The last name of the fewest X-ray requests (the demo's patients among the bulk years'),
    // other than the names of the patients the saves write requests for: a search over all
    // dates that reads the section's lines newest first reads them all.
    g.rareName = conn()
                     .query("SELECT LastName FROM DEDUVUROZ..tbDeduvurozRequests "
                            "WHERE RevenueID = 'XR' AND LastName NOT IN (SELECT m.LastName "
                            "FROM PATIENT_DATA..tbmaster m WHERE m.HospNum IN (?, ?)) "
                            "GROUP BY LastName ORDER BY COUNT(*), LastName LIMIT 1",
                            {g.visitHospNum, g.admHospNum})
                     .text(0);
    const db::Recordset verified =
        conn().query("SELECT RequestNum FROM DEDUVUROZ..tbDeduvurozResults "
                     "WHERE RevenueID = 'XR' AND VerifyByID IS NOT NULL ORDER BY ResultID");
    // Samples about 200 requests evenly in ResultID order: 1000 rows give step 5 and rows 0, 5, …,
    // 995; 450 rows give step 2 and 225 picks; fewer than 400 rows give step 1 and every row.
    const int step = std::max(1, verified.rowCount() / 200);
    for (int r = 0; r < verified.rowCount(); r += step)
        g.verified << verified.textAt(r, 0);
    // Status 'X', swfin not 'C' and no XR result row: requests a first result save can still
    // write. There are at most 5000, so a run can save at most that many results before saveResult
    // throws.
    const db::Recordset pending = conn().query(
        "SELECT A.RequestNum FROM DEDUVUROZ..tbDeduvurozRequests A WHERE A.RevenueID = 'XR' "
        "AND A.Status = 'X' AND COALESCE(A.swfin, '') <> 'C' AND NOT EXISTS (SELECT 1 FROM "
        "DEDUVUROZ..tbDeduvurozResults R WHERE R.RequestNum = A.RequestNum "
        "AND R.RevenueID = 'XR') ORDER BY A.TransDate DESC LIMIT 5000");
    for (int r = 0; r < pending.rowCount(); ++r)
        g.pending << pending.textAt(r, 0);
    // The last sampled verified request, which has the highest ResultID among the picks;
    // QStringList::value gives an empty string when the list is empty.
    g.filmRequest = g.verified.value(g.verified.size() - 1);
    std::fprintf(
        stderr, "visit %s, admission %s, rare name %s, %lld verified and %lld pending requests\n",
        qPrintable(g.visit), qPrintable(g.admission), qPrintable(g.rareName),
        static_cast<long long>(g.verified.size()), static_cast<long long>(g.pending.size()));
}

// --- the out-patient request window

pricing::ChargeRow chargeRow(int gridRow, const char* code)
{
    pricing::ChargeRow c;
    c.gridRow = gridRow;
    c.department = "XR";
    c.code = code;
    c.description = "EXAM";
    c.quantity = "1";
    c.amount = "350.00";
    c.classification = "A";
    c.requestType = "Routine";
    c.readerCode = "0";
    c.readerFee = "0";
    c.pfCode = "0";
    c.pfFee = "0";
    // Seven empty film entries, where the assessment's lines carry seven "0" entries instead.
    for (int i = 0; i < 7; ++i)
        c.films << QString();
    return c;
}

void openOutPatient()
{
    components::OutpatientLookup picked;
    // The lookup is filled from the visit number, and fillOutPatientRequest then copies it into
    // the window before it is shown.
    QString text = g.visit;
    picked.FillUpProperty(conn(), text);
    requests::outpatient::frmOutPatient& w =
        platform::ui::form<requests::outpatient::frmOutPatient>();
    requests::outpatient::fillOutPatientRequest(w, picked);
    w.Show();
    // Reading the account number back keeps the filled window's result in use inside the
    // measurement.
    benchmark::DoNotOptimize(w.txtAccountNum.Text());
}

void closeOutPatient()
{
    closeForm(platform::ui::form<requests::outpatient::frmOutPatient>());
}

void saveOutPatient()
{
    requests::outpatient::OutPatientRequest r;
    r.opdNo = g.visit;
    r.hospNo = g.visitHospNum;
    r.accountNum = g.visitHospNum;
    r.roomNo = "OPD";
    r.doctorId = "0";
    r.reason = "Cough";
    int row = 1;
    for (const char* code : {"XR001", "XR002", "XR003"})
        r.rows << chargeRow(row++, code);
    requests::outpatient::SaveContext c;
    // Postings go to the current posting department.
    c.departments = department::PostingDepartments(department::currentPostingDepartment());
    c.actingEmployee = "ADMIN";
    c.userCode = "ADMIN";
    c.auditAction = "SAVE OPD REQUEST; HOSPNUM:" + g.visitHospNum + "; IDNUM:" + g.visit;
    // The check runs before the save, and a refusal throws, so no run times a save that wrote
    // nothing.
    const requests::outpatient::SaveCheck check =
        requests::outpatient::checkOutCharges(conn(), r, c);
    if (check.refusal != requests::outpatient::Refusal::None)
        throw std::runtime_error("the out-patient request was refused");
    benchmark::DoNotOptimize(requests::outpatient::SaveOutCharges(conn(), r, c, check, nullptr));
}

// --- the in-patient request window

void openInPatient()
{
    // Shows the window with nothing filled in.
    platform::ui::form<requests::inpatient::frmInPatient>().Show();
}

void closeInPatient()
{
    closeForm(platform::ui::form<requests::inpatient::frmInPatient>());
}

void saveInPatient()
{
    requests::inpatient::InPatientRequest r;
    r.admNo = g.admission;
    r.hospNo = g.admHospNum;
    r.lastName = "BENCH";
    r.firstName = "PATIENT";
    r.roomNo = "101";
    r.doctorId = "0";
    r.reason = "Cough";
    int row = 1;
    for (const char* code : {"XR001", "XR002", "XR003"})
        r.rows << chargeRow(row++, code);
    requests::inpatient::InPatientContext c;
    c.departments = department::PostingDepartments(department::currentPostingDepartment());
    c.siteCode = "DEMO";
    c.actingEmployee = "ADMIN";
    c.userCode = "ADMIN";
    c.featureCashBasisCheck = "0";
    c.auditAction = "SAVE IN-PATIENT REQUEST; HOSPNUM:" + g.admHospNum + "; IDNUM:" + g.admission;
    const requests::inpatient::SaveCheck check = requests::inpatient::checkInCharges(conn(), r, c);
    if (check.refusal != requests::inpatient::Refusal::None)
        throw std::runtime_error("the in-patient request was refused");
    // Unlike the out-patient save, this one is given the stock card component of the hospital's
    // components.
    benchmark::DoNotOptimize(requests::inpatient::saveInCharges(
        conn(), r, c, check, shared::hospitalComponents().StockCardComponent.get()));
}

// --- the worklist

void openWorklist()
{
    worklist::frmStatusPatientList& w = platform::ui::form<worklist::frmStatusPatientList>();
    w.Show();
    // Lets the events posted by Show run inside the measurement before the grid's rows are read.
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(w.grdRequest.Rows());
}

void closeWorklist()
{
    closeForm(platform::ui::form<worklist::frmStatusPatientList>());
}

worklist::WorklistFilter rareNameFilter()
{
    worklist::WorklistFilter f;
    // The rare name over all dates and the XR section only, the same filter the worklist would
    // send for a name typed with no date range.
    f.patient = g.rareName;
    f.allDates = true;
    f.sections = {QStringLiteral("XR")};
    f.rowLimit = QStringLiteral("C");
    return f;
}

void searchRareName()
{
    const worklist::WorklistRows rows =
        worklist::loadWorklist(conn(), rareNameFilter(), conn().serverDate());
    // An empty result throws, so the timing always covers a search that listed the name's lines.
    if (rows.rows.isEmpty())
        throw std::runtime_error("the rare name was not found");
}

// The index probe of the name: its requests newest first, from the name index.
void bareRareName()
{
    // The bare counterpart for the ratio, reading at most 101 of the name's lines newest first.
    benchmark::DoNotOptimize(
        conn().query("SELECT A.* FROM DEDUVUROZ..tbDeduvurozRequests A WHERE A.RevenueID = ? "
                     "AND A.LastName = ? ORDER BY A.TransDate DESC, A.LineID DESC LIMIT 101",
                     {"XR", g.rareName}));
}

// --- the result window

std::shared_ptr<results::entry::frmResultEntry> g_resultWindow;

void openResult()
{
    auto& window = g_resultWindow;
    // newForm gives a new window for each opening, unlike form<>. It is kept in g_resultWindow so
    // closeResult can unload it.
    window = platform::ui::newForm<results::entry::frmResultEntry>();
    // Cycles through the sampled verified requests: with 200 of them, the 201st opening reopens
    // the first.
    window->propRequestnum = g.verified.at(g.nextVerified++ % g.verified.size());
    window->propRevenueID = QStringLiteral("XR");
    window->propGType = QStringLiteral("2");
    window->Show();
    QCoreApplication::processEvents();
    // A window that did not reach Opened throws, so an opening that failed to load its request is
    // never counted as a fast one.
    if (!window->Opened)
        throw std::runtime_error("the request did not open");
}

void closeResult()
{
    // There is nothing to close when no result window was made.
    if (!g_resultWindow)
        return;
    g_resultWindow->Unload();
    // The last reference is dropped before the deferred deletions are delivered.
    g_resultWindow.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The first save of a drafted result on a pending request, the next one each time.
void saveResult()
{
    // Each pending request gets exactly one first save, and once all are used the action throws
    // instead of saving a second result on one request.
    if (g.nextPending >= g.pending.size())
        throw std::runtime_error("no pending request is left");
    const QString requestNum = g.pending.at(g.nextPending++);
    // The request's own line supplies the patient, visit and exam code of the result.
    const db::Recordset line =
        conn().query("SELECT HospNum, IdNum, ItemID FROM DEDUVUROZ..tbDeduvurozRequests "
                     "WHERE RevenueID = 'XR' AND RequestNum = ?",
                     {requestNum});
    results::entry::ResultSave s;
    s.department = results::entry::captureDepartment(conn(), "XR", "2");
    s.requestNum = requestNum;
    s.hospNum = line.text(0);
    s.admNo = line.text(1);
    s.examCode = line.text(2);
    s.resultDate = conn().serverNow();
    s.doctorId = "0";
    s.radioId = "RAD001";
    s.rtf = "{\\rtf1 No acute findings.}";
    s.plainText = "No acute findings.";
    s.actingEmployee = "ADMIN";
    s.auditText = "Save Result; " + requestNum;
    // Any outcome other than Saved throws.
    if (results::entry::saveNewResult(conn(), s) != results::entry::SaveOutcome::Saved)
        throw std::runtime_error("the result was not saved");
}

// --- the cash assessment

void openAssessment()
{
    platform::ui::form<billing::assessment::frmAssess>().Show();
}

void closeAssessment()
{
    closeForm(platform::ui::form<billing::assessment::frmAssess>());
}

void saveAssessment()
{
    billing::assessment::AssessmentEntry e;
    e.lastName = "BENCH";
    e.firstName = "PATIENT";
    e.idNum = g.visit;
    e.hospNum = g.visitHospNum;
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
        // Seven "0" film entries for each of the three lines.
        l.films = QStringList(7, "0");
        l.reader = "0";
        l.readerFee = "0";
        e.lines << l;
    }
    billing::assessment::SaveContext c;
    c.departments = department::PostingDepartments(department::currentPostingDepartment());
    c.actingEmployee = "ADMIN";
    // Posts to the current posting department, with no check step before the save.
    benchmark::DoNotOptimize(billing::assessment::SaveAssessment(conn(), e, c));
}

// --- the film inventory

void openFilmInventory()
{
    films::frmFilmInventory& w = platform::ui::form<films::frmFilmInventory>();
    // The request is set before Show so the window opens on it. It is empty when no verified
    // request was found.
    w.RequestNum = g.filmRequest;
    w.Show();
}

void closeFilmInventory()
{
    closeForm(platform::ui::form<films::frmFilmInventory>());
}

void saveFilmInventory()
{
    films::FilmInventory f;
    f.requestNum = g.filmRequest;
    f.code = "XR001";
    // Two films used and one spoiled, both in the first slot; the save is written again on the
    // same request at every run.
    f.used[0] = 2;
    f.spoiled[0] = 1;
    f.remarks = "Patient moved";
    f.location = "RR";
    f.radTech = "TEC001";
    f.done = conn().serverNow();
    benchmark::DoNotOptimize(films::saveFilmInventory(conn(), "2", f, "ADMIN"));
}

} // namespace

// Each entry holds the name, the save flag, then prepare, run, bare and close. Only the first
// entry carries readSubjects, which every other action depends on.
std::vector<WindowAction> windowActions()
{
    // The openings first: the saves add requests of today (thousands in a run), which the
    // worklist would then list on opening.
    return {
        {"OpenOutPatient", false, readSubjects, openOutPatient, {}, closeOutPatient},
        {"OpenInPatient", false, {}, openInPatient, {}, closeInPatient},
        {"OpenWorklist", false, {}, openWorklist, {}, closeWorklist},
        {"SearchRareName", false, {}, searchRareName, bareRareName, {}},
        {"OpenResult", false, {}, openResult, {}, closeResult},
        {"OpenAssessment", false, {}, openAssessment, {}, closeAssessment},
        {"OpenFilmInventory", false, {}, openFilmInventory, {}, closeFilmInventory},
        {"SaveOutPatient", true, {}, saveOutPatient, {}, {}},
        {"SaveInPatient", true, {}, saveInPatient, {}, {}},
        {"SaveResult", true, {}, saveResult, {}, {}},
        {"SaveAssessment", true, {}, saveAssessment, {}, {}},
        {"SaveFilmInventory", true, {}, saveFilmInventory, {}, {}},
    };
}

} // namespace bench
