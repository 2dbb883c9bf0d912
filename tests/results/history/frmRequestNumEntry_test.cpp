/*
 * Drives the verified-result cancellation window with the demo administrator in the X-ray
 * department. A look-up needs both the request and the hospital number, and shows the found
 * result's details. Typing either number again disables the cancel button. Cancelling first asks a
 * yes/no question, then checks the reason, and an optional second login confirms the acting user.
 * The cancellation itself covers the request that was looked up. It writes the cancelled row, the
 * audit row and a remark on the user's login row. It logs off only when the window was opened for
 * another employee.
 */
#include <components/SecondLoginComponent.h>
#include <components/frmSecondLogin.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <department/ResultHistorySlots.h>
#include <hospital/DemoData.h>
#include <results/history/ResultHistoryWindows.h>
#include <results/history/frmRequestNumEntry.h>
#include <security/ActingUser.h>
#include <shared/HospitalComponents.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace results::history;
using namespace platform::ui;
using namespace platform::ui::tests;

namespace {

// Title of the window's question and error message boxes.
const QString kTitle = "Raraderizi Vozevuv Uderav";

// The cancellation window of the demo administrator in the X-ray department. The demo's
// verified X-ray 0000005 is patient H000006's (Patricia O`Brien), resulted at 15:15 by
// Maria Santos Reyes; 0000001 is pending.
class frmRequestNumEntryTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInToDepartment(hospital::demo::AdminCode, "XR");
        // The window reads the logged-in employee from the main state, so it is set to the
        // administrator explicitly.
        shared::mainState().LoginEmployeeCode = hospital::demo::AdminCode;
        // A login row with empty Remarks, onto which the window appends its activity remark.
        conn().execute("INSERT INTO DEDUVUROZ..tbDeduvuroz_UserLogin (EmployeeID, Remarks) "
                       "VALUES ('ADMIN', '')");
        // The acting user keeps a pointer to the fixture's second-login component, so the
        // component must outlive every window in the test.
        security::actingUser().SecondLogin = &second;
        installResultHistoryWindows();
        // Counts log-off requests instead of ending the session.
        department::resultHistorySlots().logOff = [this] { ++logOffs; };
    }

    frmRequestNumEntry& open(const QString& employee = {})
    {
        frmRequestNumEntry& w = form<frmRequestNumEntry>();
        // Employee must be set before Show. Left empty, the window works for the logged-in user.
        w.Employee = employee;
        w.Show();
        return w;
    }
    static void retrieve(frmRequestNumEntry& w, const QString& request, const QString& hospNum)
    {
        // Clears both boxes first so the typed keys replace the old numbers rather than add to
        // them.
        w.txtRequestNum.setText({});
        w.txtHospNum.setText({});
        type(w.txtRequestNum, request);
        type(w.txtHospNum, hospNum);
        click(w.cmdRetrieve);
    }
    bool resultStored(const QString& request = "0000005")
    {
        // True when exactly one X-ray result row remains for the request.
        return count("DEDUVUROZ..tbDeduvurozResults", "RequestNum = ? AND RevenueID = 'XR'",
                     {request}) == 1;
    }
    QString activityLog()
    {
        // The remark of the administrator's login row inserted in SetUp.
        return conn()
            .query("SELECT Remarks FROM DEDUVUROZ..tbDeduvuroz_UserLogin WHERE EmployeeID = "
                   "'ADMIN'")
            .text(0);
    }
    void expectQuestion(int answer)
    {
        // A Yes/No question whose default is the second button, No.
        host.expectMsgBox("Proceed on Result Cancellation?", answer)
            .title(kTitle)
            .icon(MsgIcon::Question)
            .buttons(vbYesNo)
            .defaultButton(2);
    }
    void expectDone()
    {
        host.expectMsgBox("Request already updated. You can now enter new result.")
            .title("Update Successful")
            .icon(MsgIcon::Information);
    }

    // The second-login component handed to the acting user in SetUp.
    components::SecondLoginComponent second;
    int logOffs = 0;
};

TEST_F(frmRequestNumEntryTest, BothNumbersAreAskedForBeforeALookUp)
{
    const struct {
        const char *request, *hospNum;
        bool focusOnRequest;
    } cases[] = {{"", "", true}, {"0000005", "", false}, {"", "H000006", true}};
    frmRequestNumEntry& w = open();
    EXPECT_EQ(w.Caption(), "Verified Result Cancellation");
    EXPECT_FALSE(w.cmdDelete.Enabled());
    for (const auto& c : cases) {
        SCOPED_TRACE(QString("%1/%2").arg(c.request, c.hospNum).toStdString());
        host.expectMsgBox("Please provide Patient request's ACCESSION and HOSPITAL number.")
            .title(kTitle)
            .icon(MsgIcon::Information);
        retrieve(w, c.request, c.hospNum);
        EXPECT_EQ(w.ActiveControl(), c.focusOnRequest ? static_cast<Control*>(&w.txtRequestNum)
                                                      : static_cast<Control*>(&w.txtHospNum));
        EXPECT_FALSE(w.cmdDelete.Enabled());
    }
}

