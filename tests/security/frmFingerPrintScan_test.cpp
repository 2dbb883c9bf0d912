/*
 * Drives the fingerprint verification dialog through a virtual reader and checks its event line,
 * its OkFingerPrint flag and its Verifier. The fixture logs in as the radiologist and enrols two
 * fingers by running the reader's own enrolment and saving the finished templates, so every test
 * starts with stored templates to compare against. Scans are answered through the event loop, so
 * the helpers put a finger on the reader and then wait with processEventsUntil, either for a
 * caption on the event line or for the dialog to close itself. Two further fixtures swap the
 * virtual reader for no reader at all or for an image reader.
 */
#include <hospital/DemoData.h>
#include <platform/devices/Fingerprint.h>
#include <security/Fingerprints.h>
#include <security/frmFingerPrintScan.h>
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

// The line the dialog writes for a finger that matches none of the typed employee's stored
// templates; each refusing test compares against this text.
const char kFingerRefused[] = "Cannot continue to process your request. FINGERPRINT NOT ACCEPTED.";

// RAD001 has enrolled his left thumb ("thumb") and his right index ("index"), read in that order.
class frmFingerPrintScanTest : public shared::tests::WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The dialog fills its code box with the logged-in user on load, which open() relies on to
        // skip typing for this code.
        logInAs(hospital::demo::RadiologistCode);
        // Stored under finger codes, and the dialog reads them in code order, so a row added later
        // under LI comes before both of these.
        enrol(hospital::demo::RadiologistCode, "LT", "thumb");
        enrol(hospital::demo::RadiologistCode, "RI", "index");
    }

    // Enrols the finger through the virtual reader, as the enrolment window stores it.
    void enrol(const QString& employee, const QString& code, const QString& finger)
    {
        // A device of its own, used only to produce the template bytes; the scans still go through
        // the fixture's reader object.
        auto device = platform::devices::openFingerprintReader();
        ASSERT_TRUE(device);
        std::optional<QByteArray> bytes;
        // Only the third handler is given: it receives the finished template. The other handlers
        // are left empty.
        device->startEnrolment(
            {{}, {}, [&](const QByteArray& b, const QString&) { bytes = b; }, {}});
        // One scan for each stage the device reports; the template arrives only after the last
        // stage.
        for (int i = 0; i < device->enrolmentStages(); ++i)
            ASSERT_TRUE(reader.scan(finger));
        // The template is delivered through the event loop, so the loop runs until the callback
        // has filled `bytes`. Dereferencing it any earlier would read an empty optional.
        ASSERT_TRUE(processEventsUntil([&] { return bytes.has_value(); }));
        // Writes the template to the same store the dialog reads its templates from.
        saveFingerprint(conn(), employee, code, *bytes);
    }

    frmFingerPrintScan& open(const QString& code)
    {
        frmFingerPrintScan& w = form<frmFingerPrintScan>();
        w.Show();
        // When the dialog already shows this code, typing it again would only repeat it. Otherwise
        // the box is cleared and typed into, so that its change handling runs as it does for a
        // person.
        if (w.txtUserID.Text() != code) {
            w.txtUserID.setText(QString());
            type(w.txtUserID, code);
        }
        return w;
    }

    // Puts the finger on the reader and waits for the dialog's answer on the event line.
    void scan(frmFingerPrintScan& w, const QString& finger, const QString& answer)
    {
        // Cleared first, so the wait below sees this scan's answer; two refusals in a row write
        // the same text and would otherwise be indistinguishable.
        w.lblEvents.setCaption(QString());
        ASSERT_TRUE(reader.scan(finger));
        ASSERT_TRUE(processEventsUntil([&] { return !w.lblEvents.Caption().isEmpty(); }));
        EXPECT_EQ(w.lblEvents.Caption(), answer);
        // An answer on the line leaves the dialog open for the next try.
        EXPECT_TRUE(w.isLoaded());
    }

    // Puts a finger on the reader that the dialog accepts: it closes itself (its controls are
    // not touched afterwards, which would load it again).
    void scanAccepted(frmFingerPrintScan& w, const QString& finger)
    {
        ASSERT_TRUE(reader.scan(finger));
        ASSERT_TRUE(processEventsUntil([&] { return !w.isLoaded(); }));
        EXPECT_TRUE(w.OkFingerPrint);
    }

    VirtualFingerprintReader reader;
};

