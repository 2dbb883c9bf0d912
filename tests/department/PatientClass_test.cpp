#include <department/PatientClass.h>
#include <support/db/DbTest.h>
#include <support/program/ProgramBackendTest.h>

#include <db/Connection.h>

using namespace department;

namespace {

// The demo's visits: admission 2026000102 of an HMO account (class "P", special HMO "DHP") in
// the ICU, admission 2026000101 of a company account in a ward, out-patient visits OP000201B
// (regular) and OP000202B (emergency room).
class PatientClassTest : public shared::tests::ProgramBackendTest {};

TEST_P(PatientClassTest, HMOAndEmergencyClassesOfAVisit)
{
    const struct {
        const char* visit;
        const char* hmoClass;
        const char* specialHmo;
        bool hmo, er;
    } cases[] = {
        {"2026000102", "P", "DHP", true, false},
        {"  2026000102 ", "P", "DHP", true, false}, // the number is trimmed
        {"2026000101", "", "", false, false},
        {"OP000201B", "", "", false, false},
        {"OP000202B", "", "", false, true},
        {"NOBODY", "", "", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.visit);
        EXPECT_EQ(CheckIfHMO(conn(), c.visit), c.hmoClass);
        EXPECT_EQ(CheckIfSpecialHMO(conn(), c.visit), c.specialHmo);
        EXPECT_EQ(IsHMOByClass(conn(), c.visit), c.hmo);
        EXPECT_EQ(IsERPatient(conn(), c.visit), c.er);
        EXPECT_FALSE(CheckFundPatient(c.visit));
    }
    // An out-patient of an HMO, and an admission in the emergency room.
    conn().execute("UPDATE PATIENT_DATA..tbOutPatient SET HMOClass = 'P' "
                   "WHERE IDNum = 'OP000201B'");
    conn().execute("UPDATE PATIENT_DATA..tbPatient SET RoomID = 'ER' WHERE IDNum = '2026000101'");
    EXPECT_EQ(CheckIfHMO(conn(), "OP000201B"), "P");
    EXPECT_TRUE(IsHMOByClass(conn(), "OP000201B"));
    EXPECT_TRUE(IsERPatient(conn(), "2026000101"));
}

TEST_P(PatientClassTest, IntensiveCareStations)
{
    conn().execute("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID) VALUES "
                   "('R1', 'ICU'), ('R2', 'NUR'), ('R3', 'PICU'), ('R4', 'icu'), ('R5', 'ER'), "
                   "('R6', NULL), ('R7', 'ICU ')");
    const struct {
        const char *id, *room;
        bool icu;
    } cases[] = {
        {"9000001", "R1", true},  {"9000002", "R2", true},     {"9000003", "R3", true},
        {"9000004", "R4", false}, {"9000005", "R5", false},    {"9000006", "R6", false},
        {"9000007", "R7", false}, {"9000008", nullptr, false},
    };
    for (const auto& c : cases)
        conn().execute("INSERT INTO PATIENT_DATA..tbPatient (IDNum, RoomID) VALUES (?, ?)",
                       {c.id, c.room ? QVariant(c.room) : QVariant()});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(IsICUPatient(conn(), c.id), c.icu);
    }
    EXPECT_FALSE(IsICUPatient(conn(), "NOBODY"));
}

TEST_P(PatientClassTest, AWarningForAnExamAlreadyCharged)
{
    auto charge = [&](const char* date, QVariant amount, const char* status = "X") {
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, "
                       "ItemID, IdNum, Amount, TransDate, swfin) "
                       "VALUES ('W1', 'XR', 'XR001', 'OPW', ?, ?, ?)",
                       {amount, QDateTime::fromString(date, Qt::ISODate), status});
    };
    auto warning = [&](const char* visit = "OPW", const char* revenue = "XR") {
        return currentChargesWarning(conn(), visit, revenue, "XR001", "CHEST PA");
    };
    EXPECT_EQ(warning(), std::nullopt);
    charge("2026-12-01T08:00:00", 350);
    EXPECT_EQ(warning(),
              "Patient was already charged with (XR001) CHEST PA at 12/01/2026 8:00:00 AM");
    EXPECT_EQ(warning("OTHER"), std::nullopt);
    EXPECT_EQ(warning("OPW", "CT"), std::nullopt);
    // Only the latest charge counts: one of nothing warns of nothing.
    charge("2026-12-05T09:30:00", 0);
    EXPECT_EQ(warning(), std::nullopt);
    charge("2026-12-06T10:00:00", QVariant());
    EXPECT_EQ(warning(), std::nullopt);
    // A cancelled charge is no charge: the cancellation's mark, or any other mark the status
    // list shows as cancelled.
    for (const char* mark : {"C", "R"}) {
        SCOPED_TRACE(mark);
        charge("2026-12-07T10:00:00", 500, mark);
        EXPECT_EQ(warning(), std::nullopt);
    }
    charge("2026-12-08T14:15:00", 500);
    EXPECT_EQ(warning(),
              "Patient was already charged with (XR001) CHEST PA at 12/08/2026 2:15:00 PM");
}

RIS_DB_INSTANTIATE_BACKENDS(PatientClassTest);

// How the answer of the hospital's ER function is read: only "0" is not an emergency patient.
class ERAnswerTest : public db::tests::MemoryDbTest {};

TEST_F(ERAnswerTest, OnlyAZeroAnswerIsNoEmergencyPatient)
{
    QVariant answer;
    conn.registerFunction(
        db::ScalarFunction{"DEDUVUROZ",
                           "fn_CheckIfERPatient",
                           1,
                           [&](db::Connection&, const QVariantList&) { return answer; },
                           {}});
    const struct {
        QVariant answer;
        bool er;
    } cases[] = {
        {QVariant(), true}, {"", true}, {"1", true}, {"Y", true}, {"0", false}, {" 0 ", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer.toString().toStdString());
        answer = c.answer;
        EXPECT_EQ(IsERPatient(conn, "V1"), c.er);
    }
}

} // namespace
