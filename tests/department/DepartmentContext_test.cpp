/*
 * Tests the department context. This covers loading the user's revenue list in group-type order,
 * looking up a position or group type, switching the current department with SelectRevenue, and
 * the patient-class lookup. The fixture inserts XRAY-form department rows into the revenue table
 * and reads the loaded list back from index 1 up to the first empty ID.
 */
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <support/program/ProgramFixture.h>

using namespace department;

namespace {

class DepartmentContextTest : public shared::tests::ProgramFixture {
protected:
    // Each added department is an XRAY-form department with the given group type and a section
    // name of id + " SECTION". It is active unless "0" is given.
    void addDepartment(const QString& id, int gtype, const QString& deptNum,
                       const QString& active = "1")
    {
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRevenues (RevenueID, Form, Gtype, "
                       "SectionName, RequestTableName, DeptNum, Active) "
                       "VALUES (?, 'XRAY', ?, ?, 'tbXRRequest', ?, ?)",
                       {id, gtype, id + " SECTION", deptNum, active});
    }
    QStringList listed()
    {
        QStringList ids;
        for (int i = 1; i <= DepartmentContext::MaxRevenues; ++i) {
            if (departmentContext().RevenueList[i].ID.isEmpty())
                break;
            ids << departmentContext().RevenueList[i].ID;
        }
        return ids;
    }
};

TEST_F(DepartmentContextTest, TheUsersDepartmentsInGroupTypeOrder)
{
    // With true, the inactive X2 is left out and eight departments are listed; with false it is
    // listed, giving nine. Loading with false also leaves no current department.
    addDepartment("X2", 2, "IMG", "0");
    LoadRevenueList(true);
    EXPECT_EQ(listed(), QStringList({"CT", "XR", "US", "RI", "MM", "WH", "NU", "P4"}));
    const RevenueEntry& xr = departmentContext().RevenueList[2];
    EXPECT_EQ(xr.Form, "XRAY");
    EXPECT_EQ(xr.Gtype, "2");
    EXPECT_EQ(xr.SectionName, "X-RAY SECTION");
    EXPECT_EQ(xr.RequestTable, "tbXRRequest");
    EXPECT_EQ(xr.HistoryTable, "tbXrResultHistory");
    LoadRevenueList(false);
    EXPECT_EQ(listed().size(), 9);
    EXPECT_EQ(departmentContext().CurrentRevenueID, "");
}

TEST_F(DepartmentContextTest, AUserWithoutADepartmentGetsTheDefaultDepartment)
{
    // A user with no department of their own gets only CT, whose section name is marked as the
    // default. Any group type, here "5", then resolves to position 1.
    logInAs("NUR001");
    LoadRevenueList(true);
    EXPECT_EQ(listed(), QStringList({"CT"}));
    EXPECT_EQ(departmentContext().RevenueList[1].SectionName,
              "C.T. SCAN SECTION - [Default Department]");
    EXPECT_EQ(GetRevenueIndex("5", true), 1);
}

TEST_F(DepartmentContextTest, TheListHoldsTwentyDepartments)
{
    // The eight demo departments plus fourteen added ones make 22. Only 20 fit, so the list ends
    // at Z11 and Z12 and Z13 are dropped.
    for (int i = 0; i < 14; ++i)
        addDepartment(QString("Z%1").arg(i, 2, 10, QChar('0')), 9, "IMG");
    LoadRevenueList(true);
    EXPECT_EQ(listed().size(), 20);
    EXPECT_EQ(listed().last(), "Z11");
}

TEST_F(DepartmentContextTest, GroupTypesAndPositions)
{
    addDepartment("C2", 1, "IMG");
    addDepartment("A0", 1, "IMG", "0");
    const struct {
        const char* gtype;
        int index;
    } positions[] = {{"1", 2}, {"2", 3}, {"04", 1}, {"9", 1}};
    LoadRevenueList(false);
    for (const auto& p : positions)
        EXPECT_EQ(GetRevenueIndex(p.gtype, true), p.index) << p.gtype;
    EXPECT_EQ(departmentContext().RevenueList[1].ID, "A0"); // the list stays as it was loaded
    // GetRevenuetype gives a department's group type as a number, or 0 for an unknown id.
    EXPECT_EQ(GetRevenuetype("RI", true), 4);
    EXPECT_EQ(GetRevenuetype("XX", false), 0);
}

TEST_F(DepartmentContextTest, SelectRevenueSwitchesAndReloadsTheSetUp)
{
    // LoginID is '1' only in the US setup row, so SetupLoginID shows which department's setup was
    // loaded last.
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET LoginID = "
                   "CASE WHEN Department = 'US' THEN '1' ELSE '0' END");
    // The SU revenue code belongs to department US in the build file, so selecting SU makes US
    // current.
    conn().execute("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, DepartmentCode, "
                   "risactive, RecordStatus) VALUES ('SU', 'US', '1', 'A')");
    addDepartment("C2", 1, "IMG");
    const struct {
        const char* asked;
        const char* current;
        int index;
        bool loginId;
    } cases[] = {
        {"US", "US", 4, true},
        {"XR", "XR", 3, false},
        {"SU", "US", 4, true},  // a supplies revenue: its owning department
        {"C2", "CT", 2, false}, // two of one group type: the later wins
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        EXPECT_EQ(SelectRevenue(c.asked), SetupRecord::Loaded);
        const DepartmentContext& ctx = departmentContext();
        EXPECT_EQ(ctx.CurrentRevenueID, c.current);
        EXPECT_EQ(ctx.BaseRevenueID, c.current);
        EXPECT_EQ(ctx.CurrentRevenueIndex, c.index);
        EXPECT_EQ(radioSetup().SetupLoginID, c.loginId);
    }
}

