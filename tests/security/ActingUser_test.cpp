#include <components/SecondLoginComponent.h>
#include <components/frmSecondLogin.h>
#include <department/RadioSetup.h>
#include <security/ActingUser.h>
#include <hospital/DemoData.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace security;
using namespace platform::ui;
using namespace platform::ui::tests;
using components::frmSecondLogin;

namespace {

// The second log-in's window on the program of a logged-in administrator.
class ActingUserTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::AdminCode);
        actingUser().SecondLogin = &second;
    }
    // The person's answer to the second log-in: a code and password, or a cancel.
    void expectLogin(const char* code, const char* password)
    {
        host.expectModal<frmSecondLogin>([=](frmSecondLogin& w) {
            EXPECT_EQ(w.Caption(), "Administrator Rights Only");
            if (!code) {
                pressKey(w, vbKeyEscape);
                return;
            }
            type(w.txtEmployeeCode, code);
            pressKey(w, vbKeyTab);
            type(w.txtPassword, password);
            pressKey(w, vbKeyReturn);
            // A refused employee is told so in the dialog, which he then leaves.
            if (w.isLoaded())
                pressKey(w, vbKeyEscape);
        });
    }
    void expectRefusal()
    {
        host.expectMsgBox("Access denied!").icon(MsgIcon::Information).title("Unauthorized user");
    }

    components::SecondLoginComponent second;
};

TEST_F(ActingUserTest, AnImagingEmployeeIsTheActingEmployee)
{
    expectLogin("RAD001", "radio");
    EXPECT_TRUE(VerifyActingUser());
    EXPECT_EQ(actingUser().VerifiedEmployeeCode, "RAD001");
    EXPECT_EQ(second.PasswordDeptCode, "IMG");
}

// Another department's employee is refused in the dialog exactly as a wrong password is; the
// cancel that follows, as any cancel, is refused by the confirmation.
TEST_F(ActingUserTest, RefusalsKeepTheLastConfirmedEmployee)
{
    actingUser().VerifiedEmployeeCode = "RAD001";
    const struct {
        const char* name;
        const char* code;
        const char* password;
    } cases[] = {{"another department", "NUR001", "nurse"},
                 {"wrong password", "NUR001", "Nurse"},
                 {"cancel", nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectLogin(c.code, c.password);
        if (c.code)
            host.expectMsgBox("Access denied!")
                .icon(MsgIcon::Exclamation)
                .title("Administrator Rights Only");
        expectRefusal();
        EXPECT_FALSE(VerifyActingUser());
        EXPECT_EQ(actingUser().VerifiedEmployeeCode, "RAD001");
    }
}

TEST_F(ActingUserTest, DepartmentZeroZeroCountsAsImaging)
{
    EXPECT_FALSE(IsImagingEmployee("NUR001"));
    conn().execute("UPDATE PASSWORD..tbPasswordMain SET OriginalDepartment = '00' "
                   "WHERE EmployeeID = 'NUR001'");
    EXPECT_TRUE(IsImagingEmployee("NUR001"));
    EXPECT_FALSE(IsImagingEmployee("NOBODY"));
}

TEST_F(ActingUserTest, EachActionIsActedByItsOwnConfirmationOrTheLoggedInUser)
{
    logInAs("CLK001");
    // An earlier action's confirmation is not this action's.
    actingUser().VerifiedEmployeeCode = "RAD001";
    EXPECT_EQ(confirmActingEmployee(), QString("CLK001"));

    department::radioSetup().SetupLoginID = true;
    expectLogin("TEC001", "tech");
    EXPECT_EQ(confirmActingEmployee(), QString("TEC001"));

    expectLogin(nullptr, nullptr);
    expectRefusal();
    EXPECT_EQ(confirmActingEmployee(), std::nullopt);

    clearActingUser();
    EXPECT_EQ(actingUser().VerifiedEmployeeCode, "");
}

TEST_F(ActingUserTest, TheActingEmployeeOfTheRunningActionIsItsOwnConfirmation)
{
    logInAs("CLK001");
    department::radioSetup().SetupLoginID = true;
    {
        const ActingScope action;
        EXPECT_EQ(actingEmployeeCode(), "CLK001");
        expectLogin("TEC001", "tech");
        ASSERT_EQ(confirmActingEmployee(), QString("TEC001"));
        EXPECT_EQ(actingEmployeeCode(), "TEC001");
    }
    // A later action that asks for none, or one outside any action, is the logged-in user's.
    EXPECT_EQ(actingEmployeeCode(), "CLK001");
    const ActingScope next;
    EXPECT_EQ(actingEmployeeCode(), "CLK001");
}

} // namespace
