// The request status list, the request pick list and the cancellation on a busy department's
// years:
//   the status list of a week and of a last-name prefix from "Search" to its first screen (the
//   list read, the grid bound and painted), beside the bare indexed query for the same rows;
//   each with its read alone (Read...: the statement and the rows the window binds);
//   the pick list's last-name search, of the lines still to cancel and of every line, to its
//   first screen (the newest 500 lines, bound, marked and painted), beside the bare query of
//   the same page: the newest lines of the one stored name of the prefix, from the name index;
//   loading one charge slip's cancellation (header, items and default supplies) and cancelling
//   one item in its own transaction.
//
//   risdb bulk /tmp/bulk10.sqlite 10
//   RIS_BULK_DB=/tmp/bulk10.sqlite taskset -c 0,1 build/bench/bench_requests
//
// The cancellations write into the file: use a copy.
//
// Measured on a fresh ten-year database (2,000,000 requests; a shared machine, load 3 to 7),
// window / bare:
//                                      before                   after
//   status list of a week (2,363)      11.7 / 3.5 ms (3.3x)     8.2-8.8 / 3.6 ms (2.3-2.4x)
//   status list of a name, a month     10.2 / 7.8 ms (1.3x)     8.9-10.2 / 8.3 ms (1.1-1.2x)
//   pick list to cancel, by name       224 / 198 ms (13,359)    3.0-4.6 / 2.1-2.2 ms (1.5-2.0x)
//   pick list by name                  796 / 277 ms (68,958)    1.1-2.3 / 0.6-0.9 ms (1.2-3.7x)
//   loading one cancellation           0.05 ms                  0.05 ms
//   cancelling one item                0.4 ms                   0.4 ms
// The status list copies the cells it reads instead of making a value of each; the pick list
// reads one page: each stored name of the prefix newest first from its own index range (the
// lines still to cancel from ixRequestsDeptNameCancellable), and marks its rows a column at a
// time. Before, both pick lists read and marked every line of the prefix, and their bare
// queries read the whole list too.
#include <components/StockCardComponent.h>
#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/SiteRecord.h>
#include <platform/ui/Form.h>
#include <platform/ui/QtHost.h>
#include <platform/ui/WindowClasses.h>
#include <requests/cancellation/CancellationRun.h>
#include <requests/status/RequestSearchLists.h>
#include <requests/status/RequestStatusList.h>
#include <requests/status/frmRequestStatus.h>
#include <requests/status/frmSearchRequest.h>
#include <shared/Program.h>

#include <QApplication>
#include <QDateTime>

#include <benchmark/benchmark.h>
#include <support/BulkBench.h>
#include <support/MeanTimeReporter.h>
#include <support/XRaySession.h>

#include <cstdio>

