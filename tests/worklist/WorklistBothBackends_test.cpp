#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/ResultEntrySlots.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <platform/ui/Form.h>
#include <shared/LoginSession.h>
#include <shared/RunAlive.h>
#include <support/program/ProgramBackendTest.h>
#include <support/ui/Drive.h>
#include <worklist/frmStatusPatientList.h>

#include <db/Transaction.h>

#include <chrono>
#include <memory>
#include <thread>

using namespace worklist;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The worklist window on the demo database of each backend: the opening search, a status
// filter, and opening a request with its ongoing mark.
class WorklistWindowOnBothBackends : public shared::tests::ProgramBackendTest {
protected:
    void TearDown() override
    {
        Forms::reset();
        ProgramBackendTest::TearDown();
    }

    // The worklist of X-ray as `employee` sees it at a workstation of his own (a run with its
    // log-in row, shown alive now), opening requests into `opened`.
    frmStatusPatientList& openWorklist(const QString& employee)
    {
        logInAs(employee);
        shared::loginSession() = shared::LoginSession{employee, logInRow(employee)};
        department::LoadHospitalInfo(conn());
        department::LoadFeatureSettings();
        department::LoadRevenueList(true);
        department::SelectRevenue("XR");
        department::resultEntrySlots().showResultEntry =
            [this](const department::ResultEntryProperties& p) { opened << p; };
        frmStatusPatientList& w = form<frmStatusPatientList>();
        w.Show();
        return w;
    }
    // A log-in row of `employee`, last shown alive now.
    qint64 logInRow(const QString& employee)
    {
        const qint64 run =
            conn()
                .call("DEDUVUROZ", "SP_Deduvuroz_UserLogin", {"", employee, "LogIn:", "", ""})
                .integer(0);
        conn().execute("UPDATE DEDUVUROZ..tbDeduvuroz_UserLogin SET AliveDate = ? "
                       "WHERE LogSequence = ?",
                       {conn().serverNow(), run});
        return run;
    }
    // The draft 0000003 marked open by RAD001's run `run`.
    void markDraftOpen(qint64 run)
    {
        conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET isResultOngoing = ?, "
                       "OngoingRun = ? WHERE RequestNum = ? AND RevenueID = 'XR'",
                       {hospital::demo::RadiologistCode, run, hospital::demo::DraftedRequest});
    }
    db::Recordset mark()
    {
        return conn().query("SELECT isResultOngoing, OngoingRun FROM "
                            "DEDUVUROZ..tbDeduvurozRequests WHERE RequestNum = ? AND "
                            "RevenueID = 'XR'",
                            {hospital::demo::DraftedRequest});
    }
    static int rowOf(frmStatusPatientList& w, const QString& requestNum)
    {
        for (int row = 1; row < w.grdRequest.Rows(); ++row)
            if (w.grdRequest.TextMatrix(row, colRequestNum) == requestNum)
                return row;
        ADD_FAILURE() << "no row for " << requestNum.toStdString();
        return 0;
    }
    static void select(frmStatusPatientList& w, const QString& requestNum)
    {
        const int row = rowOf(w, requestNum);
        w.grdRequest.setRow(row);
        w.grdRequest.setRowSel(row);
    }

    QList<department::ResultEntryProperties> opened;
};

const char kOpenElsewhere[] =
    "Warning!\r\n\r\nThe result of this request is open at another workstation (RAD001).";

