/*
 * Runs the same shared look-ups on each database backend the fixture is instantiated for, so the
 * statements and procedures behind them must answer alike everywhere. The fixture supplies a
 * seeded connection. Each test changes rows through conn() and then calls the look-ups on it.
 */
#include <shared/CommonLookups.h>

#include <db/Connection.h>
#include <support/program/ProgramBackendTest.h>

using namespace shared;

namespace {

// The common look-ups' statements and procedures on each backend.
class CommonLookupsOnBothBackends : public shared::tests::ProgramBackendTest {};

TEST_P(CommonLookupsOnBothBackends, LookupsAnswerAlike)
{
    EXPECT_EQ(GetDoctorFullName(conn(), "D001"), "REYES, MARIA SANTOS");
    EXPECT_EQ(GetCivilStatus(conn(), "3"), "Widowed");
    EXPECT_TRUE(IsImagingEmployee(conn(), "RAD001"));
    EXPECT_EQ(SearchFileNum(conn(), "XR", "H000001"), "XR-0001");
    EXPECT_FALSE(GetOPDRateType(conn(), "OP000201B"));
    EXPECT_FALSE(CheckSectionID(conn(), "XR001"));
    EXPECT_EQ(GetInterpretationEquipment(conn(), "N1", "XR"), "DR-1");
    EXPECT_EQ(GetInterpretationEquipment(conn(), "N1", "ZZ"), "");
    EXPECT_FALSE(IsInventorySwitchOn(conn()));
    // A NULL key value reads as off, the same answer as the seeded value gives.
    conn().execute("UPDATE INVENTORY..tbInvSwitch SET KeyValue = NULL");
    EXPECT_FALSE(IsInventorySwitchOn(conn()));
    conn().execute("UPDATE INVENTORY..tbInvSwitch SET KeyValue = 1");
    EXPECT_TRUE(IsInventorySwitchOn(conn()));

    // The package is linked in two steps: first a package row, then the admission's PackageID
    // pointing at it.
    conn().execute(
        "INSERT INTO BUILD_FILE..tbcoAdmPackage (PackageId, Package) VALUES ('EP1', 'EXEC')");
    conn().execute(
        "UPDATE PATIENT_DATA..tbPatient SET PackageID = 'EP1' WHERE IDNum = '2026000102'");
    EXPECT_EQ(GetExecutivePackage(conn(), "2026000102"), "EXEC");
    // Only OP0001's line counts, because the second row belongs to the admission being asked
    // about. The result is therefore the text "1000.25", not 1005.25.
    conn().execute("INSERT INTO BILLING..tbCashAssessment (HospNum, IDNum, Amount, RecordStatus) "
                   "VALUES ('H000002', 'OP0001', 1000.25, ''), ('H000002', '2026000102', 5, '')");
    EXPECT_EQ(unpaidAccountsAmount(conn(), "2026000102"), std::optional<QString>("1000.25"));
}

TEST_P(CommonLookupsOnBothBackends, WardRequestsOfAnItem)
{
    // Times are taken from the server clock so they fall on the server's "today". With the seeded
    // clock at 12/12/2026 9:30, CS-1's ProcessDate is 600 s earlier, 9:20, and CS-2's RequestDate
    // is two days back, 12/10 at 9:30. Values bind in placeholder order: CS-1 request, CS-1
    // process, CS-2 request.
    const QDateTime now = conn().serverNow();
    conn().execute("INSERT INTO STATION..tbNurseCommunicationFile (IDNum, ItemID, RequestNum, "
                   "RevenueID, Amount, RequestDate, RecordStatus, ProcessDate) VALUES "
                   "('2026000102', 'CS-1', 'N1', 'CS', 75, ?, 'X', ?), "
                   "('2026000102', 'CS-2', 'N2', 'CS', 40, ?, '', NULL)",
                   {now.addDays(-1), now.addSecs(-600), now.addDays(-2)});
    EXPECT_EQ(processedTodayAt(conn(), "2026000102", "CS-1", "CS"),
              std::optional<QString>("12/12/2026 9:20:00 AM"));
    // CS-2 has a NULL ProcessDate, so it was not processed today.
    EXPECT_EQ(processedTodayAt(conn(), "2026000102", "CS-2", "CS"), std::nullopt);
    EXPECT_EQ(alreadyRequestedAt(conn(), "2026000102", "CS-2", "CS"),
              std::optional<QString>("12/10/2026 9:30:00 AM"));
    EXPECT_DOUBLE_EQ(GetNurseCommunicationAmount(conn(), "2026000102", "CS-2", "CS"), 40);
    // CS-1 is marked 'X', so it is not an open line and its amount reads as 0.
    EXPECT_DOUBLE_EQ(GetNurseCommunicationAmount(conn(), "2026000102", "CS-1", "CS"), 0);
}

// Each TEST_P above runs once per backend.
RIS_DB_INSTANTIATE_BACKENDS(CommonLookupsOnBothBackends);

} // namespace
