#include <department/DepartmentContext.h>
#include <department/FeatureSwitches.h>
#include <department/ResultEntryWindows.h>
#include <department/SiteRecord.h>
#include <hospital/DemoData.h>
#include <platform/ui/Form.h>
#include <shared/LoginSession.h>
#include <support/program/ProgramBackendTest.h>
#include <support/ui/Drive.h>
#include <worklist/frmStatusPatientList.h>

using namespace worklist;
using namespace platform::ui;
using namespace platform::ui::test;

namespace {

// The worklist window on the demo database of each backend: the opening search, a status
// filter, and opening a request with its ongoing mark.
class WorklistWindowOnBothBackends : public shared::testing::ProgramBackendTest {
protected:
    void TearDown() override
    {
        Forms::reset();
        ProgramBackendTest::TearDown();
    }
};

TEST_P(WorklistWindowOnBothBackends, ListsFiltersAndOpensARequest)
{
    shared::loginSession().CurrentEmployeeCode = hospital::demo::AdminCode;
    department::LoadHospitalInfo(conn());
    department::LoadFeatureSettings();
    department::featureSwitches().FeatureOngoingExam = true;
    department::LoadRevenueList(true);
    department::SelectRevenue("XR");
    QList<department::ResultEntryProperties> opened;
    department::resultEntryWindows().showResultEntry =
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

RIS_DB_INSTANTIATE_BACKENDS(WorklistWindowOnBothBackends);

} // namespace
