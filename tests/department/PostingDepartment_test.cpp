#include <department/DepartmentContext.h>
#include <department/PostingDepartment.h>
#include <department/RadioSetup.h>
#include <support/program/ProgramFixture.h>

using namespace department;

namespace {

// The demo departments, with the X-ray department current; the ultrasound department alone asks
// for the second log-in, and it owns the supplies revenue SU.
class PostingDepartmentTest : public shared::tests::ProgramFixture {
protected:
    void SetUp() override
    {
        ProgramFixture::SetUp();
        conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET LoginID = "
                       "CASE WHEN Department = 'US' THEN '1' ELSE '0' END");
        conn().execute("INSERT INTO BUILD_FILE..tbCoRevenueCode (RevenueID, DepartmentCode, "
                       "risactive, RecordStatus) VALUES ('SU', 'US', '1', 'A')");
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRevenues (RevenueID, Form, Gtype, "
                       "SectionName, RequestTableName, DeptNum, Active) "
                       "VALUES ('C2', 'CTSCAN', 1, 'C2 SECTION', 'tbCTRequest', 'IMG', '1')");
        SelectRevenue("XR");
    }
    QStringList listed()
    {
        QStringList ids;
        for (int i = 1; i <= DepartmentContext::MaxRevenues; ++i)
            ids << departmentContext().RevenueList[i].ID;
        return ids;
    }
};

// A save's departments are those SelectRevenue would make current, found before the save without
// making any current, changing the user's list or telling the user anything.
TEST_F(PostingDepartmentTest, EachRevenueGetsTheDepartmentSelectRevenueWouldMakeCurrent)
{
    const QStringList before = listed();
    const struct {
        const char* revenue;
        const char* department;
        const char* form;
        bool loginId;
    } cases[] = {
        {"US", "US", "ULTRA", true},
        {"SU", "US", "ULTRA", true},   // a supplies revenue: its owning department
        {"C2", "CT", "CTSCAN", false}, // two of one group type: the later wins
        {"ZZ", "XR", "XRAY", false},   // no department of its own: the current one
        {"XR", "XR", "XRAY", false},
    };
    QStringList revenues;
    for (const auto& c : cases)
        revenues << c.revenue;
    const PostingDepartments unified =
        PostingDepartments::Resolve(conn(), currentPostingDepartment(), true, revenues);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.revenue);
        const PostingDepartment& d = unified.of(c.revenue);
        EXPECT_EQ(d.revenueId, c.department);
        EXPECT_EQ(d.revenueForm, c.form);
        EXPECT_EQ(d.slips.revenueId, c.department);
        EXPECT_EQ(d.slips.form, c.form);
        EXPECT_EQ(d.setup.SetupLoginID, c.loginId);
    }
    EXPECT_EQ(departmentContext().CurrentRevenueID, "XR");
    EXPECT_EQ(listed(), before);
    EXPECT_TRUE(host.boxes().isEmpty());
    EXPECT_EQ(departmentsInLineOrder(unified, {"SU", "XR", "US", "C2"}).size(), 3);

    // Without unified sections every line posts under the current department.
    const PostingDepartments one =
        PostingDepartments::Resolve(conn(), currentPostingDepartment(), false, revenues);
    for (const QString& revenue : revenues)
        EXPECT_EQ(one.of(revenue).revenueId, "XR") << revenue.toStdString();
}

} // namespace
