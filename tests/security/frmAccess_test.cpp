#include <security/SitePassword.h>
#include <security/frmAccess.h>

#include <db/Connection.h>
#include <platform/ui/Constants.h>
#include <support/components/LoginWorkstation.h>
#include <support/program/ProgramFixture.h>
#include <support/ui/Drive.h>

using namespace security;
using namespace platform::ui::tests;
namespace ui = platform::ui;

namespace {

// The demo site's out-patient password is "opd".
class frmAccessTest : public shared::tests::ProgramFixture {
protected:
    // Shows the prompt, types `typed` key by key and presses Enter; answers CanAccess.
    bool answer(const QString& typed)
    {
        workstation.now += 60000; // as a person who tries now and then: no wait left
        frmAccess& w = ui::form<frmAccess>();
        host.expectModal<frmAccess>([&](frmAccess& w) {
            EXPECT_EQ(w.Caption(), "ENTER PASSWORD :");
            EXPECT_EQ(w.txtPassword.Text(), "");
            type(w.txtPassword, typed);
            pressKey(w.txtPassword, ui::vbKeyReturn);
            EXPECT_FALSE(w.isLoaded());
        });
        w.Show(ui::vbModal);
        return w.CanAccess();
    }
    void setPassword(const QVariant& password)
    {
        conn().execute("UPDATE PATIENT_DATA..tbHospitalInfo SET OPDPassword = ?", {password});
    }

    components::tests::LoginWorkstation workstation;
};

TEST_F(frmAccessTest, OnlyTheExactPasswordGrantsAccess)
{
    const struct {
        const char* typed;
        bool granted;
    } cases[] = {{"opd", true},   {"OPD", false}, {"opd ", false},
                 {" opd", false}, {"", false},    {"op", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(answer(c.typed), c.granted);
    }
    EXPECT_EQ(ui::form<frmAccess>().txtPassword.PasswordChar(), "*");
}

TEST_F(frmAccessTest, AnEmptyBoxMatchesOnlyAnEmptyStoredPassword)
{
    setPassword(QString(""));
    EXPECT_TRUE(answer(""));
    setPassword(QVariant());
    EXPECT_FALSE(answer(""));
    conn().execute("DELETE FROM PATIENT_DATA..tbHospitalInfo");
    EXPECT_FALSE(answer(""));
}

TEST_F(frmAccessTest, AnEarlierAnswerIsNeverReportedAgain)
{
    ASSERT_TRUE(answer("opd"));
    // A key typed after the match clears it.
    frmAccess& w = ui::form<frmAccess>();
    host.expectModal<frmAccess>([](frmAccess& w) {
        type(w.txtPassword, "x");
        EXPECT_FALSE(w.CanAccess());
        closeBox(w);
    });
    w.Show(ui::vbModal);
    EXPECT_FALSE(w.CanAccess());

    // Closed from its title bar without a key after an earlier match: no access.
    ASSERT_TRUE(answer("opd"));
    host.expectModal<frmAccess>([](frmAccess& w) { closeBox(w); });
    w.Show(ui::vbModal);
    EXPECT_FALSE(w.CanAccess());

    // A wrong password after a right one in an earlier showing.
    ASSERT_TRUE(answer("opd"));
    EXPECT_FALSE(answer("wrong"));
}

TEST_F(frmAccessTest, AFailureToReadThePasswordIsToldAndGrantsNothing)
{
    conn().execute("DROP TABLE PATIENT_DATA..tbHospitalInfo");
    QString refusal;
    try {
        siteOPDPassword(conn());
    } catch (const platform::Error& e) {
        refusal = e.Description();
    }
    ASSERT_FALSE(refusal.isEmpty());
    frmAccess& w = ui::form<frmAccess>();
    host.expectModal<frmAccess>([&](frmAccess& w) {
        type(w.txtPassword, "opd");
        host.expectMsgBox(refusal).title("Message").icon(ui::MsgIcon::Critical);
        pressKey(w.txtPassword, ui::vbKeyReturn);
    });
    w.Show(ui::vbModal);
    EXPECT_FALSE(w.CanAccess());
}

// Guesses at the site's password wait as guesses at an employee's do, each written to the log:
// while the wait lasts, Enter says how long, the prompt stays and even the right password is not
// compared.
TEST_F(frmAccessTest, RefusedPasswordsMakeTheNextAttemptWaitAndAreLogged)
{
    frmAccess& w = ui::form<frmAccess>();
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        host.expectModal<frmAccess>([&](frmAccess& w) {
            type(w.txtPassword, QStringLiteral("guess%1").arg(n));
            pressKey(w.txtPassword, ui::vbKeyReturn);
            EXPECT_FALSE(w.isLoaded());
        });
        w.Show(ui::vbModal);
        EXPECT_FALSE(w.CanAccess());
    }
    host.expectModal<frmAccess>([this](frmAccess& w) {
        type(w.txtPassword, "opd");
        host.expectMsgBox("Please wait 1 second before trying again.").title("Message");
        pressKey(w.txtPassword, ui::vbKeyReturn);
        EXPECT_TRUE(w.isLoaded());
        EXPECT_FALSE(w.CanAccess());
        workstation.now += 1000;
        pressKey(w.txtPassword, ui::vbKeyReturn);
        EXPECT_FALSE(w.isLoaded());
    });
    w.Show(ui::vbModal);
    EXPECT_TRUE(w.CanAccess());

    const QString log = workstation.logText();
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(log.contains(QStringLiteral("Out-patient password prompt refused for the "
                                                "site's out-patient password (%1 in a row): "
                                                "Access Denied!")
                                     .arg(n)))
            << log.toStdString();
    EXPECT_FALSE(log.contains("guess")) << log.toStdString();
}

} // namespace