namespace {

using namespace platform::ui;
using requests::status::frmRequestStatus;
using requests::status::frmSearchRequest;

// The Qt host, but a message box (the pick list's note that it was cut) is counted and answered
// at once, as a person who reads it would answer.
class AnsweringHost : public QtHost {
public:
    int msgBox(const MsgBoxRequest& request) override
    {
        ++boxes;
        return request.defaultAnswer();
    }
    int boxes = 0;
};

AnsweringHost& answeringHost()
{
    static AnsweringHost host;
    return host;
}

QDate lastDay()
{
    static const QDate day = shared::prog()
                                 .db()
                                 .query("SELECT MAX(TransDate) FROM DEDUVUROZ..tbDeduvurozRequests "
                                        "WHERE RevenueID = 'XR'")
                                 .dateTime(0)
                                 .date();
    return day;
}

// A last-name prefix of the department's newest request.
QString namePrefix()
{
    static const QString prefix = shared::prog()
                                      .db()
                                      .query("SELECT LastName FROM DEDUVUROZ..tbDeduvurozRequests "
                                             "WHERE RevenueID = 'XR' ORDER BY TransDate DESC "
                                             "LIMIT 1")
                                      .text(0)
                                      .left(4);
    return prefix;
}

frmRequestStatus& statusWindow()
{
    frmRequestStatus& w = form<frmRequestStatus>();
    if (!w.isLoaded())
        w.Show();
    return w;
}

void statusList(benchmark::State& state, int days, bool byName)
{
    frmRequestStatus& w = statusWindow();
    w.chkAllDates.setValue(vbUnchecked);
    w.dtStartDate.setValue(QDateTime(lastDay().addDays(-days + 1), QTime()));
    w.DTEndDate.setValue(QDateTime(lastDay(), QTime()));
    w.txtSearch.setText(byName ? namePrefix() : QString());
    int rows = 0;
    for (auto _ : state) {
        w.Command1.Click();
        w.grdRequest.widget()->repaint();
        rows = w.grdRequest.Rows() - 1;
    }
    state.counters["rows"] = rows;
}

// The list's read alone, without the grid: the statement and the rows the window binds.
void statusRead(benchmark::State& state, int days, bool byName)
{
    requests::status::RequestStatusFilter filter;
    filter.from = lastDay().addDays(-days + 1);
    filter.to = lastDay();
    filter.lastName = byName ? namePrefix() : QString();
    filter.revenueId = "XR";
    int rows = 0;
    for (auto _ : state) {
        const db::Recordset rs =
            requests::status::requestStatusList(shared::prog().db(), filter, lastDay());
        rows = rs.rowCount();
    }
    state.counters["rows"] = rows;
}

void statusBare(benchmark::State& state, int days, bool byName)
{
    int rows = 0;
    const QString sql =
        QString("SELECT HospNum, IdNum, LastName, FirstName, MiddleName, ItemID, Description, "
                "TransDate, swfin, RoomID, RequestDoctorCode, Birthdate, Sex, RefNum, RequestNum "
                "FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = 'XR' ") +
        (byName ? "AND LastName LIKE ? " : "") +
        "AND TransDate >= ? AND TransDate < ? ORDER BY TransDate, RequestNum, LineID";
    QVariantList values;
    if (byName)
        values << namePrefix() + "%";
    values << QDateTime(lastDay().addDays(-days + 1), QTime())
           << QDateTime(lastDay().addDays(1), QTime());
    for (auto _ : state) {
        db::Recordset rs = shared::prog().db().query(sql, values);
        rows = rs.RecordCount();
    }
    state.counters["rows"] = rows;
}

// The pick list's last-name search to its first screen: of the lines still to cancel
// (`cancel`) or of every line of the department.
void pickList(benchmark::State& state, bool cancel)
{
    frmSearchRequest& w = form<frmSearchRequest>();
    w.CancelMode = cancel;
    w.FormTitle = cancel ? "Request Cancellation" : "Request for Result Entry";
    w.Criteria = QString();
    const requests::status::RequestSearchProcedure procedure{
        "DEDUVUROZ", cancel ? "spRadio_SearchRequestCancel_New" : "spRadio_SearchRequest"};
    w.Query = {procedure, "XR"};
    w.SP = procedure;
    w.Show();
    w.txtSearch.setText(namePrefix());
    int rows = 0;
    answeringHost().boxes = 0;
    for (auto _ : state) {
        w.cmdSearch.Click();
        w.grdTable.widget()->repaint();
        rows = w.grdTable.Rows() - 1;
    }
    state.counters["rows"] = rows;
    state.counters["cut"] = answeringHost().boxes > 0 ? 1 : 0;
    w.Unload();
}

// The pick list's read alone, without the grid.
void pickRead(benchmark::State& state, bool cancel)
{
    const requests::status::RequestListQuery query{
        {"DEDUVUROZ", cancel ? "spRadio_SearchRequestCancel_New" : "spRadio_SearchRequest"}, "XR"};
    int rows = 0;
    for (auto _ : state) {
        const requests::status::RequestListPage page =
            requests::status::searchRequestPage(shared::prog().db(), query, "1", namePrefix());
        rows = page.rows.rowCount();
    }
    state.counters["rows"] = rows;
}

// The same first page bare: the newest lines of the one stored last name that begins with the
// prefix, newest first from the name index, as many as the window reads (its page and one
// more).
void pickBare(benchmark::State& state, bool cancel)
{
    const db::Recordset names = shared::prog().db().query(
        "SELECT DISTINCT LastName FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = 'XR' "
        "AND LastName LIKE ?",
        {namePrefix() + "%"});
    if (names.rowCount() != 1) {
        state.SkipWithError("the prefix begins more than one stored name");
        return;
    }
    const QString sql =
        QString("SELECT RequestNum, RefNum, IdNum, LastName, FirstName, MiddleName, ItemID, "
                "Description, TransDate FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = 'XR' "
                "AND LastName = ? ") +
        (cancel ? "AND COALESCE(swfin, '') <> 'C' AND COALESCE(Status, 'X') = 'X' " : "") +
        "ORDER BY TransDate DESC, RequestNum, LineID LIMIT ?";
    int rows = 0;
    for (auto _ : state) {
        db::Recordset rs =
            shared::prog().db().query(sql, {names.text(0), requests::status::kPickListMost + 1});
        rows = rs.RecordCount();
    }
    state.counters["rows"] = rows;
}

// The department's newest slips with a line still to cancel.
QStringList openSlips()
{
    static QStringList slips;
    if (!slips.isEmpty())
        return slips;
    const db::Recordset rs = shared::prog().db().query(
        "SELECT RefNum FROM DEDUVUROZ..tbDeduvurozRequests WHERE RevenueID = 'XR' "
        "AND TransDate >= ? AND COALESCE(swfin, '') <> 'C' AND RefNum NOT LIKE 'OR%' "
        "ORDER BY TransDate DESC LIMIT 2000",
        {QDateTime(lastDay().addDays(-30), QTime())});
    for (int r = 0; r < rs.rowCount(); ++r) {
        if (!slips.contains(rs.textAt(r, 0)))
            slips << rs.textAt(r, 0);
    }
    return slips;
}

void cancellationLoad(benchmark::State& state)
{
    db::Connection& conn = shared::prog().db();
    const QString slip = openSlips().front();
    int items = 0;
    for (auto _ : state) {
        const db::Recordset header = requests::cancellation::LoadRequestHeader(conn, slip, "");
        const db::Recordset rows =
            requests::cancellation::loadRequestItems(conn, true, header.text(u"RefNum"), "2", "");
        for (int r = 0; r < rows.rowCount(); ++r)
            requests::cancellation::LoadExamSupplies(conn, "XR", rows.textAt(r, 0));
        items = rows.rowCount();
    }
    state.counters["items"] = items;
}

void cancellationSave(benchmark::State& state)
{
    db::Connection& conn = shared::prog().db();
    components::StockCardComponent stock;
    stock.InitConnect(conn);
    const QStringList slips = openSlips();
    int next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString slip = slips.at(next++ % slips.size());
        const db::Recordset header = requests::cancellation::LoadRequestHeader(conn, slip, "");
        const db::Recordset rows =
            requests::cancellation::loadRequestItems(conn, true, slip, "2", "");
        if (header.Eof() || rows.Eof()) {
            state.ResumeTiming();
            continue;
        }
        requests::cancellation::CancelContext c;
        c.revenueId = "XR";
        c.gtype = "2";
        c.revenueForm = "XRAY";
        c.perSlip = true;
        c.actingEmployee = c.userCode = "ADMIN";
        c.chargeSlip = c.stockRefNum = slip;
        c.admNo = header.text(u"IdNum");
        c.hospNo = header.text(u"HospNum");
        c.transNo = c.requestNum = header.text(u"RequestNum");
        c.reason = "Benchmark";
        const requests::cancellation::CancelItem item{
            1,
            rows.textAt(0, 0),
            QString::number(rows.at(0, 2).toDouble(), 'f', 2),
            rows.textAt(0, 3),
            rows.textAt(0, 4),
            rows.textAt(0, 5),
            rows.textAt(0, 6),
            rows.textAt(0, 7)};
        state.ResumeTiming();
        requests::cancellation::cancelItemRow(conn, c, item, {}, &stock);
    }
}

