#include <shared/DoctorPatientLookups.h>

#include <db/Connection.h>
#include <platform/runtime/Error.h>
#include <support/program/ProgramBackendTest.h>

using namespace shared;

namespace {

// The doctor and patient look-ups on each backend, over the demo doctors and visits.
class DoctorPatientLookupsTest : public shared::tests::ProgramBackendTest {
protected:
    void addDoctor(const QString& id, const QVariant& title, const QVariant& position)
    {
        conn().execute("INSERT INTO BUILD_FILE..tbCoDoctor (DoctorID, LastName, FirstName, "
                       "Middlename, Title, Position) VALUES (?, 'Santos', 'Ana', NULL, ?, ?)",
                       {id, title, position});
    }
};

TEST_P(DoctorPatientLookupsTest, DoctorTitleDefaultsToMD)
{
    addDoctor("D101", QVariant(), "Radiologist");
    addDoctor("D102", "", "Radiologist");
    addDoctor("D103", "M.D., O`Neil Fellow", "Radiologist");
    const struct {
        const char* doctor;
        const char* title;
    } cases[] = {
        {"D001", "M.D., FPCR"},
        {"D101", "M.D."}, // Null title
        {"D102", "M.D."}, // empty title
        {"D103", "M.D., O'Neil Fellow"},
        {"NOPE", "M.D."},
        {"", "M.D."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doctor);
        EXPECT_EQ(GetDoctorTitle(conn(), c.doctor), c.title);
    }
}

TEST_P(DoctorPatientLookupsTest, DoctorTitleIsMDWhenTheDatabaseFailsWhileOthersReportTheFailure)
{
    conn().Close();
    EXPECT_EQ(GetDoctorTitle(conn(), "D001"), "M.D.");
    EXPECT_THROW(GetDoctorSpecialization(conn(), "D001"), platform::Error);
    EXPECT_THROW(GetAttendingDoctor(conn(), "2026000101"), platform::Error);
    EXPECT_THROW(GetDoctorName(conn(), "D001"), platform::Error);
    EXPECT_THROW(HasPendingRequest(conn(), "2026000101", "XR"), platform::Error);
}

TEST_P(DoctorPatientLookupsTest, SpecializationJoinsNameAndPositionWithABar)
{
    addDoctor("D101", "M.D.", QVariant());
    const struct {
        const char* doctor;
        const char* text;
    } cases[] = {
        {"D001", "Maria Santos Reyes|Radiologist"},
        {"D005", "Carlos Uy Villanueva|Radiologist"},
        {"D101", "Ana Santos|"}, // no position
        {"NOPE", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.doctor);
        EXPECT_EQ(GetDoctorSpecialization(conn(), c.doctor), c.text);
    }
}

TEST_P(DoctorPatientLookupsTest, AttendingDoctorOfAnAdmissionOrAnOutPatientVisit)
{
    // A visit number in the other table must not be found: the last character decides.
    conn().execute("INSERT INTO PATIENT_DATA..tbPatient (IDNum, HospNum, AttendingDR1) VALUES "
                   "('2026000199', 'H000003', NULL), ('OP000201C', 'H000003', 'D005')");
    conn().execute("INSERT INTO PATIENT_DATA..tbOutPatient (IDNum, HospNum, DoctorID1) VALUES "
                   "('OP000299B', 'H000003', NULL), ('2026000103', 'H000003', 'D005'), "
                   "('', 'H000004', 'D002')");
    const struct {
        const char* idNum;
        const char* doctor;
    } cases[] = {
        {"2026000101", "D003"},                        // admission
        {"2026000102", "D004"}, {"OP000201B", "D003"}, // out-patient visit
        {"OP000202B", "D004"},  {"2026000199", ""},    // admission without a doctor
        {"OP000299B", ""},                             // visit without a doctor
        {"2026000103", ""},                            // ends in a digit: admissions only
        {"OP000201C", ""},                             // ends in a letter: visits only
        {"", "D002"},                                  // an empty number is an out-patient's
        {"9999999999", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idNum);
        EXPECT_EQ(GetAttendingDoctor(conn(), c.idNum), c.doctor);
    }
}

TEST_P(DoctorPatientLookupsTest, DoctorName)
{
    EXPECT_EQ(GetDoctorName(conn(), "D003"), "Ramon Tan Mendoza");
    EXPECT_EQ(GetDoctorName(conn(), "NOPE"), "");
    EXPECT_EQ(GetDoctorName(conn(), "x'); DROP TABLE BUILD_FILE..tbCoDoctor; --"), "");
    EXPECT_EQ(GetDoctorName(conn(), "D003"), "Ramon Tan Mendoza");
}

TEST_P(DoctorPatientLookupsTest, PendingRequestOfTheDepartmentAsked)
{
    // Demo: admission 2026000101 waits for an X-ray and a CT exam; 2026000102's X-ray request is
    // cancelled and its other X-ray has a draft result, while its nuclear exam waits.
    const struct {
        const char* idNum;
        const char* revenue;
        bool pending;
    } cases[] = {
        {"2026000101", "XR", true},  {"2026000101", "CT", true}, {"2026000101", "US", false},
        {"2026000102", "XR", false}, {"2026000102", "NU", true}, {"OP000201B", "XR", true},
        {"OP000202B", "XR", false},  {"OP000203B", "XR", false}, {"NOPE", "XR", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.idNum, c.revenue).toStdString());
        EXPECT_EQ(HasPendingRequest(conn(), c.idNum, c.revenue), c.pending);
    }
}

RIS_DB_INSTANTIATE_BACKENDS(DoctorPatientLookupsTest);

} // namespace
