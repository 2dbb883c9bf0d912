#include <department/CommandMap.h>
#include <department/FeatureSwitches.h>
#include <security/ActingUser.h>
#include <security/UserRights.h>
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

RIS_DB_INSTANTIATE_BACKENDS(SecurityOnBothBackends);

} // namespace
