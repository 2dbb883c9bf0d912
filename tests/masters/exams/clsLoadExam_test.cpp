/*
 * Checks clsLoadExam, which reads an exam's price-list row and master details for the current
 * department into its accessors. The fixture sets the current revenue to XR. The tests load exams
 * by code, then compare the values of a found exam, of missing or empty classifications and of an
 * unknown code. They also check the fixed-rate flag and the result form against
 * department::IsFixedRate and the price list.
 */
#include <masters/exams/clsLoadExam.h>

#include <db/Connection.h>
#include <department/DepartmentContext.h>
#include <department/ExamListing.h>
#include <support/program/ProgramBackendTest.h>

using namespace masters::exams;

namespace {

// The exam master record on each backend, in the demo's X-ray department (chest PA at 350,
// rate B 1.2 and rate H 1.1 times that, section 2, no fixed rate).
class clsLoadExamTest : public shared::tests::ProgramBackendTest {
protected:
    void SetUp() override
    {
        ProgramBackendTest::SetUp();
        // LoadExam reads the department from this context, not from setRevenueID.
        department::departmentContext().CurrentRevenueID = "XR";
    }
};

TEST_P(clsLoadExamTest, AnExamOfTheCurrentDepartmentIsReadBack)
{
    clsLoadExam exam(conn());
    exam.setRevenueID("CT"); // kept only: the current department is read
    exam.LoadExam("XR001");
    ASSERT_TRUE(exam.Found());
    EXPECT_EQ(exam.examid(), "XR001");
    EXPECT_EQ(exam.Exam(), "CHEST PA");
    EXPECT_EQ(exam.SectionID(), "2");
    EXPECT_EQ(exam.Section(), "X-RAY SECTION");
    EXPECT_DOUBLE_EQ(exam.RateA(), 350);
    // 420 is 1.2 × 350, and 385 below is 1.1 × 350.
    EXPECT_DOUBLE_EQ(exam.RateB(), 420);
    EXPECT_DOUBLE_EQ(exam.RateH(), 385);
    for (QChar letter : QStringLiteral("IJKLMN"))
        EXPECT_EQ(exam.Rate(letter), 0) << letter.toLatin1();
    EXPECT_EQ(exam.Status(), "A");
    EXPECT_EQ(exam.Classification(), "A");
    EXPECT_FALSE(exam.FixRate());
}

TEST_P(clsLoadExamTest, AMissingClassificationReadsAAndAnUnknownExamLeavesNothingBehind)
{
    conn().execute("UPDATE DEDUVUROZ..tbBillExamListing SET Classification = NULL "
                   "WHERE ItemID = 'XR001'");
    conn().execute("UPDATE DEDUVUROZ..tbBillExamListing SET Classification = '' "
                   "WHERE ItemID = 'XR002'");
    clsLoadExam exam(conn());
    exam.LoadExam("XR001");
    // A NULL classification reads as A, while the empty one of XR002 stays empty.
    EXPECT_EQ(exam.Classification(), "A");
    exam.LoadExam("XR002");
    EXPECT_EQ(exam.Classification(), "");

    // Not found: nothing of chest PA-lateral is taken for the unknown code, whose price is
    // taken as fixed.
    exam.LoadExam("CT001");
    EXPECT_FALSE(exam.Found());
    EXPECT_EQ(exam.examid(), "");
    EXPECT_EQ(exam.Exam(), "");
    EXPECT_EQ(exam.RateA(), 0);
    EXPECT_EQ(exam.Status(), "");
    EXPECT_TRUE(exam.FixRate());
}

TEST_P(clsLoadExamTest, TheFixedRateAndTheResultFormHaveOneSourceEach)
{
    // The fixed-rate flag lives in the section's master, not in the price list.
    conn().execute("UPDATE BUILD_FILE..tbCoXrayExam SET Fixrate = 'Y' WHERE XrayExamID = 'XR002'");
    conn().execute("UPDATE DEDUVUROZ..tbBillExamListing SET FORMTYPE = 'XRC' "
                   "WHERE RevenueID = 'XR' AND ItemID = 'XR002'");
    clsLoadExam exam(conn());
    const struct {
        const char *revenue, *code;
    } exams[] = {
        {"XR", "XR001"}, {"XR", "XR002"}, {"CT", "CT001"}, {"CT", "NOEXAM"}, {"RI", "MR001"}};
    // The pairs include an unknown code and other departments, and each must agree with
    // department::IsFixedRate.
    for (const auto& e : exams) {
        SCOPED_TRACE(std::string(e.revenue) + " " + e.code);
        EXPECT_EQ(exam.ISExamFixRate(e.revenue, e.code),
                  department::IsFixedRate(conn(), e.revenue, e.code));
    }
    exam.LoadExam("XR002");
    EXPECT_TRUE(exam.FixRate());

    // The result form is the price list's FORMTYPE for the given revenue.
    exam.LoadExam_OtherDEtails("XR002", "XR");
    EXPECT_EQ(exam.ResultCode(), "XRC");
    exam.LoadExam_OtherDEtails("XR002", "CT"); // no price-list row there: kept
    EXPECT_EQ(exam.ResultCode(), "XRC");
}

RIS_DB_INSTANTIATE_BACKENDS(clsLoadExamTest);

} // namespace