TEST_P(WorklistWindowOnBothBackends, ListsFiltersAndOpensARequest)
{
    shared::loginSession().CurrentEmployeeCode = hospital::demo::AdminCode;
    department::LoadHospitalInfo(conn());
    department::LoadFeatureSettings();
    department::featureSwitches().FeatureOngoingExam = true;
    department::LoadRevenueList(true);
    department::SelectRevenue("XR");
    QList<department::ResultEntryProperties> opened;
    department::resultEntrySlots().showResultEntry =
        [&](const department::ResultEntryProperties& p) { opened << p; };

    frmStatusPatientList& w = form<frmStatusPatientList>();
    w.Show();
    QStringList listed;
    for (int row = 1; row < w.grdRequest.Rows(); ++row)
        listed << w.grdRequest.TextMatrix(row, colRequestNum) + ":" +
                      w.grdRequest.TextMatrix(row, colStatusText);
    listed.sort();
    // With the demo's ongoing-result feature a request open at a workstation lists as ONGOING;
    // the others list as opening finds them: the exam under way, the released result.
    EXPECT_EQ(listed, QStringList({"0000001:Pending", "0000002:Ongoing Exam", "0000003:Draft",
                                   "0000004:Verified", "0000005:Released", "0000007:ONGOING"}));

    click(w.chkAllExams);
    click(w.optDrafts);
    click(w.cmdSearchPatients);
    ASSERT_EQ(w.grdRequest.Rows(), 2);
    EXPECT_EQ(w.grdRequest.TextMatrix(1, colRequestNum), hospital::demo::DraftedRequest);

    w.grdRequest.setRow(1);
    w.grdRequest.setRowSel(1);
    click(w.cmdSelectPatient);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].PropRequestStatus, "Y");
    EXPECT_EQ(conn()
                  .query("SELECT isResultOngoing FROM DEDUVUROZ..tbDeduvurozRequests "
                         "WHERE RequestNum = '0000003' AND RevenueID = 'XR'")
                  .text(0),
              hospital::demo::AdminCode);
}

// RAD001's workstation opened the draft and was then killed: its run stopped showing it is alive.
// Another user is refused while the mark may still be in use, and opens the request once the
// run has stopped showing it is alive for longer than the limit.
TEST_P(WorklistWindowOnBothBackends, AMarkOfAWorkstationThatStoppedIsFreeOnceItShowsNoLife)
{
    const QDateTime killedAt = conn().serverNow();
    markDraftOpen(logInRow(hospital::demo::RadiologistCode));
    frmStatusPatientList& w = openWorklist(hospital::demo::ResidentCode);
    const qint64 mine = shared::loginSession().LogSequence;
    EXPECT_EQ(w.grdRequest.TextMatrix(rowOf(w, hospital::demo::DraftedRequest), colStatusText),
              "ONGOING");
    select(w, hospital::demo::DraftedRequest);
    host.expectMsgBox(kOpenElsewhere).icon(MsgIcon::Exclamation);
    click(w.cmdSelectPatient);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(mark().text(0), hospital::demo::RadiologistCode);

    // Within the limit the mark still holds; past it, the request lists and opens as a draft.
    for (const int seconds : {shared::AliveLimitSeconds, shared::AliveLimitSeconds + 1}) {
        SCOPED_TRACE(seconds);
        conn().setClockFixed(killedAt.addSecs(seconds));
        // This workstation's own timer shows it alive meanwhile.
        conn().execute("UPDATE DEDUVUROZ..tbDeduvuroz_UserLogin SET AliveDate = ? "
                       "WHERE LogSequence = ?",
                       {conn().serverNow(), mine});
        click(w.cmdSearchPatients);
        select(w, hospital::demo::DraftedRequest);
        const bool free = seconds > shared::AliveLimitSeconds;
        EXPECT_EQ(w.grdRequest.TextMatrix(rowOf(w, hospital::demo::DraftedRequest), colStatusText),
                  free ? "Draft" : "ONGOING");
        if (!free)
            host.expectMsgBox(kOpenElsewhere);
        click(w.cmdSelectPatient);
    }
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].PropRequestStatus, "Y");
    EXPECT_EQ(mark().text(0), hospital::demo::ResidentCode);
    EXPECT_EQ(mark().integer(1), mine);
}

