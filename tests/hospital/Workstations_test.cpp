#include <support/db/DbTest.h>

#include <hospital/DemoData.h>
#include <hospital/Schema.h>
#include <hospital/StandIns.h>

#include <db/Errors.h>
#include <db/Transaction.h>

#include <gtest/gtest.h>

namespace {

// Two workstations on one hospital database with the demo data: `saver` for the saves,
// `other` for the work of the other workstation, which gives up with errnum::Timeout after one
// second of waiting for a lock.
class Workstations : public db::tests::BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        const db::ConnectionInfo shared = database().sharedInfo();
        for (db::Connection* c : {&saver, &other}) {
            hospital::registerStandIns(*c);
            c->setClockFixed(QDateTime(QDate(2026, 12, 12), QTime(9, 30)));
        }
        saver.Open(shared);
        hospital::createSchema(saver);
        saver.createFunctionDefinitions();
        hospital::createDemoData(saver);
        other.Open(shared);
        other.setCommandTimeout(1);
    }
    void TearDown() override
    {
        saver.Close();
        other.Close();
        BackendTest::TearDown();
    }
    qlonglong count(const QString& sql) { return saver.query(sql).integer(0); }

    db::Connection saver;
    db::Connection other;
};

// While one workstation's save is open (a log-in, changed holidays, set-up and requests), every
// procedure that only reads, the timers' checks among them, answers the other workstation at
// once; a save of the same row waits.
TEST_P(Workstations, ReadingProceduresDoNotWaitForASave)
{
    db::Transaction save(saver);
    saver.call("DEDUVUROZ", "SP_Deduvuroz_UserLogin", {"0", "ADMIN", "LogIn:", "", ""});
    saver.execute("UPDATE BUILD_FILE..tbcoHolidays SET Status = '1'");
    saver.execute("UPDATE DEDUVUROZ..tbRadioSetup SET markup = 5");
    saver.execute("UPDATE DEDUVUROZ..tbDeduvurozRequests SET RevenueID = RevenueID");
    saver.execute("UPDATE STATION..tbNurseCommunicationFile SET RecordStatus = RecordStatus");
    saver.call("DEDUVUROZ", "Sp_RadioAccess", {"1", "jdoe", "1", "0", "0"});

    const struct {
        const char* procedure;
        QVariantList arguments;
        const char* database = "DEDUVUROZ";
    } reads[] = {
        {"CheckIfHoliday", {}},
        {"spRadio_CheckPending", {"XR"}},
        {"spRadio_CheckPending_AllSecs", {}},
        {"spRadio_LoadDischargeNoticeCount", {"XR"}},
        {"spUltra_GetAppointment", {"US"}},
        {"Sp_RadioSetup", {"1", "XR"}},
        {"Sp_RadioAccess", {"2", "jdoe"}},
        {"Deduvuroz_SaveBGImage", {"1"}},
        {"spRadio_IsResultVerified", {"2026000001", "2"}},
        {"spRadio_SearchAccount", {"2026000102"}},
        {"spRadio_CheckPatientClass", {"2026000102"}},
        {"Deduvuroz_CheckIfHMO", {"2026000102"}},
        {"sp_Check_CurrentCharges", {"2026000102", "XR", "XR001"}},
        {"Radio_SpecialHMORates", {"XR001", "XR", "DHP"}},
        {"spRadio_SearchRevenueCodes", {"XR", "0", "C"}},
        {"spRadio_SearchRevenueCodes_AllSecs", {"XR", "2", "C", "ADMIN"}},
        {"spRadio_CheckSectionID", {"XR001"}},
        {"spRadio_SearchFileNum", {"XR", "2", "H000001"}},
        {"sp_Get_OPD_Classification", {"OP000201B"}, "PATIENT_DATA"},
        {"sp_Adm_ComputePatientsOldAccounts", {"2026000102"}, "PATIENT_DATA"},
        {"sp_Build_GetExecutivePackage", {"2026000102"}, "BUILD_FILE"},
        {"spDoctor_Specialization", {"D001"}},
        {"spRadio_PendingRequestPatient", {"2026000101", "XR"}},
        {"spRadio_PatientInfo", {"H000001", "", "", ""}},
        {"spRadio_GetHospitalNumber", {"2026000101"}},
    };
    for (const auto& r : reads) {
        SCOPED_TRACE(r.procedure);
        EXPECT_NO_THROW(other.call(r.database, r.procedure, r.arguments));
    }
    // What the other workstation read is the state before the save.
    EXPECT_EQ(other.call("DEDUVUROZ", "Sp_RadioAccess", {"2", "jdoe"}).RecordCount(), 0);
    try {
        other.call("DEDUVUROZ", "Sp_RadioAccess", {"1", "jdoe", "0", "0", "1"});
        ADD_FAILURE() << "saved the row another workstation is saving";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.Number(), db::errnum::Timeout) << e.what();
    }
    save.commit();
    other.call("DEDUVUROZ", "Sp_RadioAccess", {"1", "jdoe", "0", "0", "1"});
    const db::Recordset rs = other.call("DEDUVUROZ", "Sp_RadioAccess", {"2", "JDOE"});
    EXPECT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.text(u"PrevResults"), "1");
}

// Rewriting an employee's rights work table locks the employee's rights until the rewrite
// commits: a second workstation rewriting the same employee's rows waits, and the rows end up
// once each.
TEST_P(Workstations, RightsOfOneEmployeeAreRewrittenOneWorkstationAtATime)
{
    hospital::insertRow(saver, "DEDUVUROZ..tbRadioUserRights",
                        {{"EmployeeID", "RAD777"}, {"EmployeeRights", "|12|35|40"}});
    {
        db::Transaction save(saver);
        saver.call("DEDUVUROZ", "spRadio_GetSavedUserRights", {"RAD777"});
        try {
            other.call("DEDUVUROZ", "spRadio_GetSavedUserRights", {"RAD777"});
            ADD_FAILURE() << "rewrote the rows another workstation is rewriting";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.Number(), db::errnum::Timeout) << e.what();
        }
        save.commit();
    }
    other.call("DEDUVUROZ", "spRadio_GetSavedUserRights", {"RAD777"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM DEDUVUROZ..tbRadioDumpUserRights "
                    "WHERE EmployeeID = 'RAD777'"),
              3);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT RightsID) FROM DEDUVUROZ..tbRadioDumpUserRights "
                    "WHERE EmployeeID = 'RAD777'"),
              3);
}

RIS_DB_INSTANTIATE_BACKENDS(Workstations);

} // namespace
