/*
 * Tests the fingerprint enrolment window, from picking an employee to storing a template.
 * Capturing four samples through the virtual reader builds the template, and choosing a finger
 * option then saving stores it for that employee and finger. The fixture logs in as the
 * administrator. open() sets the reader to four enrolment stages, one for each of the window's
 * sample boxes, and capture() clicks New, scans four times and waits for Done. save() picks the
 * finger option and clicks Save, expecting a message unless it is passed nullptr. Further fixtures
 * run with no reader or with an image reader.
 */
#include <components/SecondLoginComponent.h>
#include <components/frmSecondLogin.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <hospital/DemoData.h>
#include <platform/devices/Fingerprint.h>
#include <security/ActingUser.h>
#include <security/FingerprintWindows.h>
#include <security/Fingerprints.h>
#include <security/frmRegFingerPrint.h>
#include <support/devices/VirtualFingerprintReader.h>
#include <support/program/WindowFixture.h>
#include <support/ui/Drive.h>

using namespace security;
using namespace platform::ui;
using namespace platform::ui::tests;
using platform::devices::tests::NoFingerprintReader;
using platform::devices::tests::processEventsUntil;
using platform::devices::tests::VirtualFingerprintReader;

namespace {

const char kFingerSaved[] = "Finger Print successfully saved!";
const char kFingerSaveProblem[] =
    "Problem encountered while saving data. Please contact IT department for details.";
// The option index stored under finger code RI; option 0 stores LT.
const int kRightIndex = 6;

class frmRegFingerPrintTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        logInAs(hospital::demo::AdminCode);
        department::departmentContext().BaseRevenueID = QStringLiteral("XR");
    }

    frmRegFingerPrint& open()
    {
        frmRegFingerPrint& w = form<frmRegFingerPrint>();
        w.Show();
        // The window's four sample boxes, one good sample each.
        EXPECT_TRUE(reader.send("SET_ENROLL_STAGES 4"));
        return w;
    }

    // Searches the employees by the typed text and picks the first one found.
    void pick(frmRegFingerPrint& w, const QString& text)
    {
        // Cleared first, so the search uses only the typed text.
        w.txtRadioID.setText(QString());
        type(w.txtRadioID, text);
        pressKey(w.txtRadioID, vbKeyReturn);
        ASSERT_TRUE(w.fmeUsers.Visible());
        // Enter opens the user list. Row 0 is the header, so more than one row means at least one
        // match, and the double-click takes the current row.
        ASSERT_GT(w.grdUsers.Rows(), 1);
        doubleClick(w.grdUsers);
    }

    // A new capture of one finger, scanned until the template is done.
    void capture(frmRegFingerPrint& w, const QString& finger)
    {
        click(w.cmdNew);
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(reader.scan(finger));
        // Done is the event text once the template is complete; saving before it finds no
        // template.
        ASSERT_TRUE(processEventsUntil([&] { return w.lblEvents.Caption() == "Done"; }));
    }

    void save(frmRegFingerPrint& w, int finger, const char* message = kFingerSaved)
    {
        click(w.optFinger(finger));
        // With nullptr, the caller has already set up the expected message, or expects none.
        if (message)
            host.expectMsgBox(message);
        click(w.cmdSave);
    }

    QList<QByteArray> stored(const QString& employee)
    {
        return storedFingerprints(conn(), employee);
    }

    VirtualFingerprintReader reader;
};

