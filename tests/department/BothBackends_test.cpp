#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/FeatureSwitches.h>
#include <department/PreviousPatients.h>
#include <department/ProgramAccess.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <support/program/ProgramBackendTest.h>

using namespace department;

namespace {

// The department context's statements, run once on each backend.
class DepartmentOnBothBackends : public shared::testing::ProgramBackendTest {};

TEST_P(DepartmentOnBothBackends, LogInLoadsAndDepartmentSwitch)
{
    LoadHospitalInfo(conn());
    EXPECT_EQ(siteRecord().SiteCode, "DEMO");
    EXPECT_EQ(siteRecord().SiteAllowWalkInEntry, "True");
    LoadFeatureSettings();
    EXPECT_TRUE(featureSwitches().FeatureOngoingResult);
    EXPECT_EQ(featureSwitches().FeatureResultPrintMode, 2);
    workstationAccess().WindowsUserName = "frontdesk";
    LoadWorkstationAccess();
    EXPECT_FALSE(workstationAccess().AccessResultEntry);

    LoadRevenueList(true);
    MakeCurrent(1);
    EXPECT_EQ(departmentContext().CurrentRevenueID, "CT");
    EXPECT_EQ(LoadDepartmentSetup(conn(), "CT"), SetupRecord::Loaded);
    EXPECT_TRUE(radioSetup().SetupFilm);
    EXPECT_EQ(radioSetup().SetupResultEdit, 3);
    EXPECT_EQ(GetRevenueIndex("3", true), 3);
    EXPECT_EQ(SelectRevenue("US"), SetupRecord::Loaded);
    EXPECT_EQ(departmentContext().CurrentRequestTable, "tbULRequest");
    EXPECT_EQ(radioSetup().SetupCompany, "3");
}

TEST_P(DepartmentOnBothBackends, RecordsAndCounts)
{
    QString user = "RAD001";
    LoadUserDoctor(user);
    EXPECT_EQ(userDoctor().UserDoctorEmployeeName, "Maria Santos Reyes");
    EXPECT_TRUE(userDoctor().UserIsRadiologist);
    departmentContext().CurrentRevenueID = "XR";
    LoadDefaultRadiologist();
    EXPECT_EQ(userDoctor().DefaultRadiologistID, "D001");

    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozResults (RequestNum, RevenueID, HospNum, "
                   "VerifyByID) VALUES ('R1', 'XR', 'H1', 'RAD001')");
    EXPECT_TRUE(HasResultVerifier("R1", "2"));
    EXPECT_TRUE(MarkReleased("R1", "H1", "tbXRResult"));
    EXPECT_EQ(conn()
                  .query("SELECT isReleased FROM DEDUVUROZ..tbDeduvurozResults "
                         "WHERE RequestNum = 'R1'")
                  .text(0),
              "1");
    const qint64 packages = PackageCount();
    const qint64 pending = PendingCheck().integer(u"TotalPending");
    const QString visit = conn().query("SELECT MIN(IDNum) FROM PATIENT_DATA..tbOutPatient").text(0);
    conn().execute("INSERT INTO STATION..tbNurseLogBook (IDNum, ReferenceNum, RevenueID, "
                   "PackageID) VALUES (?, 'N9', 'XR', 'PK1')",
                   {visit});
    conn().execute("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RequestNum, "
                   "RevenueID) VALUES (?, 'XR001', 'N9', 'XR')",
                   {visit});
    EXPECT_EQ(PackageCount(), packages + 1);
    EXPECT_EQ(PendingCheck().integer(u"TotalPending"), pending + 1);
    EXPECT_EQ(GetAccountNum("NOBODY"), "");
    EXPECT_EQ(GetPatientClass("NOBODY"), "");
}

TEST_P(DepartmentOnBothBackends, AccessItemsAndPreviousPatients)
{
    const int items = int(SearchProgramAccess(conn(), "").RecordCount());
    SaveProgramSettings(conn(), {"(NEW)", "Night's shift", true});
    db::Recordset found = SearchProgramAccess(conn(), " night's ");
    ASSERT_EQ(found.RecordCount(), 1);
    EXPECT_EQ(found.text(0), QString::number(items + 1));
    SaveProgramSettings(conn(), {found.text(0), "Night shift", false});
    found = SearchProgramAccess(conn(), found.text(0));
    EXPECT_EQ(found.text(1), "Night shift");
    EXPECT_EQ(found.text(2), "I");
    EXPECT_THROW(SaveProgramSettings(conn(), {"999", "Nothing", true}), platform::Error);

    db::Recordset patients = SearchPreviousPatient(conn(), "XR", "O", 1, "o'b");
    ASSERT_EQ(patients.RecordCount(), 1);
    EXPECT_EQ(patients.text(1), "OP000204B");
    EXPECT_EQ(patients.text(u"FullName"), "O`Brien, Patricia Lee");
    EXPECT_EQ(SearchPreviousPatient(conn(), "XR", "I", 2, "H000002").text(1), "2026000102");
}

RIS_DB_INSTANTIATE_BACKENDS(DepartmentOnBothBackends);

} // namespace