class SummaryReporter : public bench::MeanTimeReporter {
public:
    void printSummary() const
    {
        std::printf("\n");
        printRatio("status list of a week (goal 50 ms, 3x)", "StatusWeek", "BareWeek");
        printRatio("status list of a name, a month (goal 50 ms, 3x)", "StatusName", "BareName");
        printRatio("pick list to cancel, by last name (goal 50 ms, 3x)", "PickList", "PickBare");
        printRatio("pick list by last name (goal 50 ms, 3x)", "PickAll", "PickAllBare");
        std::printf("%-44s %10.3f ms   (goal 100 ms)\n", "loading one cancellation",
                    seconds("CancellationLoad") * 1e3);
        std::printf("%-44s %10.3f ms   (goal 100 ms)\n", "cancelling one item",
                    seconds("CancellationSave") * 1e3);
    }
};

} // namespace

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    platform::ui::setHost(&answeringHost());
    if (!bench::initializeOnBulk(argc, argv))
        return 1;
    bench::logInToXRay(bench::bulkDatabases().front().path);
    department::LoadHospitalInfo(shared::prog().db());
    department::LoadRevenueList(true);
    department::SelectRevenue("XR");

    SummaryReporter reporter;
    for (auto* b : {
             benchmark::RegisterBenchmark("StatusWeek", [](auto& s) { statusList(s, 7, false); }),
             benchmark::RegisterBenchmark("ReadWeek", [](auto& s) { statusRead(s, 7, false); }),
             benchmark::RegisterBenchmark("BareWeek", [](auto& s) { statusBare(s, 7, false); }),
             benchmark::RegisterBenchmark("StatusName", [](auto& s) { statusList(s, 30, true); }),
             benchmark::RegisterBenchmark("ReadName", [](auto& s) { statusRead(s, 30, true); }),
             benchmark::RegisterBenchmark("BareName", [](auto& s) { statusBare(s, 30, true); }),
             benchmark::RegisterBenchmark("PickList", [](auto& s) { pickList(s, true); }),
             benchmark::RegisterBenchmark("PickRead", [](auto& s) { pickRead(s, true); }),
             benchmark::RegisterBenchmark("PickBare", [](auto& s) { pickBare(s, true); }),
             benchmark::RegisterBenchmark("PickAll", [](auto& s) { pickList(s, false); }),
             benchmark::RegisterBenchmark("PickAllRead", [](auto& s) { pickRead(s, false); }),
             benchmark::RegisterBenchmark("PickAllBare", [](auto& s) { pickBare(s, false); }),
             benchmark::RegisterBenchmark("CancellationLoad", cancellationLoad),
         })
        b->Unit(benchmark::kMillisecond);
    // Each cancellation takes back an item of another slip, while there are slips enough.
    benchmark::RegisterBenchmark("CancellationSave", cancellationSave)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(200);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printSummary();
    benchmark::Shutdown();
    platform::ui::Forms::reset();
    platform::ui::setHost(nullptr);
    return 0;
}