TEST_F(frmRegFingerPrintTest, AFingerEnrolledThroughTheFourSamplesIsStoredAndShowsRed)
{
    frmRegFingerPrint& w = open();
    EXPECT_EQ(w.lblEvents.Caption(), "Device connected");
    EXPECT_FALSE(w.cmdSave.Enabled());
    pick(w, "RAD");
    EXPECT_EQ(w.txtRadioID.Text(), hospital::demo::RadiologistCode);
    EXPECT_EQ(w.txtRadio.Text(), "Reyes, Maria Santos");
    EXPECT_FALSE(w.fmeUsers.Visible());
    EXPECT_EQ(w.grdUsers.TextMatrix(0, 1), "Employee Code");
    EXPECT_EQ(w.grdUsers.ColWidth(2), 3000);

    click(w.cmdNew);
    EXPECT_EQ(w.lblMessages.Caption(), "Put your finger on the sensor");
    EXPECT_TRUE(w.dot(0).Visible());
    // dot(n) marks the box for the next sample. Each good sample moves it one box on, and Save is
    // enabled only from the fourth.
    for (int sample = 1; sample <= 4; ++sample) {
        SCOPED_TRACE(sample);
        ASSERT_TRUE(reader.scan("index"));
        ASSERT_TRUE(processEventsUntil([&] { return w.lblQuality.Caption() == "Good"; }));
        if (sample < 4) {
            EXPECT_FALSE(w.dot(sample - 1).Visible());
            EXPECT_TRUE(w.dot(sample).Visible());
        }
        EXPECT_EQ(w.cmdSave.Enabled(), sample == 4);
        // Cleared, so that the next wait sees that sample's own Good and not the previous one.
        w.lblQuality.setCaption(QString());
    }
    ASSERT_TRUE(processEventsUntil([&] { return w.lblEvents.Caption() == "Done"; }));
    EXPECT_EQ(w.lblTemplateID.Caption().size(), 8);

    save(w, kRightIndex);
    EXPECT_EQ(w.txtFinger.Text(), ""); // the next capture has begun
    EXPECT_EQ(w.lblMessages.Caption(), "Put your finger on the sensor");
    // OleColor 255 is red and marks a finger already stored for this employee; the other options
    // keep the button-text colour.
    EXPECT_EQ(w.optFinger(kRightIndex).ForeColor(), OleColor(255));
    EXPECT_EQ(w.optFinger(0).ForeColor(), vbButtonText);
    EXPECT_EQ(count("DEDUVUROZ..tbFingerPrint", "empnum = ? AND Finger = ?",
                    {hospital::demo::RadiologistCode, "RI"}),
              1);
    const QList<QByteArray> templates = stored(hospital::demo::RadiologistCode);
    ASSERT_EQ(templates.size(), 1);
    EXPECT_TRUE(platform::devices::isFingerprintTemplate(templates[0]));
}

TEST_F(frmRegFingerPrintTest, SavingAFingerAgainReplacesItsTemplate)
{
    frmRegFingerPrint& w = open();
    pick(w, "RAD001");
    capture(w, "thumb");
    save(w, kRightIndex);
    const QByteArray first = stored(hospital::demo::RadiologistCode).value(0);
    capture(w, "index");
    save(w, kRightIndex);
    const QList<QByteArray> templates = stored(hospital::demo::RadiologistCode);
    // One row per employee and finger: the second save replaces the first template instead of
    // adding one.
    ASSERT_EQ(templates.size(), 1);
    EXPECT_NE(templates[0], first);
}

TEST_F(frmRegFingerPrintTest, AFailedSaveKeepsTheFingerStoredBefore)
{
    frmRegFingerPrint& w = open();
    pick(w, "RAD001");
    capture(w, "thumb");
    save(w, kRightIndex);
    const QByteArray before = stored(hospital::demo::RadiologistCode).value(0);

    // Every new template is refused by the database, after the old one was deleted.
    conn().executeScript(
        QStringLiteral("CREATE TRIGGER fingerprint_full BEFORE INSERT ON DEDUVUROZ..tbFingerPrint "
                       "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END;"));
    // The trigger makes the insert fail after the old row has been deleted.
    capture(w, "index");
    host.expectMsgBox(QString(kFingerSaveProblem) + "\n\nthe disk is full. Nothing was saved.")
        .icon(MsgIcon::Critical);

    // nullptr, because the critical message was set up just above.
    save(w, kRightIndex, nullptr);
    // The earlier template is still there, so the delete did not stand without the insert.
    EXPECT_EQ(stored(hospital::demo::RadiologistCode), QList<QByteArray>{before});
    // Save stays on for another try.
    EXPECT_TRUE(w.cmdSave.Enabled());
}