// A mark whose run still shows it is alive: the administrator may take it over after he
// confirms, and the audit row says who took whose mark.
TEST_P(WorklistWindowOnBothBackends, TheAdministratorTakesOverALiveMarkAfterConfirming)
{
    markDraftOpen(logInRow(hospital::demo::RadiologistCode));
    frmStatusPatientList& w = openWorklist(hospital::demo::AdminCode);
    const qint64 mine = shared::loginSession().LogSequence;
    const auto takeOvers = [&] {
        return count("BUILD_FILE..tbUserUpdateLog", "Action LIKE ?", {"TAKE OVER%"});
    };
    const QString question = QString(kOpenElsewhere) +
                             "\r\n\r\nTake it over? Do so only when that workstation no "
                             "longer works on it.";
    select(w, hospital::demo::DraftedRequest);
    host.expectMsgBox(question, vbNo)
        .icon(MsgIcon::Exclamation)
        .defaultButton(2)
        .title("Raraderizi Vozevuv Uderav");
    click(w.cmdSelectPatient);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(mark().text(0), hospital::demo::RadiologistCode);
    EXPECT_EQ(takeOvers(), 0);

    host.expectMsgBox(question, vbYes);
    click(w.cmdSelectPatient);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].propRequestnum, hospital::demo::DraftedRequest);
    EXPECT_EQ(mark().text(0), hospital::demo::AdminCode);
    EXPECT_EQ(mark().integer(1), mine);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog",
                    "EmployeeID = ? AND Module = 'XRAY' AND Action = ?",
                    {hospital::demo::AdminCode,
                     "TAKE OVER OPEN RESULT OF RAD001; REQUEST:0000003 ;HOSPNUM:H000004"}),
              1);
    EXPECT_EQ(takeOvers(), 1);
}

// RAD001 works at two workstations: the draft is marked by his run at the other one. Asked
// whether to overwrite, No opens nothing and Yes takes the mark over for this run. A mark the
// other run sets while this one is claiming (its mark waits for the other's) is never taken: this
// workstation is refused, whatever the timing, so he never has the result open twice.
TEST_P(WorklistWindowOnBothBackends, TheSameUserAtTwoWorkstationsNeverHasTheResultOpenTwice)
{
    const qint64 other = logInRow(hospital::demo::RadiologistCode);
    markDraftOpen(other);
    frmStatusPatientList& w = openWorklist(hospital::demo::RadiologistCode);
    const qint64 mine = shared::loginSession().LogSequence;
    ASSERT_NE(mine, other);
    const QString overwrite = "Warning!\r\n\r\nYou have a current entry ongoing.\r\nOverwrite?";
    select(w, hospital::demo::DraftedRequest);
    host.expectMsgBox(overwrite, vbNo).icon(MsgIcon::Exclamation).defaultButton(2);
    click(w.cmdSelectPatient);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(mark().integer(1), other);

    host.expectMsgBox(overwrite, vbYes);
    click(w.cmdSelectPatient);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(mark().integer(1), mine);

    if (GetParam() != db::BackendKind::Postgres)
        return;
    // The other run marks the free draft first; its commit comes while this workstation's mark
    // waits for the row.
    conn().execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET isResultOngoing = '', "
                   "OngoingRun = NULL WHERE RequestNum = ? AND RevenueID = 'XR'",
                   {hospital::demo::DraftedRequest});
    db::Connection workstation;
    workstation.setCatalog(conn().catalog());
    workstation.Open(databaseInfo());
    auto claim = std::make_unique<db::Transaction>(workstation);
    workstation.execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET isResultOngoing = ?, "
                        "OngoingRun = ? WHERE RequestNum = ? AND RevenueID = 'XR' "
                        "AND COALESCE(isResultOngoing, '') = ''",
                        {hospital::demo::RadiologistCode, other, hospital::demo::DraftedRequest});
    std::thread commitLater([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        claim->commit();
    });
    host.expectMsgBox(kOpenElsewhere).icon(MsgIcon::Exclamation);
    click(w.cmdSelectPatient);
    commitLater.join();
    EXPECT_EQ(opened.size(), 1);
    EXPECT_EQ(mark().integer(1), other);
}

RIS_DB_INSTANTIATE_BACKENDS(WorklistWindowOnBothBackends);

} // namespace
