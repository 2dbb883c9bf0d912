/*
 * Tests the password verification dialog, which asks for an employee code and password before an
 * action goes ahead. It reports the verified employee in OKProceed, VerifyID and VerifyName
 * without changing who is logged in. The fixture logs in the demo clerk with base revenue XR and
 * shows the dialog modally, with a script that plays the person. It also uses a LoginWorkstation
 * whose clock decides the waits and whose log the refusals are written to. refusal(n) builds the
 * message expected for the n-th refusal in a row from LoginAttempts::waitAfter and waitMessage,
 * and waitOut moves the clock past any wait so that tries can follow one another.
 */
#include <components/UserComponent.h>
#include <department/DepartmentContext.h>
#include <hospital/DemoData.h>
#include <platform/runtime/Error.h>
#include <security/frmDeletePassword.h>
#include <shared/Program.h>
#include <components/LoginAttempts.h>
#include <support/components/LoginWorkstation.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace security;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// The bare refusal text; the wait notice is added on a new line once waitAfter gives a wait.
const char kPasswordRefused[] = "User Name or Password may not be valid!";

class frmDeletePasswordTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::ClerkCode);
        // The department the dialog checks against; the NUR001 case below expects an employee
        // outside it to be refused.
        department::departmentContext().BaseRevenueID = QStringLiteral("XR");
    }

    // Shows the dialog modally as its callers do; the script plays the person.
    frmDeletePassword& show(std::function<void(frmDeletePassword&)> script)
    {
        // The script is registered before Show because Show is modal and the script runs while the
        // dialog is up; the form is returned so callers can read its results afterwards.
        host.expectModal<frmDeletePassword>(std::move(script));
        frmDeletePassword& w = form<frmDeletePassword>();
        w.Show(vbModal);
        return w;
    }

    static void enter(frmDeletePassword& w, const QString& code, const QString& password)
    {
        // Enter must be available, and it is not while a wait lasts.
        EXPECT_TRUE(w.cmdEnter.Enabled());
        // Each box is emptied before typing, so the text of an earlier try does not stay in front
        // of the new one.
        w.txtUserID.setText(QString());
        type(w.txtUserID, code);
        pressKey(w.txtUserID, vbKeyReturn);
        // Enter in the code box only moves the cursor to the password box; it checks nothing.
        EXPECT_EQ(w.ActiveControl(), &w.txtPassword);
        w.txtPassword.setText(QString());
        type(w.txtPassword, password);
        pressKey(w.txtPassword, vbKeyReturn);
    }

    // What the n-th refusal in a row is told: the refusal, and the wait it imposes.
    static QString refusal(int n)
    {
        // When waitAfter gives no wait for the n-th refusal, the message is the refusal text
        // alone.
        const qint64 wait = components::LoginAttempts::waitAfter(n);
        return wait > 0 ? QString(kPasswordRefused) + "\n" + components::waitMessage(wait)
                        : QString(kPasswordRefused);
    }
    // The clock moves on past any wait and the dialog's timer says so, as a person who waits.
    void waitOut(frmDeletePassword& w)
    {
        workstation.now += 60000;
        // The timer needs a tick only when a wait was started; the tick lets the dialog see that
        // the clock has moved and make Enter available again.
        if (w.tmrWait.running())
            tick(w.tmrWait);
    }

    components::tests::LoginWorkstation workstation;
};

TEST_F(frmDeletePasswordTest, OpensWithTheLoggedInUsersCodeAndTheCursorInThePassword)
{
    show([](frmDeletePassword& w) {
        EXPECT_EQ(w.Caption(), "Password Verification");
        EXPECT_EQ(w.lblRemarks.Caption(), "Please input your Employee Code and Password.");
        EXPECT_EQ(w.txtUserID.Text(), hospital::demo::ClerkCode);
        EXPECT_EQ(w.ActiveControl(), &w.txtPassword);
        EXPECT_EQ(w.txtPassword.PasswordChar(), QString(QChar(183)));
        // Escape closes the dialog, so the modal Show returns.
        pressKey(w.txtPassword, vbKeyEscape);
    });
}

TEST_F(frmDeletePasswordTest, ARightCodeAndPasswordProceedAsThatEmployee)
{
    const frmDeletePassword& w = show([](frmDeletePassword& d) {
        // Spaces around the code and password are ignored, and so is the code's case; VerifyID
        // keeps the code trimmed but in the case typed.
        enter(d, QStringLiteral(" rad001 "), QStringLiteral(" radio "));
    });
    EXPECT_TRUE(w.OKProceed);
    EXPECT_EQ(w.VerifyID, "rad001");
    // VerifyName is given as first name, then surname.
    EXPECT_EQ(w.VerifyName, "Maria Reyes");
    EXPECT_FALSE(w.isLoaded());
    // The logged-in user stays who he was.
    EXPECT_EQ(shared::prog().UserComponent().employeecode, hospital::demo::ClerkCode);
}

