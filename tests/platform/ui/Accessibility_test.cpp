#include <platform/ui/CommandButton.h>
#include <platform/ui/ComboBox.h>
#include <platform/ui/Form.h>
#include <platform/ui/Frame.h>
#include <platform/ui/Label.h>
#include <platform/ui/TextBox.h>
#include <support/ui/Drive.h>
#include <support/ui/WindowTest.h>

#include <QAccessible>
#include <QWidget>
#include <gtest/gtest.h>

namespace ui = platform::ui;
using namespace platform::ui;
using namespace platform::ui::test;

namespace {

// Labels beside and above their boxes, boxes in frames with and without labels, a picture
// button: the layouts of the request windows.
class frmPatient : public ui::Form {
public:
    frmPatient()
    {
        setCaption("Out-Patient Request");
        Move(0, 0, 9000, 4000);
        cmdFind.setStyle(1);
        cmdFind.setToolTipText("Find Patient");
    }
    ui::Label lblSname{this, "Last Name", {120, 120, 2175, 255}};
    ui::Label lblFname{this, "First Name", {2340, 120, 2175, 255}};
    ui::TextBox txtSname{this, {120, 360, 2175, 315}};
    ui::TextBox txtFname{this, {2340, 360, 2175, 315}};
    ui::Label lblReason{this, "Reason for the Imaging :  ", {120, 840, 2055, 255}};
    ui::TextBox txtReason{this, {2220, 810, 5000, 315}};
    ui::Frame fraAddress{this, "Address", {120, 1260, 6000, 630}};
    ui::TextBox txtAddress{&fraAddress, {90, 240, 5800, 315}};
    ui::Frame fraDoctor{this, "Requesting Doctor", {120, 1980, 6000, 630}};
    ui::TextBox txtDoctorID{&fraDoctor, {90, 240, 855, 315}};
    ui::TextBox txtDoctor{&fraDoctor, {990, 240, 3495, 315}};
    ui::Label lblType{this, "Type", {120, 2760, 600, 255}};
    ui::ComboBox cboType{this, {780, 2730, 1500, 315}};
    ui::CommandButton cmdFind{this, "", {6300, 2730, 495, 495}};
    ui::CommandButton cmdSave{this, "&Save", {7200, 2730, 1095, 375}};
};

// A password box in a frame without a caption, and a list with nothing on the window to name
// them: the layouts of the small password and pick-list dialogs.
class frmPassword : public ui::Form {
public:
    frmPassword()
    {
        setCaption("Access Code");
        Move(0, 0, 4500, 3000);
    }
    ui::Frame Frame1{this, "", {120, 0, 3975, 735}};
    ui::TextBox txtPassword{&Frame1, {120, 270, 3735, 315}};
    ui::TextBox txtRemark{this, {120, 900, 3735, 315}};
};

QString nameOf(QWidget* widget)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QStringLiteral("<none>");
}

class AccessibilityTest : public WindowTest {};

TEST_F(AccessibilityTest, EveryBoxIsNamedByItsLabelOrItsFrameAndTheWindowByItsTitle)
{
    frmPatient& w = form<frmPatient>();
    w.Show();
    const struct {
        ui::Control& control;
        const char* name;
    } cases[] = {
        {w.txtSname, "Last Name"},
        {w.txtFname, "First Name"},
        {w.txtReason, "Reason for the Imaging :"},
        {w.txtAddress, "Address"},
        {w.txtDoctorID, "Requesting Doctor"},
        {w.txtDoctor, "Requesting Doctor 2"},
        {w.cboType, "Type"},
        {w.cmdFind, "Find Patient"},
        {w.cmdSave, "Save"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nameOf(c.control.widget()).trimmed(), c.name);
    }

    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w.window());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), "Out-Patient Request");

    // A label's new caption names its box at once.
    w.lblSname.setCaption("Surname");
    EXPECT_EQ(nameOf(w.txtSname.widget()), "Surname");
}

TEST_F(AccessibilityTest, AWindowShownOverAnotherIsADialog)
{
    frmPatient& owner = form<frmPatient>();
    owner.Show();
    auto dialog = newForm<frmPatient>();
    dialog->setCaption("Search");
    dialog->Show(vbModeless, &owner);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(dialog->window());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Dialog);
    EXPECT_EQ(face->text(QAccessible::Name), "Search");
}

TEST_F(AccessibilityTest, BoxesNothingOnTheWindowNamesAreNamedByTheWindowNumberedAfterTheFirst)
{
    frmPassword& w = form<frmPassword>();
    w.Show();
    EXPECT_EQ(nameOf(w.txtPassword.widget()), "Access Code");
    EXPECT_EQ(nameOf(w.txtRemark.widget()), "Access Code 2");
}

} // namespace
