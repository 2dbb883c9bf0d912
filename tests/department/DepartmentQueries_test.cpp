/*
 * Tests the department query helpers against the demo data. These cover the server date, the
 * logged-in user's doctor record, the default radiologist, the cash-basis setup, result
 * verification, release marking, account lookups, and the pending and package counts. Each test
 * changes rows through the connection and compares the helpers' answers.
 */
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <support/program/ProgramFixture.h>

using namespace department;

namespace {

class QueriesTest : public shared::tests::ProgramFixture {};

TEST_F(QueriesTest, TheServerClockNotTheWorkstations)
{
    // With the connection's clock fixed, both results can only come from the server clock.
    conn().setClockFixed(QDateTime(QDate(2031, 2, 28), QTime(23, 59, 30)));
    EXPECT_EQ(GetServerDate(), QDateTime(QDate(2031, 2, 28), QTime(23, 59, 30)));
    EXPECT_EQ(GetDateToday(), QDate(2031, 2, 28));
}

TEST_F(QueriesTest, UserDoctorOfTheLoggedInUserForABlankId)
{
    logInAs("RAD001");
    // An id of only spaces is replaced by the logged-in user's id, and that id is written back
    // into the argument.
    QString user = "   ";
    LoadUserDoctor(user);
    EXPECT_EQ(user, "RAD001");
    const UserDoctor& d = userDoctor();
    EXPECT_EQ(d.UserDoctorID, "D001");
    EXPECT_EQ(d.UserDoctorName, "Maria Santos Reyes");
    EXPECT_EQ(d.UserDoctorEmployeeID, "RAD001");
    EXPECT_TRUE(d.UserIsRadiologist);

    ClearUserDoctor();
    QString clerk = "CLK001";
    // A user with no doctor record leaves the doctor id and name empty after clearing.
    LoadUserDoctor(clerk);
    EXPECT_EQ(d.UserDoctorID, "");
    EXPECT_EQ(d.UserDoctorName, "");
    EXPECT_TRUE(d.UserIsRadiologist);
}

TEST_F(QueriesTest, DefaultRadiologistOfTheCurrentDepartment)
{
    departmentContext().CurrentRevenueID = "XR";
    LoadDefaultRadiologist();
    EXPECT_EQ(userDoctor().DefaultRadiologistText, "D001 - Reyes, Maria Santos");
    EXPECT_EQ(userDoctor().DefaultRadiologistID, "D001");
    EXPECT_EQ(userDoctor().DefaultRadiologistName, "Maria Santos Reyes");
    // A department without a default radiologist leaves the values loaded for XR in place.
    departmentContext().CurrentRevenueID = "ZZ";
    LoadDefaultRadiologist();
    EXPECT_EQ(userDoctor().DefaultRadiologistID, "D001");
}

TEST_F(QueriesTest, CashBasisWithAndWithoutARecord)
{
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET CashBasis = '3' WHERE Department = 'XR'");
    // For XR the answer is empty and the setup's cash basis is loaded as "3". A department with no
    // setup row sets it to "2".
    EXPECT_EQ(GetMarkupSetup("XR"), "");
    EXPECT_EQ(radioSetup().SetupCashBasis, "3");
    GetMarkupSetup("ZZ");
    EXPECT_EQ(radioSetup().SetupCashBasis, "2");
}

TEST_F(QueriesTest, ResultVerificationByGroupType)
{
    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozResults (RequestNum, RevenueID, HospNum, "
                   "VerifyByID) VALUES ('R1', 'XR', 'H1', 'RAD001'), ('R2', 'XR', 'H1', NULL), "
                   "('R3', 'XR', 'H1', '')");
    // A NULL or empty VerifyByID counts as no verifier, but the result still exists. Group type 1
    // does not find these XR results, and R9 has no row at all.
    const struct {
        const char* request;
        const char* gtype;
        bool hasVerifier, hasResult;
    } cases[] = {
        {"R1", "2", true, true},   {"R2", "2", false, true},  {"R3", "2", false, true},
        {"R1", "1", false, false}, {"R9", "2", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.request) + "/" + c.gtype);
        EXPECT_EQ(HasResultVerifier(c.request, c.gtype), c.hasVerifier);
        EXPECT_EQ(IsResultVerified(c.request, c.gtype), c.hasResult);
    }
}

TEST_F(QueriesTest, MarkReleasedAndItsFailure)
{
    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozResults (RequestNum, RevenueID, HospNum, "
                   "isReleased) VALUES ('R1', 'XR', 'H1', '0')");
    // The count is taken before the change so that only the one row this call releases is checked.
    const int released = count("DEDUVUROZ..tbDeduvurozResults", "isReleased = '1'");
    MarkReleased(conn(), "R1", "H1", "tbXRResult");
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozResults", "isReleased = '1'"), released + 1);

    // Failures go to the caller, which tells the user once its transaction has ended: the
    // scripted host fails the test on any box.
    for (const char* table : {"tbNoSuchResult", "tbXRResult; DELETE FROM x"}) {
        SCOPED_TRACE(table);
        EXPECT_THROW(MarkReleased(conn(), "R1", "H1", table), platform::Error);
    }
}

TEST_F(QueriesTest, AccountOfAVisit)
{
    const QString visit = conn().query("SELECT MIN(IDNum) FROM PATIENT_DATA..tbPatient").text(0);
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET AccountNum = 'AC1', Company = 'ACME' "
                   "WHERE IDNum = ?",
                   {visit});
    EXPECT_EQ(GetAccountText(visit), "AC1 - ACME");
    EXPECT_EQ(GetAccountNum(visit), "AC1");
    EXPECT_EQ(GetAccountCompany(visit), "ACME");
    // Each of the three lookups gives an empty text for an unknown visit.
    for (auto look : {GetAccountText, GetAccountNum, GetAccountCompany})
        EXPECT_EQ(look("NOBODY"), "");
}

TEST_F(QueriesTest, PendingCheckFollowsUnifiedSections)
{
    departmentContext().CurrentRevenueID = "US";
    // With unified sections off, only the current department US is counted. With them on, every
    // department is counted, so the two US rows and the one XR row add 2 and 3.
    auto pending = [](bool unified) {
        radioSetup().SetupUnifiedSections = unified;
        return pendingCheck().integer(u"TotalPending");
    };
    const qint64 section = pending(false);
    const qint64 all = pending(true);
    conn().execute("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RequestNum, "
                   "RevenueID, RecordStatus) VALUES ('I1', 'US001', 'N1', 'US', NULL), "
                   "('I1', 'US002', 'N1', 'US', NULL), ('I1', 'XR001', 'N2', 'XR', NULL)");
    EXPECT_EQ(pending(false), section + 2);
    EXPECT_EQ(pending(true), all + 3);
}

TEST_F(QueriesTest, PackageCountCountsAReferenceOnce)
{
    const QString visit = conn().query("SELECT MIN(IDNum) FROM PATIENT_DATA..tbOutPatient").text(0);
    const qint64 before = packageCount();
    const struct {
        const char* reference;
        const char* package;
        bool printed;
    } rows[] = {{"N1", "PK1", false}, {"N1", "PK1", false}, {"N2", "", false}, {"N3", "PK1", true}};
    for (const auto& r : rows)
        conn().execute(
            "INSERT INTO STATION..tbNurseLogBook (IDNum, ReferenceNum, RevenueID, "
            "PackageID, RequestPrintDate) VALUES (?, ?, 'XR', ?, ?)",
            {visit, r.reference, r.package, r.printed ? QVariant(conn().serverNow()) : QVariant()});
    EXPECT_EQ(packageCount(), before + 1);
}

} // namespace