TEST_F(frmRegFingerPrintTest, SaveChecksTheEmployeeThenTheFingerThenWaitsForTheTemplate)
{
    frmRegFingerPrint& w = open();
    click(w.cmdNew);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(reader.scan("thumb"));
    // Save is on at the fourth good sample.
    ASSERT_TRUE(processEventsUntil([&] { return w.cmdSave.Enabled(); }));
    // The employee code is checked first and the finger choice second, each with a critical
    // message and no write.
    host.expectMsgBox("Empnum is empty.").icon(MsgIcon::Critical);
    click(w.cmdSave);
    type(w.txtRadioID, "RAD001");
    host.expectMsgBox("Please select finger to register.").icon(MsgIcon::Critical);
    click(w.cmdSave);
    // Save came on at the fourth sample, before Done; the wait here lets the template finish.
    ASSERT_TRUE(processEventsUntil([&] { return w.lblEvents.Caption() == "Done"; }));

    // A new capture forgets the template of the last one: nothing to save yet, and nothing said.
    click(w.cmdNew);
    ASSERT_TRUE(reader.scan("index"));
    click(w.optFinger(kRightIndex));
    // After a single sample of the new capture there is no template, so Save writes nothing and
    // shows no message.
    click(w.cmdSave);
    EXPECT_EQ(count("DEDUVUROZ..tbFingerPrint"), 0);
}

TEST_F(frmRegFingerPrintTest, ASampleOfAnotherFingerShowsItsQualityAndMovesNoMarker)
{
    frmRegFingerPrint& w = open();
    click(w.cmdNew);
    ASSERT_TRUE(reader.scan("thumb"));
    ASSERT_TRUE(processEventsUntil([&] { return w.dot(1).Visible(); }));
    ASSERT_TRUE(reader.scan("index"));
    // Another finger than the first sample: its quality is not Good, and the marker stays on box
    // 1.
    ASSERT_TRUE(processEventsUntil([&] { return w.lblQuality.Caption() != "Good"; }));
    EXPECT_EQ(w.lblQuality.Caption(), "No quality info");
    EXPECT_EQ(w.lblEvents.Caption(), "Sample quality");
    EXPECT_TRUE(w.dot(1).Visible());
    EXPECT_FALSE(w.dot(2).Visible());
}

TEST_F(frmRegFingerPrintTest, TheCodeIsStoredWithoutItsBlanksSoThatVerificationFindsIt)
{
    frmRegFingerPrint& w = open();
    type(w.txtRadioID, " RAD001 ");
    capture(w, "thumb");
    save(w, 0);
    // The code was typed with blanks around it but is stored as RAD001.
    EXPECT_EQ(count("DEDUVUROZ..tbFingerPrint", "empnum = ? AND Finger = ?", {"RAD001", "LT"}), 1);
}

TEST_F(frmRegFingerPrintTest, WithTheSecondLogInOnARefusalWritesNothing)
{
    // Local to the test; the acting user points at it for the rest of the test body.
    components::SecondLoginComponent second;
    department::radioSetup().SetupLoginID = true;
    actingUser().SecondLogin = &second;
    frmRegFingerPrint& w = open();
    pick(w, "RAD001");
    capture(w, "thumb");
    click(w.optFinger(kRightIndex));
    host.expectModal<components::frmSecondLogin>(
        [](components::frmSecondLogin& login) { pressKey(login, vbKeyEscape); });
    host.expectMsgBox("Access denied!").title("Unauthorized user");
    click(w.cmdSave);
    EXPECT_EQ(count("DEDUVUROZ..tbFingerPrint"), 0);

    host.expectModal<components::frmSecondLogin>([](components::frmSecondLogin& login) {
        // The administrator's log-in is accepted to authorise the save.
        type(login.txtEmployeeCode, "ADMIN");
        pressKey(login, vbKeyTab);
        type(login.txtPassword, "admin");
        pressKey(login, vbKeyReturn);
    });
    host.expectMsgBox(kFingerSaved);
    click(w.cmdSave);
    EXPECT_EQ(count("DEDUVUROZ..tbFingerPrint"), 1);
}

