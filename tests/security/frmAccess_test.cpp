#include <security/SitePassword.h>
#include <security/frmAccess.h>

#include <db/Connection.h>
#include <platform/ui/Constants.h>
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

} // namespace
