#include <department/CommandMap.h>
#include <department/FeatureSwitches.h>
#include <security/ActingUser.h>
#include <security/Fingerprints.h>
#include <security/UserRights.h>
#include <shared/Program.h>
#include <support/program/ProgramBackendTest.h>

using namespace security;

namespace {

class SecurityOnBothBackends : public shared::testing::ProgramBackendTest {};

TEST_P(SecurityOnBothBackends, RightsOfAnEmployeeAndHisDepartment)
{
    department::workstationAccess().AccessCharging = true;
    logInAs("CLK001");
    LoadUserRights();
    EXPECT_EQ(department::commands().value("frmMain.cmdCharge").Enabled, true);
    EXPECT_EQ(department::commands().value("frmMain.btnFilms").Enabled, false);
    EXPECT_TRUE(userRights().RightPrintRequestForm);
    EXPECT_EQ(userRights().UserSections, "|1|2|3|4|5|6|7|8");
    EXPECT_TRUE(IsImagingEmployee("CLK001"));
    EXPECT_FALSE(IsImagingEmployee("NUR001"));
}

TEST_P(SecurityOnBothBackends, FingerprintTemplatesPasswordChecksAndTheEmployeeSearch)
{
    logInAs("ADMIN");
    db::Connection& c = shared::prog().db();
    const QByteArray first("\x00\x01template\xff", 12);
    SaveFingerprint(c, " RAD001 ", "RI", first);
    SaveFingerprint(c, "RAD001", "LT", "thumb");
    SaveFingerprint(c, "RAD001", "RI", "index");
    EXPECT_EQ(EnrolledFingers(c, "RAD001"), QStringList({"LT", "RI"}));
    EXPECT_EQ(StoredFingerprints(c, "RAD001 "), QList<QByteArray>({"thumb", "index"}));
    SaveFingerprint(c, "RAD001", "LI", first);
    EXPECT_EQ(StoredFingerprints(c, "RAD001").value(0), first);

    EXPECT_EQ(CheckIfCanVerify(c, "XR", " RAD001 ", " radio "), "Maria Reyes");
    EXPECT_EQ(CheckIfCanVerify(c, "XR", "RAD001", "RADIO"), std::nullopt);
    EXPECT_EQ(CheckIfCanVerify(c, "XR", "NUR001", "nurse"), std::nullopt);
    EXPECT_EQ(OPDPassword(c), "opd");

    db::Recordset found = SearchRadioUsers(c, "XR", "re");
    QStringList codes;
    for (; !found.Eof(); found.MoveNext())
        codes.append(found.text(0));
    EXPECT_EQ(codes, QStringList({"RES001", "RAD001"})); // Cruz, then Reyes
    EXPECT_EQ(SearchRadioUsers(c, "XR", "rad001").text(2), "Radiologist");
    EXPECT_EQ(SearchRadioUsers(c, "XR", "nur").RecordCount(), 0);
}

RIS_DB_INSTANTIATE_BACKENDS(SecurityOnBothBackends);

} // namespace