TEST_F(frmDeletePasswordTest, AWrongCodeOrPasswordIsRefusedAndTheDialogStays)
{
    const struct {
        const char* name;
        const char* code;
        const char* password;
    } cases[] = {
        {"wrong password", "RAD001", "radi0"},
        {"password of another employee", "RAD001", "clerk"},
        {"no password", "RAD001", ""},
        {"unknown code", "NOBODY", "radio"},
        {"employee of another department", "NUR001", "nurse"},
        {"typed text with a quote", "RAD001' OR '1'='1", "x' OR '1'='1"},
    };
    show([&](frmDeletePassword& w) {
        // n counts the refusals in a row; waitOut before each try keeps the wait from blocking it,
        // while the expected message still follows n.
        int n = 0;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            waitOut(w);
            host.expectMsgBox(refusal(++n)).icon(MsgIcon::Information);
            enter(w, QString::fromLatin1(c.code), QString::fromLatin1(c.password));
            EXPECT_TRUE(w.isLoaded());
            EXPECT_FALSE(w.OKProceed);
            // The refused password stays in its box and the cursor returns there, so it can be
            // corrected.
            EXPECT_EQ(w.txtPassword.Text(), QString::fromLatin1(c.password));
            EXPECT_EQ(w.ActiveControl(), &w.txtPassword);
        }
        // Tries are not limited: once the wait is over, the right password gets through.
        waitOut(w);
        enter(w, QStringLiteral("RAD001"), QStringLiteral("radio"));
    });
    EXPECT_TRUE(form<frmDeletePassword>().OKProceed);
}

TEST_F(frmDeletePasswordTest, EscapeLeavesWithoutProceedingAndEachShowingStartsAfresh)
{
    // The first showing ends verified; the second must still start with OKProceed false and
    // VerifyID empty, and Escape leaves them that way.
    show([](frmDeletePassword& w) { enter(w, "RAD001", "radio"); });
    ASSERT_TRUE(form<frmDeletePassword>().OKProceed);
    const frmDeletePassword& w = show([](frmDeletePassword& d) {
        EXPECT_FALSE(d.OKProceed);
        EXPECT_EQ(d.VerifyID, "");
        pressKey(d.txtUserID, vbKeyEscape);
    });
    EXPECT_FALSE(w.OKProceed);
    EXPECT_EQ(w.VerifyID, "");
}

TEST_F(frmDeletePasswordTest, ACallersRemarkReplacesTheDefaultOne)
{
    // The remark is set before the dialog is shown, and showing it must not put the default remark
    // back.
    frmDeletePassword& w = form<frmDeletePassword>();
    w.lblRemarks.setCaption(QStringLiteral("User Login Information needed."));
    host.expectModal<frmDeletePassword>([](frmDeletePassword& d) {
        EXPECT_EQ(d.lblRemarks.Caption(), "User Login Information needed.");
        closeBox(d);
    });
    w.Show(vbModal);
    EXPECT_FALSE(w.OKProceed);
}

TEST_F(frmDeletePasswordTest, AnEmptyCodeBoxTakesTheCursorFirst)
{
    // With no logged-in code the code box opens empty and takes the cursor instead of the password
    // box.
    shared::prog().UserComponent().employeecode.clear();
    show([](frmDeletePassword& w) {
        EXPECT_EQ(w.ActiveControl(), &w.txtUserID);
        closeBox(w);
    });
}

TEST_F(frmDeletePasswordTest, ACheckThatCannotRunAcceptsNobody)
{
    // With the password table gone, GetPassword throws and OKProceed stays false: a check that
    // cannot run lets nobody through.
    conn().execute(QStringLiteral("DROP TABLE PASSWORD..tbPasswordMain"));
    frmDeletePassword& w = form<frmDeletePassword>();
    EXPECT_THROW(w.GetPassword("RAD001", "radio"), platform::Error);
    EXPECT_FALSE(w.OKProceed);
}

// Wrong passwords in a row wait longer each time, as at the log-in, each one written to the log
// with the code typed: "&Enter" is unavailable while the wait lasts and Enter checks nothing, not
// even the right password; when it is over the right password proceeds.
TEST_F(frmDeletePasswordTest, RefusedPasswordsMakeTheNextAttemptWaitAndAreLogged)
{
    const frmDeletePassword& w = show([this](frmDeletePassword& d) {
        for (int n = 1; n <= 3; ++n) {
            SCOPED_TRACE(n);
            host.expectMsgBox(refusal(n));
            enter(d, "RAD001", QStringLiteral("guess%1").arg(n));
        }
        // After three refusals in a row Enter is unavailable and the wait timer fires every 1000
        // ms.
        EXPECT_FALSE(d.cmdEnter.Enabled());
        EXPECT_EQ(d.tmrWait.Interval(), 1000);
        // Enter during the wait does nothing, even with the right password: the dialog stays open
        // and nothing proceeds.
        d.txtPassword.setText(QString());
        type(d.txtPassword, "radio");
        pressKey(d.txtPassword, vbKeyReturn);
        EXPECT_TRUE(d.isLoaded());
        EXPECT_FALSE(d.OKProceed);
        // One second on the clock and one timer tick end the wait, and the next try goes through.
        workstation.now += 1000;
        tick(d.tmrWait);
        enter(d, "RAD001", "radio");
    });
    EXPECT_TRUE(w.OKProceed);

    const QString log = workstation.logText();
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(log.contains(QStringLiteral("Password Verification refused for employee code "
                                                "\"RAD001\" (%1 in a row): User Name or Password "
                                                "may not be valid!")
                                     .arg(n)))
            << log.toStdString();
    // The log holds the code and the count, never the typed passwords.
    EXPECT_FALSE(log.contains("guess")) << log.toStdString();
}

} // namespace