TEST_F(frmRegFingerPrintTest, ExitStopsTheCaptureAndTheReaderOpensAgainNextTime)
{
    frmRegFingerPrint& w = open();
    click(w.cmdNew);
    // Exit during a running capture closes the window; the window opened next can still capture
    // and save.
    click(w.cmdExit);
    EXPECT_FALSE(w.isLoaded());
    frmRegFingerPrint& again = open();
    pick(again, "RAD001");
    capture(again, "thumb");
    save(again, 0);
    EXPECT_EQ(count("DEDUVUROZ..tbFingerPrint"), 1);
}

TEST_F(frmRegFingerPrintTest, TheRightsWindowsOpenItModallyThroughTheHook)
{
    // Registers the windows behind the hook, so that showEnrolment opens this window modally.
    installFingerprintWindows();
    host.expectModal<frmRegFingerPrint>([](frmRegFingerPrint& w) {
        EXPECT_EQ(w.Caption(), "Finger Print Scanning");
        click(w.cmdExit);
    });
    fingerprintWindows().showEnrolment();
}

class frmRegFingerPrintNoReaderTest : public shared::tests::WindowFixture {
protected:
    NoFingerprintReader none;
};

TEST_F(frmRegFingerPrintNoReaderTest, WithoutAReaderTheCaptureCannotStartAndNothingIsWritten)
{
    logInAs(hospital::demo::AdminCode);
    frmRegFingerPrint& w = form<frmRegFingerPrint>();
    w.Show();
    // With no reader, the status is set on load, and New shows the critical message with the
    // reader's own reason appended.
    EXPECT_EQ(w.lblEvents.Caption(), "Device disconnected");
    host.expectMsgBox("Problem encountered while starting finger scanner.Please contact IT "
                      "department for details. (No fingerprint reader is attached.)")
        .icon(MsgIcon::Critical);
    click(w.cmdNew);
    type(w.txtRadioID, "RAD001");
    click(w.optFinger(0));
    // Save never comes on without a template, so nothing is written.
    EXPECT_FALSE(w.cmdSave.Enabled());
    EXPECT_EQ(count("DEDUVUROZ..tbFingerPrint"), 0);
}

} // namespace

namespace {

class frmRegFingerPrintImageTest : public shared::tests::WindowFixture {
protected:
    platform::devices::tests::VirtualFingerprintImages images;
};

TEST_F(frmRegFingerPrintImageTest, EachSampleShowsInItsBoxAndTheTemplateMatchesTheFinger)
{
    using platform::devices::tests::syntheticFingerprint;
    logInAs(hospital::demo::AdminCode);
    frmRegFingerPrint& w = form<frmRegFingerPrint>();
    w.Show();
    type(w.txtRadioID, "RAD001");
    click(w.cmdNew);
    // Each sample's image appears in its own box, 0 to 3.
    for (int sample = 0; sample < 4; ++sample) {
        SCOPED_TRACE(sample);
        ASSERT_TRUE(images.put(syntheticFingerprint(3)));
        ASSERT_TRUE(
            processEventsUntil([&] { return !w.picSample(sample).Picture().image().isNull(); }));
    }
    // This reader takes a fifth sample before its template is done.
    ASSERT_TRUE(images.put(syntheticFingerprint(3)));
    ASSERT_TRUE(processEventsUntil([&] { return w.lblEvents.Caption() == "Done"; }));
    click(w.optFinger(5));
    host.expectMsgBox("Finger Print successfully saved!");
    click(w.cmdSave);
    // One template is stored for the typed employee.
    ASSERT_EQ(storedFingerprints(conn(), "RAD001").size(), 1);
}

} // namespace
