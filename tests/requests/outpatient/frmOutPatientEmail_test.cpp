/*
 * Tests the e-mail details of the out-patient window, with the e-mail feature on and the chest
 * film flagged as the e-mail charge. It covers the address check on Enter and on OK, and the
 * cancel path that drops unconfirmed edits. It also covers the charge-slip lookup that refuses a
 * slip already carrying the fee, and the save, which refuses to go on without a main address and
 * otherwise stores the addresses under the new slip number.
 */
#include "OutPatientWindowFixture.h"

using namespace requests::outpatient;
using namespace platform::ui;
using namespace platform::ui::tests;
using requests::outpatient::tests::frmOutPatientTest;

namespace {

// The e-mail details of a site that e-mails results: Miguel Castro gives his addresses; the
// chest film (XR001) stands for the department's e-mail service fee.
class frmOutPatientEmailTest : public frmOutPatientTest {
protected:
    void SetUp() override
    {
        frmOutPatientTest::SetUp();
        // The switch and the billing flag are both set here, before any test opens the window.
        department::featureSwitches().FeatureEmail = true;
        conn().execute("UPDATE DEDUVUROZ..tbBillExamListing SET isEmailCharge = '1' "
                       "WHERE RevenueID = 'XR' AND ItemID = 'XR001'");
    }
    // Uses EXPECT rather than ASSERT, so a hidden button or frame is reported but the caller still
    // gets the window.
    frmOutPatient& openDetails()
    {
        frmOutPatient& w = open();
        EXPECT_TRUE(w.cmdEmailDetails.Visible());
        click(w.cmdEmailDetails);
        EXPECT_TRUE(w.fraEmail.Visible());
        return w;
    }
    // Empties the box before typing, so each case starts from nothing rather than adding to the
    // previous text.
    static void typeAddress(frmOutPatient& w, int box, const QString& text)
    {
        w.txtEmailAdd(box).setText(QString());
        type(w.txtEmailAdd(box), text);
    }
    // Each stored address of the demo patient becomes "address sortorder slip", in sort order, so
    // a test compares them all against one list.
    QStringList stored()
    {
        db::Recordset rs =
            conn().query("SELECT EmailAddress, SortOrder, RefNum FROM "
                         "DEDUVUROZ..tbRISPatientEmailAddresses WHERE HospNum = 'H000005' "
                         "ORDER BY SortOrder");
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.text(0) + ' ' + rs.text(1) + ' ' + rs.text(2);
        return out;
    }
};

TEST_F(frmOutPatientEmailTest, EachAddressIsOneValidAddress)
{
    frmOutPatient& w = openDetails();
    // Focus starts on the main address box when the frame opens.
    EXPECT_EQ(w.ActiveControl(), static_cast<Control*>(&w.txtEmailAdd(0)));
    host.expectMsgBox("Invalid Email address").title("Deduvuroz");
    pressKey(w.txtEmailAdd(0), vbKeyReturn); // an empty box is no address

    const struct {
        const char* typed;
        bool valid;
    } cases[] = {{"miguel.castro@example.com", true},
                 {"miguel@example.com, ana@example.com", false},
                 {"miguel@example.com;ana@example.com", false},
                 {"miguel@example", false},
                 {"miguel castro@example.com", false},
                 {"miguel@@example.com", false}};
    // Each refused case raises the message and leaves the box emptied. The valid one stays as
    // typed. The refused cases are a comma list, a semicolon list, no dotted domain, a space, and
    // a doubled @.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        typeAddress(w, 1, c.typed);
        if (!c.valid)
            host.expectMsgBox("Invalid Email address");
        pressKey(w.txtEmailAdd(1), vbKeyReturn);
        EXPECT_EQ(w.txtEmailAdd(1).Text(), c.valid ? QString(c.typed) : QString());
    }
}

