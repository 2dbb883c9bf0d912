#include <components/SecondLoginComponent.h>
#include <components/frmSecondLogin.h>
#include <support/hospital/HospitalFixture.h>
#include <support/ui/Drive.h>
#include <support/ui/ScriptedHost.h>

#include <gtest/gtest.h>

using namespace platform::ui;
using namespace platform::ui::test;
using components::frmSecondLogin;
using components::SecondLoginComponent;

namespace {

class SecondLoginTest : public hospital::testing::DemoFixture {
protected:
    void SetUp() override
    {
        DemoFixture::SetUp();
        second.setConnection(conn);
        second.PasswordDeptCode = "IMG";
        second.Passwordtitle = "Administrator Rights Only";
    }
    void TearDown() override { Forms::reset(); }

    static void fillIn(frmSecondLogin& w, const QString& code, const QString& password)
    {
        type(w.txtEmployeeCode, code);
        pressKey(w, vbKeyTab);
        type(w.txtPassword, password);
    }

    ScriptedHost host;
    SecondLoginComponent second;
};

TEST_F(SecondLoginTest, AMatchingCodeAndPasswordIsValid)
{
    host.expectModal<frmSecondLogin>([](frmSecondLogin& w) {
        EXPECT_EQ(w.Caption(), "Administrator Rights Only");
        EXPECT_EQ(w.ActiveControl(), &w.txtEmployeeCode);
        fillIn(w, "rad001", "radio");
        pressKey(w, vbKeyReturn);
        EXPECT_FALSE(w.isLoaded());
    });
    second.ShowMain();
    EXPECT_TRUE(second.Valid);
    EXPECT_EQ(second.employeecode, "RAD001");
}

TEST_F(SecondLoginTest, AnEmployeeOfAnotherDepartmentIsValidTheCallerJudgesTheDepartment)
{
    host.expectModal<frmSecondLogin>([](frmSecondLogin& w) {
        fillIn(w, "NUR001", "nurse");
        pressKey(w, vbKeyReturn);
    });
    second.ShowMain();
    EXPECT_TRUE(second.Valid);
    EXPECT_EQ(second.employeecode, "NUR001");
}

TEST_F(SecondLoginTest, ARefusalIsExplainedAndTheDialogStaysUntilCancelled)
{
    const struct {
        const char* code;
        const char* password;
        const char* message;
    } cases[] = {
        {"RAD001", "wrong", "The password is not correct."},
        {"NOBODY", "radio", "The employee code is not known."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        host.expectModal<frmSecondLogin>([&](frmSecondLogin& w) {
            fillIn(w, c.code, c.password);
            host.expectMsgBox(c.message)
                .icon(MsgIcon::Exclamation)
                .title("Administrator Rights Only");
            pressKey(w, vbKeyReturn);
            EXPECT_TRUE(w.isLoaded());
            pressKey(w, vbKeyEscape);
        });
        second.ShowMain();
        EXPECT_FALSE(second.Valid);
        EXPECT_EQ(second.employeecode, "");
    }
}

TEST_F(SecondLoginTest, ACancelAfterAnEarlierLogInLeavesNothingValid)
{
    host.expectModal<frmSecondLogin>([](frmSecondLogin& w) {
        fillIn(w, "ADMIN", "admin");
        pressKey(w, vbKeyReturn);
    });
    second.ShowMain();
    ASSERT_TRUE(second.Valid);

    host.expectModal<frmSecondLogin>([](frmSecondLogin& w) {
        fillIn(w, "RAD001", "radio");
        click(w.cmdCancel);
    });
    second.ShowMain();
    EXPECT_FALSE(second.Valid);
    EXPECT_EQ(second.employeecode, "");
}

} // namespace