TEST_F(DepartmentContextTest, SelectRevenueOfADepartmentWithoutSetUpSwitchesAndSaysSo)
{
    // Without a setup row the switch still happens, the result is Missing and no message is shown.
    conn().execute("DELETE FROM DEDUVUROZ..tbRadioSetup WHERE Department = 'US'");
    EXPECT_EQ(SelectRevenue("US"), SetupRecord::Missing);
    EXPECT_EQ(departmentContext().CurrentRevenueID, "US");
    EXPECT_EQ(radioSetup().SetupCompany, "3");
    EXPECT_TRUE(host.boxes().isEmpty());
}

TEST_F(DepartmentContextTest, SelectRevenueWithoutSuchADepartmentKeepsTheCurrent)
{
    LoadRevenueList(true);
    makeCurrent(2);
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET LoginID = '1'");
    // An unknown revenue is refused with this message, and the current department stays XR at
    // position 2.
    host.expectMsgBox("There is no assigned DepartmentCode for revenue 'ZZ' at build.");
    EXPECT_EQ(SelectRevenue("ZZ"), std::nullopt);
    EXPECT_EQ(departmentContext().CurrentRevenueID, "XR");

    logInAs("NUR001"); // only the default department, of group type 1
    // US is not among this user's departments, so it is refused without a message. The setup is
    // not reloaded either, so SetupLoginID stays false even though every LoginID is now '1'.
    EXPECT_EQ(SelectRevenue("US"), std::nullopt);
    EXPECT_EQ(departmentContext().CurrentRevenueID, "XR");
    EXPECT_FALSE(radioSetup().SetupLoginID);
}

TEST_F(DepartmentContextTest, PatientClassOfATrimmedVisitNumber)
{
    conn().execute("UPDATE PATIENT_DATA..tbOutPatient SET PatientClass = 'P' WHERE IDNum = "
                   "(SELECT MIN(IDNum) FROM PATIENT_DATA..tbOutPatient)");
    const QString visit = conn().query("SELECT MIN(IDNum) FROM PATIENT_DATA..tbOutPatient").text(0);
    // The visit number is trimmed before the lookup, and an unknown visit gives an empty class.
    EXPECT_EQ(GetPatientClass("  " + visit + " "), "P");
    EXPECT_EQ(GetPatientClass("NOBODY"), "");
}

} // namespace
