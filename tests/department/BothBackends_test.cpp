/*
 * Runs the department's loaders and statements once on each database backend, using the
 * backend-parameterised fixture and the demo data. Loading or selecting a department fills shared
 * objects such as siteRecord, departmentContext and radioSetup, and later calls read them. For
 * example, pendingCheck follows SetupUnifiedSections and LoadDefaultRadiologist uses
 * CurrentRevenueID, so the order of calls inside a test matters. A test that changes one of these
 * flags puts it back before it ends.
 */
#include <department/DepartmentContext.h>
#include <department/DepartmentQueries.h>
#include <department/FeatureSwitches.h>
#include <department/FileNumbers.h>
#include <department/PreviousPatients.h>
#include <department/ProgramAccess.h>
#include <department/RadioSetup.h>
#include <department/SiteRecord.h>
#include <platform/runtime/Error.h>
#include <support/program/ProgramBackendTest.h>

#include <db/Connection.h>

using namespace department;

namespace {

// The department context's statements, run once on each backend.
class DepartmentOnBothBackends : public shared::tests::ProgramBackendTest {};

TEST_P(DepartmentOnBothBackends, LogInLoadsAndDepartmentSwitch)
{
    // The site record must be loaded before the feature and workstation settings below are read.
    LoadHospitalInfo(conn());
    EXPECT_EQ(siteRecord().SiteCode, "DEMO");
    EXPECT_EQ(siteRecord().SiteAllowWalkInEntry, "False");
    LoadFeatureSettings();
    EXPECT_TRUE(featureSwitches().FeatureOngoingResult);
    EXPECT_EQ(featureSwitches().FeatureResultPrintMode, 2);
    workstationAccess().WindowsUserName = "frontdesk";
    LoadWorkstationAccess();
    EXPECT_FALSE(workstationAccess().AccessResultEntry);

    LoadRevenueList(true);
    // makeCurrent takes an index into the list LoadRevenueList has just filled, so that list must
    // be loaded first.
    makeCurrent(1);
    EXPECT_EQ(departmentContext().CurrentRevenueID, "CT");
    EXPECT_EQ(LoadDepartmentSetup(conn(), "CT"), SetupRecord::Loaded);
    EXPECT_TRUE(radioSetup().SetupFilm);
    EXPECT_EQ(radioSetup().SetupResultEdit, 3);
    EXPECT_EQ(GetRevenueIndex("3", true), 3);
    // Selecting by revenue ID also sets the request table and loads that department's setup, which
    // is why the US setup values follow.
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
    // Reads the default radiologist of the CurrentRevenueID set on the line above.
    LoadDefaultRadiologist();
    EXPECT_EQ(userDoctor().DefaultRadiologistID, "D001");

    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozResults (RequestNum, RevenueID, HospNum, "
                   "VerifyByID) VALUES ('R1', 'XR', 'H1', 'RAD001')");
    EXPECT_TRUE(HasResultVerifier("R1", "2"));
    MarkReleased(conn(), "R1", "H1", "tbXRResult");
    EXPECT_EQ(conn()
                  .query("SELECT isReleased FROM DEDUVUROZ..tbDeduvurozResults "
                         "WHERE RequestNum = 'R1'")
                  .text(0),
              "1");
    // Both counts are taken before the inserts, so the test does not depend on the demo rows. One
    // log-book row and one communication-file row for the same visit raise each count by exactly
    // one.
    const qint64 packages = packageCount();
    const qint64 pending = pendingCheck().integer(u"TotalPending");
    const QString visit = conn().query("SELECT MIN(IDNum) FROM PATIENT_DATA..tbOutPatient").text(0);
    conn().execute("INSERT INTO STATION..tbNurseLogBook (IDNum, ReferenceNum, RevenueID, "
                   "PackageID) VALUES (?, 'N9', 'XR', 'PK1')",
                   {visit});
    conn().execute("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RequestNum, "
                   "RevenueID) VALUES (?, 'XR001', 'N9', 'XR')",
                   {visit});
    EXPECT_EQ(packageCount(), packages + 1);
    EXPECT_EQ(pendingCheck().integer(u"TotalPending"), pending + 1);
    // An unknown hospital number gives empty strings and does not throw.
    EXPECT_EQ(GetAccountNum("NOBODY"), "");
    EXPECT_EQ(GetPatientClass("NOBODY"), "");
}

// The look for new ward requests (every second while the worklist is open) is one round trip
// to the server, and counts the open requests (no status, or an empty one) of the department,
// or of every active one with the sections unified.
TEST_P(DepartmentOnBothBackends, TheLookForWardRequestsCountsTheOpenOnesInOneRoundTrip)
{
    LoadRevenueList(true);
    SelectRevenue("XR");
    // Re-runs the check each time, so it reads whatever SetupUnifiedSections holds at that moment.
    const auto pending = [] { return pendingCheck().integer(u"TotalPending"); };
    const QString visit = conn().query("SELECT MIN(IDNum) FROM PATIENT_DATA..tbOutPatient").text(0);
    const auto ward = [&](const char* request, const char* revenue, const QVariant& status) {
        conn().execute("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RequestNum, "
                       "RevenueID, RecordStatus) VALUES (?, 'I1', ?, ?, ?)",
                       {visit, request, revenue, status});
    };
    const qint64 before = pending();
    const quint64 trips = conn().roundTrips();
    EXPECT_EQ(pending(), before);
    // The round-trip count is checked only on Postgres.
    if (GetParam() == db::BackendKind::Postgres) {
        EXPECT_EQ(conn().roundTrips() - trips, 1u);
    }
    radioSetup().SetupUnifiedSections = true;
    // The unified total is taken before the inserts so it can be compared later. The flag is then
    // reset so the department-only counts below use XR alone.
    const qint64 all = pending();
    radioSetup().SetupUnifiedSections = false;
    ward("W1", "XR", QVariant());
    ward("W2", "XR", "");
    ward("W3", "XR", "X");
    ward("W4", "CT", QVariant());
    // W1 (no status) and W2 (empty status) are open XR requests. W3 has status X and W4 belongs to
    // CT, so the count rises by exactly 2.
    EXPECT_EQ(pending(), before + 2);
    conn().execute("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = 'X' "
                   "WHERE RequestNum = 'W1'");
    EXPECT_EQ(pending(), before + 1);
    radioSetup().SetupUnifiedSections = true;
    // With unified sections, W2 and W4 are the open ones among the inserts, so the total is 2
    // above the unified figure taken earlier.
    EXPECT_EQ(pending(), all + 2);
    radioSetup().SetupUnifiedSections = false;
}

TEST_P(DepartmentOnBothBackends, AReleaseKeepsToTheRequestsDepartmentAndMustMarkAResult)
{
    // Request numbers are drawn per department: one patient has an X-ray and a CT request R4.
    for (const char* section : {"XR", "CT"}) {
        // The same request number R4 is inserted under both XR and CT, so any release that ignores
        // RevenueID would be seen below.
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, "
                       "HospNum, Status) VALUES ('R4', ?, 'H1', 'V')",
                       {section});
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozResults (RequestNum, RevenueID, "
                       "HospNum, VerifyByID) VALUES ('R4', ?, 'H1', 'RAD001')",
                       {section});
    }
    const auto released = [&](const char* table, const char* section) {
        return count(table, "RequestNum = 'R4' AND RevenueID = ? AND isReleased = '1'", {section});
    };
    // The release names its section, so only the CT result and request rows of R4 are marked.
    MarkReleased(conn(), "R4", "H1", "tbCTResult", "CT");
    for (const char* table : {"DEDUVUROZ..tbDeduvurozResults", "DEDUVUROZ..tbDeduvurozRequests"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(released(table, "CT"), 1);
        EXPECT_EQ(released(table, "XR"), 0);
    }

    // A release that finds no result of the request marks nothing and fails, on either
    // backend, whatever the section object reports of its own writes.
    const struct {
        const char *request, *hospNum, *table, *section;
    } nothing[] = {{"R9", "H1", "tbCTResult", "CT"},
                   {"R4", "H2", "tbCTResult", "CT"},
                   {"R4", "H1", "tbULResult", "US"}};
    for (const auto& c : nothing) {
        SCOPED_TRACE(std::string(c.request) + "/" + c.hospNum + "/" + c.table);
        try {
            MarkReleased(conn(), c.request, c.hospNum, c.table, c.section);
            ADD_FAILURE() << "no failure";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Description(),
                      QStringLiteral("No result of request %1 of patient %2 was found.")
                          .arg(c.request, c.hospNum));
        }
    }
    // None of the failed releases marked the XR result.
    EXPECT_EQ(released("DEDUVUROZ..tbDeduvurozResults", "XR"), 0);
}

