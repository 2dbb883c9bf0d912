#pragma once

#include <platform/controls/FlexGrid.h>
#include <platform/devices/Fingerprint.h>
#include <platform/ui/CommandButton.h>
#include <platform/ui/ControlArray.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/OptionButton.h>
#include <platform/ui/PictureBox.h>
#include <platform/ui/Shape.h>
#include <platform/ui/TextBox.h>

#include <QByteArray>

#include <memory>
#include <optional>

namespace security {

namespace ui = platform::ui;

// "Finger Print Scanning": an administrator picks an employee, lets the reader take the samples
// of one finger and stores the template under the employee and the chosen finger, in place of
// the one stored before. Fingers already enrolled for the employee show in red.
class frmRegFingerPrint : public ui::Form {
public:
    frmRegFingerPrint();

    ui::Frame fraEmployee{this, "Employee Information", {120, 60, 8535, 1095}};
    ui::Label lblRadio{&fraEmployee, "Radiologist", {120, 300, 1095, 255}};
    ui::TextBox txtRadioID{&fraEmployee, {1260, 255, 1455, 315}};
    ui::CommandButton cmdRadio{&fraEmployee, "...", {2760, 255, 435, 315}};
    ui::TextBox txtRadio{&fraEmployee, {3300, 255, 5055, 315}};
    ui::Label lblFingerCode{&fraEmployee, "Finger", {120, 690, 1095, 255}};
    ui::TextBox txtFinger{&fraEmployee, {1260, 645, 615, 315}};

    ui::Frame fraFingers{this, "Fingers :", {120, 1230, 8535, 1455}};
    ui::ControlArray<ui::OptionButton> optFinger{this};

    // The employees found, over the fingers while picking.
    ui::Frame fmeUsers{this, "Employees", {120, 1230, 8535, 2895}};
    ui::FlexGrid grdUsers{&fmeUsers, {120, 240, 8295, 2535}};

    ui::ControlArray<ui::PictureBox> picSample{this};
    ui::ControlArray<ui::Shape> dot{this};

    ui::Label lblMessages{this, "", {120, 4650, 8535, 255}};
    ui::Label lblEventsCaption{this, "Events :", {120, 4995, 1215, 255}};
    ui::Label lblEvents{this, "", {1380, 4995, 3135, 255}};
    ui::Label lblQualityCaption{this, "Quality :", {4620, 4995, 1215, 255}};
    ui::Label lblQuality{this, "", {5880, 4995, 2775, 255}};
    ui::Label lblTemplateIDCaption{this, "Template ID :", {120, 5310, 1215, 255}};
    ui::Label lblTemplateID{this, "", {1380, 5310, 3135, 255}};

    ui::CommandButton cmdNew{this, "&New Scan", {4620, 5715, 1215, 435}};
    ui::CommandButton cmdSave{this, "&Save", {5925, 5715, 1215, 435}};
    ui::CommandButton cmdExit{this, "E&xit", {7230, 5715, 1215, 435}};

protected:
    void Form_Load() override;
    void Form_Unload(int& Cancel) override;

private:
    void cmdRadio_Click();
    void txtRadioID_KeyPress(int& KeyAscii);
    void grdUsers_DblClick();
    void optFinger_Click(int Index);
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdExit_Click();

    void SearchEmployees();
    void PickEmployee();
    void MarkEnrolledFingers();
    void ClearSamples();
    // Starts a capture; throws platform::Error when no reader can take it.
    void StartCapture();

    void op_SampleReady(const QImage& picture);
    void op_SampleQuality(platform::devices::SampleQuality quality);
    void op_Done(const QByteArray& templateBytes, const QString& templateId);
    void op_Error();

    std::unique_ptr<platform::devices::FingerprintReader> m_op;
    int m_count = 0;
    std::optional<QByteArray> m_enrolledTemplate;
};

// Shows the enrolment window modally.
void showFingerprintEnrolment();

} // namespace security