TEST_F(frmFingerPrintScanTest, AnEnrolledFingerIsAcceptedAndClosesTheDialog)
{
    frmFingerPrintScan& w = open(hospital::demo::RadiologistCode);
    EXPECT_EQ(w.txtUserID.Text(), hospital::demo::RadiologistCode); // the logged-in user
    EXPECT_EQ(w.Caption(), "Biometric Verification");
    EXPECT_FALSE(w.OkFingerPrint);
    scanAccepted(w, "index");
    EXPECT_TRUE(w.OkFingerPrint);
    EXPECT_EQ(w.Verifier, hospital::demo::RadiologistCode);
    EXPECT_FALSE(w.isLoaded());
}

// A refusal does not end the dialog: the next scan, with an enrolled finger, is accepted.
TEST_F(frmFingerPrintScanTest, AnotherFingerIsRefusedAndTheNextScanIsAwaited)
{
    frmFingerPrintScan& w = open(hospital::demo::RadiologistCode);
    scan(w, "ring", kFingerRefused);
    EXPECT_FALSE(w.OkFingerPrint);
    EXPECT_TRUE(w.isLoaded());
    scanAccepted(w, "thumb");
    EXPECT_TRUE(w.OkFingerPrint);
}

TEST_F(frmFingerPrintScanTest, TheFingerIsComparedWithTheTypedEmployeesTemplatesOnly)
{
    // The resident has only a middle finger stored. The radiologist's thumb matches a stored
    // template, but it must be refused for this code.
    enrol(hospital::demo::ResidentCode, "LT", "middle");
    frmFingerPrintScan& w = open(hospital::demo::ResidentCode);
    scan(w, "thumb", kFingerRefused);
    EXPECT_FALSE(w.OkFingerPrint);
    scanAccepted(w, "middle");
    EXPECT_EQ(w.Verifier, hospital::demo::ResidentCode);
}

TEST_F(frmFingerPrintScanTest, TheVerifierIsTheCodeAsTyped)
{
    // The trailing blank still finds RAD001's templates, yet Verifier keeps the code exactly as
    // typed.
    frmFingerPrintScan& w = open(QStringLiteral("RAD001 "));
    scanAccepted(w, "thumb");
    EXPECT_EQ(w.Verifier, "RAD001 ");
}

TEST_F(frmFingerPrintScanTest, WithoutACodeOrWithoutEnrolledFingersTheLineSaysSo)
{
    const struct {
        const char* code;
        const char* line;
    } cases[] = {
        {"", "Please input first the Doctor Code then scan fingerprint."},
        {"   ", "Please input first the Doctor Code then scan fingerprint."},
        {"TEC001", "No registered fingerprint found!"},
    };
    frmFingerPrintScan& w = open(hospital::demo::RadiologistCode);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Changing the code alone rewrites the line, with no scan at all. A code of blanks counts
        // as empty, and TEC001 has no stored templates.
        w.txtUserID.setText(QString::fromLatin1(c.code));
        EXPECT_EQ(w.lblEvents.Caption(), c.line);
        EXPECT_FALSE(w.OkFingerPrint);
    }
}

TEST_F(frmFingerPrintScanTest, AStoredTemplateThatDoesNotReadEndsTheSearchThere)
{
    saveFingerprint(conn(), hospital::demo::RadiologistCode, "LI", "not a template");
    // Read in finger order: LI (unreadable), LT, RI.
    frmFingerPrintScan& w = open(hospital::demo::RadiologistCode);
    // A marker caption: any answer the dialog wrote, acceptance or refusal, would replace it.
    w.lblEvents.setCaption(QStringLiteral("waiting"));
    EXPECT_TRUE(reader.scan("thumb"));
    // The thumb matches the stored LT template, but the search stops at the unreadable LI row
    // before reaching it, so nothing is written and the dialog stays open.
    EXPECT_EQ(w.lblEvents.Caption(), "waiting");
    EXPECT_FALSE(w.OkFingerPrint);
    EXPECT_TRUE(w.isLoaded());
}

TEST_F(frmFingerPrintScanTest, AnEarlierAcceptanceNeverStandsForALaterScan)
{
    frmFingerPrintScan& w = open(hospital::demo::RadiologistCode);
    scanAccepted(w, "thumb");
    ASSERT_TRUE(w.OkFingerPrint);

    frmFingerPrintScan& again = open(hospital::demo::RadiologistCode);
    // Reopening clears the flag set by the earlier acceptance.
    EXPECT_FALSE(again.OkFingerPrint);
    // A scan the reader could not use is not compared at all.
    again.lblEvents.setCaption(QString());
    // A raw message to the virtual reader standing for a sample it could not use; the dialog
    // reports the conversion failure and compares nothing.
    ASSERT_TRUE(reader.send("RETRY 0"));
    ASSERT_TRUE(processEventsUntil([&] { return !again.lblEvents.Caption().isEmpty(); }));
    EXPECT_EQ(again.lblEvents.Caption(), "Raw Sample Convert failed");
    EXPECT_FALSE(again.OkFingerPrint);
    EXPECT_TRUE(again.isLoaded());
    // A refused finger is still refused after the reopening: the earlier acceptance does not carry
    // over.
    scan(again, "ring", kFingerRefused);
    EXPECT_FALSE(again.OkFingerPrint);
}