TEST_P(DepartmentOnBothBackends, FileNumbersProposedAreDrawnAtTheSaveAndOthersAreRefused)
{
    // The counter stands at 41 with prefix CT-, so a proposal is the counter plus one after that
    // prefix, with any text passed before it.
    conn().execute("UPDATE DEDUVUROZ..tbRadioSetup SET FileNumber = '41', FileNoPrefix = 'CT-' "
                   "WHERE Department = 'CT'");
    const auto counter = [&] {
        return conn()
            .query("SELECT FileNumber FROM DEDUVUROZ..tbRadioSetup WHERE Department = 'CT'")
            .text(0);
    };
    const auto holder = [&](const QString& number) {
        const db::Recordset rs = conn().query("SELECT HospNum FROM DEDUVUROZ..tbRadioFileNumbers "
                                              "WHERE RevenueID = 'CT' AND FileNum = ?",
                                              {number});
        return rs.Eof() ? QString() : rs.text(0);
    };
    // Two workstations propose the same next number to two patients; nothing is reserved.
    const ProposedFileNumber first = proposeFileNumber(conn(), "CT").value();
    const ProposedFileNumber second = proposeFileNumber(conn(), "CT", "HMO-").value();
    EXPECT_EQ(first.Text, "CT-42");
    EXPECT_EQ(second.Text, "HMO-CT-42");
    EXPECT_EQ(counter(), "41");
    // A department with no setup row gives an empty optional.
    EXPECT_FALSE(proposeFileNumber(conn(), "NOSUCH"));

    // Each save draws its own: the second patient gets the next one, the text in front kept.
    EXPECT_EQ(saveFileNumber(conn(), "CT", " CT-42 ", first, {"H1", "Reyes", "Ana", "Cruz"}),
              "CT-42");
    EXPECT_EQ(saveFileNumber(conn(), "CT", second.Text, second, {"H2", "Lim", "Ben", "Go"}),
              "HMO-CT-43");
    EXPECT_EQ(counter(), "43");

    // A typed number: stored as it is when free, the counter left alone; refused, naming its
    // holder, when another patient has it, and nothing is written.
    EXPECT_EQ(saveFileNumber(conn(), "CT", "CT-44", {}, {"H3", "Tan", "Ed", ""}), "CT-44");
    EXPECT_EQ(counter(), "43");
    const struct {
        const char* typed;
        const char* message;
    } taken[] = {{"CT-42", "The File Num. CT-42 is assigned to Reyes, Ana Cruz (H1). Nothing "
                           "was saved."},
                 {"ct-44", "The File Num. ct-44 is assigned to Tan, Ed  (H3). Nothing was "
                           "saved."}};
    for (const auto& c : taken) {
        SCOPED_TRACE(c.typed);
        try {
            saveFileNumber(conn(), "CT", c.typed, {}, {"H4", "Uy", "Gil", ""});
            ADD_FAILURE() << "saved";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Description(), c.message);
        }
    }
    EXPECT_EQ(count("DEDUVUROZ..tbRadioFileNumbers", "HospNum = 'H4'"), 0);
    // The patient's own number is his to save again.
    EXPECT_EQ(saveFileNumber(conn(), "CT", "CT-42", {}, {"H1", "Reyes", "Ana", "Cruz"}), "CT-42");

    // A proposal that the counter reaches where a number was given by hand passes over it.
    const ProposedFileNumber third = proposeFileNumber(conn(), "CT").value();
    EXPECT_EQ(third.Text, "CT-44");
    EXPECT_EQ(saveFileNumber(conn(), "CT", third.Text, third, {"H5", "Go", "Fe", ""}), "CT-45");
    EXPECT_EQ(holder("CT-44"), "H3");
    EXPECT_EQ(holder("CT-45"), "H5");
    EXPECT_EQ(counter(), "45");
}