TEST_F(frmRequestNumEntryTest, TheResultFoundIsShownAndANumberTypedAfterwardsTakesItBack)
{
    frmRequestNumEntry& w = open();
    retrieve(w, "0000005", "H000006");
    EXPECT_TRUE(w.txtPatientName.Text().startsWith("Patricia O"));
    EXPECT_EQ(w.txtAgeSex.Text(), "F/57");
    EXPECT_EQ(w.txtExam.Text(), "CHEST PA");
    EXPECT_EQ(w.txtRadiologist.Text(), "Maria Santos Reyes");
    EXPECT_EQ(w.txtDateVerified.Text(), "12/12/2026 15:15:00");
    EXPECT_TRUE(w.cmdDelete.Enabled());

    // Typing into the request box after a look-up disables cancelling until the next look-up.
    type(w.txtRequestNum, "1");
    EXPECT_FALSE(w.cmdDelete.Enabled());
}

TEST_F(frmRequestNumEntryTest, ANumberPairWithoutAResultIsNotFoundAndEmptiesTheDetails)
{
    // Another patient's number with the request, and a pending request of the right patient.
    const struct {
        const char *request, *hospNum;
    } cases[] = {{"0000005", "H000004"}, {"0000001", "H000001"}, {"0000999", "H000006"}};
    frmRequestNumEntry& w = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request);
        // Each case starts from a successful look-up, so the not-found case must both disable the
        // button and empty the filled details.
        retrieve(w, "0000005", "H000006");
        ASSERT_TRUE(w.cmdDelete.Enabled());
        host.expectMsgBox(QString("Result not found! (%1-%2)").arg(c.hospNum, c.request))
            .title(kTitle)
            .icon(MsgIcon::Critical);
        retrieve(w, c.request, c.hospNum);
        EXPECT_FALSE(w.cmdDelete.Enabled());
        for (TextBox* box :
             {&w.txtPatientName, &w.txtAgeSex, &w.txtExam, &w.txtRadiologist, &w.txtDateVerified})
            EXPECT_EQ(box->Text(), "") << box->Name().toStdString();
    }
}

TEST_F(frmRequestNumEntryTest, TheNotFoundMessageEchoesLongTypedNumbersClipped)
{
    frmRequestNumEntry& w = open();
    // Ten thousand digits are echoed as the first 30 followed by "...".
    const QString pasted = QString(10000, QLatin1Char('7'));
    host.expectMsgBox("Result not found! (H000006-" + QString(30, QLatin1Char('7')) + "...)")
        .title(kTitle)
        .icon(MsgIcon::Critical);
    // setText puts the whole string in at once, unlike the typed keys used elsewhere.
    w.txtRequestNum.setText(pasted); // pasted, not typed key by key
    w.txtHospNum.setText("H000006");
    click(w.cmdRetrieve);
    EXPECT_FALSE(w.cmdDelete.Enabled());
}

TEST_F(frmRequestNumEntryTest, NoOrAnEmptyReasonCancelsNothing)
{
    frmRequestNumEntry& w = open();
    retrieve(w, "0000005", "H000006");
    // The reason is asked for whatever the answer.
    for (int answer : {vbNo, vbYes}) {
        expectQuestion(answer);
        host.expectMsgBox("Reason for cancellation or result is empty").buttons(vbOKOnly);
        click(w.cmdDelete);
    }
    type(w.txtCancelReason, "Wrong film");
    // With a reason, No still keeps the result and leaves the window open.
    expectQuestion(vbNo);
    click(w.cmdDelete);
    EXPECT_TRUE(resultStored());
    EXPECT_TRUE(w.isLoaded());
}

TEST_F(frmRequestNumEntryTest, YesCancelsTheResultShownAndTheLoggedInUserStays)
{
    frmRequestNumEntry& w = open();
    retrieve(w, "0000005", "H000006");
    type(w.txtCancelReason, "Read on the wrong patient's film");
    // Enter in a box presses "&Cancel Result".
    expectQuestion(vbYes);
    expectDone();
    // Enter in the hospital box triggers the cancel button. Yes then cancels, reports success and
    // unloads the window.
    pressKey(w.txtHospNum, vbKeyReturn);

    EXPECT_FALSE(w.isLoaded());
    EXPECT_FALSE(resultStored());
    // The reason's apostrophe is stored as a grave accent.
    EXPECT_EQ(count("DEDUVUROZ..tbRadioCancelledResults",
                    "RequestNum = '0000005' AND CancelledBy = 'ADMIN' AND "
                    "CancelReason = 'Read on the wrong patient`s film'"),
              1);
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "EmployeeID = 'ADMIN' AND Action LIKE ?",
                    {"CANCEL RESULT (0000005)%"}),
              1);
    EXPECT_TRUE(
        activityLog().contains("Cancelled Result with administrator right,0000005-Patricia"));
    // The remark ends with the employee the cancellation was made for.
    EXPECT_TRUE(activityLog().endsWith("; ADMIN"));
    EXPECT_EQ(logOffs, 0);
}