TEST_F(frmFingerPrintScanTest, TheOutPatientPasswordClosesWithoutAcceptance)
{
    frmFingerPrintScan& w = open(hospital::demo::RadiologistCode);
    w.txtUserID.setText(QString());
    // Upper-case OPD is refused with a message and the dialog stays open; only the lower-case word
    // closes it, and then without setting OkFingerPrint.
    type(w.txtUserID, "OPD");
    host.expectMsgBox("Invalid Password.");
    pressKey(w.txtUserID, vbKeyReturn);
    EXPECT_TRUE(w.isLoaded());

    w.txtUserID.setText(QString());
    type(w.txtUserID, "opd");
    pressKey(w.txtUserID, vbKeyReturn);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_FALSE(w.OkFingerPrint);
}

TEST_F(frmFingerPrintScanTest, EscapeClosesWithoutAcceptance)
{
    frmFingerPrintScan& w = open(hospital::demo::RadiologistCode);
    pressKey(w.txtUserID, vbKeyEscape);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_FALSE(w.OkFingerPrint);
}

TEST_F(frmFingerPrintScanTest, ShownModallyTheCallerReadsTheResultAfterwards)
{
    frmFingerPrintScan& w = form<frmFingerPrintScan>();
    // The host runs this callback while Show(vbModal) blocks; the accepted scan closes the dialog,
    // and that ends the modal call.
    host.expectModal<frmFingerPrintScan>([this](frmFingerPrintScan& d) {
        ASSERT_TRUE(reader.scan("index"));
        ASSERT_TRUE(processEventsUntil([&] { return !d.isLoaded(); }));
    });
    w.Show(vbModal);
    // Read after the modal call has returned, from the closed form's fields.
    EXPECT_TRUE(w.OkFingerPrint);
    EXPECT_EQ(w.Verifier, hospital::demo::RadiologistCode);
}

class frmFingerPrintScanNoReaderTest : public shared::tests::WindowFixture {
protected:
    NoFingerprintReader none;
};

TEST_F(frmFingerPrintScanNoReaderTest, WithoutAReaderTheLineSaysSo)
{
    logInAs(hospital::demo::RadiologistCode);
    frmFingerPrintScan& w = form<frmFingerPrintScan>();
    w.Show();
    // The disconnected message shows on load and stays after a code is typed, so it takes the
    // place of the code messages.
    EXPECT_EQ(w.lblEvents.Caption(), "Device disconnected. Check connection.");
    type(w.txtUserID, "X");
    EXPECT_EQ(w.lblEvents.Caption(), "Device disconnected. Check connection.");
    EXPECT_FALSE(w.OkFingerPrint);
}

} // namespace

namespace {

// An image reader, which takes a finger also when there is nothing to compare it with.
class frmFingerPrintScanImageTest : public shared::tests::WindowFixture {
protected:
    platform::devices::tests::VirtualFingerprintImages images;
};

TEST_F(frmFingerPrintScanImageTest, AFingerOfAnEmployeeWithoutTemplatesIsTakenAndShown)
{
    using platform::devices::tests::syntheticFingerprint;
    logInAs(hospital::demo::TechnologistCode);
    frmFingerPrintScan& w = form<frmFingerPrintScan>();
    w.Show();
    // Before any finger is given, the no-templates line is not shown for this employee, who has no
    // templates.
    EXPECT_NE(w.lblEvents.Caption(), "No registered fingerprint found!");
    ASSERT_TRUE(images.put(syntheticFingerprint(7)));
    ASSERT_TRUE(processEventsUntil(
        [&] { return w.lblEvents.Caption() == "No registered fingerprint found!"; }));
    // The sample image is shown, although there was nothing to compare it with.
    EXPECT_FALSE(w.picSample.Picture().image().isNull());
    EXPECT_FALSE(w.OkFingerPrint);
    EXPECT_TRUE(w.isLoaded());
}

} // namespace
