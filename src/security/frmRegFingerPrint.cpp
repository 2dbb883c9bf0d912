/*
 * Runs one fingerprint enrolment at a time for an employee found by the code typed in txtRadioID.
 * A reader is opened at load, or on the first New Scan if that failed. startEnrolment gets four
 * callbacks, so from then on the reader drives op_SampleReady, op_SampleQuality, op_Done and
 * op_Error. op_SampleQuality counts Good samples in m_count and moves the red marker under the
 * sample boxes. op_Done keeps the finished template in m_enrolledTemplate. Save writes that
 * template under the employee and the code in txtFinger, then starts a new capture; StartCapture
 * and Form_Unload both drop a held template.
 */
#include "frmRegFingerPrint.h"

#include "ActingUser.h"
#include "FingerprintWindows.h"
#include "Fingerprints.h"
#include "RightsAdmin.h"

#include <db/Errors.h>
#include <department/DepartmentContext.h>
#include <department/RadioSetup.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/ErrorLog.h>
#include <platform/ui/Host.h>
#include <platform/ui/WindowClasses.h>
#include <shared/Program.h>
#include <shared/RecordsetTable.h>

namespace security {

RIS_WINDOW_CLASS(frmRegFingerPrint);

namespace devices = platform::devices;

namespace {

// Number of sample boxes and markers, and the count of Good samples at which op_SampleQuality
// enables Save.
constexpr int kSamples = 4;
// Fore colour given to the button of each finger that already has a stored template;
// SearchEmployees puts all ten back to vbButtonText before MarkEnrolledFingers applies it.
constexpr ui::OleColor kEnrolledColor = 255;

// Captions by button index. optFinger_Click uses the same index to pick a code from fingerCodes(),
// and MarkEnrolledFingers finds the index from a stored code, so both lists must keep the same
// order.
const char* const kFingerCaptions[] = {"Left Thumb",  "Left Index",  "Left Middle", "Left Ring",
                                       "Left Pinkie", "Right Thumb", "Right Index", "Right Middle",
                                       "Right Ring",  "Right Pinkie"};

QString qualityText(devices::SampleQuality quality)
{
    switch (quality) {
    case devices::SampleQuality::Good:
        return QStringLiteral("Good");
    case devices::SampleQuality::NoQualityInfo:
        return QStringLiteral("No quality info");
    case devices::SampleQuality::NotEnoughFeatures:
        return QStringLiteral("Not enough features");
    case devices::SampleQuality::NoCentralRegion:
        return QStringLiteral("No central region");
    }
    return {};
}

} // namespace

frmRegFingerPrint::frmRegFingerPrint()
{
    setClosesOnEscape(true, &cmdExit);
    setCaption(QStringLiteral("Finger Print Scanning"));
    setBorderStyle(ui::vbFixedDialog);
    Move(0, 0, 8865, 6735);

    // Two columns of five: index 7 gives column 1 and row 2, so its left is 240 + 4200 = 4440 and
    // its top 240 + 2 * 240 = 720.
    for (int i = 0; i < 10; ++i) {
        const int column = i / 5;
        const int row = i % 5;
        optFinger.add(i, &fraFingers, QString::fromLatin1(kFingerCaptions[i]),
                      {240 + column * 4200, 240 + row * 240, 1815, 240});
    }
    // Boxes step 2145 apart and each marker is centred under its box. For i = 1 the box spans 2265
    // to 4365 with centre 3315, and the 120-wide marker starts at 2265 + 990 = 3255, so its centre
    // is also 3315.
    for (int i = 0; i < kSamples; ++i) {
        picSample.add(i, this, {120 + i * 2145, 2760, 2100, 1695});
        ui::Shape& marker = dot.add(i, this, {120 + i * 2145 + 990, 4500, 120, 120});
        marker.setFillStyle(0);
        marker.setFillColor(ui::vbRed);
        marker.setBorderColor(ui::vbRed);
        marker.setVisible(false);
    }
    txtRadio.setLocked(true);
    txtFinger.setLocked(true);
    // The employee panel sits over the finger buttons, so it stays hidden until a search.
    fmeUsers.setVisible(false);
    grdUsers.setRows(1);
    grdUsers.setCols(4);
    grdUsers.setFixedRows(1);
    grdUsers.setFixedCols(1);
    grdUsers.setSelectionMode(ui::flexSelectionByRow);
    cmdSave.setEnabled(false);

    cmdRadio.Click = [this] { cmdRadio_Click(); };
    txtRadioID.KeyPress.bind(this, &frmRegFingerPrint::txtRadioID_KeyPress);
    grdUsers.DblClick = [this] { grdUsers_DblClick(); };
    grdUsers.setPicksOnEnter(true);
    optFinger.Click = [this](int Index) { optFinger_Click(Index); };
    cmdNew.Click = [this] { cmdNew_Click(); };
    cmdSave.Click = [this] { cmdSave_Click(); };
    cmdExit.Click = [this] { cmdExit_Click(); };
}

// An error while opening the reader is logged and leaves m_op empty, so the window still opens;
// StartCapture tries to open it again on New Scan.
void frmRegFingerPrint::Form_Load()
{
    Move(0, 0);
    m_count = 0;
    m_enrolledTemplate.reset();
    try {
        m_op = devices::openFingerprintReader();
    } catch (const platform::Error& caught) {
        RIS_LOG_CAUGHT(caught);
        m_op.reset();
    }
    lblEvents.setCaption(m_op ? QStringLiteral("Device connected")
                              : QStringLiteral("Device disconnected"));
}

void frmRegFingerPrint::Form_Unload(int& /*Cancel*/)
{
    m_op.reset();
    m_enrolledTemplate.reset();
}

void frmRegFingerPrint::cmdRadio_Click()
{
    SearchEmployees();
}

void frmRegFingerPrint::txtRadioID_KeyPress(int& KeyAscii)
{
    if (KeyAscii != ui::vbKeyReturn)
        return;
    KeyAscii = 0;
    SearchEmployees();
}

// Passes the current department's BaseRevenueID and the typed text to searchRadioUsers and shows
// the grid. Only a result with rows replaces the grid; an empty one keeps the earlier list. The
// finger colours are then redone for the code in txtRadioID, which is still the typed text until a
// row is picked.
void frmRegFingerPrint::SearchEmployees()
{
    fmeUsers.setVisible(true);
    try {
        db::Recordset rows = searchRadioUsers(
            shared::prog().db(), department::departmentContext().BaseRevenueID, txtRadioID.Text());
        if (rows.RecordCount() > 0) {
            grdUsers.Clear();
            grdUsers.setDataSource(std::make_shared<shared::RecordsetTable>(std::move(rows)));
            const char* const headers[] = {"", "Employee Code", "Employee Name", "Position"};
            const int widths[] = {80, 1100, 3000, 2000};
            // Headers and widths go to the first four columns only; every further recordset column
            // is hidden with width 0.
            for (int col = 0; col < 4 && col < grdUsers.Cols(); ++col) {
                grdUsers.setTextMatrix(0, col, QString::fromLatin1(headers[col]));
                grdUsers.setColWidth(col, widths[col]);
            }
            for (int col = 4; col < grdUsers.Cols(); ++col)
                grdUsers.setColWidth(col, 0);
            grdUsers.setEnabled(true);
        }
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(e.Description(), ui::vbOKOnly);
    }
    fmeUsers.setEnabled(true);
    grdUsers.setEnabled(true);
    if (grdUsers.Rows() > 1)
        grdUsers.setRow(1);
    grdUsers.setCol(1);
    // Reset before marking, so fingers coloured for an earlier employee lose kEnrolledColor.
    for (int i = 0; i < 10; ++i)
        optFinger(i).setForeColor(ui::vbButtonText);
    MarkEnrolledFingers();
}

void frmRegFingerPrint::grdUsers_DblClick()
{
    PickEmployee();
}

// Acts only on data rows 1 to Rows() - 1, since row 0 is the header. Column 1 is the employee code
// and column 2 the name. Hiding the panel shows the finger buttons again.
void frmRegFingerPrint::PickEmployee()
{
    const int row = grdUsers.Row();
    if (row < 1 || row >= grdUsers.Rows())
        return;
    txtRadioID.setText(grdUsers.TextMatrix(row, 1));
    txtRadio.setText(grdUsers.TextMatrix(row, 2));
    fmeUsers.setVisible(false);
}

// Each stored code is upper-cased before it is looked up in fingerCodes(); a code not found gives
// -1 and is skipped. Colours are only set here, never reset. A read failure is logged and shown,
// and the colours stay as they were.
void frmRegFingerPrint::MarkEnrolledFingers()
{
    try {
        const QStringList enrolled = enrolledFingers(shared::prog().db(), txtRadioID.Text());
        for (const QString& finger : enrolled) {
            const int index = fingerCodes().indexOf(finger.toUpper());
            if (index >= 0)
                optFinger(index).setForeColor(kEnrolledColor);
        }
    } catch (const platform::Error& caught) {
        RIS_LOG_CAUGHT(caught);
        ui::MsgBox(QStringLiteral("There was a problem while retrieving registered finger. Please "
                                  "contact IT department for details."),
                   ui::vbCritical);
    }
}

// A position past the end of fingerCodes() gives an empty text, which cmdSave_Click refuses.
void frmRegFingerPrint::optFinger_Click(int Index)
{
    txtFinger.setText(fingerCodes().value(Index));
}

void frmRegFingerPrint::ClearSamples()
{
    for (int i = 0; i < kSamples; ++i) {
        picSample(i).setPicture(ui::Picture());
        dot(i).setVisible(false);
    }
}

// Clears the previous capture before starting a new one, and opens the reader if Form_Load could
// not. The callbacks go in the order sample image, sample quality, finished template with its id,
// and error. After the start the finger choice and txtFinger are emptied, so a finger must be
// chosen for every capture.
void frmRegFingerPrint::StartCapture()
{
    fraEmployee.setEnabled(true);
    m_count = 0;
    // A template of an earlier capture must never be stored under the finger of this one.
    m_enrolledTemplate.reset();
    ClearSamples();
    dot(0).setVisible(true);
    if (!m_op)
        m_op = devices::openFingerprintReader();
    if (!m_op)
        throw platform::Error(platform::errnum::FingerprintReader,
                              QStringLiteral("No fingerprint reader is attached."));
    m_op->startEnrolment(
        {[this](const QImage& p) { op_SampleReady(p); },
         [this](devices::SampleQuality q) { op_SampleQuality(q); },
         [this](const QByteArray& bytes, const QString& id) { op_Done(bytes, id); },
         [this](const QString&) { op_Error(); }});
    lblMessages.setCaption(QStringLiteral("Put your finger on the sensor"));
    lblQuality.setCaption(QString());
    lblTemplateID.setCaption(QString());
    lblEvents.setCaption(QString());
    txtFinger.setText(QString());
    for (int i = 0; i < 10; ++i)
        optFinger(i).setValue(false);
}

void frmRegFingerPrint::cmdNew_Click()
{
    try {
        StartCapture();
    } catch (const platform::Error& e) {
        RIS_LOG_CAUGHT(e);
        ui::MsgBox(
            QStringLiteral("Problem encountered while starting finger scanner.Please contact "
                           "IT department for details. (") +
                e.Description() + QStringLiteral(")"),
            ui::vbCritical);
    }
}

// Draws into the box at index m_count, capped at kSamples - 1. A retake after a poor sample
// therefore lands in the same box, and with 4 boxes any sample after the fourth Good one
// overwrites box 3. The image is scaled to the box's inner size in pixels, keeping its aspect
// ratio; a null image leaves the box unchanged.
void frmRegFingerPrint::op_SampleReady(const QImage& picture)
{
    ui::PictureBox& box = picSample(std::min(m_count, kSamples - 1));
    if (!picture.isNull()) {
        const int width = box.ScaleWidth() / ui::kTwipsPerPixel;
        const int height = box.ScaleHeight() / ui::kTwipsPerPixel;
        box.setPicture(ui::Picture(
            picture.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
    lblEvents.setCaption(QStringLiteral("Sample ready"));
}

// Only a Good sample counts. With kSamples 4, the first makes m_count 1, hides marker 0 and shows
// marker 1. The third makes it 3 and shows marker 3. The fourth makes it 4, moves no marker and
// enables Save.
void frmRegFingerPrint::op_SampleQuality(devices::SampleQuality quality)
{
    lblQuality.setCaption(qualityText(quality));
    lblEvents.setCaption(QStringLiteral("Sample quality"));
    if (quality != devices::SampleQuality::Good)
        return;
    ++m_count;
    // A reader that takes more samples than there are markers keeps the last one shown.
    if (m_count < kSamples) {
        dot(m_count - 1).setVisible(false);
        dot(m_count).setVisible(true);
    }
    if (m_count >= kSamples)
        cmdSave.setEnabled(true);
}

void frmRegFingerPrint::op_Done(const QByteArray& templateBytes, const QString& templateId)
{
    lblEvents.setCaption(QStringLiteral("Done"));
    lblTemplateID.setCaption(templateId);
    m_enrolledTemplate = templateBytes;
    // A reader that needs fewer samples than there are markers is done before the last one.
    cmdSave.setEnabled(true);
}

void frmRegFingerPrint::op_Error()
{
    lblEvents.setCaption(QStringLiteral("Registration failed"));
}

// Checks in order: the employee code, the finger, the acting user only when SetupLoginID is set,
// then the template, which returns without a message when none has arrived. A failed save keeps
// the template for another try. A successful one drops it, starts a new capture through
// cmdNew_Click and recolours the employee's fingers.
void frmRegFingerPrint::cmdSave_Click()
{
    if (txtRadioID.Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Empnum is empty."), ui::vbCritical);
        return;
    }
    if (txtFinger.Text().isEmpty()) {
        ui::MsgBox(QStringLiteral("Please select finger to register."), ui::vbCritical);
        return;
    }
    if (department::radioSetup().SetupLoginID && !VerifyActingUser())
        return;
    if (!m_enrolledTemplate)
        return;
    try {
        saveFingerprint(shared::prog().db(), txtRadioID.Text(), txtFinger.Text(),
                        *m_enrolledTemplate);
    } catch (const platform::Error& caught) {
        RIS_LOG_CAUGHT(caught);
        ui::MsgBox(QStringLiteral("Problem encountered while saving data. Please contact IT "
                                  "department for details.") +
                       QStringLiteral("\n\n") + db::saveFailureText(caught),
                   ui::vbCritical);

        return;
    }
    m_enrolledTemplate.reset();
    ui::MsgBox(QStringLiteral("Finger Print successfully saved!"), ui::vbOKOnly);
    cmdNew_Click();
    MarkEnrolledFingers();
}

// Stops a running capture and clears the samples before unloading; Form_Unload then releases the
// reader.
void frmRegFingerPrint::cmdExit_Click()
{
    if (m_op)
        m_op->stop();
    lblMessages.setCaption(QStringLiteral("Operation canceled"));
    lblQuality.setCaption(QString());
    m_count = 0;
    ClearSamples();
    Unload();
}

void showFingerprintEnrolment()
{
    ui::form<frmRegFingerPrint>().Show(ui::vbModal);
}

void installFingerprintWindows()
{
    fingerprintWindows().showEnrolment = [] { showFingerprintEnrolment(); };
}

} // namespace security