TEST_F(frmRequestNumEntryTest, ACancellationUnderAnotherEmployeesLogInLogsOff)
{
    // The employee given to the window is recorded as CancelledBy and named in the remark, and the
    // window then asks for one log-off.
    frmRequestNumEntry& w = open(hospital::demo::RadiologistCode);
    retrieve(w, "0000005", "H000006");
    type(w.txtCancelReason, "Duplicate");
    expectQuestion(vbYes);
    expectDone();
    click(w.cmdDelete);
    EXPECT_EQ(count("DEDUVUROZ..tbRadioCancelledResults", "CancelledBy = 'RAD001'"), 1);
    EXPECT_TRUE(activityLog().endsWith("; RAD001"));
    EXPECT_EQ(logOffs, 1);
}

TEST_F(frmRequestNumEntryTest, TheCancellationIsOfTheRequestLookedUpWhateverTheBoxesSayNow)
{
    frmRequestNumEntry& w = open();
    retrieve(w, "0000005", "H000006");
    type(w.txtCancelReason, "Wrong film");
    // The department changes after the look-up: the request stays the X-ray one.
    department::SelectRevenue("CT");
    expectQuestion(vbYes);
    expectDone();
    click(w.cmdDelete);
    EXPECT_FALSE(resultStored());
    EXPECT_EQ(count("DEDUVUROZ..tbDeduvurozResults", "RequestNum = '0000005' AND RevenueID = 'CT'"),
              1);
}

TEST_F(frmRequestNumEntryTest, WithLoginIdTheActingUserConfirmsAndIsAudited)
{
    // With SetupLoginID, a Yes answer is followed by a modal second login.
    department::radioSetup().SetupLoginID = true;
    frmRequestNumEntry& w = open();
    retrieve(w, "0000005", "H000006");
    type(w.txtCancelReason, "Wrong film");

    // A refused confirmation stops before the reason is looked at.
    expectQuestion(vbYes);
    host.expectModal<components::frmSecondLogin>(
        [](components::frmSecondLogin& d) { pressKey(d, vbKeyEscape); });
    host.expectMsgBox("Access denied!").title("Unauthorized user");
    click(w.cmdDelete);
    EXPECT_TRUE(resultStored());

    expectQuestion(vbYes);
    // RES001 confirms. The audit row is then under RES001, while CancelledBy stays the logged-in
    // administrator.
    host.expectModal<components::frmSecondLogin>([](components::frmSecondLogin& d) {
        type(d.txtEmployeeCode, "RES001");
        type(d.txtPassword, "resident");
        pressKey(d, vbKeyReturn);
    });
    expectDone();
    click(w.cmdDelete);
    EXPECT_FALSE(resultStored());
    EXPECT_EQ(count("BUILD_FILE..tbUserUpdateLog", "EmployeeID = 'RES001' AND Action LIKE ?",
                    {"CANCEL RESULT%"}),
              1);
    EXPECT_EQ(count("DEDUVUROZ..tbRadioCancelledResults", "CancelledBy = 'ADMIN'"), 1);
}

TEST_F(frmRequestNumEntryTest, WithUnifiedSectionsTheDepartmentChosenStaysCurrent)
{
    department::radioSetup().SetupUnifiedSections = true;
    frmRequestNumEntry& w = open();
    QStringList captions;
    for (int i : w.optDepartment.indexes()) {
        if (w.optDepartment(i).Visible())
            captions << w.optDepartment(i).Caption();
    }
    // Only visible buttons are read. The first three are CT, XR and US, and XR, the current
    // department, is chosen.
    EXPECT_EQ(captions.mid(0, 3), QStringList({"CT", "XR", "US"}));
    EXPECT_TRUE(w.optDepartment(2).Value());
    EXPECT_EQ(w.optDepartment(2).ToolTipText(), "X-RAY SECTION");

    // Choosing CT and then closing with Cancel leaves CT as the program's current department.
    click(w.optDepartment(1));
    click(w.cmdCancel);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(department::departmentContext().CurrentRevenueID, "CT");
}

} // namespace