TEST_F(frmOutPatientEmailTest, OkRefusesEachBadAddressAndCancelKeepsTheMainOne)
{
    frmOutPatient& w = openDetails();
    w.txtEmailAdd(0).setText("miguel@example.com");
    w.txtEmailAdd(1).setText("miguel@example");
    w.txtEmailAdd(2).setText("a@b.com,c@d.com");
    // One message for each bad box (1 and 2). OK then closes the frame, keeping the good main
    // address and emptying only the refused ones.
    host.expectMsgBox("Invalid Email Address");
    host.expectMsgBox("Invalid Email Address");
    click(w.cmdOkEmailAdds);
    EXPECT_FALSE(w.fraEmail.Visible());
    EXPECT_EQ(w.txtEmailAdd(0).Text(), "miguel@example.com");
    EXPECT_EQ(w.txtEmailAdd(1).Text(), "");
    EXPECT_EQ(w.txtEmailAdd(2).Text(), "");

    // After reopening, Cancel drops the unconfirmed address in box 1 but leaves the phone number
    // as typed.
    click(w.cmdEmailDetails);
    w.txtEmailAdd(1).setText("ana@example.com");
    w.txtCPNum.setText("0917-555-0199");
    click(w.cmdCancelOK);
    EXPECT_FALSE(w.fraEmail.Visible());
    EXPECT_EQ(w.txtEmailAdd(0).Text(), "miguel@example.com");
    EXPECT_EQ(w.txtEmailAdd(1).Text(), "");
    EXPECT_EQ(w.txtCPNum.Text(), "0917-555-0199");
}

TEST_F(frmOutPatientEmailTest, AChargeSlipThatCarriedTheServiceFeeIsRefused)
{
    // The demo's request 0000004 charged Miguel's skull series under C4X, with the fee; a
    // charge-slip number proper ("XR77") names its department by its first two letters.
    conn().execute("UPDATE DEDUVUROZ..tbBillExamListing SET isEmailCharge = '1' "
                   "WHERE RevenueID = 'XR' AND ItemID = 'XR003'");
    conn().execute("INSERT INTO DEDUVUROZ..tbDeduvurozRequests (RequestNum, RevenueID, ItemID, "
                   "RefNum, SlipNum, HospNum) VALUES ('0000099', 'XR', 'XR002', 'XR77', 'XR77', "
                   "'H000005')");
    frmOutPatient& w = openDetails();
    const auto check = [&](const QString& slip) {
        type(w.txtEmailChargeSlip, slip);
        focus(w.txtCPNum);
    };
    host.expectMsgBox("Chargeslip not found!").title("Raraderizi Vozevuv Uderav");
    // The lookup fails, so the message shows, the box is emptied and focus stays on it for a
    // retry.
    check("C4U"); // the suffix of ultrasound: no such request there
    EXPECT_EQ(w.txtEmailChargeSlip.Text(), "");
    EXPECT_EQ(w.ActiveControl(), static_cast<Control*>(&w.txtEmailChargeSlip));

    host.expectMsgBox("Request has already charged with e-mail service fee.")
        .title("Raraderizi Vozevuv Uderav")
        .icon(MsgIcon::Critical);
    // This slip is found but refused with a critical message, and the box is emptied again.
    check("C4X");
    EXPECT_EQ(w.txtEmailChargeSlip.Text(), "");

    // XR77 is the row inserted above, whose XR002 line carries no fee. It is kept, and focus moves
    // on to the first address box.
    check("XR77");
    EXPECT_EQ(w.txtEmailChargeSlip.Text(), "XR77");
    EXPECT_EQ(w.ActiveControl(), static_cast<Control*>(&w.txtEmailAdd(0)));
}

TEST_F(frmOutPatientEmailTest, TheAddressesAreSavedWithARequestThatHoldsTheServiceFee)
{
    frmOutPatient& w = open();
    setDoctor(w);
    examLine(w, "XR001");
    click(w.cmdEmailDetails);
    w.txtEmailAdd(1).setText("ana@example.com");
    click(w.cmdOkEmailAdds);
    // Without a main address the save stops before anything is written and shows the details.
    host.expectMsgBox("Atleast 1 email address is required.");
    click(w.cmdSave);
    EXPECT_TRUE(w.isLoaded());
    EXPECT_TRUE(w.fraEmail.Visible());
    // The slip counter is unchanged, so the refused save numbered nothing.
    EXPECT_EQ(counter(), slipBefore);

    // Box 1 is left empty and box 2 filled, so the stored sort orders 0 and 2 show that each
    // address keeps its box index rather than being packed.
    w.txtEmailAdd(0).setText("miguel@example.com");
    w.txtEmailAdd(1).setText(QString());
    w.txtEmailAdd(2).setText("ana@example.com");
    click(w.cmdSave);
    EXPECT_FALSE(w.isLoaded());
    // The saved slip uses the counter value read before the save: a counter of 5 gives C5X.
    const QString number = slip(slipBefore);
    EXPECT_EQ(stored(),
              QStringList({"miguel@example.com 0 " + number, "ana@example.com 2 " + number}));
}

} // namespace
