/*
 * Verifies an employee by fingerprint against the templates stored for a typed code, with a site
 * password as a way out. Form_Load opens the reader. The first Form_Activate pre-fills the code
 * and calls WaitForFinger, which reloads the templates and starts the reader with callbacks for
 * the sample image, the comparison outcome and a failed conversion. Compare either accepts or
 * sends control back to WaitForFinger, so each finger starts the next wait, and editing the code
 * restarts the wait with that code's templates. Form_Unload releases the reader.
 */
#include "frmFingerPrintScan.h"

#include "Fingerprints.h"
#include "PasswordChecks.h"

#include <components/UserComponent.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/Program.h>

namespace security {

RIS_WINDOW_CLASS(frmFingerPrintScan);

namespace devices = platform::devices;

namespace {

const QString kNoCode = QStringLiteral("Please input first the Doctor Code then scan fingerprint.");
const QString kNoneEnrolled = QStringLiteral("No registered fingerprint found!");
const QString kRefused =
    QStringLiteral("Cannot continue to process your request. FINGERPRINT NOT ACCEPTED.");

} // namespace

frmFingerPrintScan::frmFingerPrintScan()
{
    setCaption(QStringLiteral("Biometric Verification"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 6795, 5595);
    txtUserID.setFontName(QStringLiteral("Tahoma"));
    lblEvents.setCaption(QStringLiteral(
        "Input your Employee Code then Scan your Finger Print to verify the result."));
    lblEvents.setWordWrap(true);

    txtUserID.Change = [this] { txtUserID_Change(); };
    txtUserID.KeyPress.bind(this, &frmFingerPrintScan::txtUserID_KeyPress);
    cmdClose.Click = [this] { cmdClose_Click(); };
}

void frmFingerPrintScan::Form_Load()
{
    setCaption(QStringLiteral("Biometric Verification"));
    lblQuality.setCaption(QString());
    lblTemplateID.setCaption(QString());
    OkFingerPrint = false;
    m_activated = false;
    try {
        // A null reader means there is no device; every later WaitForFinger returns at once, so
        // only the password route is left.
        m_reader = devices::openFingerprintReader();
        if (!m_reader)
            lblEvents.setCaption(QStringLiteral("Device disconnected. Check connection."));
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        m_reader.reset();
        lblEvents.setCaption(e.Description());
    }
}

void frmFingerPrintScan::Form_Activate()
{
    // Activate may fire again when the window regains focus; only the first one arms the reader.
    if (m_activated)
        return;
    txtUserID.SetFocus();
    txtUserID.setText(shared::prog().hasUserComponent()
                          ? shared::prog().UserComponent().employeecode
                          : QString());
    // Set after the code is filled in, so txtUserID_Change does nothing before this line and the
    // call below starts the one wait.
    m_activated = true;
    WaitForFinger();
}

void frmFingerPrintScan::Form_Unload(int& /*Cancel*/)
{
    m_reader.reset();
    m_activated = false;
}

void frmFingerPrintScan::txtUserID_Change()
{
    if (m_activated)
        WaitForFinger();
}

void frmFingerPrintScan::WaitForFinger()
{
    if (!m_reader)
        return;
    // The trimmed code is kept because Compare judges the outcome against it, not against whatever
    // the box holds later.
    m_code = txtUserID.Text().trimmed();
    QList<QByteArray> templates;
    // An empty code reads no templates, so m_stored becomes 0.
    if (!m_code.isEmpty()) {
        try {
            templates = storedFingerprints(shared::prog().db(), m_code);
        } catch (const platform::Error& caught) {
            RIS_LOG_CAUGHT(caught);
            // A failed read stops the reader and does not re-arm it; typing in the code box tries
            // again.
            m_reader->stop();
            lblEvents.setCaption(QStringLiteral("No registered fingerprint found"));
            return;
        }
    }
    m_stored = int(templates.size());
    const bool waiting = m_reader->startVerification(
        templates, {[this](const QImage& p) { ShowSample(p); },
                    [this](const devices::VerificationOutcome& o) { Compare(o); },
                    [this](const QString&) {
                        // A failed conversion re-arms the reader at once, reading the templates of
                        // the current code again.
                        lblEvents.setCaption(QStringLiteral("Raw Sample Convert failed"));
                        WaitForFinger();
                    }});
    if (waiting)
        return;
    // This reader takes no finger without a template to compare it with: the answer a finger
    // would get is known now.
    m_reader->stop();
    OkFingerPrint = false;
    if (m_code.isEmpty())
        lblEvents.setCaption(kNoCode);
    else if (m_stored == 0)
        lblEvents.setCaption(kNoneEnrolled);
}

void frmFingerPrintScan::ShowSample(const QImage& picture)
{
    if (picture.isNull())
        return;
    // The box size is in twips; dividing by kTwipsPerPixel gives the pixel size the image is
    // fitted into, keeping its proportions.
    picSample.setPicture(ui::Picture(picture.scaled(
        picSample.ScaleWidth() / ui::kTwipsPerPixel, picSample.ScaleHeight() / ui::kTwipsPerPixel,
        Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void frmFingerPrintScan::Compare(const devices::VerificationOutcome& outcome)
{
    if (m_code.isEmpty()) {
        lblEvents.setCaption(kNoCode);
        WaitForFinger();
        return;
    }
    OkFingerPrint = false;
    if (m_stored == 0) {
        lblEvents.setCaption(kNoneEnrolled);
        WaitForFinger();
        return;
    }
    // Rows 0 to tried-1 are walked and only row outcome.match accepts: with tried 3 and match 1,
    // row 0 shows the refusal and row 1 accepts; a match of 3 or more leaves the refusal shown.
    for (int row = 0; row < outcome.tried; ++row) {
        // Lets the window repaint each caption while the rows are walked.
        ui::DoEvents();
        if (row == outcome.match) {
            OkFingerPrint = true;
            lblEvents.setCaption(QStringLiteral("Fingerprint Accepted."));
            break;
        }
        lblEvents.setCaption(kRefused);
    }
    if (OkFingerPrint) {
        // Verifier takes the box text untrimmed.
        Verifier = txtUserID.Text();
        Unload();
        return;
    }
    WaitForFinger();
}

void frmFingerPrintScan::txtUserID_KeyPress(int& KeyAscii)
{
    if (KeyAscii == ui::vbKeyEscape) {
        KeyAscii = 0;
        Unload();
        return;
    }
    if (KeyAscii != ui::vbKeyReturn)
        return;
    // Enter skips the finger: an accepted site password closes the dialog, and this path sets
    // neither OkFingerPrint nor Verifier.
    KeyAscii = 0;
    std::optional<QString> password;
    try {
        password = OPDPassword(shared::prog().db());
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbCritical);
        return;
    }
    // With no stored password the dialog stays open and shows no message.
    if (!password)
        return;
    const std::optional<QString> refused =
        checkSitePassword(QStringLiteral("Biometric Verification"), txtUserID.Text(), password,
                          QStringLiteral("Invalid Password."));
    if (!refused) {
        Unload();
        return;
    }
    ui::MsgBox(*refused, ui::vbOKOnly);
}

void frmFingerPrintScan::cmdClose_Click()
{
    Unload();
}

} // namespace security
