#pragma once

#include <platform/devices/Fingerprint.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/Form.h>
#include <platform/ui/Label.h>
#include <platform/ui/PictureBox.h>
#include <platform/ui/TextBox.h>

#include <memory>

namespace security {

namespace ui = platform::ui;

// "Biometric Verification": proves who verifies by a finger. The doctor types his employee code
// and puts a finger on the reader; the finger is compared with every template enrolled for the
// code, and the first match closes the dialog with OkFingerPrint true and Verifier the code as
// typed. The reader keeps waiting for the next finger until then; each comparison uses only the
// finger just scanned.
class frmFingerPrintScan : public ui::Form {
public:
    frmFingerPrintScan();

    // Read by the caller after the dialog closed.
    bool OkFingerPrint = false;
    QString Verifier;

    ui::Label lblUserID{this, "Employee Code", {120, 165, 1335, 255}};
    ui::TextBox txtUserID{this, {1500, 120, 2055, 315}};
    ui::PictureBox picSample{this, {120, 555, 3435, 3015}};
    ui::Label lblEventsCaption{this, "Events :", {120, 3675, 975, 255}};
    ui::Label lblEvents{this, "", {1140, 3675, 5415, 495}};
    ui::Label lblQualityCaption{this, "Quality :", {120, 4230, 975, 255}};
    ui::Label lblQuality{this, "", {1140, 4230, 2415, 255}};
    ui::Label lblTemplateIDCaption{this, "Template ID :", {3660, 4230, 1215, 255}};
    ui::Label lblTemplateID{this, "", {4920, 4230, 1635, 255}};
    ui::CommandButton cmdClose{this, "close", {5340, 4680, 1215, 375}};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(int& Cancel) override;

private:
    void txtUserID_Change();
    void txtUserID_KeyPress(int& KeyAscii);
    void cmdClose_Click();

    // Reads the templates of the code now typed and waits for the next finger.
    void WaitForFinger();
    void Compare(const platform::devices::VerificationOutcome& outcome);
    void ShowSample(const QImage& picture);

    std::unique_ptr<platform::devices::FingerprintReader> m_reader;
    bool m_activated = false;
    // What the finger now awaited is compared with.
    QString m_code;
    int m_stored = 0;
};

} // namespace security
