/*
 * clsPatientInfo is run on each database backend over the demo patients. The tests check that a
 * new record starts empty, that Search fills every field from the master, file-number and address
 * data, and that a search that finds nothing keeps the earlier patient. They also cover lookup by
 * visit number, getHospNum's mapping of admission and visit keys, and database failures being
 * thrown to the caller rather than swallowed.
 */
#include <shared/clsPatientInfo.h>

#include <db/Connection.h>
#include <platform/runtime/Error.h>
#include <support/program/ProgramBackendTest.h>

using namespace shared;

namespace {

// The patient record on each backend, over the demo patients.
class PatientInfoTest : public shared::tests::ProgramBackendTest {};

TEST_P(PatientInfoTest, NewRecordIsEmpty)
{
    const clsPatientInfo info;
    EXPECT_EQ(info.HospNum(), "");
    EXPECT_EQ(info.LastName(), "");
    EXPECT_EQ(info.Town(), "");
    EXPECT_EQ(info.Province(), "");
}

TEST_P(PatientInfoTest, SearchFillsEveryField)
{
    // File numbers in four sections; the latest X-ray number wins over the first.
    conn().execute("INSERT INTO DEDUVUROZ..tbRadioFileNumbers (RevenueID, FileNum, HospNum, "
                   "ControlNum) VALUES ('XR', 'XR-0009', 'H000006', 9), "
                   "('US', 'US-0001', 'H000006', 1), ('CT', 'CT-0001', 'H000006', 1), "
                   "('NU', 'NU-0001', 'H000006', 1), ('US', 'US-0002', 'H000001', 2)");
    // A NULL TelNum comes back as "". Town and Province stored in mixed case come back
    // upper-cased.
    conn().execute("UPDATE PATIENT_DATA..tbmaster SET TelNum = NULL, Town = 'quezon city', "
                   "Province = 'Metro manila' WHERE HospNum = 'H000006'");

    clsPatientInfo info;
    ASSERT_TRUE(info.Search(conn(), "H000006", "", "", ""));
    const struct {
        const char* field;
        QString value;
        const char* expected;
    } fields[] = {
        {"HospNum", info.HospNum(), "H000006"},
        {"LastName", info.LastName(), "O'Brien"},
        {"FirstName", info.FirstName(), "Patricia"},
        {"MiddleName", info.MiddleName(), "Lee"},
        {"CivilStatus", info.CivilStatus(), "4"},
        {"Sex", info.Sex(), "F"},
        {"BirthDate", info.BirthDate(), "09/17/1969"},
        {"XRayNum", info.XRayNum(), "XR-0009"},
        {"UltraNum", info.UltraNum(), "US-0001"},
        {"CTNum", info.CTNum(), "CT-0001"},
        {"MRINum", info.MRINum(), ""},
        {"MAMMONum", info.MAMMONum(), ""},
        {"OBNum", info.OBNum(), ""},
        {"NucNum", info.NucNum(), "NU-0001"},
        {"TelNum", info.TelNum(), ""}, // Null
        {"HouseStreet", info.HouseStreet(), "12 Mabini Street"},
        {"Barangay", info.Barangay(), "San Roque"},
        {"ZipCode", info.ZipCode(), "1000"},
        {"Town", info.Town(), "QUEZON CITY"},
        {"Province", info.Province(), "METRO MANILA"},
    };
    for (const auto& f : fields) {
        SCOPED_TRACE(f.field);
        EXPECT_EQ(f.value, f.expected);
    }
    // Age is derived from BirthDate and changes with the day the test runs, so only its presence
    // is checked.
    EXPECT_FALSE(info.Age().isEmpty());
}

TEST_P(PatientInfoTest, SearchThatFindsNothingKeepsTheEarlierPatient)
{
    clsPatientInfo info;
    ASSERT_TRUE(info.Search(conn(), "H000001"));
    // A missing number returns false and leaves every field alone. So does a key built from quotes
    // and an OR clause.
    EXPECT_FALSE(info.Search(conn(), "H999999"));
    EXPECT_FALSE(info.Search(conn(), "x' OR '1'='1"));
    EXPECT_EQ(info.HospNum(), "H000001");
    EXPECT_EQ(info.LastName(), "Dela Cruz");
    EXPECT_EQ(info.XRayNum(), "XR-0001");
    EXPECT_EQ(info.Town(), "DEMO CITY");

    // A later search that succeeds replaces every field, the X-ray number included.
    ASSERT_TRUE(info.Search(conn(), "H000003"));
    EXPECT_EQ(info.LastName(), "Lim");
    EXPECT_EQ(info.XRayNum(), "XR-0002");
}

TEST_P(PatientInfoTest, SearchByTheVisitNumberWithoutAHospitalNumber)
{
    clsPatientInfo info;
    // With an empty hospital number, the visit number and revenue section are enough to find the
    // patient.
    ASSERT_TRUE(info.Search(conn(), "", "OP000201B", "XR", ""));
    EXPECT_EQ(info.HospNum(), "H000003");
}

TEST_P(PatientInfoTest, HospitalNumberOfAVisit)
{
    // This visit exists but has a NULL hospital number, which gives "" and not "CASH".
    conn().execute(
        "INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum) VALUES ('OP000299B', NULL)");
    const clsPatientInfo info;
    const struct {
        const char* key;
        const char* hospNum;
    } cases[] = {
        {"2026000101", "H000001"}, // admission
        {"OP000202B", "H000004"},  // out-patient visit
        {"OP000299B", ""},         // a visit without a hospital number
        {"NOPE", "CASH"},          {"", "CASH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(info.getHospNum(conn(), c.key), c.hospNum);
    }
}

TEST_P(PatientInfoTest, FailuresReachTheCaller)
{
    clsPatientInfo info;
    ASSERT_TRUE(info.Search(conn(), "H000001"));
    // Once the connection is closed, both calls throw platform::Error, and the record keeps what
    // the last successful search filled in.
    conn().Close();
    EXPECT_THROW(info.Search(conn(), "H000002"), platform::Error);
    EXPECT_THROW(info.getHospNum(conn(), "2026000101"), platform::Error);
    EXPECT_EQ(info.LastName(), "Dela Cruz");
}

// Instantiates each TEST_P above once per database backend.
RIS_DB_INSTANTIATE_BACKENDS(PatientInfoTest);

} // namespace