TEST_P(DepartmentOnBothBackends, AccessItemsAndPreviousPatients)
{
    const int items = int(searchProgramAccess(conn(), "").RecordCount());
    // (NEW) adds an item, which gets the next number after the existing items.
    saveProgramSettings(conn(), {"(NEW)", "Night's shift", true});
    // The search text is trimmed and may contain a quote.
    db::Recordset found = searchProgramAccess(conn(), " night's ");
    ASSERT_EQ(found.RecordCount(), 1);
    EXPECT_EQ(found.text(0), QString::number(items + 1));
    saveProgramSettings(conn(), {found.text(0), "Night shift", false});
    found = searchProgramAccess(conn(), found.text(0));
    EXPECT_EQ(found.text(1), "Night shift");
    // A setting saved as false reads back as I.
    EXPECT_EQ(found.text(2), "I");
    // Saving under a number that does not exist throws.
    EXPECT_THROW(saveProgramSettings(conn(), {"999", "Nothing", true}), platform::Error);

    // Today's visit, and the one of her X-ray two months ago.
    db::Recordset patients = searchPreviousPatient(conn(), "XR", "O", 1, "o'b");
    ASSERT_EQ(patients.RecordCount(), 2);
    EXPECT_EQ(patients.text(1), "OP000204B");
    // The stored name has a backtick where the search text "o'b" has an apostrophe, and the search
    // still finds it.
    EXPECT_EQ(patients.text(u"FullName"), "O`Brien, Patricia Lee");
    EXPECT_EQ(searchPreviousPatient(conn(), "XR", "I", 2, "H000002").text(1), "2026000102");
}

// Instantiates every TEST_P above once for each backend.
RIS_DB_INSTANTIATE_BACKENDS(DepartmentOnBothBackends);

} // namespace
