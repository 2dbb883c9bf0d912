#include <support/components/LoginWorkstation.h>

#include <components/SecondLoginComponent.h>
#include <components/frmSecondLogin.h>
#include <support/hospital/HospitalFixture.h>
#include <support/ui/Drive.h>
#include <support/ui/ScriptedHost.h>

#include <gtest/gtest.h>

using namespace platform::ui;
using namespace platform::ui::tests;
using components::frmSecondLogin;
using components::SecondLoginComponent;

namespace {

class SecondLoginTest : public hospital::tests::DemoFixture {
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
    components::tests::LoginWorkstation workstation;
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

// An unknown code and a wrong password are answered alike: the answer does not tell which
// codes are employees'.
TEST_F(SecondLoginTest, ARefusalIsExplainedAndTheDialogStaysUntilCancelled)
{
    const struct {
        const char* code;
        const char* password;
    } cases[] = {{"RAD001", "wrong"}, {"NOBODY", "radio"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        workstation.attempts().admitted({});
        host.expectModal<frmSecondLogin>([&](frmSecondLogin& w) {
            fillIn(w, c.code, c.password);
            host.expectMsgBox(SecondLoginComponent::kRefusal)
                .icon(MsgIcon::Exclamation)
                .title("Administrator Rights Only");
            pressKey(w, vbKeyReturn);
            EXPECT_TRUE(w.isLoaded());
            EXPECT_EQ(w.txtPassword.Text(), "");
            pressKey(w, vbKeyEscape);
        });
        second.ShowMain();
        EXPECT_FALSE(second.Valid);
        EXPECT_EQ(second.employeecode, "");
    }
}

// The caller's requirement (here a right only RAD001 holds) is asked in the dialog: an employee
// without it is answered, counted and logged exactly as a wrong password or an unknown code,
// in the caller's words, so that no answer tells that his password was right.
TEST_F(SecondLoginTest, AnEmployeeWithoutTheRequirementIsAnsweredAsAWrongPasswordIs)
{
    second.Passwordtitle = "Cancel Result";
    QStringList asked;
    const auto required = [&](const QString& code) {
        asked << code;
        return code == "RAD001";
    };
    const struct {
        const char* code;
        const char* password;
    } refused[] = {{"TEC001", "tech"}, {"TEC001", "wrong"}};
    host.expectModal<frmSecondLogin>([&](frmSecondLogin& w) {
        for (const auto& c : refused) {
            SCOPED_TRACE(std::string(c.code) + "/" + c.password);
            fillIn(w, c.code, c.password);
            host.expectMsgBox("Access Denied!").icon(MsgIcon::Exclamation).title("Cancel Result");
            pressKey(w, vbKeyReturn);
            host.verify();
            EXPECT_TRUE(w.isLoaded());
            EXPECT_TRUE(w.cmdOK.Enabled());
            w.txtEmployeeCode.setText(QString());
            focus(w.txtEmployeeCode);
        }
        fillIn(w, "RAD001", "radio");
        pressKey(w, vbKeyReturn);
        EXPECT_FALSE(w.isLoaded());
    });
    second.ShowMain(required, "Access Denied!");
    EXPECT_TRUE(second.Valid);
    EXPECT_EQ(second.employeecode, "RAD001");
    EXPECT_EQ(asked, QStringList({"TEC001", "RAD001"})); // asked of a right password only
    EXPECT_EQ(workstation.attempts().refusedInARow(), 0);

    const QString log = workstation.logText();
    for (int n = 1; n <= 2; ++n)
        EXPECT_TRUE(log.contains(QStringLiteral("Second log-in \"Cancel Result\" refused for "
                                                "employee code \"TEC001\" (%1 in a row): Access "
                                                "Denied!")
                                     .arg(n)))
            << log.toStdString();
    EXPECT_FALSE(log.contains("tech")) << log.toStdString();

    // The requirement holds for that showing only.
    host.expectModal<frmSecondLogin>([&](frmSecondLogin& w) {
        fillIn(w, "TEC001", "tech");
        pressKey(w, vbKeyReturn);
    });
    second.ShowMain();
    EXPECT_TRUE(second.Valid);
}

// Refused attempts make the next one wait as at the log-in, counted with the log-in's and kept
// across a restart: OK is unavailable while the wait lasts and the refusal says how long.
TEST_F(SecondLoginTest, RefusedAttemptsWaitAsAtTheLogInAndOutlastARestart)
{
    // Two refusals at the log-in dialog already.
    for (int n = 0; n < 2; ++n)
        workstation.attempts().refused("Log-in", "ADMIN",
                                       components::PasswordAccount::employee("ADMIN"),
                                       SecondLoginComponent::kRefusal);
    const qint64 kWaits[] = {1000, 2000};
    host.expectModal<frmSecondLogin>([&](frmSecondLogin& w) {
        EXPECT_TRUE(w.cmdOK.Enabled());
        for (const qint64 wait : kWaits) {
            SCOPED_TRACE(wait);
            fillIn(w, "ADMIN", "Wr0ng");
            host.expectMsgBox(QString(SecondLoginComponent::kRefusal) + "\n" +
                              components::waitMessage(wait));
            pressKey(w, vbKeyReturn);
            host.verify();
            EXPECT_FALSE(w.cmdOK.Enabled());
            EXPECT_TRUE(w.tmrWait.running());
            // Enter does nothing while the wait lasts.
            type(w.txtPassword, "admin");
            pressKey(w, vbKeyReturn);
            EXPECT_FALSE(second.Valid);
            workstation.now += wait;
            tick(w.tmrWait);
            EXPECT_TRUE(w.cmdOK.Enabled());
            w.txtEmployeeCode.setText(QString());
            w.txtPassword.setText(QString());
            focus(w.txtEmployeeCode);
        }
        fillIn(w, "ADMIN", "Wr0ng");
        host.expectMsgBox(QString(SecondLoginComponent::kRefusal) + "\n" +
                          components::waitMessage(4000));
        pressKey(w, vbKeyReturn);
        pressKey(w, vbKeyEscape);
    });
    second.ShowMain();
    EXPECT_EQ(workstation.attempts().refusedInARow(), 5);

    // The program started again: its dialog opens while the wait lasts.
    workstation.now += 1000;
    workstation.restart();
    host.expectModal<frmSecondLogin>([&](frmSecondLogin& w) {
        EXPECT_FALSE(w.cmdOK.Enabled());
        EXPECT_EQ(w.tmrWait.Interval(), 3000);
        workstation.now += 3000;
        tick(w.tmrWait);
        fillIn(w, "ADMIN", "admin");
        pressKey(w, vbKeyReturn);
        EXPECT_FALSE(w.isLoaded());
    });
    second.ShowMain();
    EXPECT_TRUE(second.Valid);
    EXPECT_EQ(workstation.restart().refusedInARow(), 0);
}

// The refusals of an employee's password are his code's: another person's log-in in between
// (the tryer's own) forgets the workstation's count but not them, so that guesses at one password
// wait longer each time whoever logs in meanwhile, and across a restart.
TEST_F(SecondLoginTest, AnEmployeesRefusalsOutlastAnotherPersonsLogIn)
{
    const auto refused = [](qint64 wait) {
        return QString(SecondLoginComponent::kRefusal) +
               (wait > 0 ? "\n" + components::waitMessage(wait) : QString());
    };
    EXPECT_EQ(second.verify("ADMIN", "guess1"), refused(0));
    EXPECT_EQ(second.verify("ADMIN", "guess2"), refused(0));
    EXPECT_EQ(second.verify("ADMIN", "guess3"), refused(1000));
    workstation.now += 1000;
    EXPECT_EQ(second.verify("clk001", "clerk"), std::nullopt); // the tryer himself
    EXPECT_EQ(second.verify("ADMIN", "guess4"), refused(2000));
    // He may still prove who he is at once; ADMIN's right password waits, unchecked.
    EXPECT_EQ(second.verify("CLK001", "clerk"), std::nullopt);
    EXPECT_EQ(second.verify("ADMIN", "admin"), components::waitMessage(2000));
    EXPECT_NE(second.employeecode, "ADMIN");

    workstation.now += 2000;
    workstation.restart();
    EXPECT_EQ(second.verify("CLK001", "clerk"), std::nullopt);
    EXPECT_EQ(second.verify("admin ", "guess5"), refused(4000)); // the same code, any spelling
    workstation.now += 4000;
    EXPECT_EQ(second.verify("ADMIN", "admin"), std::nullopt);
    EXPECT_EQ(second.verify("ADMIN", "guess6"), refused(0)); // his own log-in forgot them
    EXPECT_FALSE(workstation.storedText().contains("guess"))
        << workstation.storedText().toStdString();
}

// Before anyone logs in, every refusal counts on the workstation, whichever code it tried: the
// wait an attempt meets is the same for a code that is an employee's and one that is nobody's.
TEST_F(SecondLoginTest, TheWaitsTellNobodyWhichCodesAreEmployees)
{
    for (const char* tried : {"RAD001", "GHOST1"}) {
        SCOPED_TRACE(tried);
        components::tests::LoginWorkstation fresh;
        for (int n = 0; n < 3; ++n)
            second.verify(tried, "guess");
        for (const char* next : {"RAD001", "TEC001", "GHOST1", "GHOST2"}) {
            SCOPED_TRACE(next);
            EXPECT_EQ(second.verify(next, "guess"), components::waitMessage(1000));
        }
        fresh.now += 1000;
        EXPECT_EQ(second.verify(tried == QString("RAD001") ? "GHOST1" : "RAD001", "guess"),
                  QString(SecondLoginComponent::kRefusal) + "\n" + components::waitMessage(2000));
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
